// A new game led through the first job by the tutorial, played as a player plays it: by clicks on
// what the pointers point at, the real hack board and decrypt played by the scripted player, in the
// four languages, at both frame rates and on touch; a lost hack is led back to the board.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "hacking/decrypt.hpp"
#include "shell/save.hpp"
#include "shell/settings.hpp"
#include "story_scene.hpp"
#include "player/board_player.hpp"
#include "tutorial/click_here.hpp"
#include "tutorial/tutorial.hpp"
#include "tutorial/tutorial_note.hpp"
#include "tutorial/tutorial_texts.hpp"
#include "assets/asset_ids.hpp"

using namespace story_test;
using quenvik::obj_clickhere;
using quenvik::obj_tut_note;
using quenvik::TutNote;

namespace {

constexpr double kNear = 4;  // px between a pointer's spot and its control's box

double distance_to(const engine::Rect& r, double x, double y) {
    const double dx = std::max({r.left - x, 0.0, x - r.right});
    const double dy = std::max({r.top - y, 0.0, y - r.bottom});
    return std::hypot(dx, dy);
}

// The drawn extent of a pointer around its spot, at its largest, before turning: the arrow lies
// behind its head, the hand below its fingertip.
engine::Rect pointer_shape(int frame) {
    if (frame == 0) return {-180, -42, 2, 42};
    return {-56, -20, 76, 174};
}

struct Player : StoryScene {
    explicit Player(testing_support::HarnessOptions o) : StoryScene(o), touch(o.os == engine::OsType::Android) {}
    bool touch;

    int notes() { return g().count<obj_tut_note>(); }
    std::string note_text() {
        auto* n = g().find<obj_tut_note>();
        return n ? n->text : std::string();
    }
    double stage() { return gl().intro.value_or(-1); }
    bool in_room(std::string_view name) {
        return wait_for([&] { return g().room_name() == name; }, 20);
    }
    engine::Entity* entity(std::string_view cls) { return g().find_named(cls); }

