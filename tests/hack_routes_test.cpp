// The routes as viruses walk them: every drawn line is walked to its end on some choice of the
// switchers, every defence that can shoot at a red virus's road stands where a helper's road
// meets it, and no route turns back on itself.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "hack_scene.hpp"

using namespace quenvik;
using namespace hack_test;

namespace {

// Viruses that cannot be shot, at an even 2 px a frame.
HackSetup walker() {
    HackSetup s = durable();
    s.saves.insert({{"normal min speed", 2}, {"normal max speed", 2}});
    return s;
}

struct Walk {
    std::map<std::string, double> walked;  // route name: furthest length reached
    std::vector<engine::Vec2> road;        // the red virus's centre, every frame
    bool arrived = false;
};

// One red virus sent after `first` presses of space and `second` of enter.
Walk walk(BoardKind kind, int layout, int first, int second) {
    HackScene s(walker());
    s.enter_layout(kind, layout);
    for (int i = 0; i < first; ++i) s.h.key(kSpace);
    for (int i = 0; i < second; ++i) s.h.key(kEnter);
    s.h.seconds(0.5);  // the switcher's turn
    s.send_red();
    Walk w;
    for (int f = 0; f < 20000 && s.g().room_name() == "cryptonic"; ++f) {
        if (auto* red = s.g().find<obj_normal_virus>(); red && red->path()) {
            const std::string name(route_of(*red));
            double& far = w.walked[name];
            far = std::max(far, red->path_position * red->path()->length());
            w.road.push_back({red->x, red->y});
        }
        s.h.step();
    }
    w.arrived = s.g().room_name() == "hack_successful";
    return w;
}

std::vector<std::pair<int, int>> presses(const BoardLayout& l) {
    std::vector<std::pair<int, int>> out;
    for (int a = 0; a < (l.switcher ? 2 : 1); ++a)
        for (int b = 0; b < (l.switcher_two ? 2 : 1); ++b) out.push_back({a, b});
    return out;
}

// The routes a layout's viruses can be put on.
std::vector<std::string> routes_of(BoardKind kind, int layout) {
    const int board = static_cast<int>(kind);
    std::vector<std::string> out;
    out.push_back(std::string(hack_path_name(kind == BoardKind::Easy     ? get_path(layout)
                                             : kind == BoardKind::Middle ? get_path_different(layout)
                                                                         : get_path_hard(layout))));
    for (auto n : {first_switcher_route(board, layout).branch, second_switcher_route(board, layout).branch})
        if (!n.empty()) out.emplace_back(n);
    if (kind == BoardKind::Hard)
        for (auto n : {blue_portal_route(layout), red_portal_route(layout)})
            if (!n.empty()) out.emplace_back(n);
    return out;
}

// Gap between a virus's collision box at p and a unit's box (half sizes given).
double gap(engine::Vec2 p, engine::Vec2 u, double hw, double hh) {
    const double dx = std::max(0.0, std::abs(p.x - u.x) - (12 + hw));
    const double dy = std::max(0.0, std::abs(p.y - u.y) - (12 + hh));
    return std::hypot(dx, dy);
}

struct Layout {
    BoardKind kind;
    int layout;
};
std::vector<Layout> every_layout() {
    std::vector<Layout> out;
    for (BoardKind k : {BoardKind::Easy, BoardKind::Middle, BoardKind::Hard})
        for (int l = 0; l < layout_count(k); ++l) out.push_back({k, l});
    return out;
}
std::string name_of(const testing::TestParamInfo<Layout>& i) {
    static const char* kinds[] = {"Easy", "Middle", "Hard"};
    return std::string(kinds[static_cast<int>(i.param.kind)]) + std::to_string(i.param.layout);
}

}  // namespace

class HackRoutesWalked : public testing::TestWithParam<Layout> {};

TEST_P(HackRoutesWalked, EveryDrawnLineIsWalkedAndEveryThreatCanBeMet) {
    const auto [kind, layout] = GetParam();
    const BoardLayout l = board_layout(kind, layout);
    std::map<std::string, double> walked;
    std::set<int> met_towers, met_walls, threat_towers, threat_walls;
    for (auto [a, b] : presses(l)) {
        const Walk w = walk(kind, layout, a, b);
        EXPECT_TRUE(w.arrived) << "presses " << a << "/" << b;
        for (auto& [n, far] : w.walked) walked[n] = std::max(walked[n], far);
        for (size_t i = 0; i < l.towers.size(); ++i)
            for (engine::Vec2 p : w.road) {
                if (gap(p, l.towers[i], 18, 18) < 0.5) met_towers.insert(static_cast<int>(i));
                if (gap(p, l.towers[i], 18, 18) < 100) threat_towers.insert(static_cast<int>(i));
            }
        for (size_t i = 0; i < l.walls.size(); ++i)
            for (engine::Vec2 p : w.road) {
                if (gap(p, l.walls[i], 20, 14) < 0.5) met_walls.insert(static_cast<int>(i));
                if (gap(p, l.walls[i], 20, 14) < 180) threat_walls.insert(static_cast<int>(i));
            }
    }
    for (const std::string& n : routes_of(kind, layout)) {
        const double length = hack_path(n).length();
        // A portal takes a virus as its picture reaches the portal's: the last few pixels of a
        // route into a portal lie under the virus itself.
        EXPECT_GE(walked[n], length - 14) << n << " is drawn " << length << " px long";
    }
    for (int t : threat_towers)
        EXPECT_TRUE(met_towers.count(t)) << "tower at " << l.towers[t].x << "," << l.towers[t].y
                                         << " shoots at a road no helper's road meets it on";
    for (int t : threat_walls)
        EXPECT_TRUE(met_walls.count(t)) << "wall at " << l.walls[t].x << "," << l.walls[t].y
                                        << " shoots at a road no helper's road meets it on";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HackRoutesWalked, testing::ValuesIn(every_layout()), name_of);

TEST(HackRoutes, NoRouteTurnsBackOnItself) {
    for (int i = 0; i < kHackPathCount; ++i) {
        const auto& pts = hack_path(i).points;
        for (size_t k = 2; k < pts.size(); ++k) {
            const double ax = pts[k - 1].x - pts[k - 2].x, ay = pts[k - 1].y - pts[k - 2].y;
            const double bx = pts[k].x - pts[k - 1].x, by = pts[k].y - pts[k - 1].y;
            const bool reverses = ax * bx + ay * by < 0 && std::abs(ax * by - ay * bx) < 1e-9;
            EXPECT_FALSE(reverses) << hack_path_name(i) << " turns back at point " << k - 1;
        }
        // No stretch runs over another stretch of the same route.
        for (size_t a = 1; a < pts.size(); ++a)
            for (size_t b = a + 2; b < pts.size(); ++b) {
                const engine::Vec2 p0 = pts[a - 1], p1 = pts[a], q0 = pts[b - 1], q1 = pts[b];
                const bool both_h = p0.y == p1.y && q0.y == q1.y && p0.y == q0.y;
                const bool both_v = p0.x == p1.x && q0.x == q1.x && p0.x == q0.x;
                auto overlap = [](double a0, double a1, double b0, double b1) {
                    return std::min(std::max(a0, a1), std::max(b0, b1)) - std::max(std::min(a0, a1), std::min(b0, b1));
                };
                const double shared = both_h ? overlap(p0.x, p1.x, q0.x, q1.x) : both_v ? overlap(p0.y, p1.y, q0.y, q1.y) : 0;
                EXPECT_LE(shared, 0) << hack_path_name(i) << " runs over itself between points " << a << " and " << b;
            }
    }
}
