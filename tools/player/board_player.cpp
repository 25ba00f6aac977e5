#include "player/board_player.hpp"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace player {

namespace {

using engine::DrawCall;

bool is_board_picture(std::string_view n) {
    return n == "spr_easy_path_one" || n == "spr_easy_path_different" || n == "spr_hard_path";
}

double dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// The number drawn at (x, y), give or take a couple of pixels.
int number_near(const std::vector<DrawCall>& calls, double x, double y) {
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Kind::Text && dist(c.x, c.y, x, y) < 3 && !c.text.empty())
            return std::atoi(c.text.c_str());
    return -1;
}

// Half sizes of the boxes that meet when a helper touches its defence.
constexpr double kHelperHalf = 12, kTowerHalf = 18, kWallHalfX = 20, kWallHalfY = 14;

// Helpers of a kind sent in vain, after which the kind is given up and the red tries its luck.
constexpr int kStall = 20;
constexpr int kLongestTrain = 4;

bool touches(const Seen& helper, const Seen& defence, bool wall) {
    const double hx = kHelperHalf + (wall ? kWallHalfX : kTowerHalf) + 0.5;
    const double hy = kHelperHalf + (wall ? kWallHalfY : kTowerHalf) + 0.5;
    return std::abs(helper.x - defence.x) <= hx && std::abs(helper.y - defence.y) <= hy;
}

// One helper followed from frame to frame by its place.
struct Helper {
    Seen at;
    long born = 0;        // the frame it was first seen
    long hold_from = -1;  // the frame it stopped on a defence, or -1
    Seen held;            // that defence
    bool moved = true;    // it moved since the frame before
    bool held_once = false;
    int road = -1;        // the first switcher's arrow when it went by (0 as the board began), -1 not yet
};

// Where the first switcher sends helpers: the arrow as the board began (0) or turned once (1).
constexpr int kRoads = 2;

// One helper kind's bookkeeping.
struct Stream {
    bool on = false;
    int sent = 0;
    int lost_in_a_row = 0;  // helpers in a row that walked their road to its end
    int in_vain = 0;        // helpers in a row that fell before they reached any defence
    int train = 3;          // helpers sent together into a defence's fire
    int train_left = 0;     // of the train now being sent
    bool train_held = false;  // some helper of the train reached its defence
    bool escort = false;      // a blue helper is to lead the train
    std::vector<Helper> out;
    Seen spawn;             // where a helper of the kind appears
    bool spawn_known = false;
    long last_send = -100000;
    // What the helpers have shown: how long one holds a defence before it wears out, and how long
    // one walks from where it appears to a defence it holds.
    std::vector<long> holds;
    std::vector<std::pair<Seen, long>> walks;
    // The road the trains go down, and the roads a helper walked to the end.
    int road = 0;
    bool walked[kRoads] = {false, false};
    // Two defences that cover each other, on two roads: held one, then the other, at once.
    int pair_road = -1;  // the road to the first of them (-1: no such pair)
    Seen pair_first, pair_second;

    double hold_frames() const {
        if (holds.empty()) return -1;
        // The shorter holds count most: a relay that comes early wastes a little, one that comes
        // late lets the defence shoot again.
        std::vector<long> h = holds;
        std::sort(h.begin(), h.end());
        return static_cast<double>(h[h.size() / 3]);
    }
    double walk_frames(const Seen& d) const {
        double sum = 0;
        int n = 0;
        for (const auto& [at, frames] : walks)
            if (dist(at.x, at.y, d.x, d.y) < 1) sum += static_cast<double>(frames), ++n;
        return n > 0 ? sum / n : -1;
    }
};

// A defence's shots reach a helper whose box comes this close to its box.
bool in_reach(const Seen& p, const Seen& d, bool wall) {
    const double dx = std::max(0.0, std::abs(p.x - d.x) - kHelperHalf - (wall ? kWallHalfX : kTowerHalf));
    const double dy = std::max(0.0, std::abs(p.y - d.y) - kHelperHalf - (wall ? kWallHalfY : kTowerHalf));
    return std::hypot(dx, dy) < (wall ? 180 : 100);
}