    // Every pointer on screen shows the control: its spot (an arrow's head, a hand's fingertip) on
    // the control's box, the whole pointer on the canvas, and no note over the control.
    void expect_pointed_at(const engine::Entity& e) {
        const engine::Rect r = e.bbox();
        const auto pointers = g().all<obj_clickhere>();
        EXPECT_FALSE(pointers.empty()) << e.object_name() << " at stage " << stage();
        for (auto* p : pointers) {
            SCOPED_TRACE(testing::Message() << e.object_name() << " at stage " << stage() << ": pointer at " << p->x
                                            << "," << p->y << " angle " << p->image_angle);
            EXPECT_LE(distance_to(r, p->x, p->y), kNear);
            if (p->image_index == 0) {
                // An arrow points at the box, not away from it.
                const double a = p->image_angle * 3.141592653589793 / 180;
                const double ahead = distance_to(r, p->x + std::cos(a) * 10, p->y - std::sin(a) * 10);
                EXPECT_TRUE(ahead < distance_to(r, p->x, p->y) || ahead == 0);
            }
            const engine::Rect s = pointer_shape(static_cast<int>(p->image_index));
            const double a = p->image_angle * 3.141592653589793 / 180, k = p->max_amount;
            for (double cx : {s.left, s.right})
                for (double cy : {s.top, s.bottom}) {
                    const double x = p->x + k * (cx * std::cos(a) + cy * std::sin(a));
                    const double y = p->y + k * (-cx * std::sin(a) + cy * std::cos(a));
                    EXPECT_TRUE(x >= 0 && x <= engine::kCanvasWidth && y >= 0 && y <= engine::kCanvasHeight)
                        << "corner at " << x << "," << y;
                }
        }
        for (auto* n : g().all<obj_tut_note>()) {
            const auto& sp = spr::spr_tut_note;
            const double sc = n->image_xscale;
            const engine::Rect box{n->x - sp.xorigin * sc, n->y - sp.yorigin * sc,
                                   n->x + (sp.width - sp.xorigin) * sc, n->y + (sp.height - sp.yorigin) * sc};
            EXPECT_FALSE(box.left < r.right && r.left < box.right && box.top < r.bottom && r.top < box.bottom)
                << "the note covers " << e.object_name() << " at stage " << stage();
        }
    }
    engine::Rect box(std::string_view cls) {
        engine::Entity* e = entity(cls);
        return e ? e->bbox() : engine::Rect{};
    }
    void press_at(const engine::Entity& e, bool right) {
        const engine::Rect r = e.bbox();
        press_at((r.left + r.right) / 2, (r.top + r.bottom) / 2, right);
    }
    void press_at(double x, double y, bool right) {
        // Taps a moment apart, as a finger does: two quick ones would make a double tap.
        if (touch) h.seconds(0.5);
        h.move(x, y);
        step();
        if (!right) click(x, y);
        else if (touch) h.double_tap(x, y);
        else right_click(x, y);
        step();  // a touch release is seen a frame later
    }
    // Presses the control the pointers show.
    void click_on(std::string_view cls, bool pointed = true) {
        engine::Entity* e = entity(cls);
        ASSERT_NE(e, nullptr) << cls << " at stage " << stage();
        if (pointed) expect_pointed_at(*e);
        press_at(*e, false);
    }
    // Opens it: a right release, a double tap on touch systems.
    void open_on(std::string_view cls) {
        engine::Entity* e = entity(cls);
        ASSERT_NE(e, nullptr) << cls << " at stage " << stage();
        expect_pointed_at(*e);
        press_at(*e, true);
    }
    void choose(std::string_view label) {
        for (auto* c : g().all<quenvik::obj_folder_down_option>())
            if (c->text == label) {
                expect_pointed_at(*c);
                return press_at(*c, false);
            }
        FAIL() << "no drop-down choice " << label;
    }
    // Reads the note on screen and puts it away with its exit button, as a player does.
    std::string read_note() {
        const std::string text = note_text();
        EXPECT_FALSE(text.empty()) << "stage " << stage();
        if (text.empty()) return text;
        h.seconds(1.2);  // the fade-in
        click_on("obj_tutnote_exit", false);
        EXPECT_EQ(notes(), 0);
        return text;
    }
    // The playthrough stops where the tutorial reaches this stage (a quit there).
    double stop_at = -1;
    struct Stopped {};
    void expect_stage(double s) {
        EXPECT_EQ(gl().intro, s) << "in " << g().room_name();
        if (gl().intro == stop_at) throw Stopped{};
    }

