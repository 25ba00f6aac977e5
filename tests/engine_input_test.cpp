// Pointer, touch, keys, the typed buffer, virtual keys and tilt as entities see them.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/game.hpp"
#include "gl_windows.hpp"
#include "harness.hpp"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Counts every pointer and key handler it gets.
class obj_button : public engine::Entity {
    ENGINE_ENTITY(obj_button)
public:
    // Reading a missing name through operator[] inserts it with 0, so a check for an event that
    // did not come needs no set-up. For the same reason a check that the map is empty has to run
    // before any count is read.
    std::map<std::string, int> n;
    // Codes are kept in order of arrival, duplicates included, so for a single key the length of
    // held_keys is the number of frames it was down.
    std::vector<int> pressed_keys, released_keys, held_keys;
    void on_create() override { sprite = &spr::spr_test_square; }
    void on_left_press() override { ++n["press"]; }
    void on_left_held() override { ++n["held"]; }
    void on_left_release() override { ++n["release"]; }
    void on_right_release() override { ++n["right"]; }
    void on_pointer_enter() override { ++n["enter"]; }
    void on_pointer_leave() override { ++n["leave"]; }
    void on_global_left_press() override { ++n["global_press"]; }
    void on_global_left_release() override { ++n["global_release"]; }
    void on_key_press(int k) override { pressed_keys.push_back(k); }
    void on_key_release(int k) override { released_keys.push_back(k); }
    void on_key_held(int k) override { held_keys.push_back(k); }
};
ENGINE_REGISTER(obj_button);

engine::RoomDef room(std::string name = "r") {
    engine::RoomDef r;
    r.name = std::move(name);
    return r;
}

struct Fixture {
    // One frame runs before the test body, so entities are created in a game that is already
    // running.
    explicit Fixture(HarnessOptions o = {}) : h({room()}, o) { h.step(); }
    // The scale is set before the next step, so the first input already meets the scaled box. The
    // reference is to the game's own instance and must not be used once that is freed.
    obj_button& button(double x, double y, double xs = 1, double ys = 1) {
        auto& b = h.g().create<obj_button>(x, y);
        b.image_xscale = xs;
        b.image_yscale = ys;
        return b;
    }
    Harness h;
};

// The box follows position, origin and scale: 32x32 with its origin at the centre.
struct HitCase {
    double xscale, yscale, px, py;
    bool inside;
};
class PointerHit : public ::testing::TestWithParam<HitCase> {};

// The click runs its own frames, so the counts can be read straight after it. The global counters
// must be 1 on a miss too, which tells a wrong box from a click that did not arrive.
TEST_P(PointerHit, AtTheCollisionBox) {
    auto c = GetParam();
    Fixture f;
    auto& b = f.button(200, 200, c.xscale, c.yscale);
    f.h.click(c.px, c.py);
    EXPECT_EQ(b.n["press"], c.inside ? 1 : 0);
    EXPECT_EQ(b.n["release"], c.inside ? 1 : 0);
    EXPECT_EQ(b.n["global_press"], 1);
    EXPECT_EQ(b.n["global_release"], 1);
}

// Half the box is 16 times the scale, and the left and top edges belong to it while the right and
// bottom do not: at scale 1 it runs from 184 up to but not including 216. Scale 2 gives 168 to
// 232, scale 0.5 gives 192 to 208, and 3 by 0.25 gives 152 to 248 across and 196 to 204 down. A
// mirrored box (-1) keeps the same edges, with 184 in and 216 out.
INSTANTIATE_TEST_SUITE_P(Boxes, PointerHit,
                         ::testing::Values(HitCase{1, 1, 200, 200, true}, HitCase{1, 1, 184, 184, true},
                                           HitCase{1, 1, 215.9, 215.9, true}, HitCase{1, 1, 216, 200, false},
                                           HitCase{1, 1, 183.9, 200, false}, HitCase{2, 2, 170, 225, true},
                                           HitCase{2, 2, 232, 200, false}, HitCase{0.5, 0.5, 207, 207, true},
                                           HitCase{0.5, 0.5, 209, 200, false}, HitCase{-1, 1, 184, 200, true},
                                           HitCase{-1, 1, 216, 200, false}, HitCase{3, 0.25, 245, 203, true},
                                           HitCase{3, 0.25, 245, 205, false}));

