/*
 * Sets up and runs the hacking room: a controller picks a board from the global links value, the
 * board draws a layout and creates its defences, and the buttons choose which viruses the next
 * click on the board sends. One layout number selects the board's picture frame, its defence
 * positions and its main route, so those tables must keep the same order. Selection flags live on
 * the board; the buttons find it by id and mirror the flags in their frames. Virus stock sits in
 * the globals, where the board spends it, the counters read it and the back button saves it.
 */
#include "hacking/hack_board.hpp"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/whole_number.hpp"
#include "hacking/hack_units.hpp"
#include "hacking/route_changers.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "tutorial/tutorial.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_microchip);
ENGINE_REGISTER(obj_easy_path_one);
ENGINE_REGISTER(obj_easy_path_different);
ENGINE_REGISTER(obj_hard_path);
ENGINE_REGISTER(obj_normal_virus_selection);
ENGINE_REGISTER(obj_shoot_laser_selection);
ENGINE_REGISTER(obj_disable_tower_virus_selection);
ENGINE_REGISTER(obj_virus_count);
ENGINE_REGISTER(obj_hack_back_button);

namespace {

// The room's controls stand in the strip left of the board's click box.
constexpr double kStripX = 38;
// Each counter sits 54 below the button whose stock it shows: yellow 280 and 334, blue 430 and
// 484. Red has no counter because its virus is not taken from a stock.
constexpr double kBackY = 40, kRedY = 150, kYellowY = 280, kYellowCountY = 334, kBlueY = 430, kBlueCountY = 484;
constexpr double kUnitDepth = -10;  // layer "Instances_1"
constexpr double kEasyTowerDepth = -5;

// A name's position is its route number, and both go into the file name: entry 8 is read from
// "08_easy_path_different_one.json". Inserting or moving a name shifts the later numbers, so the
// files and the three main-route tables below have to change with it.
constexpr std::array<std::string_view, kHackPathCount> kPathNames = {"easy_path_one", "easy_path_two", "easy_path_three", "easy_path_four", "easy_path_five", "easy_path_six", "easy_path_seven", "easy_path_eight", "easy_path_different_one", "easy_path_different_one_ext", "easy_path_different_two", "easy_path_different_two_ext", "easy_path_different_two_ext_2", "easy_path_different_three", "easy_path_different_three_ext", "easy_path_different_four", "easy_path_different_four_ext", "easy_path_different_five", "easy_path_different_five_ext", "easy_path_different_six", "easy_path_different_six_ext", "easy_path_different_seven", "easy_path_different_seven_ext", "easy_path_different_eight", "easy_path_different_eight_ext", "easy_path_different_eight_ext_2", "hard_path_one", "hard_path_one_switch_ext", "hard_path_one_ext", "hard_path_one_switch", "hard_path_two", "hard_path_two_ext", "hard_path_two_ext_2", "hard_path_two_portal", "hard_path_two_portal_2", "hard_path_three", "hard_path_three_ext", "hard_path_three_portal", "hard_path_three_portal_2", "hard_path_four", "hard_path_four_ext", "hard_path_four_portal", "hard_path_five", "hard_path_five_ext", "hard_path_five_portal", "hard_path_five_portal_2", "hard_path_six", "hard_path_six_ext", "hard_path_six_portal", "hard_path_six_portal_2", "hard_path_seven", "hard_path_seven_ext", "hard_path_seven_portal", "hard_path_seven_portal_2"};

// These three tables turn a layout number into the number of its main route. The easy routes have
// no branches, so the numbers run straight through.
constexpr std::array<int, 8> kMainEasy = {0, 1, 2, 3, 4, 5, 6, 7};
// The gaps are the branches listed after each main route: layout 1 starts at 10 and owns 11 and
// 12, so layout 2 starts at 13.
constexpr std::array<int, 8> kMainMiddle = {8, 10, 13, 15, 17, 19, 21, 23};
// Hard layouts follow the last middle branch, 25. Layout 0 owns routes 26 to 29, which puts layout
// 1 at 30.
constexpr std::array<int, 7> kMainHard = {26, 30, 35, 39, 42, 46, 50};

// Positions of the defences, in the coordinates the board passes straight to create(). The digit
// in each name is the layout number, counted from 0. The layout tables below hold spans that only
// point at these arrays, which works because the arrays live as long as the program.
constexpr engine::Vec2 kEasy0Towers[] = {{427, 448}, {224, 416}};
constexpr engine::Vec2 kEasy1Towers[] = {{817, 597}, {545, 678}, {489, 435}, {900, 334}};
constexpr engine::Vec2 kEasy2Towers[] = {{474, 561}, {192, 416}, {371, 351}, {609, 328}, {916, 478}, {858, 191}};
constexpr engine::Vec2 kEasy3Towers[] = {{228, 523}, {230, 48}, {409, 300}, {777, 397}, {963, 684}, {902, 155}};
constexpr engine::Vec2 kEasy4Towers[] = {{288, 64}, {302, 334}, {577, 270}, {651, 442}, {775, 579}, {917, 466}, {853, 196}};
constexpr engine::Vec2 kEasy5Towers[] = {{861, 134}, {839, 375}, {774, 622}, {484, 668}, {170, 511}, {672, 297}};
constexpr engine::Vec2 kEasy6Towers[] = {{871, 336}, {935, 646}, {486, 452}, {249, 367}, {327, 103}};
constexpr engine::Vec2 kEasy7Towers[] = {{747, 494}, {626, 673}, {231, 580}, {473, 307}};
constexpr engine::Vec2 kMid0Towers[] = {{146, 596}, {245, 376}, {413, 219}, {221, 76}, {726, 671}, {745, 452}, {935, 434}, {729, 92}};
constexpr engine::Vec2 kMid1Towers[] = {{433, 522}, {232, 588}, {747, 522}, {770, 363}, {653, 271}, {355, 205}, {255, 40}, {726, 49}};
constexpr engine::Vec2 kMid1Walls[] = {{897, 163}, {168, 350}};
constexpr engine::Vec2 kMid2Towers[] = {{353, 560}, {151, 642}, {221, 351}, {494, 278}, {715, 95}};
constexpr engine::Vec2 kMid2Walls[] = {{777, 495}, {774, 356}};
constexpr engine::Vec2 kMid3Towers[] = {{251, 450}, {431, 301}, {804, 305}};
constexpr engine::Vec2 kMid3Walls[] = {{794, 172}, {330, 320}};
constexpr engine::Vec2 kMid4Towers[] = {{926, 420}, {269, 437}, {695, 409}, {408, 275}, {815, 232}, {185, 235}};
constexpr engine::Vec2 kMid4Walls[] = {{301, 117}, {847, 181}};
constexpr engine::Vec2 kMid5Towers[] = {{819, 180}, {714, 118}};
constexpr engine::Vec2 kMid5Walls[] = {{671, 631}, {190, 347}, {258, 246}, {312, 117}};
constexpr engine::Vec2 kMid6Towers[] = {{235, 600}, {162, 35}, {752, 57}, {934, 277}, {684, 214}, {400, 490}};
constexpr engine::Vec2 kMid6Walls[] = {{550, 374}, {257, 319}};
constexpr engine::Vec2 kMid7Towers[] = {{781, 394}, {882, 490}, {620, 620}, {705, 220}, {986, 261}, {986, 165}, {621, 53}, {406, 398}, {250, 134}};
constexpr engine::Vec2 kMid7Walls[] = {{958, 375}, {819, 636}, {774, 110}, {262, 419}, {182, 217}};
constexpr engine::Vec2 kHard0Towers[] = {{235, 650}, {488, 712}, {650, 293}, {745, 217}, {691, 98}, {244, 181}, {178, 345}};
constexpr engine::Vec2 kHard0Walls[] = {{211, 209}, {480, 292}, {213, 272}};
constexpr engine::Vec2 kHard0Blue[] = {{213, 412}, {857, 683}};
constexpr engine::Vec2 kHard0Red[] = {{106, 682}, {854, 323}};
constexpr engine::Vec2 kHard1Towers[] = {{349, 194}, {347, 268}, {348, 413}, {414, 573}, {746, 360}, {617, 609}};
constexpr engine::Vec2 kHard1Walls[] = {{381, 152}, {256, 320}, {981, 420}, {981, 566}, {779, 150}, {779, 219}};
constexpr engine::Vec2 kHard1Blue[] = {{380, 633}, {982, 654}};
constexpr engine::Vec2 kHard1Red[] = {{555, 581}, {1001, 128}};
constexpr engine::Vec2 kHard2Towers[] = {{905, 156}, {875, 264}, {590, 371}, {524, 264}, {396, 419}, {503, 621}, {332, 515}, {243, 617}, {248, 322}, {340, 131}, {704, 128}};
constexpr engine::Vec2 kHard2Walls[] = {{712, 273}, {401, 308}, {223, 151}, {204, 499}, {684, 567}};
constexpr engine::Vec2 kHard2Blue[] = {{534, 400}, {959, 294}};
constexpr engine::Vec2 kHard2Red[] = {{773, 11}, {960, 125}};
constexpr engine::Vec2 kHard3Towers[] = {{112, 606}, {310, 543}, {245, 198}, {348, 43}, {726, 45}, {923, 463}, {785, 543}, {719, 640}, {673, 548}, {642, 416}, {609, 309}, {674, 255}};
constexpr engine::Vec2 kHard3Walls[] = {{541, 401}, {895, 204}, {754, 392}};
constexpr engine::Vec2 kHard3Blue[] = {{481, 16}, {542, 16}};
constexpr engine::Vec2 kHard4Towers[] = {{969, 374}, {906, 210}, {751, 25}, {587, 40}, {687, 327}, {616, 328}, {551, 387}, {416, 381}, {352, 175}, {605, 488}};
constexpr engine::Vec2 kHard4Walls[] = {{530, 655}, {541, 274}, {720, 183}, {939, 90}};
constexpr engine::Vec2 kHard4Blue[] = {{530, 513}, {937, 438}};
constexpr engine::Vec2 kHard4Red[] = {{681, 459}, {483, 12}};
constexpr engine::Vec2 kHard5Towers[] = {{523, 461}, {457, 461}, {722, 592}, {658, 465}, {338, 376}, {274, 230}, {253, 68}, {424, 55}};
constexpr engine::Vec2 kHard5Walls[] = {{783, 400}, {692, 526}, {492, 336}, {305, 298}};
constexpr engine::Vec2 kHard5Blue[] = {{889, 413}, {173, 98}};
constexpr engine::Vec2 kHard5Red[] = {{492, 661}, {359, 205}};
constexpr engine::Vec2 kHard6Towers[] = {{816, 673}, {883, 593}, {883, 521}, {606, 509}, {473, 359}, {574, 303}, {680, 371}, {618, 371}, {681, 245}, {615, 245}, {355, 667}, {420, 596}, {354, 369}, {414, 300}};
constexpr engine::Vec2 kHard6Walls[] = {{384, 509}, {510, 484}, {692, 503}, {387, 195}, {651, 181}, {651, 313}};
constexpr engine::Vec2 kHard6Blue[] = {{506, 253}, {386, 126}};
constexpr engine::Vec2 kHard6Red[] = {{386, 739}, {875, 452}};

// Row order is the layout number. The columns are towers, walls, first switcher, second switcher,
// blue portals and red portals; easy boards use only the first.
const BoardLayout kEasy[] = {
    {kEasy0Towers, {}, {}, {}, {}, {}},
    {kEasy1Towers, {}, {}, {}, {}, {}},
    {kEasy2Towers, {}, {}, {}, {}, {}},
    {kEasy3Towers, {}, {}, {}, {}, {}},
    {kEasy4Towers, {}, {}, {}, {}, {}},
    {kEasy5Towers, {}, {}, {}, {}, {}},
    {kEasy6Towers, {}, {}, {}, {}, {}},
    {kEasy7Towers, {}, {}, {}, {}, {}},
};
// Rows 1 and 7 have a second switcher, and theirs are also the two middle routes with an "_ext_2"
// branch. Row 0 has no walls.
const BoardLayout kMiddle[] = {
    {kMid0Towers, {}, engine::Vec2{508, 486}, std::nullopt, {}, {}},
    {kMid1Towers, kMid1Walls, engine::Vec2{525, 559}, engine::Vec2{895, 394}, {}, {}},
    {kMid2Towers, kMid2Walls, engine::Vec2{531, 548}, std::nullopt, {}, {}},
    {kMid3Towers, kMid3Walls, engine::Vec2{541, 335}, std::nullopt, {}, {}},
    {kMid4Towers, kMid4Walls, engine::Vec2{529, 469}, std::nullopt, {}, {}},
    {kMid5Towers, kMid5Walls, engine::Vec2{518, 539}, std::nullopt, {}, {}},
    {kMid6Towers, kMid6Walls, engine::Vec2{261, 26}, std::nullopt, {}, {}},
    {kMid7Towers, kMid7Walls, engine::Vec2{916, 426}, engine::Vec2{479, 426}, {}, {}},
};
// Portals are listed in pairs, two positions per colour. Row 3 has only the blue pair, so its red
// span is empty and the board creates no red portals there.
const BoardLayout kHard[] = {
    {kHard0Towers, kHard0Walls, engine::Vec2{718, 322}, std::nullopt, kHard0Blue, kHard0Red},
    {kHard1Towers, kHard1Walls, engine::Vec2{382, 337}, engine::Vec2{777, 277}, kHard1Blue, kHard1Red},
    {kHard2Towers, kHard2Walls, engine::Vec2{400, 513}, std::nullopt, kHard2Blue, kHard2Red},
    {kHard3Towers, kHard3Walls, engine::Vec2{415, 342}, std::nullopt, kHard3Blue, {}},
    {kHard4Towers, kHard4Walls, engine::Vec2{725, 106}, std::nullopt, kHard4Blue, kHard4Red},
    {kHard5Towers, kHard5Walls, engine::Vec2{691, 415}, std::nullopt, kHard5Blue, kHard5Red},
    {kHard6Towers, kHard6Walls, engine::Vec2{387, 411}, std::nullopt, kHard6Blue, kHard6Red},
};


std::span<const BoardLayout> layouts(BoardKind kind) {
    switch (kind) {
        case BoardKind::Easy: return kEasy;
        case BoardKind::Middle: return kMiddle;
        case BoardKind::Hard: return kHard;
    }
    // Reached only by a value outside the enum; the empty span makes layout_count give 0 for it.
    return {};
}

struct LoadedPaths {
    std::array<engine::Path, kHackPathCount> paths;
    LoadedPaths() {
        for (int i = 0; i < kHackPathCount; ++i) {
            // Route numbers run from 0 to 53, so the zero-padded number, the underscore and the
            // terminator take 4 of the 8 bytes.
            char number[8];
            std::snprintf(number, sizeof number, "%02d_", i);
            const std::string file =
                engine::asset_root() + "/paths/hack_board/" + number + std::string(kPathNames[static_cast<size_t>(i)]) + ".json";
            std::string text, error;
            // The file is parsed only if it could be read, so after a failed read the logged error
            // text is empty. The loop then carries on: one bad route does not keep the others from
            // loading.
            if (!engine::read_file(file, text) || !engine::Path::from_json(text, paths[static_cast<size_t>(i)], &error))
                engine::log_error("hack board: route " + file + " did not load " + error);
            paths[static_cast<size_t>(i)].rebuild();
        }
    }
};

// The first call loads all the route files in one go, so the first route lookup bears the whole
// cost. Later calls return the same object, and the language guarantees a single construction even
// if threads race here.
const LoadedPaths& loaded_paths() {
    // Routes are read-only data, shared by every game in the process.
    static const LoadedPaths p;
    return p;
}

}  // namespace