    // Presses what the one pointer on screen points at, the way the notes say: a right release (a
    // double tap on touch) opens the monitor, desktop icons, the website box and the address bar.
    bool follow_pointer() {
        const auto pointers = g().all<obj_clickhere>();
        if (pointers.size() != 1) return false;
        engine::Entity* e = g().by_id(pointers[0]->target);
        if (!e) return false;
        expect_pointed_at(*e);
        // Where the pointer shows: a hand's fingertip, just past an arrow's head.
        const obj_clickhere& ptr = *pointers[0];
        const double a = ptr.image_angle * 3.141592653589793 / 180, ahead = ptr.image_index == 0 ? 8 : 0;
        const double x = ptr.x + std::cos(a) * ahead, y = ptr.y - std::sin(a) * ahead;
        static const std::set<std::string_view> opened = {"Monitor_obj",     "obj_vpn_shortcut", "obj_browser",
                                                          "obj_quenvik_tool", "obj_website_square", "obj_links_top",
                                                          "obj_package", "obj_phone"};
        press_at(x, y, opened.count(e->object_name()) > 0);
        return true;
    }
    // After a step other than the one pointed at: reads each note and follows the pointer until the
    // tutorial waits at `stage`.
    void follow_until_shown(std::string_view cls) {
        for (int i = 0; i < 12 && !entity(cls); ++i) {
            if (notes() > 0) read_note();
            if (!follow_pointer()) h.seconds(0.5);
        }
        EXPECT_NE(entity(cls), nullptr) << cls << " at stage " << stage();
    }
    void follow_to(double s) {
        for (int i = 0; i < 12 && gl().intro != s; ++i) {
            if (notes() > 0) read_note();
            if (!follow_pointer()) h.seconds(0.5);
        }
        expect_stage(s);
    }
};

struct Playing {
    const char* lang;
    int fps;
    bool touch;
    uint64_t seed;
    bool lose_first;  // the first hack is lost on purpose
    bool stray = false;  // presses other controls first, as a new player may
};

testing_support::HarnessOptions options(const Playing& run) {
    testing_support::HarnessOptions o;
    o.game_speed = run.fps;
    o.seed = run.seed;
    if (run.touch) o.os = engine::OsType::Android;
    return o;
}

// A new game from the title through the tutorial to the end of the first job.
void play_the_tutorial(Player& p, const Playing& run) {
    const quenvik::TutorialTexts& tx = quenvik::tutorial_texts(run.lang);
    const std::string device(run.touch ? tx.click_touch : tx.click_desktop);
    auto says = [&](TutNote n) { return quenvik::fill_note(tx.note(n), device, quenvik::decrypt_keys(tx, run.touch)); };
    auto& g = p.g();
    auto& gl = p.gl();
    quenvik::settings_write(g, "frames", run.fps == 60 ? 1 : 0);
    quenvik::settings_write_string(g, "language", run.lang);
    p.step();

    // A new game: the title's Start Game, the desk, the first call answered.
    ASSERT_TRUE(p.in_room("Title_Screen"));
    p.step();
    p.click_on("StartGame_obj", false);
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step();
    p.click(843, 592);  // answer
    ASSERT_TRUE(p.wait_for([&] { return g.exists<quenvik::obj_tutorial>(); }, 30));
    p.step();
    p.expect_stage(1.5);

    // The phone, its contacts and the shop.
    p.click_on("obj_phonetab");
    p.step();
    p.expect_stage(2.5);
    if (run.stray) {
        // Another tab of the phone first: its page has no tabs, and the pointer leads back to them
        // through the phone put down and raised again.
        p.click_on("obj_messages_tab", false);
        p.step();
        EXPECT_EQ(p.note_text(), says(TutNote::PhoneDown));
        p.follow_until_shown("obj_contacts_tab");
        p.expect_stage(2.5);
    }
    p.click_on("obj_contacts_tab");
    p.step();
    p.expect_stage(2.7);
    EXPECT_EQ(p.read_note(), says(TutNote::Contacts));
    if (run.stray) {
        // Chun's offer before the Shop: the phone goes down with the accepted offer, and the
        // pointer leads back to the Shop row through the phone.
        p.click_on("obj_chun_contact", false);
        p.click_on("obj_accept_button", false);
        EXPECT_EQ(gl.activate, 1);
        p.expect_stage(2.7);
        const std::string way = p.note_text();
        EXPECT_TRUE(way == says(TutNote::PhoneWay) || way == says(TutNote::PhoneDown)) << way;
        p.follow_until_shown("obj_shop_contact");
        p.expect_stage(2.7);
    }
    p.click_on("obj_shop_contact");
    ASSERT_TRUE(p.in_room("Shop"));
    p.step();
    p.expect_stage(3.1);
    EXPECT_EQ(p.read_note(), says(TutNote::Shop));
    // As many yellow viruses as the money buys: the first press moves the tutorial on.
    const int refused = p.h.audio.count("purchase_rejected");
    p.click_on("obj_buyvirus_button");
    p.expect_stage(3.3);
    for (int i = 0; i < 20 && p.h.audio.count("purchase_rejected") == refused; ++i)
        p.click_on("obj_buyvirus_button", false);
    p.h.seconds(2.1);
    p.click_on("obj_software_tab");
    p.step();
    p.expect_stage(3.5);
    EXPECT_EQ(p.read_note(), says(TutNote::Software));
    p.click_on("obj_buyminer_button");
    p.h.seconds(1.1);
    p.expect_stage(3.52);
    p.click_on("obj_updates_tab");
    p.step();
    p.expect_stage(3.55);
    EXPECT_EQ(p.read_note(), says(TutNote::Updates));
    p.click_on("obj_back_button_shop");
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step();
    p.expect_stage(3.7);

    // Chun's offer.
    p.click_on("obj_phonetab");
    p.step();
    p.click_on("obj_contacts_tab");
    p.step();
    p.expect_stage(3.9);
    EXPECT_EQ(p.read_note(), says(TutNote::ContactList));
    p.click_on("obj_chun_contact");
    p.step();
    p.expect_stage(4.5);
    p.click_on("obj_accept_button");
    p.step();
    p.expect_stage(4.7);
    EXPECT_EQ(p.read_note(), says(TutNote::Offer));

    // The computer's files.
    if (run.stray) {
        // A left click on the monitor does nothing; the note said a right click.
        p.click_on("Monitor_obj", true);
        EXPECT_EQ(g.room_name(), "HackerRoom");
        p.expect_stage(4.7);
    }
    p.open_on("Monitor_obj");
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step();
    p.expect_stage(5.1);
    EXPECT_EQ(p.read_note(), says(TutNote::Computer));
    if (run.stray) {
        // The browser first: the pointer leads back out of it to the file icon.
        p.press_at(*p.entity("obj_browser"), true);
        ASSERT_TRUE(p.in_room("Browsing_screen"));
        p.step(2);
        EXPECT_EQ(p.note_text(), says(TutNote::CloseWay));
        p.read_note();
        ASSERT_TRUE(p.follow_pointer());
        ASSERT_TRUE(p.in_room("computer_screen"));
        p.step(2);
        p.expect_stage(5.1);
    }
    p.click_on("obj_file_icon");
    p.expect_stage(5.3);
    p.choose("New File");
    p.step();
    p.expect_stage(5.5);
    EXPECT_EQ(p.read_note(), says(TutNote::NewFile));
    p.click_on("obj_document_exit_icon");
    p.step();
    p.expect_stage(5.7);
    EXPECT_EQ(p.read_note(), says(TutNote::SaveFile));
    for (auto* b : g.all<quenvik::obj_document_save_icon>())
        if (b->image_index == 0) {
            p.expect_pointed_at(*b);
            p.press_at(*b, false);
            break;
        }
    p.step();
    p.expect_stage(5.9);
    p.click_on("obj_folders_icon");
    p.expect_stage(5.92);
    p.choose("Open Folder");
    p.step();
    p.expect_stage(5.94);
    EXPECT_EQ(p.read_note(), says(TutNote::Directory));
    p.click_on("obj_harddisk_icon");
    p.step();
    p.expect_stage(5.96);
    ASSERT_TRUE(p.wait_for([&] { return p.notes() == 1; }, 4)) << "the drag reaches the directory";
    EXPECT_EQ(p.read_note(), says(TutNote::DragFile));
    auto* file = g.find<quenvik::obj_file_in_desktop>();
    ASSERT_NE(file, nullptr);
    auto* finder = g.find_named("obj_file_finder_background");
    ASSERT_NE(finder, nullptr);
    // Dragged by small moves, as a finger or a mouse does.
    auto drag = [&](double fx, double fy, double dx, double dy) {
        p.h.move(fx, fy);
        p.step();
        p.h.press(fx, fy);
        p.step(2);
        for (int i = 1; i <= 10; ++i) {
            p.h.move(fx + (dx - fx) * i / 10, fy + (dy - fy) * i / 10);
            p.step();
        }
        p.h.release(dx, dy);
        p.step(2);
    };
    // A file hidden under the File Finder: the note says to move the Finder aside.
    const engine::Rect fb = finder->bbox();
    if (file->x > fb.left - 40 && file->x < fb.right + 40 && file->y > fb.top - 40 && file->y < fb.bottom + 40) {
        const double gx = fb.left + 400, gy = fb.top + 8;
        drag(gx, gy, gx + (file->x - 80) - fb.right, gy);
    }
    drag(file->x, file->y, finder->x + 100, finder->y + 60);
    p.expect_stage(5.98);
    EXPECT_EQ(p.read_note(), says(TutNote::FileSaved));

    // The VPN.
    p.open_on("obj_vpn_shortcut");
    ASSERT_TRUE(p.in_room("VPN_tool_room"));
    p.step();
    p.expect_stage(6.5);
    EXPECT_EQ(p.read_note(), says(TutNote::VpnTime));
    p.click_on("obj_change_location_button");
    p.step();
    p.expect_stage(6.7);
    EXPECT_EQ(p.read_note(), says(TutNote::VpnOff));
    p.click_on("obj_turn_on_location");
    p.step();
    p.expect_stage(6.9);
    EXPECT_EQ(p.read_note(), says(TutNote::VpnOn));
    p.click_on("obj_x_butrton");
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step();
    p.expect_stage(6.96);
    EXPECT_EQ(p.read_note(), says(TutNote::Browser));

    // The browser, Razudide and the copied plan page.
    p.open_on("obj_browser");
    ASSERT_TRUE(p.in_room("Browsing_screen"));
    p.step();
    p.expect_stage(7.5);
    EXPECT_EQ(p.read_note(), says(TutNote::Links));
    p.click_on("obj_razudide_link");
    ASSERT_TRUE(p.in_room("Razudide"));
    p.step();
    p.expect_stage(7.65);
    EXPECT_EQ(p.read_note(), says(TutNote::Razudide));
    p.click_on("obj_joinfree_razudide", false);
    ASSERT_TRUE(p.in_room("Razudide_choose_plan"));
    p.step();
    p.expect_stage(7.8);
    EXPECT_EQ(p.read_note(), says(TutNote::PlanPage));
    p.open_on("obj_links_top");
    p.step();
    p.expect_stage(7.9);
    p.click_on("obj_x_butrton");
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step();
    p.expect_stage(7.95);
    EXPECT_EQ(p.read_note(), says(TutNote::Copied));
    p.open_on("obj_quenvik_tool");
    ASSERT_TRUE(p.in_room("quenvik_room"));
    p.step();
    p.expect_stage(8.1);
    EXPECT_EQ(p.read_note(), says(TutNote::Paste));

    // The hacking tool: paste, IP, hack; the board played where the pointers point.
    player::BoardPlayer* board = nullptr;
    auto hack = [&](bool lose) {
        p.open_on("obj_website_square");
        p.step();
        p.expect_stage(8.3);
        EXPECT_EQ(p.read_note(), says(TutNote::GetIp));
        p.click_on("obj_get_ip_button");
        p.step();
        p.expect_stage(8.5);
        p.click_on("obj_hack_button");
        ASSERT_TRUE(p.in_room("cryptonic"));
        p.step();
        p.expect_stage(9.1);
        EXPECT_EQ(quenvik::read(g, "access", 1), 0) << "the computer lock ends at the board";
        EXPECT_EQ(p.read_note(), says(TutNote::HackBoard));
        player::BoardPlayer bp(g, p.h.renderer);
        board = &bp;
        bp.wait(1);
        auto pointer = [&] {
            auto* ptr = g.find<obj_clickhere>();
            return ptr ? engine::Vec2{ptr->x, ptr->y} : engine::Vec2{-1, -1};
        };
        if (lose) {
            // The red virus alone, into the defences.
            p.click_on("obj_normal_virus_selection", false);
            bp.click(308, 564);
        } else {
            p.click_on("obj_shoot_laser_selection");
            bp.wait(1);
            p.expect_stage(9.3);
            const engine::Vec2 at = pointer();
            auto* b = g.find_named("obj_easy_path_one");
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->bbox().contains(at.x, at.y)) << "the pointer shows a spot on the board";
            bp.click(at.x, at.y);
            bp.wait_seconds(0.5);
            bp.click(at.x, at.y);
            // The note says when the path is clear; the red virus goes then.
            const std::string clear = says(TutNote::PathClear);
            ASSERT_TRUE(bp.wait_until([&](const player::BoardView&) { return p.note_text() == clear; }, 13));
            p.expect_stage(9.6);
            p.click_on("obj_normal_virus_selection");
            bp.wait(1);
            p.expect_stage(9.8);
            bp.click(pointer().x, pointer().y);
        }
        ASSERT_TRUE(bp.wait_until([](const player::BoardView& v) { return v.won || v.lost; }, 120));
        EXPECT_EQ(bp.view().won, !lose) << "after " << bp.seconds() << " s, yellows " << gl.shootVirus << " board " << bp.view().board;
        board = nullptr;
        ASSERT_TRUE(p.in_room("quenvik_room"));
        p.step();
    };
    if (run.lose_first) {
        hack(true);
        // Led back: the website box again, a note to try once more, the yellow viruses in hand.
        p.expect_stage(8.1);
        EXPECT_EQ(p.note_text(), says(TutNote::Retry));
        EXPECT_GE(gl.shootVirus, 2);
        EXPECT_EQ(p.read_note(), says(TutNote::Retry));
    }
    hack(false);
    (void)board;

