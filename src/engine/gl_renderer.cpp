#include "engine/gl_renderer.hpp"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/log.hpp"
#include "engine/picture_prefetch.hpp"
#include "engine/shaders.hpp"

namespace engine {

namespace {

constexpr int kPageSize = 1024;         // a shelf page's width, and the height it grows to
constexpr int kFirstPageRows = 64;       // a new shelf page's height: a line of text or a few small pictures
constexpr int kSoloSize = 512;           // a picture wider or taller than this gets a texture of its own
constexpr size_t kMaxQuads = 16384;      // a batch; its vertices fit 16-bit indices
constexpr size_t kStreamVertices = 16384;  // the vertex store, 320 KiB; a larger batch gets a store of its own
constexpr int kWhiteSize = 4;            // white block at each page's corner, for untextured shapes
constexpr int kKeepAppFrames = 30;       // frames drawn through the application surface after the game last read it

uint8_t to_byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

void rgba(Color c, double alpha, uint8_t (&out)[4]) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = to_byte(alpha);
}

GLenum gl_factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestAlpha: return GL_DST_ALPHA;
        case BlendFactor::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DestColor: return GL_DST_COLOR;
        case BlendFactor::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

GLuint compile(GLenum type, const std::string& src, const char* name) {
    GLuint sh = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char logbuf[2048] = {};
        glGetShaderInfoLog(sh, sizeof logbuf, nullptr, logbuf);
        glDeleteShader(sh);
        throw std::runtime_error(std::string("shader ") + name + " does not compile: " + logbuf);
    }
    return sh;
}

}  // namespace

// ---- images -------------------------------------------------------------

bool write_png(const std::string& path, const Image& img) {
    if (img.width <= 0 || img.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height,
                                                        32, img.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) log_error("cannot write " + path + ": " + IMG_GetError());
    return ok;
}