// A helper touching the switcher's picture is judged by it.
bool at_switcher(const Seen& h, const Seen& sw) { return std::abs(h.x - sw.x) < 34 && std::abs(h.y - sw.y) < 28; }

}  // namespace

BoardView BoardView::read(const engine::RecordingRenderer& r) {
    BoardView v;
    const auto& calls = r.last_frame();
    std::optional<Seen> blue_counter, yellow_counter;
    for (const DrawCall& c : calls) {
        if (c.kind != DrawCall::Kind::Sprite || c.target != 0) continue;
        const Seen s{c.x, c.y, c.frame};
        const std::string_view n = c.name;
        if (is_board_picture(n)) v.board = c.name, v.layout = c.frame;
        else if (n == "spr_shoot_laser_defense") v.towers.push_back(s);
        else if (n == "spr_wall_defense") v.walls.push_back(s);
        else if (n == "spr_normal_virus") {
            if (c.alpha > 0) v.reds.push_back(s);
        } else if (n == "spr_shoot_laser_virus") v.yellows.push_back(s);
        else if (n == "spr_disable_tower_virus") v.blues.push_back(s);
        else if (n == "spr_path_switcher") v.switchers.push_back(s);
        else if (n == "spr_blue_portal") v.blue_portals.push_back(s);
        else if (n == "spr_red_portal") v.red_portals.push_back(s);
        else if (n == "spr_normal_virus_selection") v.red_button = s;
        else if (n == "spr_shoot_laser_selection") v.yellow_button = s;
        else if (n == "spr_disable_tower_virus_selection") v.blue_button = s;
        else if (n == "spr_hack_back_button") v.back_button = s;
        else if (n == "spr_virus_count") (c.frame == 1 ? yellow_counter : blue_counter) = s;
        else if (n == "spr_hack_successful") v.won = true;
        else if (n == "spr_hack_unsuccessful") v.lost = true;
    }
    if (yellow_counter) v.yellow_count = number_near(calls, yellow_counter->x - 1, yellow_counter->y - 1);
    if (blue_counter) v.blue_count = number_near(calls, blue_counter->x - 1, blue_counter->y - 1);
    return v;
}

// ---------------------------------------------------------------- board player

BoardPlayer::BoardPlayer(engine::Game& game, const engine::RecordingRenderer& renderer)
    : game_(game), renderer_(renderer), view_(BoardView::read(renderer)) {}

void BoardPlayer::frame() {
    game_.frame();
    ++frames_;
    view_ = BoardView::read(renderer_);
}

double BoardPlayer::seconds() const { return static_cast<double>(frames_) / game_.game_speed(); }

void BoardPlayer::wait(int frames) {
    for (int i = 0; i < frames && !game_.quitting(); ++i) frame();
}

void BoardPlayer::wait_seconds(double s) { wait(static_cast<int>(std::lround(s * game_.game_speed()))); }

void BoardPlayer::click(double x, double y) {
    const int helpers = view_.yellow_count + view_.blue_count;
    auto& in = game_.input();
    in.pointer_move(0, x, y);
    in.pointer_button(0, engine::MouseButton::Left, true);
    frame();
    in.pointer_move(0, x, y);
    in.pointer_button(0, engine::MouseButton::Left, false);
    frame();
    if (first_helper_at_ < 0 && view_.yellow_count + view_.blue_count < helpers) first_helper_at_ = seconds();
}

void BoardPlayer::key(int keycode) {
    game_.input().key_event(keycode, true);
    frame();
    game_.input().key_event(keycode, false);
    frame();
}

bool BoardPlayer::wait_until(const std::function<bool(const BoardView&)>& done, double max_seconds) {
    const double end = seconds() + max_seconds;
    while (!done(view_)) {
        if (seconds() >= end || game_.quitting()) return false;
        frame();
    }
    return true;
}

void BoardPlayer::select(bool red, bool yellow, bool blue) {
    auto set = [&](std::optional<Seen> BoardView::*button, bool want) {
        for (int tries = 0; tries < 2; ++tries) {
            const auto& b = view_.*button;
            if (!b || (b->frame == 1) == want) return;
            click(b->x, b->y);
        }
    };
    set(&BoardView::red_button, red);
    set(&BoardView::yellow_button, yellow);
    set(&BoardView::blue_button, blue);
}