// ---------------------------------------------------------------- routes

std::string_view hack_path_name(int index) {
    // The range is tested before the cast because a negative index would become a huge size_t. An
    // index outside the list gives an empty view.
    return index >= 0 && index < kHackPathCount ? kPathNames[static_cast<size_t>(index)] : std::string_view{};
}

// Plain search from the front, so the result is also the route's number. The -1 for an unknown
// name can go straight into hack_path, which answers it with an empty route.
int hack_path_index(std::string_view name) {
    for (int i = 0; i < kHackPathCount; ++i)
        if (kPathNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const engine::Path& hack_path(int index) {
    // Static because the function returns a reference: a local path would be gone once the call
    // ended. Every bad index shares this one empty route.
    static const engine::Path none;
    if (index < 0 || index >= kHackPathCount) return none;
    return loaded_paths().paths[static_cast<size_t>(index)];
}

const engine::Path& hack_path(std::string_view name) { return hack_path(hack_path_index(name)); }

// at() checks the range in all three lookups: a layout past the end, or a negative one turned huge
// by the cast, throws std::out_of_range instead of reading a neighbouring value.
int get_path(int layout) { return kMainEasy.at(static_cast<size_t>(layout)); }
int get_path_different(int layout) { return kMainMiddle.at(static_cast<size_t>(layout)); }
int get_path_hard(int layout) { return kMainHard.at(static_cast<size_t>(layout)); }

int layout_count(BoardKind kind) { return static_cast<int>(layouts(kind).size()); }
// The layout must lie in 0 to layout_count(kind) - 1, as the span's operator[] does not report a
// bad index. The returned struct is a copy, but its spans still refer to the shared position
// arrays.
BoardLayout board_layout(BoardKind kind, int layout) { return layouts(kind)[static_cast<size_t>(layout)]; }

// A result of 0 means either an easy board or no board; use path_present where the two must be
// told apart.
int path_active(engine::Game& g) {
    if (g.exists<obj_easy_path_one>()) return 0;
    if (g.exists<obj_easy_path_different>()) return 1;
    if (g.exists<obj_hard_path>()) return 2;
    return 0;
}

HackBoard* path_present(engine::Game& g) {
    if (auto* b = g.find<obj_easy_path_one>()) return b;
    if (auto* b = g.find<obj_easy_path_different>()) return b;
    return g.find<obj_hard_path>();
}

BoardKind board_for_links(double links, bool coin) {
    // Bands include their lower bound and exclude the upper, so fractional values fall in too: 3.5
    // is Easy. At 5 the coin decides between Easy and Middle, at 7 between Middle and Hard.
    // Whatever no band takes, such as 9, is Hard.
    if (links >= 1 && links < 4) return BoardKind::Easy;
    if (links >= 4 && links < 6) return coin ? BoardKind::Middle : BoardKind::Easy;
    if (links >= 6 && links < 9) return coin ? BoardKind::Hard : BoardKind::Middle;
    return BoardKind::Hard;
}

// ---------------------------------------------------------------- room

QUENVIK_ROOM("cryptonic") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}, {"Instances_1", kUnitDepth}, {"Cursor", obj_mouse_cursor::kDepth}};
    auto put = [&](const char* cls, double x, double y) { room.instances.push_back({cls, x, y, "Instances", {}}); };
    // The controller first: the buttons look the board up when they are made.
    put("obj_microchip", 512, 384);
    put("obj_normal_virus_selection", kStripX, kRedY);
    put("obj_shoot_laser_selection", kStripX, kYellowY);
    put("obj_disable_tower_virus_selection", kStripX, kBlueY);
    // First counter shows the blue count, the second the yellow one.
    room.instances.push_back({"obj_virus_count", kStripX, kBlueCountY, "Instances", [](engine::Entity& e) { e.image_index = 0; }});
    room.instances.push_back({"obj_virus_count", kStripX, kYellowCountY, "Instances", [](engine::Entity& e) { e.image_index = 1; }});
    put("obj_hack_back_button", kStripX, kBackY);
    // The board needs the cursor object: HackBoard::on_step ignores releases when it finds none.
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}