bool read_png(const std::string& path, Image& img, std::string* error) {
    SDL_Surface* s = read_rgba_picture(path);
    if (!s) {
        if (error) *error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return false;
    }
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(size_t(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[size_t(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// ---- set-up -------------------------------------------------------------

GlRenderer::GlRenderer(SdlWindow& window) : window_(window) {
    window_.make_current();
    IMG_Init(IMG_INIT_PNG);
    // Only the sprite program is needed for the first frame; the effects build at their first use.
    basic_.source = &basic_shader_source();
    glitch_.source = &glitch_shader_source();
    glitch_mac_.source = &glitch_mac_shader_source();
    scanlines_.source = &scanlines_shader_source();
    split_.source = &scanlines_split_shader_source();
    glitch_.glitch = glitch_mac_.glitch = true;
    if (!build(basic_)) throw std::runtime_error("the sprite shader does not build");
    program_ = &basic_;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    // Four corners a quad, two triangles through the same index list for every batch.
    {
        std::vector<uint16_t> idx(kMaxQuads * 6);
        for (size_t q = 0; q < kMaxQuads; ++q) {
            const auto b = uint16_t(q * 4);
            const uint16_t tri[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
            std::copy(tri, tri + 6, &idx[q * 6]);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(), GL_STATIC_DRAW);
    }
    batch_.reset(new Vertex[kMaxQuads * 4]);  // left unset: pages are only touched as batches fill them

    glGenSamplers(1, &sampler_linear_);
    glGenSamplers(1, &sampler_nearest_);
    for (GLuint s : {sampler_linear_, sampler_nearest_}) {
        GLint f = s == sampler_linear_ ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    circles_.resize(129);
}

GlRenderer::~GlRenderer() {
    window_.make_current();
    for (auto& [id, s] : surfaces_) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.tex);
    }
    for (Surface* a : {&app_, &app_spare_}) {
        if (a->fbo) glDeleteFramebuffers(1, &a->fbo);
        if (a->tex) glDeleteTextures(1, &a->tex);
    }
    for (auto& p : pages_)
        if (p.tex) glDeleteTextures(1, &p.tex);
    for (Program* p : {&basic_, &glitch_, &glitch_mac_, &scanlines_, &split_})
        if (p->id) glDeleteProgram(p->id);
    glDeleteSamplers(1, &sampler_linear_);
    glDeleteSamplers(1, &sampler_nearest_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// False (logged) when the program does not build; it is not tried again.
bool GlRenderer::build(Program& p) {
    if (p.id) return true;
    if (p.failed) return false;
    static const char* const kGlitchNames[] = {
        "u_line_shift", "u_line_speed", "u_line_resolution", "u_line_drift", "u_line_vertical_shift",
        "u_jumbleness", "u_jumble_speed", "u_jumble_resolution", "u_jumble_shift", "u_noise_level",
        "u_channel_shift", "u_channel_dispersion", "u_shakiness", "u_intensity", "u_random_seed", "u_time",
        "u_resolution"};
    const ShaderSource& src = *p.source;
    GLuint vs = 0, fs = 0, id = 0;
    try {
        vs = compile(GL_VERTEX_SHADER, shader_text(src, GlslDialect::Core330, false), src.name);
        fs = compile(GL_FRAGMENT_SHADER, shader_text(src, GlslDialect::Core330, true), src.name);
        id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char logbuf[2048] = {};
            glGetProgramInfoLog(id, sizeof logbuf, nullptr, logbuf);
            throw std::runtime_error(std::string("shader ") + src.name + " does not link: " + logbuf);
        }
    } catch (const std::exception& e) {
        log_error(e.what());
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (id) glDeleteProgram(id);
        p.failed = true;
        return false;
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    p.id = id;
    p.xform = glGetUniformLocation(p.id, "u_xform");
    p.tex = glGetUniformLocation(p.id, "u_tex");
    p.params.clear();
    if (p.glitch)
        for (const char* n : kGlitchNames) p.params.push_back(glGetUniformLocation(p.id, n));
    else
        for (const char* n : {"u_resolution", "u_split", "u_split_tint"}) p.params.push_back(glGetUniformLocation(p.id, n));
    glUseProgram(p.id);
    glUniform1i(p.tex, 0);
    program_dirty_ = true;
    return true;
}

// ---- frame --------------------------------------------------------------

void GlRenderer::ensure_app_surface() {
    free_app_texture_for_writing();
    if (app_.tex && app_.w == app_w_ && app_.h == app_h_) return;
    if (!app_.tex) glGenTextures(1, &app_.tex);
    if (!app_.fbo) glGenFramebuffers(1, &app_.fbo);
    glBindTexture(GL_TEXTURE_2D, app_.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, app_w_, app_h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, app_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, app_.tex, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
    app_.w = app_w_;
    app_.h = app_h_;
}

// The frame is about to be drawn into the application surface: a deferred surface that still reads
// it keeps the old picture in the spare one, and whatever read the spare is drawn for real first.
void GlRenderer::free_app_texture_for_writing() {
    if (!app_.tex) return;
    bool reads_app = false;
    for (auto& [id, s] : surfaces_) reads_app |= s.deferred.src == app_.tex;
    if (!reads_app) return;
    if (app_spare_.tex) materialise_from(app_spare_.tex);
    std::swap(app_, app_spare_);
}

// Frames going straight into the window need no application surface: its memory goes back,
// unless a deferred surface still reads it.
void GlRenderer::release_app_surfaces() {
    for (Surface* a : {&app_, &app_spare_}) {
        if (!a->tex) continue;
        bool read = false;
        for (auto& [id, s] : surfaces_) read |= s.deferred.src == a->tex;
        if (read) continue;
        glDeleteFramebuffers(1, &a->fbo);
        glDeleteTextures(1, &a->tex);
        *a = Surface{};
    }
}

GlRenderer::Target GlRenderer::surface_target(const Surface& s) const {
    Target t;
    t.fbo = s.fbo;
    t.vp_w = s.w, t.vp_h = s.h;
    t.flip = true;
    t.vw = s.w, t.vh = s.h;
    return t;
}

GlRenderer::Target GlRenderer::window_target() const {
    int dw = 0, dh = 0;
    window_.drawable_size(dw, dh);
    Target whole;
    whole.vp_w = dw, whole.vp_h = dh;
    whole.vw = dw, whole.vh = dh;
    return whole;
}

void GlRenderer::use_target(const Target& t) {
    flush();
    current_ = t;
    target_drawn_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(t.vp_x, t.vp_y, t.vp_w, t.vp_h);
    const double vw = t.vw != 0 ? t.vw : 1, vh = t.vh != 0 ? t.vh : 1;
    xform_[0] = float(2.0 / vw);
    xform_[2] = float(-1.0 - t.vx * 2.0 / vw);
    if (t.flip) {
        xform_[1] = float(2.0 / vh);
        xform_[3] = float(-1.0 - t.vy * 2.0 / vh);
    } else {
        xform_[1] = float(-2.0 / vh);
        xform_[3] = float(1.0 + t.vy * 2.0 / vh);
    }
}

DisplayRect GlRenderer::display_rect() const {
    int dw = 0, dh = 0;
    window_.drawable_size(dw, dh);
    return letterbox(dw, dh, app_w_, app_h_);
}

void GlRenderer::begin_frame(Color clear_color) {
    fonts_.shaper().next_frame();
    window_.make_current();
    if (in_frame_) end_frame();
    window_.set_content_size(app_w_, app_h_);
    int dw = 0, dh = 0;
    window_.drawable_size(dw, dh);
    // Scaling, bars and reading the frame back need the application surface; anything else goes
    // straight into the window and saves a full-screen copy.
    direct_ = dw == app_w_ && dh == app_h_ && app_wanted_ == 0;
    if (app_wanted_ > 0) --app_wanted_;
    if (!direct_) ensure_app_surface();
    else release_app_surfaces();
    draw_calls_ = 0;
    in_frame_ = true;
    in_overlay_ = false;
    app_presented_ = false;
    present_pending_ = false;
    app_opaque_ = true;
    target_id_ = 0;
    target_surface_ = nullptr;
    ++frame_no_;
    // Pages the new room has not drawn from in its first second go back to the driver.
    if (room_frame_ != 0 && frame_no_ > room_frame_ + 60) {
        for (size_t i = 0; i < pages_.size(); ++i)
            if (pages_[i].tex && pages_[i].used < room_frame_) free_page(int(i));
        room_frame_ = 0;
#ifdef __GLIBC__
        // What the driver's compiles and the last room's pictures left free in the heap goes back too.
        malloc_trim(0);
#endif
    }
    if (shader_ != ShaderKind::None) reset_shader();
    set_blend(BlendMode::Normal);
    world_ = Target{};
    if (direct_) {
        world_.vp_w = dw, world_.vp_h = dh;
    } else {
        world_.fbo = app_.fbo;
        world_.vp_w = app_.w, world_.vp_h = app_.h;
        world_.flip = true;
    }
    world_.vx = view_x_, world_.vy = view_y_, world_.vw = view_w_, world_.vh = view_h_;
    use_target(world_);
    batch_tex_ = 0;  // the first draw of a frame marks its page as in use
    clear_pending_ = true;
    clear_color_ = clear_color;
}

void GlRenderer::clear_world_if_pending() {
    if (!clear_pending_) return;
    clear_pending_ = false;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, world_.fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear_color_.r / 255.f, clear_color_.g / 255.f, clear_color_.b / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
}

void GlRenderer::set_view(double x, double y, double w, double h) {
    view_x_ = x, view_y_ = y, view_w_ = w > 0 ? w : kCanvasWidth, view_h_ = h > 0 ? h : kCanvasHeight;
    world_.vx = view_x_, world_.vy = view_y_, world_.vw = view_w_, world_.vh = view_h_;
    if (in_frame_ && !in_overlay_ && target_id_ == 0) use_target(world_);
}

// Copies the frame into the window, keeping whatever target is current.
void GlRenderer::present_app_surface() {
    present_pending_ = false;
    const Target saved = current_;
    const Target whole = window_target();
    use_target(whole);
    glDisable(GL_SCISSOR_TEST);
    DisplayRect r = letterbox(whole.vp_w, whole.vp_h, app_.w, app_.h);
    // Only the bars need clearing; a picture that fills the window covers every pixel.
    if (r.x != 0 || r.y != 0 || r.w != whole.vp_w || r.h != whole.vp_h) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A plain opaque copy, whatever shader the game has set.
    Program* prog = program_;
    program_ = &basic_;
    program_dirty_ = true;
    const float xy[8] = {float(r.x), float(r.y), float(r.x + r.w), float(r.y), float(r.x + r.w), float(r.y + r.h),
                         float(r.x), float(r.y + r.h)};
    Vertex* v = reserve(app_.tex, 1, true);
    const uint8_t c[4] = {255, 255, 255, 255};
    put_quad(v, xy, 0, 0, 1, 1, c, c);
    note_texels(xy, 0, 0, 1, 1, app_.w, app_.h);
    flush();
    program_ = prog;
    program_dirty_ = true;
    use_target(saved);
}

// The frame went straight into the window, yet the game now reads it back: copy what the window
// holds into the application surface, and keep the surface for the frames that follow. Effects
// read the frame before the overlay draws; what the overlay drew before such a first read shows
// in it, for that one frame.
void GlRenderer::catch_up_app_surface() {
    clear_world_if_pending();
    flush();
    app_wanted_ = kKeepAppFrames;
    if (!direct_) return;
    direct_ = false;
    ensure_app_surface();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, app_.fbo);
    // The window keeps its bottom row first, the surface its top row.
    glBlitFramebuffer(0, 0, app_.w, app_.h, 0, app_.h, app_.w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
    world_.fbo = app_.fbo;
    world_.vp_w = app_.w, world_.vp_h = app_.h;
    world_.flip = true;
    if (!in_overlay_ && target_id_ == 0) use_target(world_);
}

void GlRenderer::begin_overlay() {
    if (!in_frame_) return;
    if (in_overlay_) return;
    clear_world_if_pending();
    flush();
    const Target whole = window_target();
    const DisplayRect r = letterbox(whole.vp_w, whole.vp_h, app_w_, app_h_);
    overlay_ = Target{};
    overlay_.vp_x = r.x, overlay_.vp_y = whole.vp_h - (r.y + r.h), overlay_.vp_w = r.w, overlay_.vp_h = r.h;
    overlay_.vw = gui_w_, overlay_.vh = gui_h_;
    // The copy waits for the first draw into the window: a shader pass over the whole window may replace it.
    present_pending_ = !direct_;
    app_presented_ = true;
    in_overlay_ = true;
    target_id_ = 0;
    target_surface_ = nullptr;
    use_target(overlay_);
}

void GlRenderer::end_frame() {
    if (!in_frame_) return;
    if (!app_presented_) begin_overlay();
    flush();
    if (present_pending_) present_app_surface();
    if (shader_ != ShaderKind::None) reset_shader();
    if (capture_) {
        int dw = 0, dh = 0;
        window_.drawable_size(dw, dh);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        last_frame_.width = dw;
        last_frame_.height = dh;
        last_frame_.rgba.resize(size_t(dw) * dh * 4);
        scratch_.resize(last_frame_.rgba.size());
        glReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
        const size_t row = size_t(dw) * 4;
        for (int y = 0; y < dh; ++y)
            std::memcpy(&last_frame_.rgba[size_t(y) * row], &scratch_[size_t(dh - 1 - y) * row], row);
    }
    window_.swap();
    // A swap of an offscreen (pbuffer) window hands nothing to the driver: without a flush every
    // frame's commands queue up behind the last, holding their memory, until the driver's queue is full.
    glFlush();
    ++presented_;
    last_draw_calls_ = draw_calls_;
    last_used_app_ = !direct_;
    in_frame_ = false;
    in_overlay_ = false;
    if (present_hook_) present_hook_();
}

// ---- batching -----------------------------------------------------------

// A batch drawn texel for pixel reads the same without filtering, and the software driver samples
// that several times faster. The glitch reads its picture off the pixel grid, so it always filters.
void GlRenderer::apply_sampler() {
    // The split's copies land on texels only when moved by whole ones.
    const bool copies_on_grid = program_ != &split_ || std::floor(shader_params_.split) == shader_params_.split;
    const bool nearest =
        !filtering_ || (batch_aligned_ && program_ != &glitch_ && program_ != &glitch_mac_ && copies_on_grid);
    const unsigned sampler = nearest ? sampler_nearest_ : sampler_linear_;
    if (sampler == sampler_bound_) return;
    glBindSampler(0, sampler);
    sampler_bound_ = sampler;
}

// Whether a quad puts each texel of its picture on exactly one pixel of the target: upright or turned
// by quarter turns, its corners on whole pixels, as many pixels as texels. Shapes from the white block
// (no size) always do.
void GlRenderer::note_texels(const float (&xy)[8], float u0, float v0, float u1, float v1, int tw, int th) {
    if (!batch_aligned_ || tw <= 0 || th <= 0) return;
    auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-3; };
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
    const double sx = current_.vp_w / current_.vw, sy = current_.vp_h / current_.vh;
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = (xy[i * 2] - current_.vx) * sx, py[i] = (xy[i * 2 + 1] - current_.vy) * sy;
        if (!whole(px[i]) || !whole(py[i])) {
            batch_aligned_ = false;
            return;
        }
    }
    // Corners 0-1 run along the picture's rows, 1-2 along its columns.
    const bool upright = same(px[0], px[3]) && same(px[1], px[2]) && same(py[0], py[1]) && same(py[2], py[3]);
    const bool turned = same(px[0], px[1]) && same(px[2], px[3]) && same(py[1], py[2]) && same(py[0], py[3]);
    const double along_rows = std::fabs(px[1] - px[0]) + std::fabs(py[1] - py[0]);
    const double along_columns = std::fabs(px[2] - px[1]) + std::fabs(py[2] - py[1]);
    batch_aligned_ = (upright || turned) && whole(double(u0) * tw) && whole(double(v0) * th) &&
                     same(along_rows, std::fabs(double(u1 - u0) * tw)) &&
                     same(along_columns, std::fabs(double(v1 - v0) * th));
}

void GlRenderer::apply_blend() {
    glEnable(GL_BLEND);
    if (blend_ext_) {
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(gl_factor(ext_src_), gl_factor(ext_dst_));
        return;
    }
    switch (blend_) {
        case BlendMode::Normal:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Subtract:
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Max:
            glBlendEquation(GL_MAX);
            break;
    }
}

void GlRenderer::flush() {
    if (batch_n_ == 0) return;
    if (program_dirty_) {
        glUseProgram(program_->id);
        program_dirty_ = false;
    }
    glUniform4fv(program_->xform, 1, xform_);
    if (program_ == &glitch_ || program_ == &glitch_mac_) {
        const GlitchParams& g = shader_params_.glitch;
        const float v[16] = {g.line_shift,  g.line_speed,      g.line_resolution, g.line_drift,
                             g.line_vertical_shift, g.jumbleness, g.jumble_speed, g.jumble_resolution,
                             g.jumble_shift, g.noise_level,    g.channel_shift,   g.channel_dispersion,
                             g.shakiness,   g.intensity,       g.random_seed,     g.time};
        for (int i = 0; i < 16; ++i) glUniform1f(program_->params[size_t(i)], v[i]);
        glUniform2f(program_->params[16], g.resolution_w, g.resolution_h);
    } else if (program_ == &scanlines_ || program_ == &split_) {
        float w = shader_params_.resolution_w, h = shader_params_.resolution_h;
        if (w <= 0 || h <= 0) w = float(current_.vw), h = float(current_.vh);
        glUniform2f(program_->params[0], w, h);
        if (program_ == &split_) {
            float tint[9];
            for (size_t i = 0; i < 3; ++i) {
                const Color c = shader_params_.split_tints[i];
                const float t[3] = {c.r / 255.f, c.g / 255.f, c.b / 255.f};
                std::copy(t, t + 3, tint + i * 3);
            }
            glUniform1f(program_->params[1], shader_params_.split);
            glUniform3fv(program_->params[2], 3, tint);
        }
    }
    apply_sampler();
    if (batch_opaque_) {
        if (gl_blend_on_) glDisable(GL_BLEND);
        gl_blend_on_ = false;
    } else if (blend_dirty_ || !gl_blend_on_) {
        apply_blend();
        blend_dirty_ = false;
        gl_blend_on_ = true;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // One store for every batch, filled front to back and only replaced when full: nothing written
    // is ever overwritten, so the driver need not wait, and no store is made per batch.
    const size_t n = batch_n_ * 4;
    if (vbo_used_ + n > vbo_size_) {
        vbo_size_ = std::max(kStreamVertices, n);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbo_size_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
        vbo_used_ = 0;
    }
    if (void* dst = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(vbo_used_ * sizeof(Vertex)), GLsizeiptr(n * sizeof(Vertex)),
                                     GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT)) {
        std::memcpy(dst, batch_.get(), n * sizeof(Vertex));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(vbo_used_ * sizeof(Vertex)), GLsizeiptr(n * sizeof(Vertex)), batch_.get());
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch_tex_);
    glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(batch_n_ * 6), GL_UNSIGNED_SHORT, nullptr, GLint(vbo_used_));
    vbo_used_ += n;
    ++draw_calls_;
    batch_n_ = 0;
}

// What must happen before anything is drawn into the current target: the frame's copy into the
// window, or a deferred surface's own picture.
void GlRenderer::before_draw() {
    if (clear_pending_ && in_world()) clear_world_if_pending();
    if (current_.fbo == 0) {
        if (present_pending_) present_app_surface();
    } else if (target_surface_) {
        give_storage(*target_surface_);
        if (target_surface_->deferred.src) materialise(*target_surface_);
    }
    target_drawn_ = true;
}

GlRenderer::Vertex* GlRenderer::reserve(unsigned tex, size_t quads, bool opaque) {
    if (!target_drawn_) before_draw();
    if (batch_n_ > 0 && (tex != batch_tex_ || opaque != batch_opaque_ || batch_n_ + quads > kMaxQuads)) flush();
    if (tex != batch_tex_) mark_used(tex);
    if (batch_n_ == 0) batch_aligned_ = true;
    batch_tex_ = tex;
    batch_opaque_ = opaque;
    Vertex* v = &batch_[batch_n_ * 4];
    batch_n_ += quads;
    return v;
}

void GlRenderer::mark_used(unsigned tex) {
    for (Page& p : pages_)
        if (p.tex == tex) {
            p.used = frame_no_;
            return;
        }
}

void GlRenderer::put_quad(Vertex* v, const float (&xy)[8], float u0, float v0, float u1, float v1,
                          const uint8_t (&top)[4], const uint8_t (&bottom)[4]) {
    auto set = [](Vertex& o, float x, float y, float u, float vv, const uint8_t (&c)[4]) {
        o.x = x, o.y = y, o.u = u, o.v = vv, o.r = c[0], o.g = c[1], o.b = c[2], o.a = c[3];
    };
    set(v[0], xy[0], xy[1], u0, v0, top);
    set(v[1], xy[2], xy[3], u1, v0, top);
    set(v[2], xy[4], xy[5], u1, v1, bottom);
    set(v[3], xy[6], xy[7], u0, v1, bottom);
}

void GlRenderer::quad(unsigned tex, const float (&xy)[8], float u0, float v0, float u1, float v1,
                      const uint8_t (&top)[4], const uint8_t (&bottom)[4], int tw, int th) {
    put_quad(reserve(tex, 1), xy, u0, v0, u1, v1, top, bottom);
    note_texels(xy, u0, v0, u1, v1, tw, th);
}

void GlRenderer::white(unsigned& tex, float& u, float& v) {
    // Prefer the page already bound, so shapes between sprites don't break the batch.
    if (batch_tex_)
        for (const Page& p : pages_)
            if (p.tex == batch_tex_ && !p.solo) {
                tex = p.tex, u = p.white_u, v = p.white_v;
                return;
            }
    if (current_page_ < 0) new_page();
    const Page& p = pages_[size_t(current_page_)];
    tex = p.tex, u = p.white_u, v = p.white_v;
}

void GlRenderer::solid_quad(const float (&xy)[8], Color c, double alpha) {
    unsigned tex;
    float u, v;
    white(tex, u, v);
    uint8_t col[4];
    rgba(c, alpha, col);
    quad(tex, xy, u, v, u, v, col, col, 0, 0);
}

// ---- deferred shader copies ---------------------------------------------

// Draws the frame a deferred surface reads through its shader, over the current target.
void GlRenderer::draw_deferred(const Deferred& d, const float (&xy)[8], bool opaque) {
    flush();
    Program* prog = program_;
    const ShaderParams params = shader_params_;
    const bool filter = filtering_;
    program_ = d.program;
    program_dirty_ = true;
    shader_params_ = d.params;
    filtering_ = d.filtering;
    const bool drawn = target_drawn_;
    target_drawn_ = true;  // this is the draw that was waiting
    const uint8_t c[4] = {255, 255, 255, 255};
    put_quad(reserve(d.src, 1, opaque), xy, 0, 0, 1, 1, c, c);
    note_texels(xy, 0, 0, 1, 1, app_w_, app_h_);
    flush();
    target_drawn_ = drawn;
    program_ = prog;
    program_dirty_ = true;
    shader_params_ = params;
    filtering_ = filter;
}

// Draws a deferred surface's picture into it, keeping the current target.
void GlRenderer::materialise(Surface& s) {
    give_storage(s);
    const Deferred d = s.deferred;
    s.deferred = Deferred{};
    const Target saved = current_;
    const bool drawn = target_drawn_;
    use_target(surface_target(s));
    const float xy[8] = {0, 0, float(s.w), 0, float(s.w), float(s.h), 0, float(s.h)};
    draw_deferred(d, xy, true);
    use_target(saved);
    target_drawn_ = drawn;
}

void GlRenderer::materialise_from(unsigned src) {
    for (auto& [id, s] : surfaces_)
        if (s.deferred.src == src) materialise(s);
}

// ---- texture pages ------------------------------------------------------

int GlRenderer::free_slot() {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i].tex) return int(i);
    pages_.emplace_back();
    return int(pages_.size()) - 1;
}

int GlRenderer::new_page() {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const int slot = free_slot();
    Page& p = pages_[size_t(slot)];
    p = Page{};
    p.w = std::min(kPageSize, int(max_size));
    p.h = std::min(kFirstPageRows, p.w);
    p.used = loaded_frame();
    glGenTextures(1, &p.tex);
    glBindTexture(GL_TEXTURE_2D, p.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.w, p.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSize, kWhiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    p.white_u = float(kWhiteSize / 2) / float(p.w);
    p.white_v = float(kWhiteSize / 2) / float(p.h);
    p.skyline = {{0, kWhiteSize, kWhiteSize}, {kWhiteSize, p.w - kWhiteSize, 0}};
    current_page_ = slot;
    return current_page_;
}

// Doubles a shelf page's height; what it holds keeps its texels, and its pictures' v coordinates
// halve exactly, so they draw the same pixels. False when the page is as tall as it gets.
bool GlRenderer::grow_page(int page) {
    Page& p = pages_[size_t(page)];
    if (p.h >= p.w) return false;
    flush();
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.w, p.h * 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.tex, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, p.w, p.h);
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
    glDeleteFramebuffers(1, &fbo);
    if (batch_tex_ == p.tex) batch_tex_ = 0;
    glDeleteTextures(1, &p.tex);
    p.tex = tex;
    p.h *= 2;
    p.white_v /= 2;
    auto halve = [&](Region& r) {
        if (r.page != page) return;
        r.v0 /= 2;
        r.v1 /= 2;
    };
    for (auto& [def, frames] : sprites_)
        for (Region& r : frames) halve(r);
    for (FontGlyphs& fg : glyphs_)
        for (Glyph& g : fg.by_index) halve(g.region);
    return true;
}

// Everything on the page is read again from its file at its next draw.
void GlRenderer::free_page(int page) {
    Page& p = pages_[size_t(page)];
    if (!p.tex) return;
    flush();
    if (batch_tex_ == p.tex) batch_tex_ = 0;
    glDeleteTextures(1, &p.tex);
    p = Page{};
    if (current_page_ == page) current_page_ = -1;
    for (auto& [def, frames] : sprites_)
        for (Region& r : frames)
            if (r.page == page) r = Region{};
    for (FontGlyphs& fg : glyphs_)
        for (Glyph& g : fg.by_index)
            if (g.region.page == page) g = Glyph{};
}

// The room's new pictures and glyphs start a page of their own, so the last room's pages hold only
// what the last room drew and go back a second in when the new one draws nothing from them.
void GlRenderer::room_started() {
    // Between frames, the frame just shown was the last room's: what it drew is not the new room's.
    room_frame_ = in_frame_ ? frame_no_ : frame_no_ + 1;
    current_page_ = -1;
}

size_t GlRenderer::texture_pages() const {
    size_t n = 0;
    for (const Page& p : pages_) n += p.tex != 0;
    return n;
}

size_t GlRenderer::surface_bytes() const {
    size_t n = 0;
    for (const auto& [id, s] : surfaces_)
        if (s.stored) n += size_t(s.w) * s.h * 4;
    return n;
}

size_t GlRenderer::application_surface_bytes() const {
    size_t n = 0;
    for (const Surface* a : {&app_, &app_spare_})
        if (a->tex) n += size_t(a->w) * a->h * 4;
    return n;
}

size_t GlRenderer::texture_bytes() const {
    size_t n = 0;
    for (const Page& p : pages_)
        if (p.tex) n += size_t(p.w) * p.h * 4;
    return n;
}

// A place for a pw x ph block on the page, the page made taller if it needs to be: as high up as it
// goes, resting on what is already there. Text of several sizes packs far tighter so than in rows.
bool GlRenderer::make_room(int page, int pw, int ph, int& x, int& y) {
    std::vector<Span>& sky = pages_[size_t(page)].skyline;
    const int page_w = pages_[size_t(page)].w;
    size_t best = sky.size();
    int best_y = 0;
    for (size_t i = 0; i < sky.size() && sky[i].x + pw <= page_w; ++i) {
        int top = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + pw; ++j) top = std::max(top, sky[j].y);
        if (best == sky.size() || top < best_y) best = i, best_y = top;
    }
    if (best == sky.size()) return false;
    while (best_y + ph > pages_[size_t(page)].h)
        if (!grow_page(page)) return false;
    x = sky[best].x, y = best_y;
    // The block's top edge replaces the spans it covers; the last one it covers may keep a part.
    std::vector<Span> next(sky.begin(), sky.begin() + std::ptrdiff_t(best));
    next.push_back({x, pw, y + ph});
    for (size_t j = best; j < sky.size(); ++j) {
        const Span& sp = sky[j];
        const int end = sp.x + sp.w;
        if (end <= x + pw) continue;
        if (sp.x < x + pw) next.push_back({x + pw, end - x - pw, sp.y});
        else next.push_back(sp);
    }
    sky.clear();
    for (const Span& sp : next) {
        if (!sky.empty() && sky.back().y == sp.y) sky.back().w += sp.w;
        else sky.push_back(sp);
    }
    return true;
}

bool GlRenderer::place(int w, int h, Region& out) {
    // One pixel of border on every side, copied from the picture's edge, so filtering never reads a neighbour.
    const int pw = w + 2, ph = h + 2;
    int x = 0, y = 0;
    if (current_page_ < 0 || !make_room(current_page_, pw, ph, x, y)) {
        new_page();
        if (!make_room(current_page_, pw, ph, x, y)) return false;
    }
    const Page& p = pages_[size_t(current_page_)];
    ++x, ++y;
    out.page = current_page_;
    out.w = w, out.h = h;
    out.u0 = float(x) / p.w, out.v0 = float(y) / p.h;
    out.u1 = float(x + w) / p.w, out.v1 = float(y + h) / p.h;
    return true;
}

void GlRenderer::upload(const Region& r, const uint8_t* rgba_px, int w, int h, int pitch) {
    const Page& p = pages_[size_t(r.page)];
    const int pw = w + 2, ph = h + 2;
    scratch_.resize(size_t(pw) * ph * 4);
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        const uint8_t* src = rgba_px + size_t(sy) * pitch;
        uint8_t* dst = &scratch_[size_t(y) * pw * 4];
        std::memcpy(dst + 4, src, size_t(w) * 4);
        std::memcpy(dst, src, 4);
        std::memcpy(dst + size_t(w + 1) * 4, src + size_t(w - 1) * 4, 4);
    }
    const int x0 = int(std::lround(r.u0 * p.w)) - 1, y0 = int(std::lround(r.v0 * p.h)) - 1;
    glBindTexture(GL_TEXTURE_2D, p.tex);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
}

