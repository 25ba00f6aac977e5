#include "engine/game.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/log.hpp"
#include "engine/particles.hpp"
#include "engine/path.hpp"

namespace engine {

Game::Game(Backends backends, const AssetCatalog& assets, std::vector<RoomDef> rooms, uint64_t seed)
    : backends_(backends), assets_(assets), rooms_(std::move(rooms)), seed_(seed), random_(seed) {
    if (rooms_.empty()) {
        rooms_.emplace_back();
        rooms_.back().name = "empty_room";
    }
    input_.set_touch(backends_.platform.touch());
}

Game::~Game() = default;

int Game::room_index(std::string_view name) const {
    for (size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Game::goto_room(int index) {
    if (index < 0 || index >= room_count()) {
        log_error("goto_room: no room at position " + std::to_string(index));
        return;
    }
    pending_room_ = index;
}

void Game::goto_room(std::string_view name) {
    int i = room_index(name);
    if (i < 0) {
        log_error("goto_room: no room named " + std::string(name));
        return;
    }
    pending_room_ = i;
}

void Game::adopt(std::unique_ptr<Entity> e, double x, double y, double depth) {
    Entity& ref = *e;
    ref.game_ = this;
    ref.id = next_id_++;
    ref.slot_ = static_cast<uint32_t>(instances_.size());
    ref.x = ref.xstart = ref.xprevious = x;
    ref.y = ref.ystart = ref.yprevious = y;
    ref.depth = depth;
    by_id_[ref.id] = &ref;
    instances_.push_back(std::move(e));
    flags_.push_back(static_cast<uint8_t>((ref.handlers_ & Entity::kAllHandlers) | kLive |
                                          (ref.timers_counting_ ? kCounting : 0)));
    ++generation_;
    ref.on_create();
}

Entity* Game::create_by_name(std::string_view name, double x, double y, double depth) {
    auto e = EntityRegistry::make(name);
    if (!e) {
        log_error("create_by_name: unknown entity class " + std::string(name));
        return nullptr;
    }
    Entity* raw = e.get();
    adopt(std::move(e), x, y, depth);
    return raw;
}

void Game::destroy(Entity& e) {
    if (!e.alive_) return;
    e.alive_ = false;
    note_live(e);
    by_id_.erase(e.id);
    needs_compact_ = true;
    ++generation_;
    e.on_destroy();
}

Entity* Game::by_id(int id) const {
    auto it = by_id_.find(id);
    if (it == by_id_.end() || !it->second->active_) return nullptr;
    return it->second;
}

size_t Game::instance_count() const {
    size_t n = 0;
    for (auto& e : instances_)
        if (e->alive_) ++n;
    return n;
}

Entity* Game::find_named(std::string_view name, bool inactive_too) const {
    for (auto& e : instances_)
        if (e->alive_ && (inactive_too || e->active_) && e->object_name() == name) return e.get();
    return nullptr;
}

int Game::count_named(std::string_view name) const {
    int n = 0;
    for (auto& e : instances_)
        if (e->alive_ && e->active_ && e->object_name() == name) ++n;
    return n;
}

// By index up to the count at the start: handlers may add instances, which stay, and the list
// is only compacted at the end of the frame.
void Game::destroy_named(std::string_view name, bool inactive_too) {
    const size_t n = instances_.size();
    for (size_t i = 0; i < n; ++i) {
        Entity& e = *instances_[i];
        if (e.alive_ && (inactive_too || e.active_) && e.object_name() == name) destroy(e);
    }
}

void Game::set_active_named(std::string_view name, bool on) {
    for (auto& e : instances_)
        if (e->alive_ && e->object_name() == name) on ? activate(*e) : deactivate(*e);
}

std::vector<Entity*> Game::instances() const {
    std::vector<Entity*> out;
    for (auto& e : instances_)
        if (e->alive_) out.push_back(e.get());
    return out;
}

void Game::activate_all() {
    for (auto& e : instances_) {
        e->active_ = true;
        note_live(*e);
    }
    ++generation_;
}

double Game::mouse_x(int device) const {
    const View& v = views_[0];
    return v.x + input_.x(device) * v.w / kCanvasWidth;
}
double Game::mouse_y(int device) const {
    const View& v = views_[0];
    return v.y + input_.y(device) * v.h / kCanvasHeight;
}
double Game::gui_mouse_x(int device) const { return input_.x(device) * gui_w_ / kCanvasWidth; }
double Game::gui_mouse_y(int device) const { return input_.y(device) * gui_h_ / kCanvasHeight; }

void Game::set_gui_size(int w, int h) {
    gui_w_ = w;
    gui_h_ = h;
    renderer().set_overlay_size(w, h);
}

ParticleSystem& Game::create_particle_system(double depth) {
    particles_.push_back(std::make_unique<ParticleSystem>(depth));
    return *particles_.back();
}

void Game::destroy_particle_system(ParticleSystem& s) {
    std::erase_if(particles_, [&](auto& p) { return p.get() == &s; });
}

namespace {

// Instances lie apart on the heap; the passes ask for the one a few places ahead, which hides the
// wait for memory in a room too large for the cache.
constexpr size_t kAhead = 24;

}  // namespace

// An instance starts on a cache line: the first holds what every pass reads, the second the box and
// animation, and the class's own fields start right after Entity's.
inline void Game::ask_for(const Entity* e, unsigned lines) {
    const char* p = reinterpret_cast<const char*>(e);
    __builtin_prefetch(p);
    if (lines & kBoxLine) __builtin_prefetch(p + 64);
    if (lines & kOwnLine) __builtin_prefetch(p + sizeof(Entity));
}

template <class F>
void Game::each(uint32_t need, F&& f, unsigned lines) {
    // Instances created during the pass join from the next pass on.
    const size_t n = instances_.size();
    const uint32_t want = kLive | need;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && (flags_[i + kAhead] & want) == want) ask_for(instances_[i + kAhead].get(), lines);
        if ((flags_[i] & want) == want) f(*instances_[i]);
    }
}

void Game::start() {
    if (started_) return;
    started_ = true;
    enter_room(0, true);
}

void Game::enter_room(int index, bool game_start) {
    room_ = index;
    const RoomDef& def = rooms_[static_cast<size_t>(index)];
    views_[0] = def.views[0];
    views_[1] = def.views[1];
    renderer().set_view(views_[0].x, views_[0].y, views_[0].w, views_[0].h);
    fit_surface_to_view();
    renderer().room_started();
    for (const Placement& p : def.instances) {
        double depth = 0;
        for (const Layer& l : def.layers)
            if (l.name == p.layer) depth = l.depth;
        Entity* e = create_by_name(p.cls, p.x, p.y, depth);
        if (e && p.init) p.init(*e);
    }
    if (game_start) each(0, [](Entity& e) { e.on_game_start(); });
    if (def.creation_code) def.creation_code(*this);
    each(0, [](Entity& e) { e.on_room_start(); });
}

void Game::fit_surface_to_view() {
    Renderer& r = renderer();
    const View& v = views_[0];
    const int aw = r.application_width(), ah = r.application_height();
    // A size the game set itself is the area to fit in; one fitted here is not, or sizes would shrink.
    if (aw != fitted_w_ || ah != fitted_h_) surface_w_ = aw, surface_h_ = ah;
    if (v.w <= 0 || v.h <= 0 || surface_w_ <= 0 || surface_h_ <= 0) return;
    int w = surface_w_, h = surface_h_;
    if (w * v.h > h * v.w) w = std::max(1, static_cast<int>(std::lround(h * v.w / v.h)));
    else h = std::max(1, static_cast<int>(std::lround(w * v.h / v.w)));
    fitted_w_ = w, fitted_h_ = h;
    if (w != aw || h != ah) r.set_application_size(w, h);
}

void Game::leave_room() {
    each(0, [](Entity& e) { e.on_room_end(); });
    for (auto& e : instances_)
        if (e->alive_ && !e->persistent) {
            e->alive_ = false;
            note_live(*e);
            by_id_.erase(e->id);
        }
    compact();
}

void Game::do_restart() {
    each(0, [](Entity& e) { e.on_room_end(); });
    for (auto& e : instances_) {
        e->alive_ = false;
        note_live(*e);
    }
    by_id_.clear();
    compact();
    particles_.clear();
    input_.reset();
    pending_room_.reset();
    enter_room(0, true);
}

void Game::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < instances_.size(); ++i) {
        if (!instances_[i]->alive_) continue;
        instances_[kept] = std::move(instances_[i]);
        flags_[kept] = flags_[i];
        instances_[kept]->slot_ = static_cast<uint32_t>(kept);
        ++kept;
    }
    instances_.resize(kept);
    flags_.resize(kept);
    ++generation_;
    needs_compact_ = false;
}

