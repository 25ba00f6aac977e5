/*
 * Holds the GLSL text of five programs and joins the full source of one stage on request. All five
 * share one vertex body, which hands v_uv and v_color to the fragment stage; the glitch and
 * scanlines variants are one fragment body each, switched by a define instead of a second copy.
 * The tables are constants that nothing changes, so the references and the span handed out stay
 * good for the whole run. The text is only joined here: a GLSL mistake shows when a driver
 * compiles it.
 */
#include "engine/shaders.hpp"

namespace engine {

namespace {

// The fixed attribute locations let one vertex layout serve all the programs, and the out names
// must match the fragment bodies' in names or a program does not link. Position is scaled, then
// offset: with u_xform = (0.0025, -0.005, -1, 1) the point (400, 200) lands at (0, 0), the middle
// of clip space.
const char* const kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
// Target pixels to clip space: scale in xy, offset in zw.
uniform vec4 u_xform;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_xform.xy + u_xform.zw, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, alpha included: white leaves the picture as it is, and
// an alpha of 0.5 halves the picture's own.
const char* const kBasicFragment = R"(
uniform sampler2D u_tex;
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;
void main() {
    frag_color = texture(u_tex, v_uv) * v_color;
}
)";

// The glitch; GLITCH_MAC picks the variant for macOS. Time runs in sixtieths of a second; every amount below is already non-negative.
const char* const kGlitchFragment = R"(
uniform sampler2D u_tex;
uniform float u_line_shift;
uniform float u_line_speed;
uniform float u_line_resolution;
uniform float u_line_drift;
uniform float u_line_vertical_shift;
uniform float u_jumbleness;
uniform float u_jumble_speed;
uniform float u_jumble_resolution;
uniform float u_jumble_shift;
uniform float u_noise_level;
uniform float u_channel_shift;
uniform float u_channel_dispersion;
uniform float u_shakiness;
uniform float u_intensity;
uniform float u_random_seed;
uniform float u_time;
uniform vec2 u_resolution;
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;

#ifdef GLITCH_MAC
// Built from small products kept below 289, so it holds its bits where floats are short.
float hash12(vec2 p) {
    p = mod(floor(p * 16.0), 289.0);
    vec3 q = mod(vec3(p.x, p.y, p.x + p.y) * vec3(34.0, 17.0, 13.0) + vec3(1.0, 7.0, 3.0), 289.0);
    q = mod((q * 34.0 + 1.0) * q, 289.0);
    q = mod((q * 34.0 + 1.0) * q, 289.0);
    return fract((q.x + q.y * 0.618034 + q.z * 0.381966) / 47.0);
}
#else
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.x, p.y, p.x) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
#endif

vec4 sample_at(vec2 uv) {
    return texture(u_tex, clamp(uv, vec2(0.0), vec2(1.0)));
}

void main() {
    float t = mod(u_time, 4096.0);
    float seed = u_random_seed;
    float k = u_intensity;
    vec2 res = max(u_resolution, vec2(1.0));
    vec2 uv = v_uv;

    // Shake: the whole picture jumps by up to `shakiness` pixels, anew every time step.
    float tick = floor(t);
    vec2 shake = vec2(hash12(vec2(tick, seed + 1.0)), hash12(vec2(seed + 2.0, tick))) - 0.5;
    uv += shake * u_shakiness * 2.0 / res;

    // Torn lines: bands drifting down the picture, each pushed sideways by its own amount.
    float bands = max(1.0, res.y / 8.0 * max(u_line_resolution, 0.05));
    float band = floor(uv.y * bands + t * u_line_drift);
    float phase = floor(t * u_line_speed * 4.0);
    float r1 = hash12(vec2(band, phase + seed));
    float r2 = hash12(vec2(phase - seed, band + 17.0));
    uv.x += (r1 - 0.5) * 2.0 * u_line_shift * (1.0 + 6.0 * step(0.9, r2));
    uv.y += (r2 - 0.5) * u_line_vertical_shift / bands;

    // Jumbled blocks: some cells of a grid show another part of the picture.
    vec2 cells = vec2(4.0, 3.0) * (1.0 + floor(u_jumble_resolution * 24.0));
    vec2 cell = floor(uv * cells);
    float jphase = floor(t * u_jumble_speed * 0.25);
    float jr = hash12(cell + vec2(jphase * 7.0, seed * 3.0));
    if (jr < clamp(u_jumbleness * k, 0.0, 1.0)) {
        vec2 jd = vec2(hash12(cell + vec2(jphase + 5.0, 1.0)), hash12(cell.yx + vec2(9.0, -jphase))) - 0.5;
        uv += floor(jd * 2.0 * u_jumble_shift * cells + 0.5) / cells;
    }

    // Split channels: red one way, blue the other, spread a little differently on every band.
    float spread = u_channel_dispersion * (hash12(vec2(band + 3.0, phase)) - 0.5) * 0.1;
    vec2 off = vec2(u_channel_shift + spread, spread * 0.25);
    vec4 base = sample_at(uv);
    vec3 col = vec3(sample_at(uv + off).r, base.g, sample_at(uv - off).b);

    // Static over everything, and a few bands lost to it entirely.
    float n = hash12(floor(v_uv * res) + vec2(t * 13.0, seed * 7.0 + 0.5));
    float amount = clamp(u_noise_level * k, 0.0, 4.0);
    col += (n - 0.5) * amount * 0.12;
    float lost = step(1.0 - 0.03 * min(amount, 2.0), r2);
    col = mix(col, vec3(n), lost * 0.6);

    frag_color = vec4(clamp(col, 0.0, 1.0), base.a) * v_color;
}
)";