std::vector<GlRenderer::Region>& GlRenderer::frames_of(const SpriteDef& s) {
    if (&s == last_sprite_) return *last_frames_;
    auto it = sprites_.find(&s);
    if (it == sprites_.end()) it = sprites_.emplace(&s, std::vector<Region>(size_t(std::max(s.frame_count, 0)))).first;
    last_sprite_ = &s;
    last_frames_ = &it->second;
    return *last_frames_;
}

const GlRenderer::Region& GlRenderer::frame_region(const SpriteDef& s, int frame) {
    Region& r = frames_of(s)[size_t(((frame % s.frame_count) + s.frame_count) % s.frame_count)];
    if (!r.loaded) load_frame(s, ((frame % s.frame_count) + s.frame_count) % s.frame_count, r);
    return r;
}

void GlRenderer::load_frame(const SpriteDef& s, int i, Region& out) {
    out = Region{};
    out.loaded = true;  // a frame that cannot be read is reported once
    const std::string path = asset_root() + "/" + s.frames[i];
    SDL_Surface* img = read_rgba_picture(path);
    if (!img) {
        log_error(std::string("sprite ") + s.name + ": cannot load " + path + ": " + IMG_GetError());
        return;
    }
    SDL_LockSurface(img);
    const auto* px = static_cast<const uint8_t*>(img->pixels);
    const int w = img->w, h = img->h;
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (w <= 0 || h <= 0 || w > max_size || h > max_size) {
        log_error(std::string("sprite ") + s.name + ": frame too large for a texture");
    } else if (w > kSoloSize || h > kSoloSize) {
        // A large picture gets a texture of its own size: no borders, no empty page around it.
        // Clamping at its edges reads what the border copies would.
        const int slot = free_slot();
        Page& p = pages_[size_t(slot)];
        p = Page{};
        p.solo = true;
        p.w = w, p.h = h;
        p.used = loaded_frame();
        flush();
        glGenTextures(1, &p.tex);
        glBindTexture(GL_TEXTURE_2D, p.tex);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, img->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        out.page = slot;
        out.w = w, out.h = h;
        out.u0 = out.v0 = 0, out.u1 = out.v1 = 1;
        bool opaque = true;
        for (int y = 0; y < h && opaque; ++y)
            for (int x = 0; x < w; ++x)
                if (px[size_t(y) * img->pitch + size_t(x) * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
        out.opaque = opaque;
    } else if (place(w, h, out)) {
        upload(out, px, w, h, img->pitch);
    } else {
        log_error(std::string("sprite ") + s.name + ": frame too large for a texture page");
    }
    out.loaded = true;
    SDL_UnlockSurface(img);
    SDL_FreeSurface(img);
}

void GlRenderer::preload(const SpriteDef& s) {
    for (int i = 0; i < s.frame_count; ++i) frame_region(s, i);
}

void GlRenderer::flush_textures() {
    flush();
    for (auto& p : pages_)
        if (p.tex) glDeleteTextures(1, &p.tex);
    pages_.clear();
    current_page_ = -1;
    sprites_.clear();
    glyphs_.clear();
    glyphs_last_ = 0;
    last_sprite_ = nullptr;
    last_frames_ = nullptr;
    batch_tex_ = 0;
}

// ---- primitives ---------------------------------------------------------

bool GlRenderer::draws_opaque(const Region& r, uint8_t alpha) const {
    return r.opaque && alpha == 255 && !blend_ext_ && blend_ == BlendMode::Normal && program_ == &basic_;
}

void GlRenderer::sprite(const SpriteDef& s, int frame, double x, double y, double xscale, double yscale,
                        double angle, Color color, double alpha) {
    if (s.frame_count <= 0) return;
    const Region& r = frame_region(s, frame);
    if (r.page < 0) return;
    const double l = -s.xorigin * xscale, t = -s.yorigin * yscale;
    const double rr = (r.w - s.xorigin) * xscale, b = (r.h - s.yorigin) * yscale;
    float xy[8];
    if (angle == 0) {
        const float L = float(x + l), T = float(y + t), R = float(x + rr), B = float(y + b);
        const float v[8] = {L, T, R, T, R, B, L, B};
        std::copy(v, v + 8, xy);
    } else {
        // Counter-clockwise on screen, as the game gives angles.
        const double a = angle * std::numbers::pi / 180.0, c = std::cos(a), sn = std::sin(a);
        const double cx[4] = {l, rr, rr, l}, cy[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i) {
            xy[i * 2] = float(x + cx[i] * c + cy[i] * sn);
            xy[i * 2 + 1] = float(y - cx[i] * sn + cy[i] * c);
        }
    }
    uint8_t col[4];
    rgba(color, alpha, col);
    const bool opaque = draws_opaque(r, col[3]);
    // An opaque picture over the whole view as the world's first draw: nothing of the clear would show.
    if (opaque && clear_pending_ && angle == 0 && in_world() && xy[0] <= view_x_ && xy[1] <= view_y_ &&
        xy[4] >= view_x_ + view_w_ && xy[5] >= view_y_ + view_h_)
        clear_pending_ = false;
    put_quad(reserve(page_texture(r.page), 1, opaque), xy, r.u0, r.v0, r.u1, r.v1, col, col);
    note_page_texels(r.page, xy, r.u0, r.v0, r.u1, r.v1);
}

void GlRenderer::sprite_part(const SpriteDef& s, int frame, double left, double top, double w, double h, double x,
                             double y, double xscale, double yscale, Color color, double alpha) {
    if (s.frame_count <= 0) return;
    const Region& r = frame_region(s, frame);
    if (r.page < 0) return;
    // Keep to the picture: a part reaching past an edge draws only what is there.
    double l = std::max(0.0, left), t = std::max(0.0, top);
    double rr = std::min(double(r.w), left + w), b = std::min(double(r.h), top + h);
    if (rr <= l || b <= t) return;
    x += (l - left) * xscale;
    y += (t - top) * yscale;
    const float du = (r.u1 - r.u0) / float(r.w), dv = (r.v1 - r.v0) / float(r.h);
    const float L = float(x), T = float(y), R = float(x + (rr - l) * xscale), B = float(y + (b - t) * yscale);
    const float xy[8] = {L, T, R, T, R, B, L, B};
    uint8_t col[4];
    rgba(color, alpha, col);
    const float u0 = r.u0 + float(l) * du, v0 = r.v0 + float(t) * dv, u1 = r.u0 + float(rr) * du,
                v1 = r.v0 + float(b) * dv;
    put_quad(reserve(page_texture(r.page), 1, draws_opaque(r, col[3])), xy, u0, v0, u1, v1, col, col);
    note_page_texels(r.page, xy, u0, v0, u1, v1);
}

void GlRenderer::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    auto box = [&](double l, double t, double r, double b) {
        const float xy[8] = {float(l), float(t), float(r), float(t), float(r), float(b), float(l), float(b)};
        solid_quad(xy, color, alpha);
    };
    if (!outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
        box(x1, y1, x2, y2);
        return;
    }
    box(x1, y1, x2, y1 + 1);
    box(x1, y2 - 1, x2, y2);
    box(x1, y1 + 1, x1 + 1, y2 - 1);
    box(x2 - 1, y1 + 1, x2, y2 - 1);
}

void GlRenderer::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
    width = std::max(width, 1.0);
    double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    if (len < 1e-9) {
        rect(x1 - width / 2, y1 - width / 2, x1 + width / 2, y1 + width / 2, color, alpha, false);
        return;
    }
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    const float xy[8] = {float(x1 + nx), float(y1 + ny), float(x2 + nx), float(y2 + ny),
                         float(x2 - nx), float(y2 - ny), float(x1 - nx), float(y1 - ny)};
    solid_quad(xy, color, alpha);
}

