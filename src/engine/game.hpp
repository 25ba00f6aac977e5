#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/entity.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/registry.hpp"
#include "engine/renderer.hpp"
#include "engine/room.hpp"

namespace engine {

class ParticleSystem;

struct Backends {
    Renderer& renderer;
    Audio& audio;
    Platform& platform;
    Clock& clock;
};

// Game-wide state owned by the game layer; the engine only keeps it.
struct GameState {
    virtual ~GameState() = default;
};

// Feeds window events into the input; returns false when the window asks to close.
using EventPump = std::function<bool(Input&)>;

class Game {
public:
    Game(Backends backends, const AssetCatalog& assets, std::vector<RoomDef> rooms, uint64_t seed = 1);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- running ----
    // Enters the first room and runs the game-start handlers. Called once before the first frame.
    void start();
    // One frame: every event of the frame in order, then any room change, restart or quit.
    void frame();
    // Frames at the game speed until quit (or until the pump reports the window closed).
    void run(const EventPump& pump);
    bool quitting() const { return quit_; }
    void quit() { quit_requested_ = true; }
    void restart() { restart_requested_ = true; }
    uint64_t frame_count() const { return frame_count_; }

    int game_speed() const { return game_speed_; }
    void set_game_speed(int fps) { game_speed_ = fps > 0 ? fps : 30; }
    // Real time between the last two frames, in milliseconds.
    double delta_ms() const { return delta_ms_; }

    // ---- rooms ----
    int room() const { return room_; }
    const RoomDef& room_def() const { return rooms_[static_cast<size_t>(room_)]; }
    const std::string& room_name() const { return room_def().name; }
    int room_count() const { return static_cast<int>(rooms_.size()); }
    // Position of a room in the order, or -1.
    int room_index(std::string_view name) const;
    const RoomDef& room_at(int index) const { return rooms_.at(static_cast<size_t>(index)); }
    // Requests take effect at the end of the frame.
    void goto_room(int index);
    void goto_room(std::string_view name);
    void goto_next_room() { goto_room(room_ + 1); }
    bool room_change_pending() const { return pending_room_.has_value(); }
    int room_width() const { return room_def().width; }
    int room_height() const { return room_def().height; }
    View& view(int n) { return views_[n & 1]; }

    // ---- instances ----
    template <class T>
    T& create(double x, double y, double depth = 0) {
        auto p = make_entity<T>();
        T& ref = *p;
        adopt(std::move(p), x, y, depth);
        return ref;
    }
    // Creates an entity by its registered class name; nullptr when the name is unknown.
    Entity* create_by_name(std::string_view name, double x, double y, double depth = 0);
    // Runs the destruction handler and removes the entity at the next safe point.
    void destroy(Entity& e);
    Entity* by_id(int id) const;
    template <class T = Entity>
    T* by_id_as(int id) const {
        return dynamic_cast<T*>(by_id(id));
    }
    bool exists(int id) const { return by_id(id) != nullptr; }

