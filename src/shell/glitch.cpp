#include "shell/glitch.hpp"

#include <array>
#include <cmath>

namespace quenvik {

namespace {

// One cell of the looks table: a fixed value, the entity's intensity plus a value, or a real drawn
// afresh every frame from 0.2 to 0.4.
struct Cell {
    enum Kind { Fixed, PlusI, Random } kind = Fixed;
    double v = 0;
    constexpr Cell(double value) : v(value) {}
    constexpr Cell(Kind k, double value) : kind(k), v(value) {}
};
constexpr Cell I(double plus = 0) { return Cell(Cell::PlusI, plus); }
constexpr Cell kJumble{Cell::Random, 0};

constexpr size_t kParams = 15;
constexpr size_t kLooks = 8;

// Rows: the shader parameters; columns: the looks, in GlitchLook order (glitch frame, caught screen,
// black AI screen, overlay, rising AI attack, AI face, AI glitch mild phase, hacking terminal).
constexpr std::array<std::array<Cell, kLooks>, kParams> kLookTable{{
    /* line shift          */ {0.009, 0.004, 0.004, 0.004, 0.004, 0.002667, 0.001104, 0.004},
    /* line speed          */ {0.020397, 0.1, 0.01, 0.01, 0.01, 0.137544, 0, 0.01},
    /* line resolution     */ {1.14538, 1, 1, 1, 1, 0.3, 0, 1},
    /* line drift          */ {0.212783, 0.1, 0.1, 0.1, 0.1, 0.513635, 0.321429, 0.1},
    /* line vertical shift */ {0.125946, 0, 0, 0, I(), 0.317471, 0.351932, 0},
    /* jumbleness          */ {0.2, 0.2, 0.2, 0.2, 0.2, 0.412199, 0.052544, 0.2},
    /* jumble speed        */ {0.25, 1, 1, 1, 1, 15, 11.870005, 1},
    /* jumble resolution   */ {kJumble, 0.2, 0.2, 0.2, 0.2, 0.033333, 0.809297, 0.2},
    /* jumble shift        */ {kJumble, 0.15, 0.15, 0.15, 0.15, 0.12, 0.943163, 0.053333},
    /* noise level         */ {1, 0.5, 0.5, 0.5, I(0.5), 0.366667, 0.285028, 0.5},
    /* channel shift       */ {0.01, 0.004, 0.004, 0.004, 0.004, 0.003333, 0.026859, 0.004},
    /* channel dispersion  */ {0.1, 0.0025, 0.0025, 0.0025, 0.0025, 0.10939, 0.475471, 0.0025},
    /* shakiness           */ {3.933333, 0.5, 0.5, 0.5, 0.5, 0.866667, 8.61973, 0.5},
    /* intensity           */ {1, 2, 8, I(), I(), 1.5, 0, 0.233333},
    /* random seed         */ {1, 0, 0, 0, 0, 3.333333, 83.307609, 0},
}};

// The same order as the rows above.
constexpr std::array<float engine::GlitchParams::*, kParams> kFields{
    &engine::GlitchParams::line_shift,          &engine::GlitchParams::line_speed,
    &engine::GlitchParams::line_resolution,     &engine::GlitchParams::line_drift,
    &engine::GlitchParams::line_vertical_shift, &engine::GlitchParams::jumbleness,
    &engine::GlitchParams::jumble_speed,        &engine::GlitchParams::jumble_resolution,
    &engine::GlitchParams::jumble_shift,        &engine::GlitchParams::noise_level,
    &engine::GlitchParams::channel_shift,       &engine::GlitchParams::channel_dispersion,
    &engine::GlitchParams::shakiness,           &engine::GlitchParams::intensity,
    &engine::GlitchParams::random_seed,
};

}  // namespace

engine::GlitchParams glitch_params(engine::Game& g, GlitchLook look, double intensity) {
    engine::GlitchParams p;
    const size_t col = static_cast<size_t>(look);
    for (size_t row = 0; row < kParams; ++row) {
        const Cell& c = kLookTable[row][col];
        double v = c.v;
        if (c.kind == Cell::PlusI) v += intensity;
        if (c.kind == Cell::Random) v = g.random().random_range(0.2, 0.4);
        p.*kFields[row] = static_cast<float>(std::fabs(v));
    }
    p.time = static_cast<float>(std::fabs(g.clock().now_ms() * 0.06));
    p.resolution_w = static_cast<float>(g.renderer().application_width());
    p.resolution_h = static_cast<float>(g.renderer().application_height());
    return p;
}

engine::ShaderKind glitch_shader_kind(engine::Game& g) {
    return g.platform().os_type() == engine::OsType::MacOS ? engine::ShaderKind::GlitchMac : engine::ShaderKind::Glitch;
}

void shader_set_glitch(engine::Game& g, const engine::GlitchParams& p) {
    engine::GlitchParams a = p;
    for (auto field : kFields) a.*field = std::fabs(a.*field);
    a.time = std::fabs(a.time);
    a.resolution_w = std::fabs(a.resolution_w);
    a.resolution_h = std::fabs(a.resolution_h);
    engine::ShaderParams sp;
    sp.glitch = a;
    g.renderer().set_shader(glitch_shader_kind(g), sp);
}

void draw_glitch(engine::Game& g, engine::SurfaceId& surface, GlitchLook look, double intensity, bool read_later) {
    engine::Renderer& r = g.renderer();
    const int w = r.application_width(), h = r.application_height();
    if (surface == 0 || !r.surface_exists(surface)) {
        if (surface != 0) r.free_surface(surface);
        surface = r.create_surface(w, h);
    }
    r.set_target(surface);
    shader_set_glitch(g, glitch_params(g, look, intensity));
    r.draw_application_surface(0, 0, w, h);
    r.reset_shader();
    r.reset_target();
    r.draw_surface(surface, 0, 0, g.gui_width(), g.gui_height());
    if (read_later) return;
    r.set_target(surface);
    r.clear(engine::colors::black, 0);
    r.reset_target();
}

void free_glitch_surface(engine::Game& g, engine::SurfaceId& surface) {
    if (surface != 0 && g.renderer().surface_exists(surface)) g.renderer().free_surface(surface);
    surface = 0;
}

}  // namespace quenvik