const std::vector<std::array<float, 2>>& GlRenderer::unit_circle(int segments) {
    auto& pts = circles_[size_t(segments)];
    if (pts.empty()) {
        pts.resize(size_t(segments) + 1);
        for (int i = 0; i <= segments; ++i) {
            const double a = 2 * std::numbers::pi * i / segments;
            pts[size_t(i)] = {float(std::cos(a)), float(std::sin(a))};
        }
    }
    return pts;
}

void GlRenderer::circle(double x, double y, double r, Color color, double alpha, bool outline) {
    if (r <= 0) return;
    const int segments = std::clamp(int(r * 0.8) + 10, 12, 128);
    const auto& pts = unit_circle(segments);
    unsigned tex;
    float u, v;
    white(tex, u, v);
    uint8_t c[4];
    rgba(color, alpha, c);
    auto put = [&](Vertex& o, double px, double py) {
        o.x = float(px), o.y = float(py), o.u = u, o.v = v, o.r = c[0], o.g = c[1], o.b = c[2], o.a = c[3];
    };
    Vertex* vtx = reserve(tex, size_t(segments));
    // A quad a segment: a fan's triangle and a second one with no area, or a piece of the ring.
    const double ri = outline ? std::max(0.0, r - 1) : 0;
    for (int i = 0; i < segments; ++i) {
        const auto& a = pts[size_t(i)];
        const auto& b = pts[size_t(i + 1)];
        Vertex* q = vtx + i * 4;
        put(q[0], x + a[0] * r, y + a[1] * r);
        put(q[1], x + b[0] * r, y + b[1] * r);
        put(q[2], x + b[0] * ri, y + b[1] * ri);
        put(q[3], x + a[0] * ri, y + a[1] * ri);
    }
}