TEST(PointerEvents, EnterLeaveHeldAndReleaseOverTheBox) {
    Fixture f;
    auto& b = f.button(100, 100);
    f.h.move(10, 10);
    f.h.step();
    EXPECT_EQ(b.n["enter"], 0);
    f.h.move(100, 100);
    // Three frames over the box still make one enter: it marks the crossing, not the stay.
    f.h.step(3);
    EXPECT_EQ(b.n["enter"], 1);
    f.h.press(100, 100);
    // The frame of the press counts as held as well, so four frames give four.
    f.h.step(4);
    EXPECT_EQ(b.n["press"], 1);
    EXPECT_EQ(b.n["held"], 4);
    // Dragged off while held: held stops, the release is not over it, only the global one fires.
    f.h.move(300, 300);
    f.h.step();
    EXPECT_EQ(b.n["leave"], 1);
    EXPECT_EQ(b.n["held"], 4);
    f.h.release(300, 300);
    f.h.step();
    EXPECT_EQ(b.n["release"], 0);
    EXPECT_EQ(b.n["global_release"], 1);
    // The pointer comes back from (300, 300), so it crosses into the box again before the right
    // release: hence the second enter.
    f.h.right_click(100, 100);
    EXPECT_EQ(b.n["right"], 1);
    EXPECT_EQ(b.n["enter"], 2);
}

// Both events reach the input before a single step. The button is up again when the frame runs, so
// press and release have to be remembered apart from the current state, which check() reports as
// up.
TEST(PointerEvents, PressAndReleaseInsideOneFrameBothCount) {
    Fixture f;
    auto& b = f.button(100, 100);
    f.h.press(100, 100);
    f.h.release(100, 100);
    f.h.step();
    EXPECT_EQ(b.n["press"], 1);
    EXPECT_EQ(b.n["release"], 1);
    EXPECT_FALSE(f.h.g().input().check(engine::MouseButton::Left));
}

TEST(PointerEvents, EntitiesWithoutASpriteGetOnlyGlobalEvents) {
    Fixture f;
    auto& b = f.button(100, 100);
    // The box comes from the sprite, so without one there is nothing for the pointer to enter or
    // press, even at the entity's exact position.
    b.sprite = nullptr;
    f.h.click(100, 100);
    EXPECT_EQ(b.n["press"], 0);
    EXPECT_EQ(b.n["enter"], 0);
    EXPECT_EQ(b.n["global_press"], 1);
}

TEST(PointerEvents, DestroyedInItsPressRunsNothingMore) {
    // Counts live outside: the entity itself is freed at the end of the frame.
    static std::map<std::string, int> seen;
    // A local class may use static locals of the function around it but not its ordinary ones, so
    // seen has to be static for this to compile. The sprite, and with it the box, is inherited
    // from obj_button.
    struct obj_fragile : obj_button {
        void on_left_press() override {
            ++seen["press"];
            destroy();
        }
        void on_left_held() override { ++seen["held"]; }
        void on_global_left_press() override { ++seen["global_press"]; }
    };
    // A static outlives the test body, so a repeated run in one process would otherwise start from
    // old counts.
    seen.clear();
    Fixture f;
    // The id is kept instead of a reference, which would dangle after the step that frees the
    // entity.
    int id = f.h.g().create<obj_fragile>(100, 100).id;
    f.h.press(100, 100);
    f.h.step();
    EXPECT_EQ(seen["press"], 1);
    EXPECT_EQ(seen["held"], 0);
    // The same click would raise the global press as well; 0 means destroy() cuts off the handlers
    // still due in this frame.
    EXPECT_EQ(seen["global_press"], 0);
    EXPECT_FALSE(f.h.g().exists(id));
}

// A second tap close in time and place is a right release, on touch systems only.
struct TapCase {
    engine::OsType os;
    int gap_frames;    // frames between the two taps
    double dx;         // distance of the second tap
    int right_releases;
};
class DoubleTap : public ::testing::TestWithParam<TapCase> {};

