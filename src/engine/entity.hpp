#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include "engine/assets.hpp"
#include "engine/types.hpp"

namespace engine {

class Game;
struct Path;

enum class PathEnd { Stop, Restart, Continue, Reverse };

// One live instance. Game classes derive from it and override the handlers they need.
class alignas(64) Entity {
public:
    // Handlers the frame runs for every instance; a class without its own is skipped without being read.
    static constexpr uint32_t kBeginStep = 1, kStep = 2, kEndStep = 4, kDrawGui = 8, kInput = 16, kAllHandlers = 31;

    virtual ~Entity() = default;
    // Instances come from the entity pool (engine/entity_pool.hpp), packed in the order they are made.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;
    virtual std::string_view object_name() const = 0;

    // ---- handlers (all empty by default, except draw) ----
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_begin_step() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_draw() { draw_self(); }
    virtual void on_draw_gui() {}
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    virtual void on_game_start() {}
    virtual void on_game_end() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_user(int /*n*/) {}
    virtual void on_animation_end() {}
    virtual void on_path_end() {}
    virtual void on_collision(Entity& /*other*/) {}
    // Pointer over this entity's collision box.
    virtual void on_left_press() {}
    virtual void on_left_held() {}
    virtual void on_left_release() {}
    virtual void on_right_release() {}
    virtual void on_pointer_enter() {}
    virtual void on_pointer_leave() {}
    // Pointer anywhere.
    virtual void on_global_left_press() {}
    virtual void on_global_left_release() {}
    // Keys, by SDL key code.
    virtual void on_key_press(int /*key*/) {}
    virtual void on_key_release(int /*key*/) {}
    virtual void on_key_held(int /*key*/) {}

    // ---- fields ----
    // The frame's passes over every instance read the first two cache lines (the class is aligned
    // to a line): flags, position, motion and sprite in the first; box, animation in the second.
private:
    friend class Game;
    template <class T>
    friend std::unique_ptr<T> make_entity();
    bool alive_ = true;
    bool active_ = true;
    bool hovered_ = false;

public:
    bool visible = true;
    // When true, on_collision runs for every entity whose box overlaps this one's.
    bool collision_events = false;
    bool persistent = false;

private:
    uint16_t timers_counting_ = 0;  // bit n: timer n is counting down

public:
    double x = 0, y = 0;
    // Built-in motion, applied after the step: hspeed/vspeed in pixels a frame.
    double hspeed = 0, vspeed = 0;

private:
    const Path* path_ = nullptr;

public:
    const SpriteDef* sprite = nullptr;
    const SpriteDef* mask = nullptr;  // collision box source when it differs from the sprite
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
    double image_index = 0, image_speed = 1;
    double xprevious = 0, yprevious = 0;

private:
    Game* game_ = nullptr;
    uint32_t slot_ = 0;                 // place in the game's list, which is in creation order
    uint32_t handlers_ = kAllHandlers;  // which of the frame's handlers the class has

public:
    int id = 0;
    double depth = 0;
    double xstart = 0, ystart = 0;
    Color image_blend = colors::white;
    double image_alpha = 1;

    // ---- timers (0-11), counted in frames ----
    // A timer set to t frames fires on the ceil(t)-th frame after; t <= 0 disarms it.
    void set_timer(int n, double frames);
    double timer(int n) const { return timers_[static_cast<size_t>(n)]; }
    bool timer_running(int n) const { return timers_[static_cast<size_t>(n)] > 0; }

    // ---- paths ----
    void path_start(const Path& p, double speed, PathEnd end, bool absolute);
    void path_stop();
    const Path* path() const { return path_; }
    double path_position = 0;  // 0 to 1 along the path
    double path_speed = 0;     // pixels a frame; negative runs backwards

    // ---- helpers ----
    Game& game() const { return *game_; }
    void draw_self();
    void destroy();
    bool alive() const { return alive_; }
    bool active() const { return active_; }
    // The collision box in room coordinates (empty when there is no sprite or mask).
    Rect bbox() const;
    bool has_box() const { return (mask ? mask : sprite) != nullptr; }
    bool contains_point(double px, double py) const;
    void user(int n) { on_user(n); }
    int sprite_width() const;
    int sprite_height() const;

private:
    std::array<double, 12> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    PathEnd path_end_ = PathEnd::Stop;
    double path_x0_ = 0, path_y0_ = 0;  // offset for relative paths
};

// Whether T (or a class between it and Entity) has its own version of a handler. An override the
// caller cannot name (a private one) counts as one.
#define ENGINE_HAS_OWN(T, handler, ...) \
    (!requires { requires std::is_same_v<decltype(&T::handler), void (Entity::*)(__VA_ARGS__)>; })

template <class T>
constexpr uint32_t handlers_of() {
    uint32_t h = 0;
    if (ENGINE_HAS_OWN(T, on_begin_step)) h |= Entity::kBeginStep;
    if (ENGINE_HAS_OWN(T, on_step)) h |= Entity::kStep;
    if (ENGINE_HAS_OWN(T, on_end_step)) h |= Entity::kEndStep;
    if (ENGINE_HAS_OWN(T, on_draw_gui)) h |= Entity::kDrawGui;
    if (ENGINE_HAS_OWN(T, on_left_press) || ENGINE_HAS_OWN(T, on_left_held) || ENGINE_HAS_OWN(T, on_left_release) ||
        ENGINE_HAS_OWN(T, on_right_release) || ENGINE_HAS_OWN(T, on_pointer_enter) ||
        ENGINE_HAS_OWN(T, on_pointer_leave) || ENGINE_HAS_OWN(T, on_global_left_press) ||
        ENGINE_HAS_OWN(T, on_global_left_release) || ENGINE_HAS_OWN(T, on_key_press, int) ||
        ENGINE_HAS_OWN(T, on_key_release, int) || ENGINE_HAS_OWN(T, on_key_held, int))
        h |= Entity::kInput;
    return h;
}
#undef ENGINE_HAS_OWN

// A new instance of T that knows which handlers its class has, so the frame skips it in the others.
template <class T>
std::unique_ptr<T> make_entity() {
    auto p = std::make_unique<T>();
    p->handlers_ = handlers_of<T>();
    return p;
}

}  // namespace engine

// Declares the class name inside an entity class.
#define ENGINE_ENTITY(name)                                             \
public:                                                                 \
    static constexpr std::string_view kName = #name;                    \
    std::string_view object_name() const override { return kName; }    \
                                                                        \
private:

// Registers an entity class so it can be created by its name.
#define ENGINE_REGISTER(name)                                                        \
    static const bool name##_registered_ [[maybe_unused]] =                          \
        ::engine::EntityRegistry::add(name::kName, [] { return std::unique_ptr<::engine::Entity>(::engine::make_entity<name>()); })