    // Back in the tool: decrypt.
    p.expect_stage(10.1);
    p.click_on("obj_get_ip_button");
    p.step();
    p.expect_stage(10.5);
    EXPECT_EQ(p.read_note(), says(TutNote::Decrypt));
    p.click_on("obj_hack_button");
    ASSERT_TRUE(p.in_room("decrypt_exe_room"));
    p.step();
    p.expect_stage(11.5);
    // A hand on each lane's middle circle.
    ASSERT_EQ(g.count<obj_clickhere>(), 3);
    for (auto* ptr : g.all<obj_clickhere>()) {
        auto* lane = g.by_id(ptr->target);
        ASSERT_NE(lane, nullptr);
        EXPECT_LE(distance_to(lane->bbox(), ptr->x, ptr->y), kNear);
    }
    EXPECT_EQ(p.read_note(), says(TutNote::DecryptKeys));
    player::DecryptPlayer dp(g, p.h.renderer);
    const player::DecryptResult dr = dp.play();
    EXPECT_TRUE(dr.complete);
    ASSERT_TRUE(p.in_room("quenvik_room")) << "the decrypt was won";
    EXPECT_EQ(gl.package, 1);
    p.step();
    p.expect_stage(12.1);

    // The package.
    p.click_on("obj_x_butrton");
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step();
    p.expect_stage(12.3);
    EXPECT_EQ(p.read_note(), says(TutNote::Package));
    p.open_on("obj_package");
    ASSERT_TRUE(p.in_room("package_room"));
    p.step();
    p.expect_stage(12.5);
    EXPECT_EQ(p.read_note(), says(TutNote::PackageOpen));
    p.click_on("obj_x_butrton");
    ASSERT_TRUE(p.in_room("computer_screen"));
    p.step();
    p.expect_stage(12.7);
    EXPECT_EQ(p.read_note(), says(TutNote::LeaveComputer));
    if (run.touch) p.h.double_tap(600, 500);  // the desktop
    else p.right_click(600, 500);
    ASSERT_TRUE(p.in_room("HackerRoom"));
    p.step();
    p.expect_stage(12.9);