// At scale 4 the box reaches 64 pixels to either side of 100, so a second tap at x 145 still lands
// on it, and a missing right release there comes from the distance and not from a miss.
TEST_P(DoubleTap, CountsAsRightRelease) {
    auto c = GetParam();
    Fixture f({.os = c.os});
    auto& b = f.button(100, 100, 4, 4);  // big enough that both taps land on it
    f.h.click(100, 100);
    f.h.step(c.gap_frames);
    f.h.click(100 + c.dx, 100);
    EXPECT_EQ(b.n["right"], c.right_releases);
    // Both taps stay ordinary left clicks, whether or not the second also counts as a right
    // release.
    EXPECT_EQ(b.n["release"], 2);
}

// The cases bracket the limits without fixing them: 3 extra frames and 5 pixels still pair up,
// while 15 frames or 45 pixels do not. On Linux and Windows even two taps in the same place stay
// plain clicks.
INSTANTIATE_TEST_SUITE_P(Taps, DoubleTap,
                         ::testing::Values(TapCase{engine::OsType::Android, 0, 0, 1},
                                           TapCase{engine::OsType::IOS, 3, 5, 1},
                                           TapCase{engine::OsType::Android, 15, 0, 0},  // too slow
                                           TapCase{engine::OsType::Android, 0, 45, 0},  // still on the box, too far
                                           TapCase{engine::OsType::Linux, 0, 0, 0},
                                           TapCase{engine::OsType::Windows, 0, 0, 0}));

// A pair uses up both its taps. The third tap starts a new pair instead of joining the second, and
// the fourth completes it.
TEST(Touch, ThreeTapsMakeOneDoubleTapNotTwo) {
    Fixture f({.os = engine::OsType::Android});
    auto& b = f.button(100, 100);
    f.h.click(100, 100);
    f.h.click(100, 100);
    f.h.click(100, 100);
    EXPECT_EQ(b.n["right"], 1);
    f.h.click(100, 100);
    EXPECT_EQ(b.n["right"], 2);
}

TEST(Touch, InputSwitchesToTouchMode) {
    Fixture f;
    auto& b = f.button(100, 100);
    // Touch mode is a switch on the input, so double taps work without an Android or iOS harness.
    f.h.g().input().set_touch(true);
    f.h.double_tap(100, 100);
    EXPECT_EQ(b.n["right"], 1);
}

TEST(Touch, FivePointerDevicesAreSeparate) {
    Fixture f({.os = engine::OsType::Android});
    auto& in = f.h.g().input();
    // Device d sits at (10d, 20d), so an index mixed up anywhere shows as a wrong position. The
    // presses below use the same points, (40, 80) for 4 and (30, 60) for 3, and so leave the
    // positions as they are.
    for (int d = 0; d < engine::kPointerDevices; ++d) f.h.move(10.0 * d, 20.0 * d, d);
    f.h.press(40, 80, 4);
    f.h.press(30, 60, 3);
    f.h.step();
    f.h.release(30, 60, 3);
    f.h.step();
    for (int d = 0; d < engine::kPointerDevices; ++d) {
        EXPECT_TRUE(in.device_active(d)) << d;
        EXPECT_EQ(in.x(d), 10.0 * d) << d;
        EXPECT_EQ(in.y(d), 20.0 * d) << d;
    }
    EXPECT_TRUE(in.check(engine::MouseButton::Left, 4));
    EXPECT_FALSE(in.check(engine::MouseButton::Left, 3));
    // The release came in the last step; a further step before this line would clear it, as
    // released marks one frame.
    EXPECT_TRUE(in.released(engine::MouseButton::Left, 3));
    EXPECT_FALSE(in.check(engine::MouseButton::Left, 0));
    // A sixth finger is not one of the five: it must not move or press device 0.
    f.h.press(900, 700, 5);
    f.h.step();
    EXPECT_EQ(in.x(0), 0);
    EXPECT_FALSE(in.check(engine::MouseButton::Left, 0));
    // An index below the range is answered with false, so callers need not check it first.
    EXPECT_FALSE(in.device_active(-1));
}