// ---- text ---------------------------------------------------------------

const GlRenderer::Glyph& GlRenderer::glyph(const FontDef& f, uint32_t index) {
    if (glyphs_last_ >= glyphs_.size() || glyphs_[glyphs_last_].font != &f) {
        glyphs_last_ = glyphs_.size();
        for (size_t i = 0; i < glyphs_.size(); ++i)
            if (glyphs_[i].font == &f) glyphs_last_ = i;
        if (glyphs_last_ == glyphs_.size()) glyphs_.push_back(FontGlyphs{&f, {}});
    }
    std::vector<Glyph>& by_index = glyphs_[glyphs_last_].by_index;
    if (index >= by_index.size()) by_index.resize(size_t(index) + 1);
    Glyph& g = by_index[index];
    if (g.loaded) return g;
    g.loaded = true;
    GlyphBitmap& bm = glyph_bitmap_;
    if (!fonts_.shaper().render(f, index, bm)) return g;
    // A clear pixel around the ink, so scaled text filters into nothing rather than into a copied edge.
    const int w = bm.width + 2, h = bm.rows + 2;
    g.left = bm.left - 1;
    g.top = bm.top + 1;
    if (!place(w, h, g.region)) return g;
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const bool ink = yy > 0 && yy <= bm.rows && xx > 0 && xx <= bm.width;
            px[(size_t(yy) * w + xx) * 4 + 3] = ink ? bm.coverage[size_t(yy - 1) * bm.width + (xx - 1)] : 0;
        }
    upload(g.region, px.data(), w, h, w * 4);
    return g;
}