// ---------------------------------------------------------------- controller

void obj_microchip::on_create() {
    engine::Game& g = game();
    Globals& gl = global();
    // intro is an optional, and an empty one equals no number, so without a tutorial in progress
    // this does nothing. The other intro tests in this code rely on the same rule.
    if (gl.intro == 8.5) gl.intro = 9;
    // Drawn before the band is known, so the number of random draws here is the same whether or
    // not the coin matters.
    const bool coin = g.random().irandom(1) == 1;
    switch (board_for_links(gl.links, coin)) {
        case BoardKind::Easy: g.create<obj_easy_path_one>(x, y, kBoardDepth); break;
        case BoardKind::Middle: g.create<obj_easy_path_different>(x, y, kBoardDepth); break;
        case BoardKind::Hard: g.create<obj_hard_path>(x, y, kBoardDepth); break;
    }
    engine::Renderer& r = g.renderer();
    surface_ = r.create_surface(r.application_width(), r.application_height());
    // The shader's resolution is taken once, at creation. on_draw_gui may rebuild the surface at
    // another size but goes on passing these values.
    resolution_w_ = static_cast<float>(r.application_width());
    resolution_h_ = static_cast<float>(r.application_height());
}

void obj_microchip::on_draw_gui() {
    engine::Game& g = game();
    engine::Renderer& r = g.renderer();
    const int w = r.application_width(), h = r.application_height();
    // The surface is checked on each draw because it may no longer exist. The old id is released
    // before a new one replaces it, since nothing else keeps that id.
    if (surface_ == 0 || !r.surface_exists(surface_)) {
        if (surface_ != 0) r.free_surface(surface_);
        surface_ = r.create_surface(w, h);
    }
    // The finished frame is copied through the scanline shader into the surface. Shader and target
    // are then reset, so that the last call puts the result on the screen, stretched to the room's
    // size, without applying the effect twice.
    r.set_target(surface_);
    engine::ShaderParams p;
    p.resolution_w = resolution_w_;
    p.resolution_h = resolution_h_;
    r.set_shader(engine::ShaderKind::Scanlines, p);
    r.draw_application_surface(0, 0, w, h);
    r.reset_shader();
    r.reset_target();
    r.draw_surface(surface_, 0, 0, g.room_width(), g.room_height());
}