TEST(Keys, PressedHeldReleasedByKeyCode) {
    Fixture f;
    auto& b = f.button(0, 0);
    auto& in = f.h.g().input();
    f.h.key_down(SDLK_a);
    f.h.step();
    EXPECT_TRUE(in.key_pressed(SDLK_a));
    EXPECT_TRUE(in.key_check(SDLK_a));
    EXPECT_TRUE(in.any_key());
    // The key is already down, so a second key down without a key up must not set key_pressed
    // again.
    f.h.key_down(SDLK_a);  // key repeat: still one press
    f.h.step(2);
    EXPECT_FALSE(in.key_pressed(SDLK_a));
    EXPECT_TRUE(in.key_check(SDLK_a));
    f.h.key_up(SDLK_a);
    f.h.step();
    EXPECT_TRUE(in.key_released(SDLK_a));
    EXPECT_FALSE(in.key_check(SDLK_a));
    EXPECT_FALSE(in.any_key());
    f.h.step();
    EXPECT_FALSE(in.key_released(SDLK_a));
    EXPECT_EQ(b.pressed_keys, std::vector<int>{SDLK_a});
    // Down for the press frame and two more makes three entries; the release frame adds none. The
    // outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(b.held_keys, (std::vector<int>{SDLK_a, SDLK_a, SDLK_a}));
    EXPECT_EQ(b.released_keys, std::vector<int>{SDLK_a});
}

// As with the pointer, a key that goes down and up between two steps must report both edges,
// though it is not down when the frame runs. Otherwise a quick tap on a slow frame would be lost.
TEST(Keys, TapInsideOneFrameIsPressedAndReleased) {
    Fixture f;
    auto& in = f.h.g().input();
    f.h.key_down(SDLK_RETURN);
    f.h.key_up(SDLK_RETURN);
    f.h.step();
    EXPECT_TRUE(in.key_pressed(SDLK_RETURN));
    EXPECT_TRUE(in.key_released(SDLK_RETURN));
    EXPECT_FALSE(in.key_check(SDLK_RETURN));
}

TEST(TypedBuffer, KeepsUtf8AndBackspaceRemovesWholeCodePoints) {
    Fixture f;
    auto& in = f.h.g().input();
    f.h.type("Привет £5 ok");
    EXPECT_EQ(in.typed(), "Привет £5 ok");
    // Length counts code points: 6 letters, a space, 2 for the price, a space and 2 more letters
    // make 12, while the string takes 19 bytes.
    EXPECT_EQ(engine::utf8_length(in.typed()), 12u);
    struct Step {
        int backspaces;
        const char* left;
    };
    // The steps build on each other. The third removes the pound sign, two bytes in UTF-8, with
    // one backspace; the fourth takes the space and one Cyrillic letter. The last goes on deleting
    // from an empty buffer, which must stay empty.
    for (auto [n, left] : {Step{3, "Привет £5"}, Step{1, "Привет £"}, Step{1, "Привет "}, Step{2, "Приве"},
                           Step{5, ""}, Step{3, ""}}) {
        for (int i = 0; i < n; ++i) f.h.key(SDLK_BACKSPACE);
        EXPECT_EQ(in.typed(), left);
    }
    // On-screen keys append to the same buffer.
    in.type_text("é");
    f.h.type("ж");
    EXPECT_EQ(in.typed(), "éж");
}

TEST(Keys, SystemRepeatsOfAHeldKeyEditTheBufferWithoutNewPresses) {
    Fixture f;
    auto& b = f.button(0, 0);
    auto& in = f.h.g().input();
    f.h.type("abcdef");
    f.h.key_down(SDLK_BACKSPACE);
    f.h.step();
    EXPECT_TRUE(in.key_pressed(SDLK_BACKSPACE));
    // The press removes the f and the three repeats remove e, d and c, which leaves "ab". Each
    // repeat sets key_repeated for its own frame but not key_pressed, so entities are told of one
    // press.
    for (int i = 0; i < 3; ++i) {
        f.h.key_repeat(SDLK_BACKSPACE);
        f.h.step();
        EXPECT_TRUE(in.key_repeated(SDLK_BACKSPACE));
        EXPECT_FALSE(in.key_pressed(SDLK_BACKSPACE));
    }
    f.h.key_up(SDLK_BACKSPACE);
    f.h.step();
    EXPECT_EQ(in.typed(), "ab");
    EXPECT_FALSE(in.key_repeated(SDLK_BACKSPACE));
    EXPECT_EQ(b.pressed_keys, std::vector<int>{SDLK_BACKSPACE}) << "a repeat is no new press";
}