void Game::run_timers() {
    const size_t n = instances_.size();
    constexpr uint32_t want = kLive | kCounting;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && (flags_[i + kAhead] & want) == want) ask_for(instances_[i + kAhead].get(), 0);
        if ((flags_[i] & want) != want) continue;
        Entity* e = instances_[i].get();
        // Count every timer down first, then fire: a timer that a handler sets this frame
        // starts counting on the next one, whichever number it has.
        unsigned due = 0;
        for (size_t t = 0; t < 12; ++t) {
            if (!(e->timers_counting_ & (1u << t))) continue;
            double& v = e->timers_[t];
            v -= 1;
            if (v <= 0) {
                v = -1;
                due |= 1u << t;
            }
        }
        e->timers_counting_ = static_cast<uint16_t>(e->timers_counting_ & ~due);
        for (size_t t = 0; t < 12 && due; ++t) {
            if (!(due & (1u << t))) continue;
            due &= ~(1u << t);
            if (!e->alive_ || !e->active_) break;
            e->on_timer(static_cast<int>(t));
        }
        if (!e->timers_counting_) flags_[i] = static_cast<uint8_t>(flags_[i] & ~kCounting);
    }
}

void Game::run_input_events() {
    const double mx = mouse_x(), my = mouse_y();
    const bool lp = input_.pressed(MouseButton::Left), lh = input_.check(MouseButton::Left);
    const bool lr = input_.released(MouseButton::Left), rr = input_.released(MouseButton::Right);
    const auto& kp = input_.keys_pressed();
    const auto& kr = input_.keys_released();
    const auto& kh = input_.keys_held();
    each(Entity::kInput, [&](Entity& e) {
        for (int k : kp)
            if (e.alive_) e.on_key_press(k);
        for (int k : kr)
            if (e.alive_) e.on_key_release(k);
        for (int k : kh)
            if (e.alive_) e.on_key_held(k);
        if (!e.alive_) return;
        if (e.has_box()) {
            bool inside = e.contains_point(mx, my);
            if (inside != e.hovered_) {
                e.hovered_ = inside;
                if (inside) e.on_pointer_enter();
                else e.on_pointer_leave();
            }
            if (inside) {
                if (lp && e.alive_) e.on_left_press();
                if (lh && e.alive_) e.on_left_held();
                if (lr && e.alive_) e.on_left_release();
                if (rr && e.alive_) e.on_right_release();
            }
        }
        if (lp && e.alive_) e.on_global_left_press();
        if (lr && e.alive_) e.on_global_left_release();
    });
}

