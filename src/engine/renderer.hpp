#pragma once
// What the game draws with. GlRenderer draws pixels; RecordingRenderer logs draws for tests.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/types.hpp"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    const FontDef* font = nullptr;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double xscale = 1, yscale = 1;
    double angle = 0;
    double wrap_width = -1;   // < 0: no wrapping
    double line_sep = -1;     // < 0: the font's line height
    Color top = colors::white;     // vertical gradient: top colour
    Color bottom = colors::white;  // and bottom colour
    double alpha = 1;
};

enum class BlendMode { Normal, Additive, Subtract, Max };
// Explicit blend factors, as glBlendFunc takes them.
enum class BlendFactor {
    Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha, DestColor, InvDestColor,
    SrcAlphaSaturate
};

// ScanlinesSplit: the scanlines, then three tinted copies of the picture screen-blended over them in
// turn: moved right, in place, moved left. One pass.
enum class ShaderKind { None, Glitch, GlitchMac, Scanlines, ScanlinesSplit };

// The glitch shader's parameters; every value is used as its absolute value.
struct GlitchParams {
    float line_shift = 0, line_speed = 0, line_resolution = 0, line_drift = 0, line_vertical_shift = 0;
    float jumbleness = 0, jumble_speed = 0, jumble_resolution = 0, jumble_shift = 0;
    float noise_level = 0, channel_shift = 0, channel_dispersion = 0, shakiness = 0, intensity = 0;
    float random_seed = 0, time = 0;
    float resolution_w = kCanvasWidth, resolution_h = kCanvasHeight;
};

struct ShaderParams {
    GlitchParams glitch;          // Glitch, GlitchMac
    float resolution_w = 0, resolution_h = 0;  // Scanlines, ScanlinesSplit
    float split = 0;                           // ScanlinesSplit: how far the copies move, in texels
    std::array<Color, 3> split_tints{};        // of the copies moved right, in place and left
};

using SurfaceId = int;  // 0 is "no surface"

class Renderer {
public:
    virtual ~Renderer() = default;

    // ---- frame ----
    // World pass: draws go into the application surface, in room coordinates offset by the view.
    virtual void begin_frame(Color clear) = 0;
    // Overlay pass: screen space over the whole canvas (the GUI area).
    virtual void begin_overlay() = 0;
    virtual void end_frame() = 0;
    virtual void set_view(double x, double y, double w, double h) = 0;

    // ---- primitives ----
    virtual void sprite(const SpriteDef& s, int frame, double x, double y, double xscale = 1, double yscale = 1,
                        double angle = 0, Color color = colors::white, double alpha = 1) = 0;
    // Part of a frame: the rectangle (left, top, w, h) in sprite pixels, drawn with its top-left at x, y.
    virtual void sprite_part(const SpriteDef& s, int frame, double left, double top, double w, double h, double x,
                             double y, double xscale = 1, double yscale = 1, Color color = colors::white,
                             double alpha = 1) = 0;
    virtual void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline = false) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) = 0;
    virtual void circle(double x, double y, double r, Color color, double alpha, bool outline = false) = 0;
    virtual void text(double x, double y, std::string_view utf8, const TextStyle& style) = 0;

    // Size of a text as it would be drawn (unscaled, with wrapping).
    virtual double text_width(const FontDef& font, std::string_view utf8, double wrap_width = -1) = 0;
    virtual double text_height(const FontDef& font, std::string_view utf8, double wrap_width = -1) = 0;

    // ---- surfaces ----
    virtual SurfaceId create_surface(int w, int h) = 0;
    // False when the id is unknown or its contents were lost (for instance with the GL context).
    virtual bool surface_exists(SurfaceId id) = 0;
    virtual void free_surface(SurfaceId id) = 0;
    virtual void set_target(SurfaceId id) = 0;
    virtual void reset_target() = 0;
    virtual void clear(Color color, double alpha) = 0;
    virtual void draw_surface(SurfaceId id, double x, double y, double w, double h, Color color = colors::white,
                              double alpha = 1) = 0;
    // Draws the frame rendered so far (the application surface) stretched to the rectangle.
    virtual void draw_application_surface(double x, double y, double w, double h) = 0;
    // Drops every surface's contents, as a lost GL context would.
    virtual void lose_surfaces() = 0;

    // ---- state ----
    virtual void set_blend(BlendMode mode) = 0;
    virtual void set_blend_ext(BlendFactor src, BlendFactor dst) = 0;
    virtual void set_shader(ShaderKind kind, const ShaderParams& params) = 0;
    virtual void reset_shader() = 0;
    virtual void set_filtering(bool on) = 0;
    virtual bool filtering() const = 0;
    // The application surface's size in pixels (the settings' window size).
    virtual void set_application_size(int w, int h) = 0;
    virtual int application_width() const = 0;
    virtual int application_height() const = 0;
    // The overlay (GUI) area in its own coordinates.
    virtual void set_overlay_size(int w, int h) = 0;
    virtual void flush_textures() = 0;
    virtual void preload(const SpriteDef& /*s*/) {}
    // A new room began: pictures it doesn't draw may be let go.
    virtual void room_started() {}
};

}  // namespace engine