double GlRenderer::text_width(const FontDef& f, std::string_view s, double wrap) {
    return fonts_.width(f, s, wrap);
}

double GlRenderer::text_height(const FontDef& f, std::string_view s, double wrap) {
    return fonts_.height(f, s, wrap);
}

void GlRenderer::text(double x, double y, std::string_view s, const TextStyle& st) {
    if (!st.font || s.empty()) return;
    const FontDef& f = *st.font;
    TextShaper& shaper = fonts_.shaper();
    if (!shaper.has(f)) return;
    const FontMetrics m = shaper.metrics(f);
    const auto& lines = fonts_.line_ranges(f, s, st.wrap_width);
    const double line_h = st.line_sep >= 0 ? st.line_sep : m.line_skip;
    const double total_h = std::max(1.0, (double(lines.size()) - 1) * line_h + m.height);
    double top = st.valign == VAlign::Top ? 0 : st.valign == VAlign::Middle ? -std::floor(double(lines.size()) * line_h / 2)
                                                                            : -double(lines.size()) * line_h;
    const bool plain = st.angle == 0 && st.xscale == 1 && st.yscale == 1;
    if (plain) x = std::round(x), y = std::round(y);  // glyph texels on whole pixels
    const double a = st.angle * std::numbers::pi / 180.0, c = std::cos(a), sn = std::sin(a);
    uint8_t top_c[4], bottom_c[4];
    auto shade = [&](double fy, uint8_t (&out)[4]) {
        const double t = std::clamp(fy / total_h, 0.0, 1.0);
        out[0] = uint8_t(std::lround(st.top.r + (st.bottom.r - st.top.r) * t));
        out[1] = uint8_t(std::lround(st.top.g + (st.bottom.g - st.top.g) * t));
        out[2] = uint8_t(std::lround(st.top.b + (st.bottom.b - st.top.b) * t));
        out[3] = to_byte(st.alpha);
    };
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto [b0, b1] = lines[li];
        if (b1 == b0) continue;
        const ShapedLine& line = shaper.shape(f, s.substr(b0, b1 - b0));
        const double ly = double(li) * line_h;
        const double pen = st.halign == HAlign::Left     ? 0
                           : st.halign == HAlign::Center ? -std::floor(line.width / 2.0)
                                                         : -double(line.width);
        // Marks may reach far past their letter's cell; only the target's edges cut them.
        for (const PlacedGlyph& pg : line.glyphs) {
            const Glyph& g = glyph(f, pg.index);
            if (g.region.page < 0) continue;
            const double gx0 = pen + pg.x + g.left, gx1 = gx0 + g.region.w;
            const double fy0 = ly + m.ascent - g.top + pg.y, fy1 = fy0 + g.region.h;
            shade(fy0, top_c);
            shade(fy1, bottom_c);
            const double lx[4] = {gx0, gx1, gx1, gx0}, lyy[4] = {top + fy0, top + fy0, top + fy1, top + fy1};
            float xy[8];
            for (int k = 0; k < 4; ++k) {
                const double px = lx[k] * st.xscale, py = lyy[k] * st.yscale;
                xy[k * 2] = float(x + px * c + py * sn);
                xy[k * 2 + 1] = float(y - px * sn + py * c);
            }
            const Page& p = pages_[size_t(g.region.page)];
            quad(p.tex, xy, g.region.u0, g.region.v0, g.region.u1, g.region.v1, top_c, bottom_c, p.w, p.h);
        }
    }
}