void obj_microchip::on_room_end() {
    engine::Renderer& r = game().renderer();
    if (surface_ != 0 && r.surface_exists(surface_)) r.free_surface(surface_);
    // Zero marks "no surface", so a later draw would create a new one instead of using a released
    // id.
    surface_ = 0;
}

// ---------------------------------------------------------------- boards

int HackBoard::main_path() const {
    // Turns the layout number into a route number: on a middle board, path 2 gives route 13. The
    // return after the switch serves only values outside the enum.
    switch (kind()) {
        case BoardKind::Easy: return get_path(path);
        case BoardKind::Middle: return get_path_different(path);
        case BoardKind::Hard: return get_path_hard(path);
    }
    return 0;
}

// Fills the board from its layout. kind(), picture() and draw_layout() are virtual and come from
// the concrete board, so this has to run as an event after construction rather than in the base
// constructor.
void HackBoard::on_create() {
    engine::Game& g = game();
    sprite = &picture();
    image_speed = 0;
    // The layout is drawn once and stored, since the picture frame, the defence table and
    // main_path() must all use the same number.
    path = draw_layout();
    image_index = path;
    normal_choose = shoot_choose = disable_choose = 0;
    available = 1;

    const BoardLayout l = board_layout(kind(), path);
    const bool easy = kind() == BoardKind::Easy;
    // Easy layouts 0 to 3 put their towers at depth -5 and layouts 4 to 7 at 0; the other boards
    // use -10. All of these stay below the board's own depth of 1.
    const double tower_depth = easy ? (path >= 4 ? 0 : kEasyTowerDepth) : kUnitDepth;
    for (auto p : l.towers) g.create<obj_shoot_laser_defense>(p.x, p.y, tower_depth);
    for (auto p : l.walls) g.create<obj_wall_defense>(p.x, p.y, kUnitDepth);
    if (l.switcher) g.create<obj_path_switcher>(l.switcher->x, l.switcher->y, kUnitDepth);
    if (l.switcher_two) g.create<obj_path_switcher_two>(l.switcher_two->x, l.switcher_two->y, kUnitDepth);
    for (auto p : l.blue_portals) g.create<obj_blue_portal>(p.x, p.y, kUnitDepth);
    for (auto p : l.red_portals) g.create<obj_red_portal>(p.x, p.y, kUnitDepth);
}