    // The delivery ends the tutorial.
    p.click_on("obj_phonetab");
    p.step();
    p.expect_stage(12.92);
    if (run.stray) {
        p.click_on("obj_contacts_tab", false);
        p.step();
        p.follow_until_shown("obj_send_tab");
        p.expect_stage(12.92);
    }
    p.click_on("obj_send_tab");
    p.step();
    p.expect_stage(12.94);
    EXPECT_EQ(p.read_note(), says(TutNote::Send));
    p.click_on("obj_send_button");
    ASSERT_TRUE(p.wait_for([&] { return !gl.intro.has_value(); }, 4));
    EXPECT_FALSE(g.exists<quenvik::obj_tutorial>());
    EXPECT_TRUE(p.h.platform.achievements().unlocked(quenvik::achievement_id(g, "FINISH_TUTORIAL")));
    EXPECT_EQ(p.read_note(), says(TutNote::Complete));
}

class TutorialPlaythrough : public ::testing::TestWithParam<Playing> {};

TEST_P(TutorialPlaythrough, ANewGameThroughTheFirstJob) {
    const Playing run = GetParam();
    Player p(options(run));
    play_the_tutorial(p, run);
    EXPECT_TRUE(p.wait_for([&] { return p.gl().contacts == 2; }, 12)) << "the next contact comes after the job";
}