// The real window: SDL marks the system's repeats, and they are no longer dropped.
TEST(Keys, WindowPassesTheSystemsRepeatsOn) {
    std::string why;
    // No window comes back where none can be made, for example without a display. The test is then
    // skipped with the reason, since it would have nothing to pump.
    engine::SdlWindow* window = testing_support::shared_gl_window(engine::kCanvasWidth, engine::kCanvasHeight, why);
    if (!window) GTEST_SKIP() << "no window: " << why;
    engine::Input in;
    in.type_text("Привет");
    // One press and two repeats delete three of the six letters, leaving the first three.
    for (bool repeat : {false, true, true}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = SDLK_BACKSPACE;
        e.key.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&e);
    }
    // The window reads the queue into a bare Input with no game around it. All three events fall
    // before one begin_frame, so pressed and repeated are both set in that frame.
    window->pump(in);
    in.begin_frame(0);
    EXPECT_EQ(in.typed(), "При");
    EXPECT_TRUE(in.key_pressed(SDLK_BACKSPACE));
    EXPECT_TRUE(in.key_repeated(SDLK_BACKSPACE));
}

TEST(TypedBuffer, OneLineBoxDropsLineBreaksWhileItHoldsTheBuffer) {
    Fixture f;
    auto& in = f.h.g().input();
    // The hold lasts for the current frame, so a one-line box has to renew it every frame. While
    // it lasts both \n and \r are dropped, and the rest of the text is kept.
    in.hold_one_line();
    in.type_text("418KTX\n-VE\r\n");
    EXPECT_EQ(in.typed(), "418KTX-VE");
    f.h.step();  // nobody held it this frame: the next text is free again
    in.type_text("\n");
    EXPECT_EQ(in.typed(), "418KTX-VE\n");
}