void Game::run_motion() {
    each(0, [](Entity& e) {
        e.x += e.hspeed;
        e.y += e.vspeed;
        if (!e.path_) return;
        const Path& p = *e.path_;
        double len = p.length();
        if (len <= 0) return;
        e.path_position += e.path_speed / len;
        // Only running past the end it is heading for ends the path; standing still never does.
        const bool forward = e.path_speed > 0;
        const bool ended = (forward && e.path_position >= 1) || (e.path_speed < 0 && e.path_position <= 0);
        if (ended) {
            auto wrap = [&] {
                e.path_position -= std::floor(e.path_position);
                if (!forward && e.path_position == 0) e.path_position = 1;
            };
            switch (e.path_end_) {
                case PathEnd::Stop:
                    e.path_position = std::clamp(e.path_position, 0.0, 1.0);
                    break;
                case PathEnd::Restart:
                    wrap();
                    break;
                case PathEnd::Continue: {
                    // The next lap starts where this one ended.
                    Vec2 a = p.at(0), b = p.at(1);
                    double sign = forward ? 1 : -1;
                    e.path_x0_ += (b.x - a.x) * sign;
                    e.path_y0_ += (b.y - a.y) * sign;
                    wrap();
                    break;
                }
                case PathEnd::Reverse:
                    e.path_position = std::clamp(e.path_position, 0.0, 1.0);
                    e.path_speed = -e.path_speed;
                    break;
            }
        }
        Vec2 at = p.at(e.path_position);
        e.x = at.x + e.path_x0_;
        e.y = at.y + e.path_y0_;
        if (ended) {
            if (e.path_end_ == PathEnd::Stop) e.path_stop();
            e.on_path_end();
        }
    }, 0);
}