engine::Vec2 BoardPlayer::free_spot() const {
    std::vector<Seen> units;
    for (const auto* list : {&view_.towers, &view_.walls, &view_.reds, &view_.yellows, &view_.blues,
                             &view_.switchers, &view_.blue_portals, &view_.red_portals})
        units.insert(units.end(), list->begin(), list->end());
    engine::Vec2 best{1000, 740};
    double best_d = -1;
    for (double y = 30; y <= 740; y += 40)
        for (double x = 120; x <= 1000; x += 40) {
            double d = 1e9;
            for (const Seen& u : units) d = std::min(d, dist(x, y, u.x, u.y));
            if (d > best_d) best_d = d, best = {x, y};
        }
    return best;
}

void BoardPlayer::send() {
    const engine::Vec2 p = free_spot();
    click(p.x, p.y);
}

BoardResult BoardPlayer::play(const BoardOptions& o) {
    BoardResult r;
    const double start = seconds();
    const double fps = game_.game_speed();
    r.board = view_.board;
    r.layout = view_.layout;
    r.towers = static_cast<int>(view_.towers.size());
    r.walls = static_cast<int>(view_.walls.size());
    for (int i = 0; i < o.first_switch_presses; ++i) key(SDLK_SPACE);
    for (int i = 0; i < o.second_switch_presses; ++i) key(SDLK_RETURN);
    // A turning switcher refuses deployments for 0.4 s.
    if (o.first_switch_presses + o.second_switch_presses > 0) wait_seconds(0.5);
    const long turn = std::lround(0.45 * fps);

    // The first switcher is drawn first. Turning it mid-fight sends the helpers that reach it
    // next down its other road, so two defences that cover each other can be held at once.
    const bool first_switch = !view_.switchers.empty();
    const Seen switcher = first_switch ? view_.switchers.front() : Seen{};
    int arrow = 0;         // presses of the space key since the start, modulo 2
    long turned_at = -1000000;
    std::vector<Seen> roads[kRoads];  // where helpers that took each road were seen
    // Defences helpers have held, with the road each was reached by (Seen::frame holds the road).
    std::vector<Seen> reached;

    Stream streams[2];  // yellow, blue
    std::vector<Seen> road;  // where helpers were seen
    BoardView before = view_;
    auto helpers = [&](int k) -> const std::vector<Seen>& { return k == 0 ? view_.yellows : view_.blues; };
    auto defences = [&](int k) -> const std::vector<Seen>& { return k == 0 ? view_.towers : view_.walls; };
    auto count = [&](int k) { return k == 0 ? view_.yellow_count : view_.blue_count; };
    for (int k = 0; k < 2; ++k) streams[k].on = o.use_helpers && !defences(k).empty() && count(k) > 0;
    const long margin = std::lround(0.2 * fps);
    // Standing defences of kind k (-1: both) whose shots reach a road helpers have walked.
    auto threats = [&](int rd, int k) {
        int n = 0;
        for (int kind = 0; kind < 2; ++kind) {
            if (k >= 0 && kind != k) continue;
            for (const Seen& d : defences(kind)) {
                bool hits = false;
                for (const Seen& p : roads[rd]) hits = hits || in_reach(p, d, kind == 1);
                n += hits;
            }
        }
        return n;
    };
    auto reached_by = [&](const Seen& d, int rd) {
        for (const Seen& e : reached)
            if (dist(e.x, e.y, d.x, d.y) < 1 && e.frame == rd) return true;
        return false;
    };
    // A kind is done once one of its helpers walked a road to its end and nothing of its kind
    // still standing reaches that road; a road walked with such a defence left sends the trains
    // down the other road, until both are walked.
    auto road_done = [&](int k) {
        Stream& s = streams[k];
        for (int rd = 0; rd < kRoads; ++rd)
            if (s.walked[rd] && (!first_switch || threats(rd, k) == 0)) return true;
        if (!first_switch || !s.walked[s.road]) return !first_switch && s.walked[0];
        const int other = 1 - s.road;
        if (!s.walked[other]) {
            s.road = other;
            s.lost_in_a_row = 0;
            s.train_left = 0;
            return false;
        }
        return true;
    };

    bool red_sent = false;
    while (!view_.won && !view_.lost) {
        if (seconds() - start >= o.max_seconds || game_.quitting()) break;
        for (int k = 0; k < 2 && !red_sent; ++k) {
            Stream& s = streams[k];
            const bool wall = k == 1;
            // Follow each helper by its place, nearest pairs first (a few frames may pass between
            // two looks); one left over now is new, one left over from before is gone.
            const std::vector<Seen>& seen = helpers(k);
            std::vector<std::pair<double, std::pair<size_t, size_t>>> pairs;
            for (size_t i = 0; i < s.out.size(); ++i)
                for (size_t j = 0; j < seen.size(); ++j) {
                    const double d = dist(seen[j].x, seen[j].y, s.out[i].at.x, s.out[i].at.y);
                    if (d < 40) pairs.push_back({d, {i, j}});
                }
            std::sort(pairs.begin(), pairs.end());
            std::vector<bool> matched(s.out.size(), false);
            std::vector<int> from(seen.size(), -1);
            for (const auto& [d, ij] : pairs)
                if (!matched[ij.first] && from[ij.second] < 0) matched[ij.first] = true, from[ij.second] = static_cast<int>(ij.first);
            std::vector<Helper> next;
            for (size_t j = 0; j < seen.size(); ++j) {
                const Seen& now = seen[j];
                Helper h;
                if (from[j] >= 0) {
                    h = s.out[static_cast<size_t>(from[j])];
                    h.moved = dist(now.x, now.y, h.at.x, h.at.y) > 0.01;
                } else {
                    h.born = frames_;
                    if (!s.spawn_known) s.spawn = now, s.spawn_known = true;
                }
                h.at = now;
                if (h.road < 0 && (!first_switch || at_switcher(now, switcher))) h.road = arrow;
                if (h.moved) {
                    h.hold_from = -1;  // its defence fell and it walks on
                } else if (h.hold_from < 0) {
                    for (const Seen& d : defences(k))
                        if (touches(now, d, wall)) {
                            h.hold_from = frames_;
                            h.held = d;
                            h.held_once = true;
                            if (h.road < 0) h.road = 0;  // held before the switcher
                            if (!reached_by(d, h.road)) reached.push_back({d.x, d.y, h.road});
                            s.in_vain = 0;
                            s.train_left = 0;
                            s.train_held = true;
                            s.walks.emplace_back(d, frames_ - h.born);
                            break;
                        }
                }
                next.push_back(h);
            }
            const bool portal = std::count(from.begin(), from.end(), -1) > 0 && !view_.blue_portals.empty();
            for (size_t i = 0; i < s.out.size(); ++i) {
                if (matched[i]) continue;
                const Helper& was = s.out[i];
                bool stands = false;
                for (const Seen& d : defences(k)) stands = stands || dist(d.x, d.y, was.held.x, was.held.y) < 1;
                // Worn out on a defence that still stands: how long one holds.
                if (was.hold_from >= 0 && stands) s.holds.push_back(frames_ - was.hold_from);
                // Shot off a defence that still stands by one that helpers reached down the other
                // road: each covers the other, so the next trains hold both at once.
                if (was.hold_from >= 0 && stands && first_switch && s.pair_road < 0 && was.road >= 0) {
                    for (const Seen& d : defences(k))
                        if (dist(d.x, d.y, was.held.x, was.held.y) >= 1 && reached_by(d, 1 - was.road) &&
                            !reached_by(d, was.road) && in_reach(was.at, d, wall)) {
                            s.pair_road = was.road;
                            s.pair_first = was.held;
                            s.pair_second = d;
                            s.train_left = 0;
                            break;
                        }
                }
                // A helper that vanished far from every defence walked its road to the end: the
                // road holds no more of them. One that fell at a defence wore it down.
                bool at_defence = false;
                for (const Seen& d : before.towers) at_defence = at_defence || dist(d.x, d.y, was.at.x, was.at.y) < 140;
                for (const Seen& d : before.walls) at_defence = at_defence || dist(d.x, d.y, was.at.x, was.at.y) < 200;
                // One that is gone as another appears went through a portal.
                if (!at_defence && !portal) {
                    ++s.lost_in_a_row;
                    if (s.lost_in_a_row >= o.give_up_after) s.walked[std::max(0, was.road)] = true;
                } else if (at_defence) {
                    s.lost_in_a_row = 0;
                }
                if (at_defence && !was.held_once) ++s.in_vain;
            }
            s.out = std::move(next);
            // A defence that wears out helper after helper and never falls is left to the red.
            if (defences(k).empty() || count(k) <= 0 || s.in_vain >= kStall) s.on = false;
            else if (s.on && road_done(k)) s.on = false;
        }
        before = view_;
        // Where helpers have walked is the road; a wall that cannot shoot at it is no matter for
        // blue helpers, which stop only at walls.
        if (frames_ % 8 == 0)
            for (const Stream& s : streams)
                for (const Helper& h : s.out) {
                    road.push_back(h.at);
                    for (int rd = 0; rd < kRoads; ++rd)
                        if (h.road == rd || (h.road < 0 && first_switch)) roads[rd].push_back(h.at);
                }
        bool wall_on_road = false;
        for (const Seen& w : view_.walls)
            for (const Seen& p : road) wall_on_road = wall_on_road || dist(w.x, w.y, p.x, p.y) < 200;
        const bool road_known = streams[0].sent > 0 && !streams[0].on;
        if (!wall_on_road && road_known) streams[1].on = false;
        // The switcher may turn only while no helper is on its way to it.
        bool coming = false;
        for (const Stream& s : streams)
            for (const Helper& h : s.out) coming = coming || h.road < 0;
        auto road_set = [&](int rd) {
            if (!first_switch || arrow == rd) return frames_ - turned_at >= turn;
            if (!coming) {
                key(SDLK_SPACE);
                arrow = rd;
                turned_at = frames_;
            }
            return false;
        };
        if (!red_sent) {
            int want = -1, want_road = 0;
            for (int k = 0; k < 2 && want < 0; ++k) {
                Stream& s = streams[k];
                if (!s.on || frames_ - s.last_send < std::lround(0.3 * fps)) continue;
                if (k == 1 && streams[0].sent > 0 && !wall_on_road) continue;
                int holding = 0, walking = 0;
                for (const Helper& h : s.out) (h.hold_from >= 0 ? holding : walking)++;
                // A held defence cannot shoot: the next helper walks up to it safely, and should
                // reach it as the one holding it wears out, not share its wear. Each relay goes
                // down the road its holder took.
                const double hold = s.hold_frames();
                if (holding > 0 && walking == 0 && hold >= 0) {
                    for (const Helper& h : s.out) {
                        if (h.hold_from < 0) continue;
                        int on_it = 0;
                        for (const Helper& other : s.out)
                            on_it += other.hold_from >= 0 && dist(other.held.x, other.held.y, h.held.x, h.held.y) < 1;
                        if (on_it > 1) continue;
                        const double walk = std::max(0.0, s.walk_frames(h.held));
                        if (static_cast<double>(frames_ - h.hold_from) >= hold - walk - static_cast<double>(margin)) {
                            want = k;
                            want_road = std::max(0, h.road);
                            break;
                        }
                    }
                }
                // Into a defence's fire: a train sent together, each far enough behind the one in
                // front that no shot hits two, the front ones taking the shots. The next train goes
                // when this one is done, one helper longer if none got through. While one defence
                // is held, a train goes only down another road.
                if (s.pair_road >= 0) {
                    bool first = false, second = false;
                    for (const Seen& d : defences(k)) {
                        first = first || dist(d.x, d.y, s.pair_first.x, s.pair_first.y) < 1;
                        second = second || dist(d.x, d.y, s.pair_second.x, s.pair_second.y) < 1;
                    }
                    if (first && second) {
                        // The first one held, the train goes for the other; else for the first.
                        const bool held = std::any_of(s.out.begin(), s.out.end(), [&](const Helper& h) {
                            return h.hold_from >= 0 && h.road == s.pair_road;
                        });
                        s.road = held ? 1 - s.pair_road : s.pair_road;
                    } else {
                        // One fell: the trains go down the road to the one left.
                        if (first || second) s.road = first ? s.pair_road : 1 - s.pair_road;
                        s.pair_road = -1;
                    }
                }
                const bool free_road = holding == 0 || std::none_of(s.out.begin(), s.out.end(), [&](const Helper& h) {
                                           return h.hold_from >= 0 && h.road == s.road;
                                       });
                if (want < 0 && free_road && (holding == 0 || walking == 0 || s.train_left > 0)) {
                    bool train_out = false;
                    for (const Helper& h : s.out) train_out = train_out || (h.hold_from < 0);
                    if (!train_out && s.train_left == 0) {
                        if (s.sent > 0 && !s.train_held) s.train = std::min(s.train + 1, kLongestTrain);
                        s.train_left = s.train;
                        s.train_held = false;
                        // Towers shoot blue helpers first, and a blue one has twice a yellow's hp:
                        // where walls keep blue ones alive, one leads the yellow train.
                        s.escort = k == 0 && !view_.walls.empty() && view_.blue_count > 0;
                    }
                    bool spot_clear = true;
                    for (const Helper& h : s.out)
                        spot_clear = spot_clear && dist(h.at.x, h.at.y, s.spawn.x, s.spawn.y) > 30;
                    if (s.train_left > 0 && spot_clear) want = k, want_road = s.road;
                }
            }
            if (want >= 0) {
                if (!road_set(want_road)) {
                    frame();
                    continue;
                }
                Stream& s = streams[want];
                const bool escort = std::exchange(s.escort, false);
                select(false, want == 0 && !escort, want == 1 || escort);
                send();
                if (escort) {
                    ++streams[1].sent;
                    s.last_send = frames_;
                    continue;
                }
                s.last_send = frames_;
                ++s.sent;
                if (s.train_left > 0) --s.train_left;
                continue;
            }
            bool holding = false;
            for (const Stream& s : streams)
                for (const Helper& h : s.out) holding = holding || h.hold_from >= 0;
            // Helpers still walking to their road's end are no danger; one still holding a
            // defence may yet wear out and free it. The red goes down the walked road that the
            // fewest standing defences reach, the one it started with if none is clearer.
            if (!streams[0].on && !streams[1].on && !holding) {
                int red_road = 0;
                if (first_switch) {
                    int best = 1 << 30;
                    for (int rd = 0; rd < kRoads; ++rd) {
                        if (!streams[0].walked[rd] && !streams[1].walked[rd]) continue;
                        const int t = threats(rd, -1);
                        if (t < best) best = t, red_road = rd;
                    }
                }
                if (!road_set(red_road)) {
                    frame();
                    continue;
                }
                r.towers_left = static_cast<int>(view_.towers.size());
                r.walls_left = static_cast<int>(view_.walls.size());
                select(true, false, false);
                send();
                red_sent = true;
                r.red_sent_at = seconds() - start;
                continue;
            }
        }
        frame();
    }
    r.won = view_.won;
    r.lost = view_.lost;
    r.yellows = streams[0].sent;
    r.blues = streams[1].sent;
    r.price = r.yellows * kYellowPrice + r.blues * kBluePrice;
    r.seconds = seconds() - start;
    return r;
}