// Acts on the release of the left button, but has to watch the press too, so the press is recorded
// before any early return.
void HackBoard::on_step() {
    engine::Game& g = game();
    const auto* cursor = g.find<obj_mouse_cursor>();
    if (g.input().pressed(engine::MouseButton::Left)) {
        const engine::Entity* exit = g.find_named("obj_tutnote_exit");
        press_on_note_exit_ = exit && exit->contains_point(g.mouse_x(), g.mouse_y());
    }
    if (!g.input().released(engine::MouseButton::Left)) return;
    // exchange reads and clears the flag in one step. It comes before the other tests so that a
    // release they reject cannot leave the flag set for the next click.
    if (std::exchange(press_on_note_exit_, false)) return;
    // Easy boards have no switchers and skip this test. On the others, clicks are dropped, not
    // queued, while available is 0.
    if (kind() != BoardKind::Easy && available != 1) return;
    if (!cursor || !contains_point(cursor->x, cursor->y)) return;
    Globals& gl = global();
    const bool easy = kind() == BoardKind::Easy;
    auto deploy_sound = [&] {
        g.audio().play(g.random().irandom(1) == 0 ? snd::virus_deploy_sound : snd::virus_deploy_sound_two, 1, false);
    };
    // The three selections are tested separately, so one release can send several viruses, each
    // with its own sound. The red one is deselected once sent, and its button's frame has to be
    // reset with the flag.
    if (normal_choose == 1) {
        g.create<obj_normal_virus>(x, y);
        normal_choose = 0;
        if (auto* button = g.find<obj_normal_virus_selection>()) button->image_index = 0;
        if (easy && gl.intro == 9.8) gl.intro = 9.9;
        deploy_sound();
    }
    // Unlike the red virus, a helper stays selected after being sent. With 2 in stock, two clicks
    // send one each and the third sends nothing, because the count test fails.
    if (shoot_choose == 1 && gl.shootVirus > 0) {
        g.create<obj_shoot_laser_virus>(x, y);
        gl.shootVirus -= 1;
        if (easy && gl.intro == 9.3) {
            gl.intro = 9.4;
            // Restarts the tutorial's timer 0 with a wait of 8 to 12 seconds, counted from the
            // moment the virus is sent.
            if (auto* t = g.find<obj_tutorial>()) t->set_timer(0, seconds(g.random().random_range(8, 12)));
        }
        deploy_sound();
    }
    if (disable_choose == 1 && gl.wallVirus > 0) {
        g.create<obj_disable_tower_virus>(x, y);
        gl.wallVirus -= 1;
        deploy_sound();
    }
}