    // Live, active instances of T (or derived), in creation order.
    template <class T>
    std::vector<T*> all() const {
        const auto& items = typed<T>();
        std::vector<T*> out;
        out.reserve(items.size());
        for (void* p : items) out.push_back(static_cast<T*>(p));
        return out;
    }
    template <class T>
    T* find() const {
        const auto& items = typed<T>();
        return items.empty() ? nullptr : static_cast<T*>(items.front());
    }
    template <class T>
    bool exists() const {
        return find<T>() != nullptr;
    }
    template <class T>
    int count() const {
        return static_cast<int>(typed<T>().size());
    }
    template <class T>
    void destroy_all() {
        for (auto* e : all<T>()) destroy(*e);
    }
    // Nearest live instance of T to a point (by position), or nullptr.
    template <class T>
    T* nearest(double px, double py) const {
        T* best = nullptr;
        double bd = 0;
        for (void* p : typed<T>()) {
            T* t = static_cast<T*>(p);
            double d = (t->x - px) * (t->x - px) + (t->y - py) * (t->y - py);
            if (!best || d < bd) best = t, bd = d;
        }
        return best;
    }
    // Instances of T whose collision box overlaps `e`'s.
    template <class T>
    std::vector<T*> overlapping(const Entity& e) const {
        std::vector<T*> out;
        if (!e.has_box()) return out;
        Rect r = e.bbox();
        for (auto* t : all<T>())
            if (t != &e && t->has_box() && t->bbox().overlaps(r)) out.push_back(t);
        return out;
    }
    // Instances of T whose collision box contains the point.
    template <class T>
    std::vector<T*> at_point(double px, double py) const {
        std::vector<T*> out;
        for (auto* t : all<T>())
            if (t->contains_point(px, py)) out.push_back(t);
        return out;
    }
    // ---- instances by registered class name, for classes another part of the game owns ----
    // The first instance of that exact class: active ones only unless `inactive_too`.
    Entity* find_named(std::string_view name, bool inactive_too = false) const;
    bool exists_named(std::string_view name, bool inactive_too = false) const {
        return find_named(name, inactive_too) != nullptr;
    }
    int count_named(std::string_view name) const;  // active ones
    // Destroys them (active ones only unless `inactive_too`); what their handlers create stays.
    void destroy_named(std::string_view name, bool inactive_too = false);
    // Deactivates or reactivates every one of them.
    void set_active_named(std::string_view name, bool on);

    size_t instance_count() const;
    // Every live instance, active or not, in creation order.
    std::vector<Entity*> instances() const;

    // Deactivated instances keep their state but run no event and are not drawn.
    void deactivate(Entity& e) {
        e.active_ = false;
        note_live(e);
        ++generation_;
    }
    void activate(Entity& e) {
        e.active_ = true;
        note_live(e);
        ++generation_;
    }
    void activate_all();

    // ---- services ----
    Input& input() { return input_; }
    Random& random() { return random_; }
    Renderer& renderer() { return backends_.renderer; }
    Audio& audio() { return backends_.audio; }
    Platform& platform() { return backends_.platform; }
    Clock& clock() { return backends_.clock; }
    const AssetCatalog& assets() const { return assets_; }

    // Pointer position in room coordinates (through view 0) and in overlay coordinates.
    double mouse_x(int device = 0) const;
    double mouse_y(int device = 0) const;
    double gui_mouse_x(int device = 0) const;
    double gui_mouse_y(int device = 0) const;
    int gui_width() const { return gui_w_; }
    int gui_height() const { return gui_h_; }
    void set_gui_size(int w, int h);
    // Gives the application surface view 0's proportions within the size the game gave it, so that
    // the window shows the room letterboxed, never stretched, whatever the display's or the window's
    // shape. Every room entry does it; a change of the surface's size mid-room calls it again.
    void fit_surface_to_view();

    // Particle systems drawn with the world at their depth; owned by the game, freed at restart.
    ParticleSystem& create_particle_system(double depth);
    void destroy_particle_system(ParticleSystem& s);
    const std::vector<std::unique_ptr<ParticleSystem>>& particle_systems() const { return particles_; }

    template <class T>
    T& state() {
        return static_cast<T&>(*state_);
    }
    void set_state(std::unique_ptr<GameState> s) { state_ = std::move(s); }
    bool has_state() const { return state_ != nullptr; }

private:
    // Live, active instances of T as T* (stored untyped), rebuilt only after the set of live or
    // active instances changed, so repeated look-ups in a frame cost no scan.
    template <class T>
    const std::vector<void*>& typed() const {
        TypeCache& c = type_cache_[std::type_index(typeid(T))];
        if (c.generation != generation_) {
            c.items.clear();
            for (auto& e : instances_)
                if (e->alive_ && e->active_)
                    if (auto* t = dynamic_cast<T*>(e.get())) c.items.push_back(t);
            c.generation = generation_;
        }
        return c.items;
    }
    struct TypeCache {
        uint64_t generation = ~uint64_t{0};
        std::vector<void*> items;
    };
    mutable std::unordered_map<std::type_index, TypeCache> type_cache_;
    uint64_t generation_ = 0;