// SCANLINES_SPLIT adds the tinted copies. Each is screen-blended (one, one minus source colour) the way
// the blend unit does it on an 8-bit target: in bytes, rounded after every copy, so the one pass
// gives the same pixels as a pass per copy. The renderer takes this pass only for an opaque picture,
// whose alpha the copies keep at one.
const char* const kScanlinesFragment = R"(
uniform sampler2D u_tex;
uniform vec2 u_resolution;
#ifdef SCANLINES_SPLIT
uniform float u_split;  // texels
uniform vec3 u_split_tint[3];
#endif
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;

#ifdef SCANLINES_SPLIT
// Rounded as the driver stores a colour: to nearest, ties to even, through the float's own rounding.
uvec3 to_bytes(vec3 c) {
    return floatBitsToUint(clamp(c, 0.0, 1.0) * (255.0 / 256.0) + 32768.0) & 255u;
}
uvec3 screen(uvec3 dst, uvec3 src) {
    uvec3 t = dst * (255u - src);
    return src + ((t + (t >> 8u) + 128u) >> 8u);
}
// A moved copy covers only the pixels its picture lies on.
uvec3 screen_copy(uvec3 dst, vec2 uv, vec3 tint) {
    uvec3 blended = screen(dst, to_bytes(texture(u_tex, uv).rgb * tint));
    return uv.x >= 0.0 && uv.x < 1.0 ? blended : dst;
}
#endif

void main() {
    vec4 here = texture(u_tex, v_uv);
    vec4 c = here * v_color;
    float rows = max(u_resolution.y, 1.0);
    // Every other row of the given resolution darker.
    float lit = 0.5 + 0.5 * sin(v_uv.y * rows * 3.14159265);
    frag_color = vec4(c.rgb * mix(0.62, 1.0, lit), c.a);
#ifdef SCANLINES_SPLIT
    float d = u_split / float(textureSize(u_tex, 0).x);
    uvec3 px = screen_copy(to_bytes(frag_color.rgb), vec2(v_uv.x - d, v_uv.y), u_split_tint[0]);
    px = screen(px, to_bytes(here.rgb * u_split_tint[1]));
    px = screen_copy(px, vec2(v_uv.x + d, v_uv.y), u_split_tint[2]);
    frag_color.rgb = vec3(px) / 255.0;
#endif
}
)";

const ShaderSource kBasic{"basic", kVertex, kBasicFragment, ""};
const ShaderSource kGlitch{"glitch", kVertex, kGlitchFragment, ""};
// Takes the same uniforms as kGlitch: the define swaps only hash12, so the same settings give the
// same effects with a different noise pattern.
const ShaderSource kGlitchMac{"glitch_mac", kVertex, kGlitchFragment, "#define GLITCH_MAC 1\n"};
const ShaderSource kScanlines{"sh_scanlines", kVertex, kScanlinesFragment, ""};
const ShaderSource kScanlinesSplit{"sh_scanlines_split", kVertex, kScanlinesFragment, "#define SCANLINES_SPLIT 1\n"};
// A new program has to be added here too, or callers that walk all_shader_sources() do not see it.
// The entries are the same objects the accessors return.
const ShaderSource* const kAll[] = {&kBasic, &kGlitch, &kGlitchMac, &kScanlines, &kScanlinesSplit};

}  // namespace

const ShaderSource& basic_shader_source() { return kBasic; }
const ShaderSource& glitch_shader_source() { return kGlitch; }
const ShaderSource& glitch_mac_shader_source() { return kGlitchMac; }
const ShaderSource& scanlines_shader_source() { return kScanlines; }
const ShaderSource& scanlines_split_shader_source() { return kScanlinesSplit; }
std::span<const ShaderSource* const> all_shader_sources() { return kAll; }

// For example, kGlitchMac for Es300 with `fragment` true gives the ES version line, two precision
// lines, the GLITCH_MAC define and the glitch body. With `fragment` false the same header goes
// before kVertex, which tests no define.
std::string shader_text(const ShaderSource& src, GlslDialect dialect, bool fragment) {
    std::string out = dialect == GlslDialect::Core330 ? "#version 330 core\n" : "#version 300 es\n";
    // The fragment stage of GLSL ES has no default precision for float, so the bodies' plain
    // floats would not compile without this. It has to be highp: the split scanlines read the low
    // bits of a 32-bit float.
    if (dialect == GlslDialect::Es300) out += "precision highp float;\nprecision highp int;\n";
    // After the version line, which must come first, and before the body, whose #ifdef tests would
    // otherwise miss the define.
    out += src.defines;
    out += fragment ? src.fragment : src.vertex;
    return out;
}

}  // namespace engine
