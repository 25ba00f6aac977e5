// The desktop never leaves the player stuck: the AI takeover obeys no control and shows all its
// text, the wallpaper is never picked up, one notes icon or window, every program's shortcut in a
// place of its own, and the miner window drawn in front of documents.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story_player.hpp"

using namespace story_test;

namespace {

// A game saved at contact 5 with these keys as well, launched and played to the desktop.
std::unique_ptr<StoryPlayer> desktop_with(SavedKeys keys) {
    keys.insert(keys.begin(), {"contacts", 5});
    auto p = launch_saved(keys);
    EXPECT_TRUE(p->to_desktop());
    p->step(2);
    return p;
}

engine::Rect box_of(engine::Game& g, std::string_view cls) {
    engine::Entity* e = g.find_named(cls);
    return e ? e->bbox() : engine::Rect{};
}

// The AI face takes over as the agency's summons bring it.
void summon_takeover(StoryPlayer& p) {
    auto* tracker = p.g().find<quenvik::obj_scare_timer>();
    ASSERT_NE(tracker, nullptr);
    tracker->set_timer(quenvik::obj_scare_timer::kTimerSummonFace, 1);
    ASSERT_TRUE(p.wait_for([&] { return p.g().exists<quenvik::obj_AI_face>(); }, 1));
    p.step();
}

// ---------------------------------------------------------------- the AI takeover

TEST(DesktopTakeover, EveryControlOnlyBeeps) {
    struct Case {
        const char* control;
        bool right;
        const char* opens;  // a window class, or "" to check the room only
    };
    const Case cases[] = {
        {"obj_browser", true, ""},         {"obj_quenvik_tool", true, ""},
        {"obj_vpn_shortcut", true, ""},    {"obj_computerscreen_computer", true, ""},
        {"obj_menu_icon", false, "obj_menu_background"}, {"obj_about_icon", false, "obj_about_background"},
        {"obj_file_icon", false, "obj_folder_down_background"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        auto p = desktop_with({});
        summon_takeover(*p);
        const int beeps = p->h.audio.count("error_beep");
        const engine::Rect r = box_of(p->g(), c.control);
        // The wallpaper is pressed clear of every icon.
        const bool wallpaper = std::string_view(c.control) == "obj_computerscreen_computer";
        const double x = wallpaper ? 620 : (r.left + r.right) / 2, y = wallpaper ? 560 : (r.top + r.bottom) / 2;
        p->h.move(x, y);
        p->step();
        if (c.right) p->right_click(x, y);
        else p->click(x, y);
        p->step(3);
        EXPECT_EQ(p->g().room_name(), "computer_screen");
        if (*c.opens) {
            EXPECT_FALSE(p->g().exists_named(c.opens));
        }
        EXPECT_GT(p->h.audio.count("error_beep"), beeps);
    }
}

TEST(DesktopTakeover, TheSystemDeletedTextStaysOnTheScreen) {
    auto p = desktop_with({});
    summon_takeover(*p);
    auto* face = p->g().find<quenvik::obj_AI_face>();
    ASSERT_TRUE(p->wait_for([&] { return face->type.str == quenvik::kTauntSystemDeleted; }, 60));
    ASSERT_TRUE(p->wait_for([&] { return p->h.drew_text(quenvik::kTauntSystemDeleted); }, 10));
    for (const auto& c : p->h.renderer.last_frame()) {
        if (c.kind != engine::DrawCall::Kind::Text || c.text != quenvik::kTauntSystemDeleted) continue;
        const double height = p->h.renderer.text_height(fnt::fn_AI, c.text, -1);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.y + height, 768) << "runs off the bottom";
    }
}

// ---------------------------------------------------------------- the wallpaper

// Holding a window with the left button and right-clicking the desktop picked the wallpaper up and
// raised it over every shortcut; on a locked desktop nothing could then leave the room.
TEST(DesktopWallpaper, IsNeverPickedUpByAChordOfButtons) {
    auto p = desktop_with({{"access", 1}});
    ASSERT_TRUE(p->click_entity("obj_about_icon"));
    p->step(2);
    const engine::Rect about = box_of(p->g(), "obj_about_background");
    ASSERT_LT(about.left, about.right) << "the about window is open";
    auto* wall = p->g().find<quenvik::obj_computerscreen_computer>();
    const double wx = wall->x, wy = wall->y, wdepth = wall->depth;

    const double ax = (about.left + about.right) / 2, ay = (about.top + about.bottom) / 2;
    p->h.press(ax, ay);
    p->step();
    p->h.move(620, 620);
    p->step();
    p->right_click(620, 620);
    p->h.move(700, 300);
    p->step(3);
    p->h.release(700, 300);
    p->step(2);
    EXPECT_EQ(wall->x, wx);
    EXPECT_EQ(wall->y, wy);
    EXPECT_EQ(wall->depth, wdepth);
    EXPECT_EQ(p->g().room_name(), "computer_screen") << "the locked desktop is not left";
    ASSERT_TRUE(p->click_entity("obj_browser", true)) << "the shortcuts still answer";
    EXPECT_TRUE(p->in_room("Browsing_screen", 2));
}

// ---------------------------------------------------------------- notes

TEST(DesktopNotes, ARebuildWhileTheWindowIsOpenAddsNoSecondIcon) {
    auto p = desktop_with({{"notes", 1}});
    ASSERT_TRUE(p->click_entity("obj_notes_icon"));
    p->step();
    ASSERT_EQ(p->g().count_named("obj_notes_background"), 1);
    // A new wallpaper from the start menu rebuilds the desktop.
    ASSERT_TRUE(p->click_entity("obj_menu_icon"));
    p->step();
    ASSERT_TRUE(p->click_entity("obj_change_icon"));
    p->step();
    ASSERT_TRUE(p->click_entity("obj_change_button"));
    p->step(2);
    EXPECT_EQ(p->g().count_named("obj_notes_icon"), 0);
    EXPECT_EQ(p->g().count_named("obj_notes_background"), 1);
}

// ---------------------------------------------------------------- program shortcuts

TEST(DesktopShortcuts, EveryOwnedProgramHasAPlaceOfItsOwnAndOpens) {
    struct Program {
        const char* key;
        const char* shortcut;
        const char* opens;  // room or window class
    };
    const Program all[] = {
        {"console", "obj_console_shortcut", "console"},
        {"miner", "obj_vazedirminer_shortcut", "obj_vazedirminer_background"},
        {"restore", "obj_diskrestore_shortcut", "disk_restore"},
        {"bank cracker", "obj_bankcracker_shortcut", "obj_bankcracker_background"},
        {"remo connect", "obj_remoconnect_shortcut", "obj_remoconnect_background"},
    };
    const std::vector<std::vector<int>> owned = {{0, 2, 3}, {1, 2, 3}, {3, 4}, {1, 2, 4}, {0, 1, 2, 3, 4}};
    for (const auto& set : owned) {
        SavedKeys keys;
        std::string name;
        for (int i : set) {
            keys.emplace_back(all[i].key, 1);
            name += std::string(all[i].key) + "; ";
        }
        SCOPED_TRACE(name);
        auto p = desktop_with(keys);
        std::vector<engine::Rect> boxes;
        for (auto* e : p->g().all<quenvik::DesktopShortcut>()) boxes.push_back(e->bbox());
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].left < boxes[j].right && boxes[j].left < boxes[i].right &&
                             boxes[i].top < boxes[j].bottom && boxes[j].top < boxes[i].bottom)
                    << "two shortcuts overlap";
        for (int i : set) {
            SCOPED_TRACE(all[i].shortcut);
            auto q = desktop_with(keys);
            ASSERT_TRUE(q->click_entity(all[i].shortcut, true));
            q->step(2);
            EXPECT_TRUE(q->g().room_name() == all[i].opens || q->g().exists_named(all[i].opens));
        }
    }
}

