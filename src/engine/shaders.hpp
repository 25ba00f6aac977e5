#pragma once
// GLSL sources of the renderer. Each body is written once and compiles both as desktop GLSL 3.30 core
// and as GLSL ES 3.00; only the header (version line, precision) differs.
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class GlslDialect { Core330, Es300 };

struct ShaderSource {
    const char* name;
    const char* vertex;    // body without the version line
    const char* fragment;  // body without the version line
    const char* defines;   // lines put before both bodies
};

// The basic sprite program, the two glitch variants, the scanlines and the scanlines with tinted copies.
const ShaderSource& basic_shader_source();
const ShaderSource& glitch_shader_source();
const ShaderSource& glitch_mac_shader_source();
const ShaderSource& scanlines_shader_source();
const ShaderSource& scanlines_split_shader_source();
std::span<const ShaderSource* const> all_shader_sources();

// The full text of one stage for one dialect.
std::string shader_text(const ShaderSource& src, GlslDialect dialect, bool fragment);

}  // namespace engine