// ---- surfaces -----------------------------------------------------------

SurfaceId GlRenderer::create_surface(int w, int h) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (w <= 0 || h <= 0 || w > max_size || h > max_size) {
        log_error("create_surface: unusable size " + std::to_string(w) + "x" + std::to_string(h));
        return 0;
    }
    flush();
    Surface s;
    s.w = w, s.h = h;
    glGenTextures(1, &s.tex);
    glBindTexture(GL_TEXTURE_2D, s.tex);
    // One texel until the surface is drawn into or from (see give_storage); its framebuffer is
    // complete all along, so anything bound to it draws nowhere else.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_error("create_surface: the framebuffer is incomplete");
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.tex);
        glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
        return 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
    const SurfaceId id = next_surface_++;
    surfaces_.emplace(id, s);
    return id;
}

// A surface's pixels, clear until drawn. An effect's surface that only ever shows the frame through
// its shader straight in the window (see draw_surface) never needs them.
void GlRenderer::give_storage(Surface& s) {
    if (s.stored) return;
    s.stored = true;
    flush();
    glBindTexture(GL_TEXTURE_2D, s.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.w, s.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
}

bool GlRenderer::surface_exists(SurfaceId id) { return surfaces_.count(id) != 0; }

void GlRenderer::free_surface(SurfaceId id) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    if (target_id_ == id) reset_target();
    flush();
    if (batch_tex_ == it->second.tex) batch_tex_ = 0;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.tex);
    surfaces_.erase(it);
}

void GlRenderer::set_target(SurfaceId id) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) {
        log_error("set_target: no surface " + std::to_string(id));
        return;
    }
    use_target(surface_target(it->second));
    target_id_ = id;
    target_surface_ = &it->second;
}

void GlRenderer::reset_target() {
    if (target_id_ == 0) return;
    target_id_ = 0;
    target_surface_ = nullptr;
    use_target(in_overlay_ ? overlay_ : world_);
}