BoardResult BoardPlayer::play_tutorial(const TutorialOptions& o) {
    BoardResult r;
    const double start = seconds();
    r.board = view_.board;
    r.layout = view_.layout;
    r.towers = static_cast<int>(view_.towers.size());
    if (view_.yellow_button) click(view_.yellow_button->x, view_.yellow_button->y);
    for (int i = 0; i < o.yellows; ++i) {
        if (i > 0) wait_seconds(o.gap_seconds);
        const int before = view_.yellow_count;
        click(o.where.x, o.where.y);
        if (view_.yellow_count < before) ++r.yellows;
    }
    auto ready = o.red_when ? o.red_when : [](const BoardView& v) { return v.towers.empty(); };
    if (wait_until(ready, o.max_seconds - (seconds() - start))) {
        r.towers_left = static_cast<int>(view_.towers.size());
        if (view_.red_button) click(view_.red_button->x, view_.red_button->y);
        const int before = view_.yellow_count;
        click(o.where.x, o.where.y);
        if (view_.yellow_count < before) ++r.yellows;
        r.red_sent_at = seconds() - start;
        wait_until([](const BoardView& v) { return v.won || v.lost; }, o.max_seconds - (seconds() - start));
    }
    r.won = view_.won;
    r.lost = view_.lost;
    r.price = r.yellows * kYellowPrice;
    r.seconds = seconds() - start;
    return r;
}