TEST(TypedBuffer, Utf8Helpers) {
    // Start and count are in code points: index 1 is the second letter, though it begins at byte
    // 2. A count past the end is cut short, and a start past the end gives an empty string, where
    // std::string::substr would throw.
    EXPECT_EQ(engine::utf8_substr("£Жx", 1, 1), "Ж");
    EXPECT_EQ(engine::utf8_substr("£Жx", 1, 10), "Жx");
    EXPECT_EQ(engine::utf8_substr("ab", 5, 1), "");
    EXPECT_EQ(engine::utf8_decode("£Ж"), (std::u32string{U'£', U'Ж'}));
    EXPECT_EQ(engine::utf8_encode(std::u32string{U'£', U'Ж', U'😀'}), "£Ж😀");
    // Byte 0xff cannot occur in UTF-8, and 0xd0 opens a two-byte sequence that is cut off here.
    // Each becomes one U+FFFD, so bad input neither stops the decoding nor vanishes.
    EXPECT_EQ(engine::utf8_decode("a\xff"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(engine::utf8_decode("\xd0"), (std::u32string{0xFFFD}));
}

TEST(VirtualKeys, RegionActsAsAKeyWhileTouched) {
    Fixture f({.os = engine::OsType::Android});
    auto& in = f.h.g().input();
    // The id is needed later to remove this region; the second region stays as a control that must
    // not react.
    int space = in.add_virtual_key({100, 100, 150, 130}, SDLK_SPACE);
    in.add_virtual_key({300, 100, 350, 130}, SDLK_RETURN);
    f.h.press(120, 110, 2);  // any of the five fingers
    f.h.step();
    EXPECT_TRUE(in.key_pressed(SDLK_SPACE));
    EXPECT_TRUE(in.key_check(SDLK_SPACE));
    EXPECT_FALSE(in.key_check(SDLK_RETURN));
    f.h.step();
    EXPECT_FALSE(in.key_pressed(SDLK_SPACE));
    EXPECT_TRUE(in.key_check(SDLK_SPACE));
    f.h.release(120, 110, 2);
    f.h.step();
    EXPECT_TRUE(in.key_released(SDLK_SPACE));
    EXPECT_FALSE(in.key_check(SDLK_SPACE));
    // Removed while held: the key lets go and the region is dead.
    f.h.press(120, 110);
    f.h.step();
    EXPECT_TRUE(in.key_check(SDLK_SPACE));
    // Removing the same id twice, or one that was not handed out, changes nothing: the count below
    // stays at 1 for the other region.
    in.remove_virtual_key(space);
    in.remove_virtual_key(space);
    in.remove_virtual_key(9999);
    f.h.step();
    EXPECT_FALSE(in.key_check(SDLK_SPACE));
    EXPECT_EQ(in.virtual_key_count(), 1u);
    // The finger is lifted and put down again, so this is a fresh press. Without that, no new key
    // press would be due even from a live region.
    f.h.release(120, 110);
    f.h.step();
    f.h.press(120, 110);
    f.h.step();
    EXPECT_FALSE(in.key_pressed(SDLK_SPACE));
}

// A tap on the region goes through the same editing as a real backspace. The first removes the
// two-byte pound sign whole, the second the Latin a.
TEST(VirtualKeys, BackspaceRegionEditsTheTypedBuffer) {
    Fixture f({.os = engine::OsType::Android});
    auto& in = f.h.g().input();
    in.add_virtual_key({0, 0, 50, 50}, SDLK_BACKSPACE);
    f.h.type("дa£");
    f.h.click(10, 10);
    EXPECT_EQ(in.typed(), "дa");
    f.h.click(10, 10);
    EXPECT_EQ(in.typed(), "д");
}

TEST(Tilt, ZeroWhereAbsentAndAsReported) {
    Fixture f;
    auto& in = f.h.g().input();
    EXPECT_EQ(in.tilt().x, 0);
    EXPECT_EQ(in.tilt().y, 0);
    EXPECT_EQ(in.tilt_z(), 0);
    // These values are exact in binary, so EXPECT_EQ is enough. They must outlast the step, since
    // nothing reports them again.
    in.set_tilt(0.25, -0.5, 1);
    f.h.step();
    EXPECT_EQ(in.tilt().x, 0.25);
    EXPECT_EQ(in.tilt().y, -0.5);
    EXPECT_EQ(in.tilt_z(), 1);
}

TEST(Views, PointerReachesRoomThroughViewZero) {
    engine::RoomDef r = room();
    r.width = 2048;
    r.height = 1536;
    // The view starts at (1000, 500) and covers half the canvas size each way, so 200 canvas
    // pixels are 100 room units: 1000 + 100 = 1100 and 500 + 100 = 600.
    r.views[0] = engine::View{true, 1000, 500, 512, 384};
    Harness h({r});
    h.step();
    auto& b = h.g().create<obj_button>(1100, 600);
    h.move(200, 200);  // canvas (200, 200) is room (1100, 600)
    h.step();
    EXPECT_DOUBLE_EQ(h.g().mouse_x(), 1100);
    EXPECT_DOUBLE_EQ(h.g().mouse_y(), 600);
    EXPECT_EQ(b.n["enter"], 1);
    // The overlay stays in canvas coordinates.
    EXPECT_DOUBLE_EQ(h.g().gui_mouse_x(), 200);
    // The pointer stays still while the view moves. It now points at room x 100, far from the
    // button at 1100, so a leave must follow without any pointer event.
    h.g().view(0).x = 0;
    h.step();
    EXPECT_EQ(b.n["leave"], 1);
}

TEST(Deactivation, DeactivatedInstancesGetNoInput) {
    Fixture f;
    auto& b = f.button(100, 100);
    f.h.g().deactivate(b);
    f.h.click(100, 100);
    f.h.key(SDLK_a);
    // An empty map is stricter than zero counts: not even the global handlers ran.
    EXPECT_TRUE(b.n.empty());
    EXPECT_TRUE(b.pressed_keys.empty());
    f.h.g().activate(b);
    f.h.click(100, 100);
    // One press, not two: the click made while it was inactive is not delivered later.
    EXPECT_EQ(b.n["press"], 1);
}

}  // namespace
