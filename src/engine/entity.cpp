/*
 * Gives an instance its storage, timers, drawing, collision box and path start. The per-frame work
 * happens in Game: set_timer() flags the instance's slot there and destroy() hands over to it, so
 * drawing and destroying need game_ to be set. The collision box is worked out afresh on each call
 * from the current position, scale and angle.
 */
#include "engine/entity.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/entity_pool.hpp"
#include "engine/game.hpp"
#include "engine/path.hpp"

namespace engine {

// A class aligned beyond a cache line is rare enough to leave to the global allocator.
void* Entity::operator new(std::size_t size, std::align_val_t align) {
    if (static_cast<std::size_t>(align) > alignof(Entity)) return ::operator new(size, align);
    return entity_allocate(size);
}

// Must test the alignment exactly as operator new does, or a block would go back to an allocator
// that did not supply it.
void Entity::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    if (static_cast<std::size_t>(align) > alignof(Entity)) return ::operator delete(p, size, align);
    entity_free(p, size);
}

void Entity::set_timer(int n, double frames) {
    if (n < 0 || n >= 12) return;
    timers_[static_cast<size_t>(n)] = frames > 0 ? frames : -1;
    const auto bit = static_cast<uint16_t>(1u << n);
    timers_counting_ = static_cast<uint16_t>(frames > 0 ? timers_counting_ | bit : timers_counting_ & ~bit);
    // Before the entity belongs to a game there is no slot to flag; the bits in timers_counting_
    // still record the armed timers.
    if (game_ && timers_counting_) game_->flags_[slot_] |= Game::kCounting;
}

void Entity::draw_self() {
    if (!sprite) return;
    game().renderer().sprite(*sprite, static_cast<int>(std::floor(image_index)), x, y, image_xscale, image_yscale,
                             image_angle, image_blend, image_alpha);
}

void Entity::destroy() { game().destroy(*this); }

int Entity::sprite_width() const { return sprite ? sprite->width : 0; }
int Entity::sprite_height() const { return sprite ? sprite->height : 0; }

Rect Entity::bbox() const {
    const SpriteDef* s = mask ? mask : sprite;
    if (!s) return {x, y, x, y};
    double l = (s->bbox_left - s->xorigin) * image_xscale, r = (s->bbox_right - s->xorigin) * image_xscale;
    double t = (s->bbox_top - s->yorigin) * image_yscale, b = (s->bbox_bottom - s->yorigin) * image_yscale;
    // A negative scale mirrors the box: edges 2 and 10 with origin 4 and scale -1 give l = 2 and r
    // = -6, swapped to keep left <= right.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (image_angle == 0) return {x + l, y + t, x + r, y + b};
    // Rotated box: the axis-aligned bounds of its four corners.
    double a = -image_angle * std::numbers::pi / 180.0, c = std::cos(a), sn = std::sin(a);
    // At 90 degrees c is 0 and sn is -1, so a corner at (10, 0) lands on (x, y - 10): positive
    // angles turn counterclockwise with y pointing down.
    double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
    // Starts inside out, so the first corner replaces all four sides.
    Rect out{1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < 4; ++i) {
        double px = x + xs[i] * c - ys[i] * sn, py = y + xs[i] * sn + ys[i] * c;
        out.left = std::min(out.left, px);
        out.right = std::max(out.right, px);
        out.top = std::min(out.top, py);
        out.bottom = std::max(out.bottom, py);
    }
    return out;
}

bool Entity::contains_point(double px, double py) const { return has_box() && bbox().contains(px, py); }

void Entity::path_start(const Path& p, double speed, PathEnd end, bool absolute) {
    path_ = &p;
    path_speed = speed;
    path_end_ = end;
    // A negative speed runs backwards, so it starts from the far end.
    path_position = speed >= 0 ? 0 : 1;
    Vec2 first = p.at(path_position);
    if (absolute) {
        path_x0_ = path_y0_ = 0;
        x = first.x;
        y = first.y;
    } else {
        // An entity at x = 100 on a path starting at 30 gets offset 70, which keeps it where it
        // stands.
        path_x0_ = x - first.x;
        path_y0_ = y - first.y;
    }
}

void Entity::path_stop() {
    path_ = nullptr;
    path_speed = 0;
}

}  // namespace engine