const engine::SpriteDef& obj_easy_path_one::picture() const { return spr::spr_easy_path_one; }
int obj_easy_path_one::draw_layout() {
    // The number is drawn even when intro has a value and layout 0 is forced, so the random
    // sequence advances equally in both cases.
    const int layout = static_cast<int>(game().random().irandom(7));
    return global().intro.has_value() ? 0 : layout;
}

const engine::SpriteDef& obj_easy_path_different::picture() const { return spr::spr_easy_path_different; }
// irandom includes its upper bound, so 7 covers the eight middle layouts, 0 to 7. Adding a layout
// means raising this bound.
int obj_easy_path_different::draw_layout() { return static_cast<int>(game().random().irandom(7)); }

const engine::SpriteDef& obj_hard_path::picture() const { return spr::spr_hard_path; }
// Seven hard layouts, hence 0 to 6.
int obj_hard_path::draw_layout() { return static_cast<int>(game().random().irandom(6)); }

// ---------------------------------------------------------------- selection buttons

void VirusSelection::on_create() {
    sprite = &look();
    image_speed = 0;
    image_index = 0;
    // Looked up once, by id. If no board exists yet, board stays -1 and the button does nothing
    // when clicked.
    if (auto* b = path_present(game())) board = b->id;
}

// Resolved anew on each use instead of keeping a pointer, which could outlive the board. Callers
// have to test the result for null.
HackBoard* VirusSelection::my_board() const { return game().by_id_as<HackBoard>(board); }