    void adopt(std::unique_ptr<Entity> e, double x, double y, double depth);
    void enter_room(int index, bool game_start);
    void leave_room();
    void do_restart();
    void compact();
    // What the frame's passes need of each instance, one byte each beside the instance list, so a pass
    // skips the instances it has nothing to do for without reading them: the class's handlers
    // (Entity::kStep...), whether it is live (alive and active) and whether a timer is counting.
    static constexpr uint32_t kLive = 64, kCounting = 128;
    static_assert(Entity::kAllHandlers < kLive);
    std::vector<uint8_t> flags_;
    friend class Entity;  // set_timer marks its instance as counting
    void note_live(const Entity& e) {
        uint8_t& f = flags_[e.slot_];
        f = static_cast<uint8_t>(e.alive_ && e.active_ ? f | kLive : f & ~kLive);
    }
    // Asks for the cache lines of an instance that a pass is about to read: its first, and these.
    static constexpr unsigned kBoxLine = 1, kOwnLine = 2;
    static void ask_for(const Entity* e, unsigned lines);
    // Runs f for every live instance whose class has all the handlers in `need`; `lines` says which
    // of the instance's cache lines besides the first f reads.
    template <class F>
    void each(uint32_t need, F&& f, unsigned lines = kOwnLine);
    void run_timers();
    void run_input_events();
    void run_motion();
    void run_collisions();
    void run_animation();
    void run_draw();

    Backends backends_;
    const AssetCatalog& assets_;
    std::vector<RoomDef> rooms_;
    uint64_t seed_;
    Input input_;
    Random random_;
    std::unique_ptr<GameState> state_;

    std::vector<std::unique_ptr<Entity>> instances_;
    std::unordered_map<int, Entity*> by_id_;
    struct DrawKey {
        double depth;
        uint32_t slot;  // creation order
        Entity* entity;
    };
    std::vector<DrawKey> draw_keys_;
    // Scratch of the collision pass, kept between frames so it does not allocate.
    // The collision grid: each cell's words sit together in coll_cells_, from coll_start_[cell];
    // a cell's boxes are copied to coll_here_ while its pairs are tried, so the tries read memory in order.
    struct CellEntry {
        Rect box;
        uint32_t item;  // in coll_boxes_
        uint8_t flags;
    };
    std::vector<uint32_t> coll_start_, coll_cells_;
    std::vector<CellEntry> coll_here_;
    std::vector<uint32_t> coll_hits_;  // the boxes of coll_here_ one box meets
    std::vector<Rect> coll_boxes_;
    std::vector<uint32_t> coll_fill_, coll_near_;
    std::vector<Entity*> coll_owner_;
    std::vector<uint8_t> coll_asks_;
    std::vector<std::vector<uint32_t>> coll_blocks_;  // pairs found, by block of askers
    // One block's pairs by asker: each asker's from coll_met_start_[its place in the block].
    std::vector<uint32_t> coll_met_start_, coll_met_fill_, coll_met_;
    std::vector<ParticleSystem*> draw_systems_;
    std::vector<std::unique_ptr<ParticleSystem>> particles_;
    int next_id_ = 100000;
    bool needs_compact_ = false;

    int room_ = 0;
    View views_[2];
    std::optional<int> pending_room_;
    bool restart_requested_ = false, quit_requested_ = false, quit_ = false;
    bool started_ = false;
    int game_speed_ = 30;
    uint64_t frame_count_ = 0;
    double delta_ms_ = 1000.0 / 30;
    double last_frame_ms_ = -1;
    int gui_w_ = kCanvasWidth, gui_h_ = kCanvasHeight;
    int surface_w_ = 0, surface_h_ = 0, fitted_w_ = -1, fitted_h_ = -1;  // fit_surface_to_view
};

}  // namespace engine