namespace {

// Each asker's pairs come cell by cell, each cell's in creation order: a few sorted runs, which an
// insertion sort merges in about one pass. A long list (a box over much of the room) takes a full sort.
void sort_runs(uint32_t* begin, uint32_t* end) {
    if (end - begin > 64) {
        std::sort(begin, end);
        return;
    }
    for (uint32_t* i = begin + 1; i < end; ++i) {
        const uint32_t v = *i;
        uint32_t* j = i;
        for (; j > begin && j[-1] > v; --j) *j = j[-1];
        *j = v;
    }
}

}  // namespace

void Game::run_collisions() {
    const size_t n = instances_.size();
    bool any = false;
    for (size_t i = 0; i < n && !any; ++i) {
        const Entity* e = instances_[i].get();
        any = (flags_[i] & kLive) && e->collision_events && e->has_box();
    }
    if (!any) return;

    // Every boxed instance goes into a coarse grid over the room once, so each instance that
    // asks for collisions only looks at its neighbours. Boxes outside the room sit in the edge cells.
    constexpr double kCell = 64;
    const int cols = std::max(1, static_cast<int>(std::ceil(room_width() / kCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(room_height() / kCell)));
    auto cell = [](double v, int count) {
        if (!(v > 0)) return 0;  // also NaN
        return static_cast<int>(std::min(v / kCell, static_cast<double>(count - 1)));
    };
    const size_t cells = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    coll_boxes_.clear();
    coll_owner_.clear();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && (flags_[i + kAhead] & kLive)) ask_for(instances_[i + kAhead].get(), kBoxLine);
        if (!(flags_[i] & kLive)) continue;
        const Entity* e = instances_[i].get();
        if (!e->has_box()) continue;
        coll_boxes_.push_back(e->bbox());
        coll_owner_.push_back(instances_[i].get());
    }
    const size_t boxed = coll_boxes_.size();

    // A cell holds one word per box: the box's place in coll_boxes_ (29 bits) above three flags, whether the
    // cell is in the box's first column and row and whether the box asks. The words are small and
    // placed in creation order, so each cell lists its boxes in creation order; the boxes themselves
    // are only read, cell by cell, when the pairs are tried.
    constexpr uint32_t kFirstColumn = 1, kFirstRow = 2, kFirstBoth = 3, kAsks = 4, kFlagBits = 3;
    auto each_cell = [&](const Rect& r, auto&& f) {
        const int cx0 = cell(r.left, cols), cx1 = cell(r.right, cols), cy0 = cell(r.top, rows), cy1 = cell(r.bottom, rows);
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx)
                f(static_cast<size_t>(cy * cols + cx), (cx == cx0 ? kFirstColumn : 0) | (cy == cy0 ? kFirstRow : 0));
    };
    // Counted, then placed: one array for every cell, so a frame allocates nothing once the sizes are reached.
    coll_start_.assign(cells + 1, 0);
    for (const Rect& r : coll_boxes_) each_cell(r, [&](size_t c, uint32_t) { ++coll_start_[c + 1]; });
    uint32_t fullest = 0;
    for (size_t c = 0; c < cells; ++c) {
        fullest = std::max(fullest, coll_start_[c + 1]);
        coll_start_[c + 1] += coll_start_[c];
    }
    coll_cells_.resize(coll_start_[cells]);
    coll_fill_.assign(cells, 0);
    size_t asking = 0;
    coll_asks_.resize(boxed);
    for (size_t k = 0; k < boxed; ++k) {
        const bool asks = coll_owner_[k]->collision_events;
        asking += coll_asks_[k] = asks;
        const uint32_t word = (static_cast<uint32_t>(k) << kFlagBits) | (asks ? kAsks : 0);
        each_cell(coll_boxes_[k],
                  [&](size_t c, uint32_t first) { coll_cells_[coll_start_[c] + coll_fill_[c]++] = word | first; });
    }

    // Pairs are found cell by cell, in the grid's memory order, then handed out in creation order:
    // walking the grid in creation order jumps all over it, which a large room's grid punishes.
    // A pair in several cells is met once: in the cell of the overlap's top-left corner, which both boxes reach.
    auto home = [&](const Rect& p, const Rect& q) {
        return static_cast<size_t>(cell(std::max(p.top, q.top), rows) * cols + cell(std::max(p.left, q.left), cols));
    };
    // Pairs go to blocks of consecutive askers, each small enough to be sorted by asker and handed
    // out in cache; a pair is one word, the asker's place in its block above the box it meets.
    constexpr unsigned kBlockShift = 10, kMetBits = 32 - kBlockShift;
    constexpr uint32_t kBlockSize = 1u << kBlockShift, kMetMask = (1u << kMetBits) - 1;
    // Every pair of a cell is tried, so this only pays while most boxes ask; a few askers look up their own cells.
    const bool by_grid = asking * 2 >= boxed && boxed <= kMetMask;
    const size_t blocks = (boxed >> kBlockShift) + 1;
    if (coll_blocks_.size() < blocks) coll_blocks_.resize(blocks);
    for (auto& b : coll_blocks_) b.clear();
    auto meets = [&](uint32_t asker, uint32_t met) {
        coll_blocks_[asker >> kBlockShift].push_back((asker << kMetBits) | met);
    };
    coll_here_.resize(fullest);
    coll_hits_.resize(fullest);
    for (size_t c = 0; c < cells && by_grid; ++c) {
        const uint32_t first = coll_start_[c], count = coll_start_[c + 1] - first;
        // The boxes of the cell after next are asked for now and arrive while this cell's pairs are tried.
        if (c + 3 <= cells)
            for (uint32_t i = coll_start_[c + 2]; i < coll_start_[c + 3]; ++i)
                __builtin_prefetch(&coll_boxes_[coll_cells_[i] >> kFlagBits]);
        if (count < 2) continue;
        CellEntry* here = coll_here_.data();
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t w = coll_cells_[first + i];
            here[i] = {coll_boxes_[w >> kFlagBits], w >> kFlagBits, static_cast<uint8_t>(w)};
        }
        for (uint32_t i = 0; i < count; ++i) {
            const Rect ri = here[i].box;
            const uint8_t fi = here[i].flags;
            // The boxes met are noted without a branch: whether two boxes of a cell meet is too random to predict.
            uint32_t* hit = coll_hits_.data();
            uint32_t hits = 0;
            for (uint32_t j = i + 1; j < count; ++j) {
                const Rect& rj = here[j].box;
                // The overlap's corner is in this cell when each of its row and column is one box's first.
                const bool met = (ri.left < rj.right) & (rj.left < ri.right) & (ri.top < rj.bottom) &
                                 (rj.top < ri.bottom) & (((fi | here[j].flags) & kFirstBoth) == kFirstBoth);
                hit[hits] = j;
                hits += met;
            }
            const uint32_t ki = here[i].item;
            for (uint32_t h = 0; h < hits; ++h) {
                const CellEntry& ej = here[hit[h]];
                if (fi & kAsks) meets(ki, ej.item);
                if (ej.flags & kAsks) meets(ej.item, ki);
            }
        }
    }

    // While no instance is destroyed or switched off, every boxed one is still there to meet,
    // and the others need not be read at all.
    const uint64_t built = generation_;
    coll_met_start_.resize(kBlockSize + 1);
    coll_met_fill_.resize(kBlockSize);
    for (size_t b = 0; b < blocks; ++b) {
        // The block's pairs by asker; each asker's stay in the order found.
        const std::vector<uint32_t>& found = coll_blocks_[b];
        std::fill(coll_met_start_.begin(), coll_met_start_.end(), 0);
        for (const uint32_t p : found) ++coll_met_start_[(p >> kMetBits) + 1];
        for (uint32_t a = 0; a < kBlockSize; ++a) coll_met_start_[a + 1] += coll_met_start_[a];
        std::copy(coll_met_start_.begin(), coll_met_start_.end() - 1, coll_met_fill_.begin());
        coll_met_.resize(found.size());
        for (const uint32_t p : found) coll_met_[coll_met_fill_[p >> kMetBits]++] = p & kMetMask;

        const size_t block_first = b << kBlockShift, block_end = std::min(boxed, block_first + kBlockSize);
        for (size_t k = block_first; k < block_end; ++k) {
            if (k + 8 < boxed) ask_for(coll_owner_[k + 8], kBoxLine | kOwnLine);
            Entity* a = coll_owner_[k];
            if (!a->collision_events || !a->alive_ || !a->active_) continue;
            const Rect ra = a->bbox();
            const Rect& was = coll_boxes_[k];
            uint32_t* near_begin = coll_met_.data() + coll_met_start_[k - block_first];
            uint32_t* near_end = coll_met_.data() + coll_met_start_[k - block_first + 1];
            if (!(by_grid && coll_asks_[k] && ra.left == was.left && ra.top == was.top && ra.right == was.right &&
                  ra.bottom == was.bottom)) {
                // Moved or started asking during the pass: its box is looked up afresh.
                coll_near_.clear();
                each_cell(ra, [&](size_t c, uint32_t) {
                    for (uint32_t j = coll_start_[c]; j < coll_start_[c + 1]; ++j) {
                        const uint32_t item = coll_cells_[j] >> kFlagBits;
                        const Rect& rb = coll_boxes_[item];
                        if (item == k || !ra.overlaps(rb)) continue;
                        if (home(ra, rb) == c) coll_near_.push_back(item);
                    }
                });
                near_begin = coll_near_.data();
                near_end = near_begin + coll_near_.size();
            }
            // Creation order, as a plain scan would meet them.
            sort_runs(near_begin, near_end);
            for (const uint32_t* it = near_begin; it != near_end; ++it) {
                const uint32_t other = *it;
                if (!a->alive_) break;
                Entity* o = coll_owner_[other];
                if (generation_ == built || (o->alive_ && o->active_)) a->on_collision(*o);
            }
        }
    }
}