void VirusSelection::flip(int& flag) {
    flag = flag == 1 ? 0 : 1;
    // The flag doubles as the frame number: 0 is the unselected picture, 1 the selected one.
    image_index = flag;
    game().audio().play(snd::select_sound, 1, false);
}

void VirusSelection::on_left_release() {
    // The shared part of a click: the board is found first, and the button's own released() runs
    // only if there is one.
    if (auto* b = my_board()) released(*b);
}

void obj_normal_virus_selection::on_left_release() {
    // The tutorial step is handled before the shared click code, so it does not depend on whether
    // released() accepts the selection.
    if (global().intro == 9.6) global().intro = 9.7;
    VirusSelection::on_left_release();
}

const engine::SpriteDef& obj_normal_virus_selection::look() const { return spr::spr_normal_virus_selection; }
const engine::SpriteDef& obj_shoot_laser_selection::look() const { return spr::spr_shoot_laser_selection; }
const engine::SpriteDef& obj_disable_tower_virus_selection::look() const {
    return spr::spr_disable_tower_virus_selection;
}

void obj_normal_virus_selection::released(HackBoard& b) {
    // Only one red virus at a time: while one exists, the button cannot be selected.
    if (game().exists<obj_normal_virus>()) return;
    flip(b.normal_choose);
    // Choosing the red virus ends the helpers' selection: the release that sends it would
    // otherwise spend a helper the player did not mean to send.
    if (b.normal_choose != 1) return;
    // The flags belong to the board and the frames to the buttons, so both have to be cleared here
    // or a helper would still look selected.
    b.shoot_choose = b.disable_choose = 0;
    if (auto* y = game().find<obj_shoot_laser_selection>()) y->image_index = 0;
    if (auto* bl = game().find<obj_disable_tower_virus_selection>()) bl->image_index = 0;
}