// ---------------------------------------------------------------- decrypt

DecryptView DecryptView::read(const engine::RecordingRenderer& r) {
    DecryptView v;
    static constexpr std::string_view kTargets[3] = {"spr_buttom_one", "spr_buttom_two", "spr_buttom_three"};
    static constexpr std::string_view kCircles[3] = {"spr_tab_circle_one", "spr_tab_circle_two", "spr_tab_circle_three"};
    const auto& calls = r.last_frame();
    v.lanes.resize(3);
    bool any = false;
    std::string outcome;
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Kind::Text) {
            const std::string_view t = c.text;
            if (t.rfind("Progress:", 0) == 0) v.progress = std::atof(c.text.c_str() + 9);
            else if (t.rfind("Glitches:", 0) == 0) v.glitches = std::atof(c.text.c_str() + 9);
            else if (t.size() == 1 && c.xscale > 1) outcome += c.text;
            continue;
        }
        if (c.kind != DrawCall::Kind::Sprite) continue;
        for (size_t i = 0; i < 3; ++i) {
            if (c.name == kTargets[i]) v.lanes[i].target_x = c.x, v.lanes[i].target_y = c.y, any = true;
            if (c.name == kCircles[i]) v.lanes[i].circles.push_back(c.y);
        }
    }
    if (!any) v.lanes.clear();
    v.complete = outcome.rfind("DECRYPT", 0) == 0 && outcome.find('C', 7) != std::string::npos;
    v.failed = outcome.rfind("DECRYPT", 0) == 0 && outcome.find('F', 7) != std::string::npos;
    if (v.progress && *v.progress >= 100) v.complete = true;
    if (v.glitches && *v.glitches >= 100) v.failed = true;
    return v;
}

