#pragma once
// The glitch shader's looks and the glitch frame recipe shared by every glitching entity.
#include "engine/renderer.hpp"
#include "shell/globals.hpp"

namespace quenvik {

enum class GlitchLook {
    GlitchFrame, CaughtScreen, BlackAiScreen, Overlay, RisingAiAttack, AiFace, AiGlitchMild, HackingTerminal
};

// The parameters of one look for this frame; `intensity` is the entity's own, where the look uses it.
engine::GlitchParams glitch_params(engine::Game& g, GlitchLook look, double intensity = 0);

// The variant for the running system: GlitchMac on macOS, Glitch elsewhere.
engine::ShaderKind glitch_shader_kind(engine::Game& g);
// Selects the glitch shader variant for the running system with the given parameters.
void shader_set_glitch(engine::Game& g, const engine::GlitchParams& p);

// Draws the rendered frame through the look into `surface` (re-created if lost) and the surface over
// the whole overlay area. Call from an overlay draw handler. The surface is emptied once shown, so it
// keeps no copy of the frame while the next one is drawn, unless another entity draws from it later.
void draw_glitch(engine::Game& g, engine::SurfaceId& surface, GlitchLook look, double intensity = 0,
                 bool read_later = false);
// Frees the surface if it exists and zeroes the id.
void free_glitch_surface(engine::Game& g, engine::SurfaceId& surface);

}  // namespace quenvik