// After a restart: the first job played without the tutorial, from whatever the screen shows, the
// way a player who knows the game goes on; caught by the agency (its scares cut the VPN), the
// player starts again from the title. True when the job is paid, or with `to_the_board` when the
// hack board is reached.
bool play_the_first_job(Player& p, bool to_the_board) {
    auto& g = p.g();
    auto& gl = p.gl();
    auto press = [&](std::string_view cls, bool open) {
        engine::Entity* e = p.entity(cls);
        if (e) p.press_at(*e, open);
        else p.step();
    };
    auto vpn_low = [&] { return gl.vpn_on != 1 || quenvik::level_check(g).vpn_time < 240; };
    bool copied = false;
    for (int i = 0; i < 200 && gl.contacts < 2; ++i) {
        const std::string room = g.room_name();
        if (room == "Title_Screen") {
            press("StartGame_obj", false);
            p.in_room("HackerRoom");
            EXPECT_FALSE(gl.intro.has_value()) << "a restart ends the tutorial";
            copied = false;
        } else if (room == "HackerRoom") {
            const bool shop = gl.package != 1 && gl.win != 1 && gl.shootVirus < 3 && gl.dizozevu >= 30;
            const bool phone = shop || gl.package == 1 || gl.activate != 1;
            if (!phone) {
                if (p.entity("obj_phone")) press("obj_phone", true);
                press("Monitor_obj", true);
                continue;
            }
            if (!p.entity("obj_phone")) press("obj_phonetab", false);
            if (gl.package == 1 && gl.activate == 1) {
                press("obj_send_tab", false);
                press("obj_send_button", false);
                p.wait_for([&] { return gl.contacts == 2; }, 12);
            } else {
                if (!p.entity("obj_contacts_tab")) {
                    press("obj_phone", true);
                    continue;
                }
                press("obj_contacts_tab", false);
                if (shop) {
                    press("obj_shop_contact", false);
                } else {
                    press("obj_chun_contact", false);
                    press("obj_accept_button", false);
                }
            }
        } else if (room == "Shop") {
            for (int k = 0; k < 6 && gl.dizozevu >= 30; ++k) press("obj_buyvirus_button", false);
            press("obj_back_button_shop", false);
        } else if (room == "computer_screen") {
            if (gl.package == 1) {
                if (p.touch) p.h.double_tap(600, 500);
                else p.right_click(600, 500);
                p.step();
            } else if (vpn_low()) {
                press("obj_vpn_shortcut", true);
            } else if (gl.win != 1 && !copied) {
                press("obj_browser", true);
            } else {
                press("obj_quenvik_tool", true);
            }
        } else if (room == "VPN_tool_room") {
            if (gl.vpn_on != 1) press("obj_turn_on_location", false);
            press("obj_change_location_button", false);
            press("obj_x_butrton", false);
        } else if (room == "Browsing_screen") {
            press("obj_razudide_link", false);
        } else if (room == "Razudide") {
            press("obj_joinfree_razudide", false);
        } else if (room == "Razudide_choose_plan") {
            press("obj_links_top", true);
            copied = gl.hack == 1;
            press("obj_x_butrton", false);
        } else if (room == "quenvik_room") {
            if (gl.package == 1 || vpn_low() || (gl.win != 1 && (!copied || gl.shootVirus < 1))) {
                if (gl.win != 1 && gl.shootVirus < 1) copied = false;
                press("obj_x_butrton", false);
            } else {
                if (gl.win != 1) press("obj_website_square", true);
                press("obj_get_ip_button", false);
                press("obj_hack_button", false);
            }
        } else if (room == "cryptonic") {
            if (to_the_board) return true;
            player::BoardPlayer(g, p.h.renderer).play();
        } else if (room == "decrypt_exe_room") {
            player::DecryptPlayer(g, p.h.renderer).play();
        } else if (room == "package_room") {
            press("obj_x_butrton", false);
        } else {
            p.h.seconds(1);  // a result, a scare, a fade
        }
        p.wait_for([&] { return g.room_name() != room; }, 2.5);  // pages load a moment later
    }
    return gl.contacts == 2;
}

