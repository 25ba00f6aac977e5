/*
 * Declares a flat record that serves for all kinds of draw, and the renderer that collects such
 * records. State setters mostly just change members, and the drawing methods' records pick up the
 * overlay flag, target, shader and blend mode in force at that moment. Records gather in one list
 * during a frame and move to another when it ends, so a test draws a whole frame and then looks at
 * the finished one.
 */
#pragma once
// Renderer for tests: draws no pixels, keeps a log of what each frame drew.
#include <map>
#include <string>
#include <vector>

#include "engine/font_cache.hpp"
#include "engine/renderer.hpp"

namespace engine {

// Fields a kind doesn't use keep the defaults below, so a default value doesn't show that the
// caller passed it.
struct DrawCall {
    enum class Kind { Sprite, SpritePart, Rect, Line, Circle, Text, Surface, AppSurface, Shader, Blend };
    Kind kind = Kind::Sprite;
    bool overlay = false;       // drawn in the overlay pass
    SurfaceId target = 0;       // surface drawn into, 0 for the frame
    std::string name;           // sprite name, font name or shader name
    std::string text;           // text drawn
    // Sprite frame as passed, not checked against the sprite's frame count; for Surface the id of
    // the surface drawn.
    int frame = 0;
    // x2 and y2 are the far corner for Rect, Surface and AppSurface, and the end point for Line.
    // SpritePart and Circle use them differently.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double xscale = 1, yscale = 1, angle = 0;
    Color color = colors::white, color2 = colors::white;
    double alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    ShaderKind shader = ShaderKind::None;  // shader active when drawn (Shader kind: the one set)
    // Filled for Shader and AppSurface entries only; other draws show which shader was active but
    // not its parameters.
    ShaderParams params;
    BlendMode blend = BlendMode::Normal;
    bool outline = false;
    double wrap_width = -1, line_sep = -1;  // texts: as the style gave them
};

class RecordingRenderer final : public Renderer {
public:
    void begin_frame(Color clear) override;
    // Holds until the next begin_frame(); there is no way back to the world pass within a frame.
    void begin_overlay() override { overlay_ = true; }
    void end_frame() override;
    // Kept as corners and not applied to the log: draws are recorded in the coordinates the caller
    // gave.
    void set_view(double x, double y, double w, double h) override { view_ = {x, y, x + w, y + h}; }

    void sprite(const SpriteDef& s, int frame, double x, double y, double xscale, double yscale, double angle,
                Color color, double alpha) override;
    void sprite_part(const SpriteDef& s, int frame, double left, double top, double w, double h, double x, double y,
                     double xscale, double yscale, Color color, double alpha) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) override;
    void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) override;
    void circle(double x, double y, double r, Color color, double alpha, bool outline) override;
    void text(double x, double y, std::string_view utf8, const TextStyle& style) override;
    double text_width(const FontDef& font, std::string_view utf8, double wrap_width) override;
    double text_height(const FontDef& font, std::string_view utf8, double wrap_width) override;

    SurfaceId create_surface(int w, int h) override;
    bool surface_exists(SurfaceId id) override { return surfaces_.count(id) != 0; }
    void free_surface(SurfaceId id) override { surfaces_.erase(id); }
    // The id isn't checked, and the target stays set until reset_target(), another set_target() or
    // the next frame.
    void set_target(SurfaceId id) override { target_ = id; }
    void reset_target() override { target_ = 0; }
    // Leaves no entry, so a test can't tell from the log that a surface was cleared.
    void clear(Color, double) override {}
    void draw_surface(SurfaceId id, double x, double y, double w, double h, Color color, double alpha) override;
    void draw_application_surface(double x, double y, double w, double h) override;
    // Forgets the ids, so surface_exists() turns false for all of them and a test can drive the
    // code that makes its surfaces again.
    void lose_surfaces() override { surfaces_.clear(); }

    // Adds no entry of its own; the mode shows in the draws that follow.
    void set_blend(BlendMode mode) override;
    // Explicit factors aren't recorded: later draws still carry the mode from the last
    // set_blend().
    void set_blend_ext(BlendFactor, BlendFactor) override {}
    void set_shader(ShaderKind kind, const ShaderParams& params) override;
    // Leaves params_ as they are and adds no entry, unlike set_shader().
    void reset_shader() override { shader_ = ShaderKind::None; }
    void set_filtering(bool on) override { filtering_ = on; }
    bool filtering() const override { return filtering_; }
    void set_application_size(int w, int h) override { app_w_ = w, app_h_ = h; }
    int application_width() const override { return app_w_; }
    int application_height() const override { return app_h_; }
    void set_overlay_size(int w, int h) override { gui_w_ = w, gui_h_ = h; }
    int overlay_width() const { return gui_w_; }
    int overlay_height() const { return gui_h_; }
    void flush_textures() override { ++flushes; }

    // What the last finished frame drew, and the frame in progress.
    const std::vector<DrawCall>& last_frame() const { return last_; }
    // Between end_frame() and begin_frame() this holds the frame before the last one.
    const std::vector<DrawCall>& current() const { return current_; }
    std::vector<std::string> texts() const;
    bool drew_text(std::string_view needle) const;
    bool drew_sprite(std::string_view name) const;
    const DrawCall* find_text(std::string_view needle) const;
    int flushes = 0;
    Color clear_color;

private:
    void push(DrawCall c);
    FontCache fonts_;
    std::vector<DrawCall> current_, last_;
    // Width and height by id; an entry here is what makes a surface exist.
    std::map<SurfaceId, std::pair<int, int>> surfaces_;
    SurfaceId next_surface_ = 1, target_ = 0;
    ShaderKind shader_ = ShaderKind::None;
    ShaderParams params_;
    BlendMode blend_ = BlendMode::Normal;
    bool overlay_ = false, filtering_ = true;
    // Both sizes start at the canvas size and change separately; neither scales the recorded
    // coordinates.
    int app_w_ = kCanvasWidth, app_h_ = kCanvasHeight, gui_w_ = kCanvasWidth, gui_h_ = kCanvasHeight;
    Rect view_{0, 0, kCanvasWidth, kCanvasHeight};
};

}  // namespace engine