void Game::run_animation() {
    each(0, [](Entity& e) {
        e.xprevious = e.x;
        e.yprevious = e.y;
        if (!e.sprite || e.image_speed == 0) return;
        e.image_index += e.image_speed;
        double frames = e.sprite->frame_count;
        if (e.image_index >= frames) {
            e.image_index -= frames * std::floor(e.image_index / frames);
            e.on_animation_end();
        } else if (e.image_index < 0) {
            e.image_index += frames * std::ceil(-e.image_index / frames);
            e.on_animation_end();
        }
    }, kBoxLine);
}

void Game::run_draw() {
    Renderer& r = renderer();
    const View& v = views_[views_[1].visible && !views_[0].visible ? 1 : 0];
    r.begin_frame(room_def().background);
    r.set_view(v.x, v.y, v.w, v.h);

    // Greater depth first, equal depths in creation order. A plain sort on both keys gives the
    // stable order without the buffer a stable sort allocates every frame.
    // The keys sit beside the pointers so the sort reads contiguous memory, not every entity.
    draw_keys_.clear();
    const size_t n = instances_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && (flags_[i + kAhead] & kLive)) ask_for(instances_[i + kAhead].get(), 0);
        if (!(flags_[i] & kLive)) continue;
        Entity* e = instances_[i].get();
        if (e->visible) draw_keys_.push_back({e->depth, static_cast<uint32_t>(i), e});
    }
    std::sort(draw_keys_.begin(), draw_keys_.end(), [](const DrawKey& a, const DrawKey& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.slot < b.slot;
    });

    // Particle systems draw among the instances, by depth.
    auto& systems = draw_systems_;
    systems.clear();
    for (auto& p : particles_)
        if (p->auto_draw) systems.push_back(p.get());
    // Few systems: a stable insertion sort, which allocates nothing.
    for (size_t i = 1; i < systems.size(); ++i)
        for (size_t j = i; j > 0 && systems[j - 1]->depth < systems[j]->depth; --j) std::swap(systems[j - 1], systems[j]);
    size_t next_system = 0;
    for (const DrawKey& k : draw_keys_) {
        while (next_system < systems.size() && systems[next_system]->depth > k.entity->depth)
            systems[next_system++]->draw(r);
        if (k.entity->alive_) k.entity->on_draw();
    }
    while (next_system < systems.size()) systems[next_system++]->draw(r);

    r.begin_overlay();
    constexpr uint32_t gui = kLive | Entity::kDrawGui;
    for (const DrawKey& k : draw_keys_)
        if ((flags_[k.slot] & gui) == gui) k.entity->on_draw_gui();
    r.end_frame();
}

