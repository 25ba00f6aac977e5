/*
 * Plain value types shared by drawing and game code: colours of three 8-bit channels without
 * alpha, points and half-open rectangles in doubles, and a fixed 1024 by 768 canvas.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b}; }
    // Takes 0xRRGGBB; each cast keeps the low 8 bits, so 0xFF8000 gives 255, 128, 0 and bits above
    // the 24th are dropped.
    static constexpr Color hex(uint32_t v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
};

namespace colors {
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 255, 0};
inline constexpr Color lime{0, 255, 0};
inline constexpr Color blue{0, 0, 255};
inline constexpr Color gray{128, 128, 128};
inline constexpr Color yellow{255, 255, 0};
inline constexpr Color cyan{0, 255, 255};
}  // namespace colors

struct Vec2 {
    double x = 0, y = 0;
};

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Strict comparisons: rectangles that only share an edge, as 0 to 10 and 10 to 20, do not
    // overlap.
    bool overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

inline constexpr int kCanvasWidth = 1024;
inline constexpr int kCanvasHeight = 768;

}  // namespace engine
