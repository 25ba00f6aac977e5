// Click arbitration, dispatch and dragging through the drawn cursor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/asset_ids.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/mouse_cursor.hpp"

using quenvik::obj_mouse_cursor;
using testing_support::Harness;

namespace {

// A clickable as later screens build them: registers on press and/or release, acts in user event 0.
class test_clickable : public quenvik::Object {
    ENGINE_ENTITY(test_clickable)
public:
    // By default it registers on release only. A draggable one registers on press even with
    // on_press false, so with the defaults one drag runs its action twice, at the grab and at the
    // release.
    bool on_press = false, on_release = true, draggable = false, vanish = false;
    int actions = 0;
    double clamp_right = 1e9;  // a window the screen edge stops

    void on_create() override {
        sprite = &spr::spr_test_square;  // 32 x 32 around its position
        image_speed = 0;
    }
    // Only x has an edge; y still follows the pointer, which lets a test tell a live drag from a
    // finished one.
    void on_step() override {
        if (x > clamp_right) x = clamp_right;
    }
    // The flag goes up before the entity registers, so the cursor already knows this press is a
    // grab when it picks a winner. destroy comes last, so a vanishing entity leaves behind a
    // candidate that no longer exists.
    void on_left_press() override {
        if (draggable) quenvik::set_cursor_locked(game(), true);
        if (on_press || draggable) quenvik::instance_depth(*this);
        if (vanish) destroy();
    }
    void on_left_release() override {
        if (draggable) quenvik::set_cursor_locked(game(), false);
        if (on_release) quenvik::instance_depth(*this);
    }
    void on_pointer_enter() override { quenvik::cursor_hover(game(), true); }
    void on_pointer_leave() override { quenvik::cursor_hover(game(), false); }
    // Counting here, not in the mouse events, is the point: every entity under the pointer may
    // register, but only the one the cursor chooses gets user event 0.
    void on_user(int n) override {
        if (n == 0) ++actions;
    }
};
ENGINE_REGISTER(test_clickable);

engine::RoomDef plain_room(const char* name) {
    engine::RoomDef r;
    r.name = name;
    return r;
}

// The room list is moved into the lambda, so the factory can be called after the argument is gone.
// The Globals state has to be attached because click arbitration keeps its choice there.
Harness::Factory shell_factory(std::vector<engine::RoomDef> rooms) {
    return [rooms = std::move(rooms)](engine::Backends b, uint64_t seed) {
        auto g = std::make_unique<engine::Game>(b, game_assets(), rooms, seed);
        g->set_state(std::make_unique<quenvik::Globals>());
        return g;
    };
}

// A game with a cursor and two rooms. `cursor` is a plain pointer into the game and dangles once
// the cursor is destroyed, so a test that removes it must use what ensure_cursor returns
// afterwards.
struct CursorScene {
    Harness h{shell_factory({plain_room("desk"), plain_room("other")}), {}};
    obj_mouse_cursor* cursor = nullptr;

