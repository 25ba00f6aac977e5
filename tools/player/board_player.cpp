#include "player/board_player.hpp"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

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

bool same_places(const std::vector<Seen>& now, const std::vector<Seen>& before) {
    if (now.empty() || now.size() != before.size()) return false;
    for (const Seen& a : now) {
        bool found = false;
        for (const Seen& b : before) found = found || dist(a.x, a.y, b.x, b.y) < 0.01;
        if (!found) return false;
    }
    return true;
}

// One helper kind's bookkeeping in the plain strategy.
struct Stream {
    bool on = false;
    int sent = 0;
    int lost_in_a_row = 0;       // helpers in a row that walked their road to its end
    int still_frames = 0;        // frames every helper of the kind stood where it stood
    std::vector<Seen> last;
    Seen spawn;  // where a helper of the kind appeared
    double last_send = -1e9;
};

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
    r.board = view_.board;
    r.layout = view_.layout;
    r.towers = static_cast<int>(view_.towers.size());
    r.walls = static_cast<int>(view_.walls.size());
    for (int i = 0; i < o.first_switch_presses; ++i) key(SDLK_SPACE);
    for (int i = 0; i < o.second_switch_presses; ++i) key(SDLK_RETURN);
    // A turning switcher refuses deployments for 0.4 s.
    if (o.first_switch_presses + o.second_switch_presses > 0) wait_seconds(0.5);

    Stream streams[2];  // yellow, blue
    BoardView before = view_;
    auto helpers = [&](int k) -> const std::vector<Seen>& { return k == 0 ? view_.yellows : view_.blues; };
    auto defences = [&](int k) -> const std::vector<Seen>& { return k == 0 ? view_.towers : view_.walls; };
    auto count = [&](int k) { return k == 0 ? view_.yellow_count : view_.blue_count; };
    for (int k = 0; k < 2; ++k) {
        streams[k].on = o.use_helpers && !defences(k).empty() && count(k) > 0;
    }

    bool red_sent = false;
    while (!view_.won && !view_.lost) {
        if (seconds() - start >= o.max_seconds || game_.quitting()) break;
        for (int k = 0; k < 2 && !red_sent; ++k) {
            Stream& s = streams[k];
            const auto& h = helpers(k);
            // A helper that vanished far from every defence of its kind walked its road to the end:
            // the road holds no more of them. One that fell at a defence wore it down.
            size_t gone = h.size() < s.last.size() ? s.last.size() - h.size() : 0;
            for (const Seen& was : s.last) {
                if (gone == 0) break;
                bool still_there = false;
                for (const Seen& now : h) still_there = still_there || dist(now.x, now.y, was.x, was.y) < 6;
                if (still_there) continue;
                --gone;
                bool at_defence = false;
                // Shot down near any defence, or holding one of its kind.
                for (const Seen& d : before.towers) at_defence = at_defence || dist(d.x, d.y, was.x, was.y) < 140;
                for (const Seen& d : before.walls) at_defence = at_defence || dist(d.x, d.y, was.x, was.y) < 200;
                s.lost_in_a_row = at_defence ? 0 : s.lost_in_a_row + 1;
            }
            s.still_frames = same_places(h, s.last) ? s.still_frames + 1 : 0;
            s.last = h;
            if (defences(k).empty() || count(k) <= 0 || s.lost_in_a_row >= o.give_up_after) s.on = false;
        }
        before = view_;
        if (!red_sent) {
            int want = -1;
            for (int k = 0; k < 2 && want < 0; ++k) {
                const Stream& s = streams[k];
                if (!s.on || seconds() - s.last_send < 0.7) continue;
                const size_t out = helpers(k).size();
                // In a short train, so the ones in front take the shots for the ones behind: the
                // next goes once the last has left the spot where they appear.
                bool spot_clear = true;
                for (const Seen& h : helpers(k)) spot_clear = spot_clear && dist(h.x, h.y, s.spawn.x, s.spawn.y) > 40;
                if (out == 0 || (out < 3 && spot_clear)) want = k;
            }
            if (want >= 0) {
                Stream& s = streams[want];
                select(false, want == 0, want == 1);
                const std::vector<Seen> out_before = helpers(want);
                send();
                // The new one is where they appear.
                for (const Seen& h : helpers(want)) {
                    bool old_one = false;
                    for (const Seen& b : out_before) old_one = old_one || dist(h.x, h.y, b.x, b.y) < 6;
                    if (!old_one) s.spawn = h;
                }
                s.last_send = seconds();
                ++s.sent;
                continue;
            }
            // Helpers still walking to their road's end are no danger; one still holding a
            // defence may yet die and free it.
            const bool holding = (!view_.yellows.empty() && streams[0].still_frames > 0) ||
                                 (!view_.blues.empty() && streams[1].still_frames > 0);
            if (!streams[0].on && !streams[1].on && !holding) {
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