void GlRenderer::clear(Color color, double alpha) {
    flush();
    if (in_world()) clear_pending_ = false;  // this clear covers the same pixels
    const bool window = current_.fbo == 0;
    if (window && present_pending_) present_app_surface();
    // A surface cleared whole no longer waits for its deferred picture.
    if (target_surface_) {
        target_surface_->deferred = Deferred{};
        // Without pixels it reads as clear already: clearing it to that takes none.
        if (!target_surface_->stored && alpha <= 0 && color.r == 0 && color.g == 0 && color.b == 0) return;
        give_storage(*target_surface_);
    }
    if (alpha < 1 && current_.fbo == world_.fbo && !in_overlay_ && target_id_ == 0) app_opaque_ = false;
    if (window) {
        // Only the picture's area of the window, not the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(current_.vp_x, current_.vp_y, current_.vp_w, current_.vp_h);
    }
    glClearColor(color.r / 255.f, color.g / 255.f, color.b / 255.f, float(std::clamp(alpha, 0.0, 1.0)));
    glClear(GL_COLOR_BUFFER_BIT);
    if (window) glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::draw_surface(SurfaceId id, double x, double y, double w, double h, Color color, double alpha) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    if (id == target_id_) {
        log_error("draw_surface: a surface cannot be drawn into itself");
        return;
    }
    Surface& s = it->second;
    uint8_t c[4];
    rgba(color, alpha, c);
    const bool frame_copy = s.deferred.src && s.deferred.program == &basic_;
    if (shader_ == ShaderKind::ScanlinesSplit && !split_in_one_pass(frame_copy, c)) {
        if (frame_copy) {
            split_in_passes(s.deferred.src, app_w_, app_h_, x, y, w, h, c);
            return;
        }
        if (s.deferred.src) materialise(s);
        give_storage(s);
        split_in_passes(s.tex, s.w, s.h, x, y, w, h, c);
        return;
    }
    if (s.deferred.src) {
        // Shown 1:1 over the whole picture in the window: the shader draws there directly, in place of
        // the copy into the surface, the copy back out, and the frame's own copy it would cover.
        const bool plain = c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255 && program_ == &basic_ &&
                           !blend_ext_ && blend_ == BlendMode::Normal;
        const bool whole = x == 0 && y == 0 && w == gui_w_ && h == gui_h_ && overlay_.vp_w == s.w &&
                           overlay_.vp_h == s.h;
        if (in_overlay_ && target_id_ == 0 && plain && whole) {
            flush();
            const Target saved = current_;
            const Target win = window_target();
            present_pending_ = false;
            use_target(win);
            DisplayRect r = letterbox(win.vp_w, win.vp_h, app_w_, app_h_);
            if (r.x != 0 || r.y != 0 || r.w != win.vp_w || r.h != win.vp_h) {
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            const float xy[8] = {float(r.x), float(r.y), float(r.x + r.w), float(r.y),
                                 float(r.x + r.w), float(r.y + r.h), float(r.x), float(r.y + r.h)};
            draw_deferred(s.deferred, xy, true);
            use_target(saved);
            target_drawn_ = true;
            return;
        }
        if (s.deferred.program == &basic_) {
            draw_frame_copy(s.deferred.src, x, y, w, h, c);
            return;
        }
        materialise(s);
    }
    give_storage(s);
    const float xy[8] = {float(x), float(y), float(x + w), float(y), float(x + w), float(y + h), float(x), float(y + h)};
    quad(s.tex, xy, 0, 0, 1, 1, c, c, s.w, s.h);
}

// A surface that holds a plain copy of the opaque frame is drawn from the frame itself. Over the
// whole window with nothing see-through it hides the frame's own copy there, which is then skipped.
void GlRenderer::draw_frame_copy(unsigned src, double x, double y, double w, double h, const uint8_t (&c)[4]) {
    const float xy[8] = {float(x), float(y), float(x + w), float(y), float(x + w), float(y + h), float(x), float(y + h)};
    const Target win = window_target();
    const bool covers = in_overlay_ && target_id_ == 0 && present_pending_ && c[3] == 255 && !blend_ext_ &&
                        blend_ == BlendMode::Normal &&
                        (program_ == &basic_ || program_ == &scanlines_ || program_ == &split_) &&
                        overlay_.vp_x == 0 && overlay_.vp_y == 0 && overlay_.vp_w == win.vp_w &&
                        overlay_.vp_h == win.vp_h && x <= 0 && y <= 0 && x + w >= gui_w_ && y + h >= gui_h_;
    if (covers) present_pending_ = false;
    put_quad(reserve(src, 1, covers), xy, 0, 0, 1, 1, c, c);
    note_texels(xy, 0, 0, 1, 1, app_w_, app_h_);
}

// The one pass blends its copies over the picture's own scanlined pixels; the passes blend them over
// what the window shows after the first pass, which differs where that pass lets it through. The
// passes also stand in when the one-pass program does not build.
bool GlRenderer::split_in_one_pass(bool picture_opaque, const uint8_t (&c)[4]) const {
    return program_ == &split_ && picture_opaque && c[3] == 255 && !blend_ext_ && blend_ == BlendMode::Normal;
}

void GlRenderer::split_in_passes(unsigned tex, int tw, int th, double x, double y, double w, double h,
                                 const uint8_t (&c)[4]) {
    flush();
    Program* const prog = program_;
    const ShaderParams params = shader_params_;
    const bool ext = blend_ext_;
    const BlendFactor src = ext_src_, dst = ext_dst_;
    auto copy = [&](double dx, const uint8_t (&tint)[4]) {
        const float xy[8] = {float(x + dx), float(y), float(x + dx + w), float(y), float(x + dx + w), float(y + h),
                             float(x + dx), float(y + h)};
        quad(tex, xy, 0, 0, 1, 1, tint, tint, tw, th);
    };
    program_ = build(scanlines_) ? &scanlines_ : &basic_;
    program_dirty_ = true;
    copy(0, c);
    flush();
    program_ = &basic_;
    program_dirty_ = true;
    blend_ext_ = true, ext_src_ = BlendFactor::One, ext_dst_ = BlendFactor::InvSrcColor;
    blend_dirty_ = true;
    const double shift = params.split * w / tw, dx[3] = {shift, 0, -shift};
    for (size_t i = 0; i < 3; ++i) {
        uint8_t tint[4];
        rgba(params.split_tints[i], 1, tint);
        copy(dx[i], tint);
    }
    flush();
    blend_ext_ = ext, ext_src_ = src, ext_dst_ = dst;
    blend_dirty_ = true;
    program_ = prog;
    program_dirty_ = true;
}

void GlRenderer::draw_application_surface(double x, double y, double w, double h) {
    if (!in_overlay_ && target_id_ == 0) {
        log_error("draw_application_surface: cannot draw the frame into itself");
        return;
    }
    catch_up_app_surface();
    if (!app_.tex) return;
    // The frame, plain or through an effect, over a whole surface of its size: kept for later, see
    // draw_surface. A plain copy only once the world is drawn, as the world goes on changing the frame.
    Surface* s = target_surface_;
    if (s && !target_drawn_ && app_opaque_ && s->w == app_.w && s->h == app_.h && x == 0 && y == 0 && w == s->w &&
        h == s->h && (program_ != &basic_ || in_overlay_) && !blend_ext_ && blend_ == BlendMode::Normal) {
        float rw = shader_params_.resolution_w, rh = shader_params_.resolution_h;
        if (rw <= 0 || rh <= 0) rw = float(current_.vw), rh = float(current_.vh);
        s->deferred.src = app_.tex;
        s->deferred.program = program_;
        s->deferred.params = shader_params_;
        s->deferred.params.resolution_w = rw;
        s->deferred.params.resolution_h = rh;
        s->deferred.filtering = filtering_;
        return;
    }
    const uint8_t c[4] = {255, 255, 255, 255};
    if (shader_ == ShaderKind::ScanlinesSplit && !split_in_one_pass(app_opaque_, c)) {
        split_in_passes(app_.tex, app_.w, app_.h, x, y, w, h, c);
        return;
    }
    const float xy[8] = {float(x), float(y), float(x + w), float(y), float(x + w), float(y + h), float(x), float(y + h)};
    quad(app_.tex, xy, 0, 0, 1, 1, c, c, app_.w, app_.h);
}

void GlRenderer::lose_surfaces() {
    flush();
    if (target_id_ != 0) reset_target();
    for (auto& [id, s] : surfaces_) {
        if (batch_tex_ == s.tex) batch_tex_ = 0;
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.tex);
    }
    surfaces_.clear();
}

Image GlRenderer::read_surface(SurfaceId id) {
    Image img;
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return img;
    if (it->second.deferred.src) materialise(it->second);
    give_storage(it->second);
    flush();
    img.width = it->second.w;
    img.height = it->second.h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
    return img;  // framebuffers keep the top row first already
}

// ---- state --------------------------------------------------------------

void GlRenderer::set_blend(BlendMode mode) {
    if (mode == blend_ && !blend_ext_) return;
    flush();
    blend_ = mode;
    blend_ext_ = false;
    blend_dirty_ = true;
}

void GlRenderer::set_blend_ext(BlendFactor src, BlendFactor dst) {
    if (blend_ext_ && src == ext_src_ && dst == ext_dst_) return;
    flush();
    blend_ext_ = true;
    ext_src_ = src, ext_dst_ = dst;
    blend_dirty_ = true;
    // Explicit factors may leave the frame see-through; its shader copies are then drawn as they come.
    if (in_frame_ && !in_overlay_) app_opaque_ = false;
}

void GlRenderer::set_shader(ShaderKind kind, const ShaderParams& params) {
    flush();
    shader_ = kind;
    shader_params_ = params;
    // Every glitch amount counts by its size; a negative one acts as its absolute value.
    GlitchParams& g = shader_params_.glitch;
    for (float* v : {&g.line_shift, &g.line_speed, &g.line_resolution, &g.line_drift, &g.line_vertical_shift,
                     &g.jumbleness, &g.jumble_speed, &g.jumble_resolution, &g.jumble_shift, &g.noise_level,
                     &g.channel_shift, &g.channel_dispersion, &g.shakiness, &g.intensity, &g.random_seed, &g.time,
                     &g.resolution_w, &g.resolution_h})
        *v = std::fabs(*v);
    shader_params_.resolution_w = std::fabs(shader_params_.resolution_w);
    shader_params_.resolution_h = std::fabs(shader_params_.resolution_h);
    Program* p = kind == ShaderKind::Glitch           ? &glitch_
                 : kind == ShaderKind::GlitchMac      ? &glitch_mac_
                 : kind == ShaderKind::Scanlines      ? &scanlines_
                 : kind == ShaderKind::ScanlinesSplit ? &split_
                                                      : &basic_;
    if (!build(*p)) p = &basic_;  // an effect that does not build leaves the picture plain
    if (p != program_) {
        program_ = p;
        program_dirty_ = true;
    }
}

void GlRenderer::reset_shader() { set_shader(ShaderKind::None, ShaderParams{}); }

void GlRenderer::set_filtering(bool on) {
    if (on == filtering_) return;
    flush();
    filtering_ = on;
}

void GlRenderer::set_application_size(int w, int h) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (w <= 0 || h <= 0 || w > max_size || h > max_size) {
        log_error("set_application_size: unusable size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    // Takes effect with the next frame, so the frame being drawn keeps one size.
    app_w_ = w, app_h_ = h;
}

void GlRenderer::set_overlay_size(int w, int h) {
    if (w <= 0 || h <= 0) return;
    gui_w_ = w, gui_h_ = h;
    overlay_.vw = w, overlay_.vh = h;
    if (in_overlay_ && target_id_ == 0) use_target(overlay_);
}

}  // namespace engine