DecryptPlayer::DecryptPlayer(engine::Game& game, const engine::RecordingRenderer& renderer)
    : game_(game), renderer_(renderer), view_(DecryptView::read(renderer)) {}

void DecryptPlayer::frame() {
    game_.frame();
    ++frames_;
    view_ = DecryptView::read(renderer_);
}

DecryptResult DecryptPlayer::play(const DecryptOptions& o) {
    // The note names the keys: A, S and D, for the lanes from left to right.
    static constexpr int kKeys[3] = {SDLK_a, SDLK_s, SDLK_d};
    DecryptResult r;
    const double fps = game_.game_speed();
    std::vector<std::vector<double>> before(3);
    while (!view_.complete && !view_.failed) {
        if (static_cast<double>(frames_) / fps >= o.max_seconds || game_.quitting()) break;
        int pressed = -1;
        for (size_t i = 0; i < view_.lanes.size() && i < 3 && pressed < 0; ++i) {
            const auto& lane = view_.lanes[i];
            for (double y : lane.circles) {
                // Its fall per frame, from the frame before; press on the frame nearest the aim.
                double fall = 0;
                for (double b : before[i])
                    if (y > b && (fall == 0 || y - b < fall)) fall = y - b;
                const double goal = lane.target_y - o.aim;
                // Where it stands on the release's frame.
                if (fall > 0 && std::abs(y + fall - goal) <= fall / 2) pressed = static_cast<int>(i);
            }
        }
        for (size_t i = 0; i < 3; ++i) before[i] = i < view_.lanes.size() ? view_.lanes[i].circles : std::vector<double>{};
        if (pressed >= 0) {
            // The key is judged on its release: down this frame, up the next, when the circle is there.
            game_.input().key_event(kKeys[pressed], true);
            frame();
            game_.input().key_event(kKeys[pressed], false);
            ++r.presses;
        }
        frame();
    }
    r.complete = view_.complete;
    r.failed = view_.failed;
    r.seconds = static_cast<double>(frames_) / fps;
    return r;
}

}  // namespace player