// A quit at a stage of the tutorial, and the next start: no tutorial, no lock left on the computer,
// and the first job can be taken up where it stood: to its payment once the hack is won, else to
// the hack board (the board itself, played without the tutorial, is the hack board's own matter).
class TutorialRestart : public ::testing::TestWithParam<double> {};

TEST_P(TutorialRestart, TheNextGameIsUnlockedAndTakesUpTheFirstJob) {
    const Playing run{"en", 30, false, 3, false};
    Player first(options(run));
    first.stop_at = GetParam();
    bool stopped = false;
    try {
        play_the_tutorial(first, run);
    } catch (const Player::Stopped&) {
        stopped = true;
    }
    ASSERT_TRUE(stopped) << "the tutorial never reached " << GetParam();
    Player next(options(run));
    std::filesystem::copy(first.h.dir.path(), next.h.dir.path(),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    next.step();
    ASSERT_TRUE(next.in_room("Title_Screen"));
    next.step();
    next.click_on("StartGame_obj", false);
    ASSERT_TRUE(next.in_room("HackerRoom"));
    next.step();
    EXPECT_FALSE(next.gl().intro.has_value()) << "a restart ends the tutorial";
    EXPECT_EQ(quenvik::read(next.g(), "access", 0), 0) << "no lock is left behind";
    next.press_at(*next.entity("Monitor_obj"), true);
    ASSERT_TRUE(next.in_room("computer_screen"));
    next.step();
    next.right_click(600, 500);  // the desktop's way back to the desk
    EXPECT_TRUE(next.in_room("HackerRoom")) << "the computer lets the player back to the desk";
    next.step();
    const bool hacked = next.gl().win == 1 || next.gl().package == 1;
    EXPECT_TRUE(play_the_first_job(next, !hacked)) << "the game stands in " << next.g().room_name();
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialRestart,
                         ::testing::Values(1.5, 2.7, 3.3, 3.7, 4.5, 4.7, 5.3, 5.94, 5.98, 6.7, 6.9, 7.65, 7.9, 8.3,
                                           9.1, 9.6, 10.1, 11.5, 12.3, 12.7, 12.94),
                         [](const auto& info) {
                             std::string name = "at_" + std::to_string(info.param);
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name.substr(0, name.find_last_not_of('0') + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Players, TutorialPlaythrough,
                         ::testing::Values(Playing{"en", 30, false, 1, false}, Playing{"es", 60, false, 2, false},
                                           Playing{"fr", 30, true, 3, false}, Playing{"ru", 60, true, 4, false},
                                           Playing{"en", 60, true, 5, true}, Playing{"es", 30, true, 6, true},
                                           Playing{"fr", 60, false, 7, true}, Playing{"ru", 30, false, 8, true},
                                           Playing{"en", 30, false, 9, false, true},
                                           Playing{"es", 60, true, 10, true, true},
                                           Playing{"ru", 60, false, 11, false, true}),
                         [](const auto& info) {
                             const Playing& r = info.param;
                             return std::string(r.lang) + "_" + std::to_string(r.fps) + (r.touch ? "_touch" : "") +
                                    (r.lose_first ? "_lost_once" : "") + (r.stray ? "_stray" : "") + "_seed" + std::to_string(r.seed);
                         });

}  // namespace
