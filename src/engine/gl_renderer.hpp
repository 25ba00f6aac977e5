#pragma once
// The renderer that draws pixels: OpenGL 3.3 core, batched quads from texture pages.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/font_cache.hpp"
#include "engine/renderer.hpp"
#include "engine/sdl_window.hpp"

namespace engine {

struct ShaderSource;

// RGBA pixels, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};
bool write_png(const std::string& path, const Image& img);
// False (with the reason) when the file is missing or not an image.
bool read_png(const std::string& path, Image& img, std::string* error = nullptr);

class GlRenderer final : public Renderer {
public:
    // The window's GL context must be current. Throws std::runtime_error when the shaders don't build.
    explicit GlRenderer(SdlWindow& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void begin_frame(Color clear) override;
    void begin_overlay() override;
    void end_frame() override;
    void set_view(double x, double y, double w, double h) override;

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
    bool surface_exists(SurfaceId id) override;
    void free_surface(SurfaceId id) override;
    void set_target(SurfaceId id) override;
    void reset_target() override;
    void clear(Color color, double alpha) override;
    void draw_surface(SurfaceId id, double x, double y, double w, double h, Color color, double alpha) override;
    void draw_application_surface(double x, double y, double w, double h) override;
    void lose_surfaces() override;

    void set_blend(BlendMode mode) override;
    void set_blend_ext(BlendFactor src, BlendFactor dst) override;
    void set_shader(ShaderKind kind, const ShaderParams& params) override;
    void reset_shader() override;
    void set_filtering(bool on) override;
    bool filtering() const override { return filtering_; }
    void set_application_size(int w, int h) override;
    int application_width() const override { return app_w_; }
    int application_height() const override { return app_h_; }
    void set_overlay_size(int w, int h) override;
    void flush_textures() override;
    void preload(const SpriteDef& s) override;
    void room_started() override;

    // ---- for tools, tests and benchmarks ----
    // Keep a copy of every presented frame (read back before the swap).
    void set_capture(bool on) { capture_ = on; }
    const Image& last_frame() const { return last_frame_; }
    // A surface's pixels; empty when it doesn't exist.
    Image read_surface(SurfaceId id);
    // Called right after each frame is handed to the window.
    void set_present_hook(std::function<void()> hook) { present_hook_ = std::move(hook); }
    uint64_t presented_frames() const { return presented_; }
    // Where the picture shows in the window, in drawable pixels.
    DisplayRect display_rect() const;
    int overlay_width() const { return gui_w_; }
    int overlay_height() const { return gui_h_; }
    // Draw calls issued in the last frame (one per texture page and state change).
    int last_frame_draw_calls() const { return last_draw_calls_; }
    // Textures holding pictures and glyphs, and the bytes they take.
    size_t texture_pages() const;
    size_t texture_bytes() const;
    // Bytes held by the game's surfaces (not the application surface).
    size_t surface_bytes() const;
    // Bytes held by the application surface and its spare.
    size_t application_surface_bytes() const;
    // True when the last frame went through the application surface rather than straight into the window.
    bool last_frame_used_application_surface() const { return last_used_app_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Region {  // a picture on a page
        int page = -1;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int w = 0, h = 0;
        bool loaded = false;  // a sprite frame is read at its first draw
        bool opaque = false;  // a large picture without a see-through pixel: drawn without blending
    };
    struct Span {
        int x = 0, w = 0;
        int y = 0;  // the first free row under it
    };
    struct Page {
        unsigned tex = 0;  // 0: a free slot
        int w = 0, h = 0;  // shelf pages are full width and grow in height as they fill
        bool solo = false;  // one large picture at its exact size, no shelves, no white block
        std::vector<Span> skyline;  // the lowest edge of what the page holds, left to right
        float white_u = 0, white_v = 0;
        uint64_t used = 0;  // frame it was last drawn from
    };
    struct Glyph {
        Region region;
        int left = 0, top = 0;  // picture's corner from the pen on the baseline
        bool loaded = false;
    };
    struct Program;
    // A surface whose content is the frame through a shader, not drawn yet: drawn straight into the
    // window when the surface is shown 1:1 over it, else drawn into the surface at its first other use.
    struct Deferred {
        unsigned src = 0;  // the application surface texture it reads
        Program* program = nullptr;
        ShaderParams params;
        bool filtering = true;
    };
    struct Surface {
        unsigned fbo = 0, tex = 0;
        int w = 0, h = 0;
        bool stored = false;  // its texture has its full size; before that, one texel
        Deferred deferred;
    };
    struct Program {
        unsigned id = 0;
        int xform = -1, tex = -1;
        std::vector<int> params;  // glitch parameter locations, in GlitchParams order; resolution last
        const ShaderSource* source = nullptr;
        bool glitch = false, failed = false;
    };
    struct Target {
        unsigned fbo = 0;
        int vp_x = 0, vp_y = 0, vp_w = 0, vp_h = 0;  // GL viewport
        bool flip = false;  // framebuffers keep rows from the top, as textures are sampled
        double vx = 0, vy = 0, vw = 1, vh = 1;  // what the viewport shows
    };

    bool build(Program& p);
    void ensure_app_surface();
    void use_target(const Target& t);
    Target window_target() const;
    void present_app_surface();
    void catch_up_app_surface();
    void free_app_texture_for_writing();
    void release_app_surfaces();
    void give_storage(Surface& s);
    void materialise(Surface& s);
    void materialise_from(unsigned src);
    void draw_deferred(const Deferred& d, const float (&xy)[8], bool opaque);
    void draw_frame_copy(unsigned src, double x, double y, double w, double h, const uint8_t (&c)[4]);
    // The split over whatever the picture is drawn on: true when its one pass cannot see through.
    bool split_in_one_pass(bool picture_opaque, const uint8_t (&c)[4]) const;
    void split_in_passes(unsigned tex, int tw, int th, double x, double y, double w, double h, const uint8_t (&c)[4]);
    void before_draw();
    void clear_world_if_pending();
    bool in_world() const { return in_frame_ && !in_overlay_ && target_id_ == 0; }
    Target surface_target(const Surface& s) const;
    void flush();
    // Starts or continues a batch on a texture; returns the 4 vertices of each quad to fill.
    // An opaque batch draws without blending.
    Vertex* reserve(unsigned tex, size_t quads, bool opaque = false);
    void mark_used(unsigned tex);
    unsigned page_texture(int page) const { return pages_[size_t(page)].tex; }
    void white(unsigned& tex, float& u, float& v);
    const std::vector<std::array<float, 2>>& unit_circle(int segments);
    // tw x th: the texture's size, for note_texels.
    void quad(unsigned tex, const float (&xy)[8], float u0, float v0, float u1, float v1, const uint8_t (&top)[4],
              const uint8_t (&bottom)[4], int tw, int th);
    void note_texels(const float (&xy)[8], float u0, float v0, float u1, float v1, int tw, int th);
    void note_page_texels(int page, const float (&xy)[8], float u0, float v0, float u1, float v1) {
        note_texels(xy, u0, v0, u1, v1, pages_[size_t(page)].w, pages_[size_t(page)].h);
    }
    static void put_quad(Vertex* v, const float (&xy)[8], float u0, float v0, float u1, float v1,
                         const uint8_t (&top)[4], const uint8_t (&bottom)[4]);
    bool draws_opaque(const Region& r, uint8_t alpha) const;
    void solid_quad(const float (&xy)[8], Color c, double alpha);
    bool place(int w, int h, Region& out);
    bool make_room(int page, int pw, int ph, int& x, int& y);
    int new_page();
    bool grow_page(int page);
    int free_slot();
    void free_page(int page);
    void upload(const Region& r, const uint8_t* rgba, int w, int h, int pitch);
    std::vector<Region>& frames_of(const SpriteDef& s);
    const Region& frame_region(const SpriteDef& s, int frame);
    void load_frame(const SpriteDef& s, int i, Region& out);
    // A glyph's picture on a page, by the font's glyph index.
    const Glyph& glyph(const FontDef& f, uint32_t index);
    void apply_blend();
    void apply_sampler();

    SdlWindow& window_;
    FontCache fonts_;
    Program basic_, glitch_, glitch_mac_, scanlines_, split_;
    Program* program_ = &basic_;
    ShaderKind shader_ = ShaderKind::None;
    ShaderParams shader_params_;
    bool program_dirty_ = true;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vbo_size_ = 0, vbo_used_ = 0;  // the vertex store's vertices, and those written since it was made
    unsigned sampler_linear_ = 0, sampler_nearest_ = 0;
    std::unique_ptr<Vertex[]> batch_;
    unsigned batch_tex_ = 0;
    size_t batch_n_ = 0;  // quads
    bool batch_opaque_ = false, gl_blend_on_ = false;
    bool batch_aligned_ = true;  // every quad of the batch puts its texels on whole pixels, one to one
    unsigned sampler_bound_ = 0;
    float xform_[4] = {1, 1, 0, 0};
    std::vector<std::vector<std::array<float, 2>>> circles_;
    int draw_calls_ = 0, last_draw_calls_ = 0;

    std::vector<Page> pages_;
    int current_page_ = -1;
    std::unordered_map<const SpriteDef*, std::vector<Region>> sprites_;
    const SpriteDef* last_sprite_ = nullptr;
    std::vector<Region>* last_frames_ = nullptr;
    uint64_t frame_no_ = 1;
    uint64_t room_frame_ = 0;  // frame the room began; 0 once its unused pages were freed
    // The frame a page loaded now counts as drawn from: one loaded ahead of a room's first frame is the room's.
    uint64_t loaded_frame() const { return std::max(frame_no_, room_frame_); }
    // Each font's glyphs by index, grown to the highest index drawn.
    struct FontGlyphs {
        const FontDef* font = nullptr;
        std::vector<Glyph> by_index;
    };
    std::vector<FontGlyphs> glyphs_;
    size_t glyphs_last_ = 0;
    GlyphBitmap glyph_bitmap_;
    std::vector<uint8_t> scratch_;

    std::unordered_map<SurfaceId, Surface> surfaces_;
    SurfaceId next_surface_ = 1;
    // The application surface, and a second one while a deferred surface still reads the last frame's.
    Surface app_, app_spare_;
    int app_w_ = kCanvasWidth, app_h_ = kCanvasHeight;
    int gui_w_ = kCanvasWidth, gui_h_ = kCanvasHeight;
    Target world_, overlay_, current_;
    SurfaceId target_id_ = 0;
    Surface* target_surface_ = nullptr;
    bool target_drawn_ = false;  // something was drawn into the current surface target since it was set
    bool in_overlay_ = false, in_frame_ = false, app_presented_ = false;
    // The world goes straight into the window unless the picture is scaled or the game reads the frame back.
    bool direct_ = false, last_used_app_ = false;
    int app_wanted_ = 0;       // frames to keep the application surface since the game last read it
    bool present_pending_ = false;  // the frame waits to be copied into the window until the overlay draws there
    // The world's clear waits for its first draw, which may be an opaque picture over all of it.
    bool clear_pending_ = false;
    Color clear_color_;
    bool app_opaque_ = true;   // the frame's alpha is 1 everywhere, so a shader copy of it covers what it is drawn on
    double view_x_ = 0, view_y_ = 0, view_w_ = kCanvasWidth, view_h_ = kCanvasHeight;

    BlendMode blend_ = BlendMode::Normal;
    bool blend_ext_ = false;
    BlendFactor ext_src_ = BlendFactor::SrcAlpha, ext_dst_ = BlendFactor::InvSrcAlpha;
    bool blend_dirty_ = true;
    bool filtering_ = true;

    bool capture_ = false;
    Image last_frame_;
    std::function<void()> present_hook_;
    uint64_t presented_ = 0;
};

}  // namespace engine