void obj_shoot_laser_selection::on_left_release() {
    if (global().intro == 9.1) global().intro = 9.2;
    VirusSelection::on_left_release();
}

void obj_shoot_laser_selection::released(HackBoard& b) {
    // An empty stock makes the click do nothing, without even the select sound.
    if (global().shootVirus > 0) flip(b.shoot_choose);
}

void obj_shoot_laser_selection::on_step() {
    // Sending the last virus leaves the board's flag set, so the frame is put back here on each
    // step; the board's own count test stops further sends.
    if (global().shootVirus <= 0) image_index = 0;
}

void obj_disable_tower_virus_selection::released(HackBoard& b) {
    if (global().wallVirus > 0) flip(b.disable_choose);
}

void obj_disable_tower_virus_selection::on_step() {
    // Same rule as for the yellow button, with wallVirus as the stock.
    if (global().wallVirus <= 0) image_index = 0;
}

// ---------------------------------------------------------------- counters and back button

void obj_virus_count::on_create() {
    sprite = &spr::spr_virus_count;
    image_speed = 0;
}

void obj_virus_count::on_room_start() {
    const auto all = game().all<obj_virus_count>();
    // Done at room start because in on_create the second counter would not exist yet. The loop
    // stops at the shorter of the two lists, so a missing counter keeps its -1.
    for (size_t i = 0; i < counters.size() && i < all.size(); ++i) counters[i] = all[i]->id;
}

void obj_virus_count::on_draw() {
    engine::Game& g = game();
    draw_self();
    engine::TextStyle st;
    st.font = &fnt::fn_cryptonic;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    // The order must match the order in which the room creates the counters: blue first, then
    // yellow.
    const double counts[2] = {global().wallVirus, global().shootVirus};
    char text[32];
    // Each counter draws both numbers, not just its own, at the position of the counter they
    // belong to. An id that finds no object is skipped.
    for (size_t i = 0; i < counters.size(); ++i) {
        if (const auto* c = g.by_id(counters[i])) {
            // The counts are doubles, and converting one beyond int's range would be undefined, so
            // they are clamped first. The longest result, INT_MIN, has 11 characters and fits the
            // buffer.
            std::snprintf(text, sizeof text, "%d", engine::clamped_whole_number(counts[i], INT_MIN, INT_MAX, 0));
            g.renderer().text(c->x - 1, c->y - 1, text, st);
        }
    }
}

void obj_hack_back_button::on_create() {
    sprite = &spr::spr_hack_back_button;
    image_speed = 0;
}

void obj_hack_back_button::on_left_release() {
    engine::Game& g = game();
    // The handler runs on after asking for the room change, so the flag, the save and the click
    // sound still happen.
    g.goto_room("quenvik_room");
    global().hack = 1;
    save_virus_counts(g);
    g.audio().play(snd::mouse_click, 1, false);
}

void save_virus_counts(engine::Game& g) {
    // Both counts go through one batch, so the stock spent on the board is recorded together.
    // Sending a virus changes only the globals; this is where the counts are written to the save.
    SaveBatch s(g);
    s.write("shootVirus", globals(g).shootVirus);
    s.write("wallVirus", globals(g).wallVirus);
}

}  // namespace quenvik
