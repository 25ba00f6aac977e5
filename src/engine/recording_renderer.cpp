/*
 * Turns renderer calls into DrawCall entries that tests can search. Drawing methods fill in an
 * entry and hand it to push(), which adds the state in force and appends it to the frame in
 * progress. end_frame() makes that frame the one the queries read, so texts(), find_text() and the
 * drew_ methods don't see draws made since.
 */
#include "engine/recording_renderer.hpp"

namespace engine {

// Resets the overlay flag and the target, but not the shader or blend mode, which carry over from
// the frame before.
void RecordingRenderer::begin_frame(Color clear) {
    fonts_.shaper().next_frame();
    current_.clear();
    overlay_ = false;
    target_ = 0;
    clear_color = clear;
}

// After the swap current_ holds the older frame, until begin_frame() clears it.
void RecordingRenderer::end_frame() { last_.swap(current_); }

// Overwrites these four fields whatever the caller put in them, so drawing methods leave them
// alone.
void RecordingRenderer::push(DrawCall c) {
    c.overlay = overlay_;
    c.target = target_;
    c.shader = shader_;
    c.blend = blend_;
    current_.push_back(std::move(c));
}

void RecordingRenderer::sprite(const SpriteDef& s, int frame, double x, double y, double xscale, double yscale,
                               double angle, Color color, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Kind::Sprite;
    c.name = s.name;
    c.frame = frame;
    c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale, c.angle = angle, c.color = color, c.alpha = alpha;
    push(std::move(c));
}

void RecordingRenderer::sprite_part(const SpriteDef& s, int frame, double left, double top, double w, double h,
                                    double x, double y, double xscale, double yscale, Color color, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Kind::SpritePart;
    c.name = s.name;
    c.frame = frame;
    // x and y are the place on screen, but x2 and y2 are the right and bottom edges within the
    // sprite: left 8 and w 16 record x2 = 24.
    c.x = x, c.y = y, c.x2 = left + w, c.y2 = top + h;
    c.xscale = xscale, c.yscale = yscale, c.color = color, c.alpha = alpha;
    push(std::move(c));
}

void RecordingRenderer::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
    DrawCall c;
    c.kind = DrawCall::Kind::Rect;
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.alpha = alpha, c.outline = outline;
    push(std::move(c));
}

void RecordingRenderer::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Kind::Line;
    // A line's width travels in xscale.
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.xscale = width, c.color = color, c.alpha = alpha;
    push(std::move(c));
}

void RecordingRenderer::circle(double x, double y, double r, Color color, double alpha, bool outline) {
    DrawCall c;
    c.kind = DrawCall::Kind::Circle;
    // A circle's radius travels in x2; y2 stays 0.
    c.x = x, c.y = y, c.x2 = r, c.color = color, c.alpha = alpha, c.outline = outline;
    push(std::move(c));
}

void RecordingRenderer::text(double x, double y, std::string_view utf8, const TextStyle& st) {
    DrawCall c;
    c.kind = DrawCall::Kind::Text;
    // A style without a font is recorded with an empty name.
    c.name = st.font ? st.font->name : "";
    c.text = std::string(utf8);
    c.x = x, c.y = y, c.xscale = st.xscale, c.yscale = st.yscale, c.angle = st.angle;
    // The gradient's top colour goes to color and its bottom colour to color2.
    c.color = st.top, c.color2 = st.bottom, c.alpha = st.alpha, c.halign = st.halign, c.valign = st.valign;
    c.wrap_width = st.wrap_width, c.line_sep = st.line_sep;
    push(std::move(c));
}

double RecordingRenderer::text_width(const FontDef& font, std::string_view utf8, double wrap) {
    // Measured by the font cache although nothing is drawn, so layout code under test gets sizes
    // to work with.
    return fonts_.width(font, utf8, wrap);
}

double RecordingRenderer::text_height(const FontDef& font, std::string_view utf8, double wrap) {
    return fonts_.height(font, utf8, wrap);
}

SurfaceId RecordingRenderer::create_surface(int w, int h) {
    // Ids count up from 1 and aren't reused, so an id kept after its surface was freed can't match
    // a newer one.
    SurfaceId id = next_surface_++;
    surfaces_[id] = {w, h};
    return id;
}

void RecordingRenderer::draw_surface(SurfaceId id, double x, double y, double w, double h, Color color, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Kind::Surface;
    // The surface's id travels in frame; target, set by push(), is the surface drawn into.
    c.frame = id;
    c.x = x, c.y = y, c.x2 = x + w, c.y2 = y + h, c.color = color, c.alpha = alpha;
    push(std::move(c));
}

void RecordingRenderer::draw_application_surface(double x, double y, double w, double h) {
    DrawCall c;
    c.kind = DrawCall::Kind::AppSurface;
    c.x = x, c.y = y, c.x2 = x + w, c.y2 = y + h;
    // These are the parameters last given to set_shader(), even if reset_shader() came after.
    c.params = params_;
    push(std::move(c));
}

void RecordingRenderer::set_blend(BlendMode mode) { blend_ = mode; }

void RecordingRenderer::set_shader(ShaderKind kind, const ShaderParams& params) {
    // Stored before push(), so the entry carries the shader being set and not the one before it.
    shader_ = kind;
    params_ = params;
    DrawCall c;
    c.kind = DrawCall::Kind::Shader;
    // Every other kind shares the last name; tell Scanlines from ScanlinesSplit by the entry's
    // shader field.
    c.name = kind == ShaderKind::Glitch ? "glitch" : kind == ShaderKind::GlitchMac ? "glitch_mac" : "sh_scanlines";
    c.params = params;
    push(std::move(c));
}

std::vector<std::string> RecordingRenderer::texts() const {
    std::vector<std::string> out;
    for (auto& c : last_)
        if (c.kind == DrawCall::Kind::Text) out.push_back(c.text);
    return out;
}

// Returns the first text in drawing order that contains the needle; an empty needle matches any
// text. The pointer leads into the frame log, so don't keep it past the next end_frame().
const DrawCall* RecordingRenderer::find_text(std::string_view needle) const {
    for (auto& c : last_)
        if (c.kind == DrawCall::Kind::Text && c.text.find(needle) != std::string::npos) return &c;
    return nullptr;
}

bool RecordingRenderer::drew_text(std::string_view needle) const { return find_text(needle) != nullptr; }

bool RecordingRenderer::drew_sprite(std::string_view name) const {
    // Unlike the text search, the name must match in full.
    for (auto& c : last_)
        if ((c.kind == DrawCall::Kind::Sprite || c.kind == DrawCall::Kind::SpritePart) && c.name == name) return true;
    return false;
}

}  // namespace engine