// ---------------------------------------------------------------- the miner window

TEST(DesktopMiner, ItsWindowIsDrawnInFrontOfDocumentsEvenAfterADrag) {
    auto p = desktop_with({{"miner", 1}});
    quenvik::save_string(p->g(), "a downloaded note", "downloaded file text");
    p->g().goto_room("computer_screen");  // the document lies on the desktop at the next visit
    p->step(2);
    ASSERT_TRUE(p->click_entity("obj_vazedirminer_shortcut", true));
    p->step(2);
    p->h.move(520, 380);  // the window dragged a little: it stays in front
    p->h.press(520, 380);
    p->step();
    p->h.move(540, 390);
    p->step();
    p->h.release(540, 390);
    p->step(2);
    int window = -1, document = -1, button = -1;
    const auto& calls = p->h.renderer.last_frame();
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string& n = calls[i].name;
        if (n == "spr_vazedirminer_background") window = static_cast<int>(i);
        if (n == "spr_file_in_desktop") document = static_cast<int>(i);
        if (n == "spr_vazedirminer_collect") button = static_cast<int>(i);
    }
    ASSERT_GE(window, 0);
    ASSERT_GE(document, 0);
    EXPECT_GT(window, document);
    EXPECT_GT(button, window) << "its buttons on the window";
}

}  // namespace