void Game::frame() {
    if (quit_) return;
    if (!started_) start();
    const double frame_ms = 1000.0 / game_speed_;
    clock().on_frame(frame_ms);
    const double now = clock().now_ms();
    delta_ms_ = last_frame_ms_ < 0 ? frame_ms : now - last_frame_ms_;
    last_frame_ms_ = now;
    input_.begin_frame(now);

    each(Entity::kBeginStep, [](Entity& e) { e.on_begin_step(); });
    run_timers();
    run_input_events();
    each(Entity::kStep, [](Entity& e) { e.on_step(); });
    run_motion();
    run_collisions();
    each(Entity::kEndStep, [](Entity& e) { e.on_end_step(); });
    run_animation();
    for (auto& p : particles_) p->update(random_);
    run_draw();
    audio().update(delta_ms_);
    ++frame_count_;

    if (needs_compact_) compact();
    if (quit_requested_) {
        each(0, [](Entity& e) { e.on_game_end(); });
        quit_ = true;
        return;
    }
    if (restart_requested_) {
        restart_requested_ = false;
        do_restart();
        return;
    }
    if (pending_room_) {
        int next = *pending_room_;
        pending_room_.reset();
        leave_room();
        enter_room(next, false);
    }
}

void Game::run(const EventPump& pump) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    start();
    while (!quit_) {
        if (pump && !pump(input_)) quit();
        frame();
        next += std::chrono::microseconds(1'000'000 / game_speed_);
        auto now = clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else if (now - next > std::chrono::milliseconds(250)) next = now;  // fell far behind: don't race to catch up
    }
}

}  // namespace engine