    CursorScene() {
        h.step();
        cursor = &quenvik::ensure_cursor(h.g());
    }
    // The game owns the entity, so the reference is good only until it is destroyed. Scale 2 makes
    // it 64 pixels wide, reaching 32 to each side of x.
    test_clickable& add(double x, double y, double depth, double scale = 1) {
        auto& c = h.g().create<test_clickable>(x, y, depth);
        c.image_xscale = c.image_yscale = scale;
        return c;
    }
};

struct ArbitrationCase {
    const char* name;
    std::vector<double> depths;  // one clickable each, all at (100, 100), in creation order
    double px, py;               // where the click lands
    int winner;                  // index of the one that acts, -1 for none
};

class CursorArbitration : public ::testing::TestWithParam<ArbitrationCase> {};

TEST_P(CursorArbitration, OnlyTheNearestUnderThePointerActs) {
    const auto& c = GetParam();
    CursorScene s;
    std::vector<test_clickable*> items;
    for (double d : c.depths) items.push_back(&s.add(100, 100, d));
    s.h.click(c.px, c.py);
    // With a winner of -1 no index matches, so every clickable is expected to stay at 0.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->actions, static_cast<int>(i) == c.winner ? 1 : 0) << "clickable " << i;
    s.h.step();
    // The choice must not outlive its click, or a later frame could act on an old id.
    EXPECT_EQ(quenvik::globals(s.h.g()).instance_clicked, -1);
}

// The last argument names each case for the test runner, so names must be unique and made of
// letters, digits and underscores. In "three_deep" the depths are 10, -20 and 5, so index 1 wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorArbitration,
    ::testing::Values(ArbitrationCase{"single", {0}, 100, 100, 0},
                      ArbitrationCase{"smaller_depth_wins", {0, -5}, 100, 100, 1},
                      ArbitrationCase{"smaller_depth_wins_created_first", {-5, 0}, 100, 100, 0},
                      ArbitrationCase{"equal_depths_the_one_drawn_on_top", {3, 3}, 100, 100, 1},
                      ArbitrationCase{"three_deep", {10, -20, 5}, 100, 100, 1},
                      ArbitrationCase{"outside_everything", {0, -5}, 400, 400, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CursorCandidates, CandidateGoneMidFrameLeavesTheClickToTheNext) {
    CursorScene s;
    auto& near = s.add(100, 100, -10);
    auto& far = s.add(100, 100, 0);
    near.on_press = far.on_press = true;
    near.on_release = far.on_release = false;
    near.vanish = true;  // registers, then its own press removes it
    // Copied now, because `near` refers to a destroyed entity after the press.
    const int near_id = near.id;
    s.h.press(100, 100);
    s.h.step();
    EXPECT_FALSE(s.h.g().exists(near_id));
    EXPECT_EQ(far.actions, 1);
}

TEST(CursorDrag, WindowOverIconMovesOnlyTheWindowAndRunsItsActionAtGrabAndRelease) {
    CursorScene s;
    auto& icon = s.add(200, 200, 0);
    icon.on_press = true;
    // The window spans 136 to 264 on both axes and the icon 184 to 216, so the press at (210, 205)
    // hits both and depth -1 decides.
    auto& window = s.add(200, 200, -1, 4);  // 128 x 128 over the icon
    window.draggable = true;

    s.h.press(210, 205);
    s.h.step();
    EXPECT_EQ(window.actions, 1);
    EXPECT_EQ(icon.actions, 0);
    EXPECT_EQ(s.cursor->instance_locked, window.id);
    // The offset is the entity's position minus the pointer's: 200 - 210 = -10 and 200 - 205 = -5.
    // Added to the pointer at (310, 255) it gives (300, 250), so the window doesn't jump to centre
    // itself on the pointer.
    EXPECT_DOUBLE_EQ(s.cursor->inst_dx, -10);
    EXPECT_DOUBLE_EQ(s.cursor->inst_dy, -5);

    s.h.move(310, 255);
    s.h.step();
    EXPECT_DOUBLE_EQ(window.x, 300);
    EXPECT_DOUBLE_EQ(window.y, 250);
    EXPECT_DOUBLE_EQ(icon.x, 200);

    s.h.release(310, 255);
    s.h.step();
    EXPECT_EQ(window.actions, 2);  // the release registers again
    EXPECT_EQ(icon.actions, 0);
    EXPECT_EQ(s.cursor->instance_locked, -1);
    EXPECT_EQ(s.cursor->locked, 0);

    s.h.move(500, 500);
    s.h.step();
    EXPECT_DOUBLE_EQ(window.x, 300);
}

TEST(CursorDrag, EachGrabComesInFrontAndLowersNewDepth) {
    CursorScene s;
    auto& b = s.add(100, 100, 0, 2);
    auto& a = s.add(100, 100, 0, 2);
    a.draggable = b.draggable = true;
    // Without the release action each full click counts once, so `actions` equals the number of
    // grabs.
    a.on_release = b.on_release = false;
    // Equal depths: A, made later, is drawn on top, so A is grabbed.
    s.h.click(100, 100);
    EXPECT_EQ(a.actions, 1);
    // A grab takes the cursor's new_depth, which starts at -1, and lowers it by one for the next.
    // The four grabs below give A -1, B -2, B -3 and A -4.
    EXPECT_DOUBLE_EQ(a.depth, -1);
    EXPECT_DOUBLE_EQ(s.cursor->new_depth, -2);

    b.x = 400;  // grab B apart from A
    s.h.click(400, 100);
    EXPECT_EQ(b.actions, 1);
    EXPECT_DOUBLE_EQ(b.depth, -2);
    EXPECT_DOUBLE_EQ(s.cursor->new_depth, -3);

    b.x = 100;  // now B lies over A; a press where both are grabs B, the nearer
    s.h.click(100, 100);
    EXPECT_EQ(b.actions, 2);
    EXPECT_EQ(a.actions, 1);
    b.x = 400;
    s.h.click(100, 100);
    EXPECT_EQ(a.actions, 2);
    EXPECT_DOUBLE_EQ(a.depth, -4);
    EXPECT_LT(a.depth, b.depth);
    EXPECT_DOUBLE_EQ(s.cursor->new_depth, -5);
    // One in front of the depth the next grab would take, here -5.
    EXPECT_DOUBLE_EQ(quenvik::cursor_front_depth(s.h.g()), -6);
}

TEST(CursorDrag, ReleaseOutsideEveryEntityStillEndsTheDrag) {
    CursorScene s;
    auto& window = s.add(100, 100, 0, 2);
    window.draggable = true;
    window.clamp_right = 150;  // the edge stops it while the pointer goes on
    s.h.press(100, 100);
    s.h.step();
    s.h.move(600, 100);
    s.h.step();
    ASSERT_FALSE(window.contains_point(600, 100));
    s.h.release(600, 100);
    s.h.step();
    EXPECT_EQ(s.cursor->instance_locked, -1);
    EXPECT_DOUBLE_EQ(s.cursor->inst_dx, 0);
    // The window's own release never ran, so the flag is still set; only a new grab would use it.
    s.h.move(650, 300);
    s.h.step();
    // y is the telling axis: x is held at 150 by the clamp whether or not the drag goes on, but y
    // would be 300 if it did.
    EXPECT_DOUBLE_EQ(window.y, 100);
}

TEST(CursorDrag, DraggedEntityDestroyedEndsTheDrag) {
    CursorScene s;
    auto& window = s.add(100, 100, 0, 2);
    window.draggable = true;
    s.h.press(100, 100);
    s.h.step();
    // Removed while the cursor still holds its id, so the next step has to drop the id instead of
    // moving an entity that is gone.
    s.h.g().destroy(window);
    s.h.move(300, 300);
    s.h.step();
    EXPECT_EQ(s.cursor->instance_locked, -1);
}

TEST(CursorLook, HoverFrameFollowsTheClickableAndTheCursorFollowsThePointer) {
    CursorScene s;
    s.add(100, 100, 0);
    s.h.move(100, 100);
    s.h.step();
    EXPECT_EQ(s.cursor->image_index, 1);
    s.h.step();  // drawn the frame after it moved
    const engine::DrawCall* drawn = nullptr;
    for (auto& c : s.h.renderer.last_frame())
        if (c.name == "spr_mouse_cursor") drawn = &c;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->frame, 1);
    EXPECT_DOUBLE_EQ(drawn->x, 100);
    EXPECT_FALSE(drawn->overlay);
    s.h.move(300, 300);
    s.h.step();
    EXPECT_EQ(s.cursor->image_index, 0);

    // A room left while over a button starts with the arrow.
    s.h.move(100, 100);
    s.h.step();
    // The pointer stays put, so the change of room alone has to bring the arrow back.
    s.h.g().goto_room("other");
    s.h.step();
    EXPECT_EQ(s.cursor->image_index, 0);
}

TEST(CursorLook, HiddenCursorDrawsNothingButStillDispatches) {
    CursorScene s;
    auto& button = s.add(100, 100, 0);
    quenvik::cursor_show(s.h.g(), false);
    s.h.click(100, 100);
    EXPECT_EQ(button.actions, 1);
    EXPECT_FALSE(s.h.renderer.drew_sprite("spr_mouse_cursor"));
    quenvik::cursor_show(s.h.g(), true);
    s.h.step();
    EXPECT_TRUE(s.h.renderer.drew_sprite("spr_mouse_cursor"));
}

TEST(CursorLifetime, OneCursorKeptAcrossRoomsAndRecreatedWhenRemoved) {
    CursorScene s;
    // Kept as a number because s.cursor can't be read after the cursor is destroyed below.
    int id = s.cursor->id;
    EXPECT_EQ(&quenvik::ensure_cursor(s.h.g()), s.cursor);
    s.h.g().goto_room("other");
    s.h.step();
    EXPECT_EQ(s.h.g().count<obj_mouse_cursor>(), 1);
    EXPECT_TRUE(s.h.g().exists(id));
    EXPECT_DOUBLE_EQ(s.h.g().by_id(id)->depth, obj_mouse_cursor::kDepth);

    s.h.g().destroy_all<obj_mouse_cursor>();
    s.h.step();
    // Without a cursor hover and the drag flag are no-ops, and a new one starts fresh.
    quenvik::cursor_hover(s.h.g(), true);
    quenvik::set_cursor_locked(s.h.g(), true);
    auto& again = quenvik::ensure_cursor(s.h.g());
    EXPECT_NE(again.id, id);
    // Still 0, so the call made while there was no cursor was not kept for the new one.
    EXPECT_EQ(again.locked, 0);
    EXPECT_DOUBLE_EQ(again.new_depth, -1);
    EXPECT_EQ(s.h.g().count<obj_mouse_cursor>(), 1);
}

}  // namespace
