// The Razudide site: the ways to its plan page, the plan page's copyable address, its buttons
// and hidden link, and the first job's road from the desk to the copied address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/razudide.hpp"
#include "desktop/desktop.hpp"
#include "shell/mouse_cursor.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_links_top;

namespace {

// Points in room coordinates that the tests press directly, without asking the buttons where they
// stand, so moving a button in a room means changing its pair here. The bar point is 200 px right
// of the address bar's own x and follows that constant if it moves.
constexpr double kJoinX = 512, kJoinY = 500;
constexpr double kSignInX = 930, kSignInY = 150;
constexpr double kSignUpX = 512, kSignUpY = 590;
constexpr double kSuperBasicX = 232, kSuperBasicY = 610;
constexpr double kHiddenX = 968, kHiddenY = 740;
constexpr double kBarX = quenvik::kAddressBarX + 200, kBarY = quenvik::kAddressBarY;

struct Site : StoryScene {
    explicit Site(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    // Steps the game until done() holds or the limit runs out. The limit is game time: 2.2 s is 66
    // steps at a game speed of 30 and 132 at 60, so a test waits equally long at both rates. The
    // condition is tested before each step, so one that already holds costs no frame.
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        // One more look, because the last step of the loop may have made the condition true.
        return done();
    }
    // Call this before the room has changed, as it waits for a room other than the current one. On
    // a timeout it returns the old room's name, so the caller's comparison fails and shows where
    // the game got stuck.
    std::string next_room(double limit_s = 2.2) {
        const std::string from = g().room_name();
        wait_for([&] { return g().room_name() != from; }, limit_s);
        return g().room_name();
    }
    // Enters a site room the way the browser does: with its bar and minimise button.
    void open(const char* room, const std::function<void(engine::Game&)>& more = {}) {
        // The story state is set first and more runs after it, so a test can override links or add
        // values of its own before the site room is entered.
        h.enter("Browsing_screen", [&](engine::Game& g) {
            quenvik::globals(g).links = 1;
            if (more) more(g);
        });
        g().goto_room(room);
        step();
    }
    obj_links_top& bar() {
        auto* b = g().find<obj_links_top>();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // Counts click sounds, not presses, which is how the tests tell an accepted press from an
    // ignored one.
    int clicks() const { return h.audio.count("mouse_click"); }
};

TEST(Razudide, PagesShowTheirAddressesAndOnlyThePlanPageCopies) {
    struct Case {
        const char* room;
        std::string_view address;
        int copy;
    };
    for (const Case& c : std::vector<Case>{{"Razudide", quenvik::story::kRazudideHomeAddress, 0},
                                           {"Razudide_signup", quenvik::story::kRazudideSignupAddress, 0},
                                           {"Razudide_choose_plan", quenvik::story::kRazudidePlanAddress, 1}}) {
        // A fresh game for each page, so a hack flag set on one page cannot show up in another
        // case.
        Site s;
        s.open(c.room);
        EXPECT_EQ(s.bar().text, c.address) << c.room;
        EXPECT_EQ(s.bar().copy, c.copy) << c.room;
        EXPECT_EQ(s.bar().show_extra, 0) << c.room;
        s.right_click(kBarX, kBarY);
        // The right click has to do what the flag promises: hack stays 0 on the two pages with
        // copy 0 and becomes 1 on the plan page.
        EXPECT_EQ(s.gl().hack, c.copy) << c.room;
        EXPECT_EQ(quenvik::read(s.g(), "extra", 0), 0) << "the plan page has no extra step";
    }
    EXPECT_NE(quenvik::story::kRazudidePlanAddress.find("h@ck"), std::string_view::npos);
}

TEST(Razudide, JoinFreeAndSignInBothLeadToThePlanPage) {
    struct Step {
        double x, y;
        const char* room;
    };
    const std::vector<std::vector<Step>> roads = {
        {{kJoinX, kJoinY, "Razudide_choose_plan"}},
        {{kSignInX, kSignInY, "Razudide_signup"}, {kSignUpX, kSignUpY, "Razudide_choose_plan"}},
    };
    for (const auto& road : roads) {
        Site s;
        s.open("Razudide");
        for (const Step& st : road) {
            // The pointer rests on the button for a frame before the press, so that the hover can
            // set the hand cursor. The sign-up button ignores a press made with the arrow.
            s.h.move(st.x, st.y);
            s.step();
            s.click(st.x, st.y);
            // Stops at the first wrong room, since the next point belongs to a page that would not
            // be open.
            ASSERT_EQ(s.next_room(), st.room);
        }
        EXPECT_EQ(s.bar().copy, 1) << "copyable at once";
        EXPECT_EQ(s.clicks(), static_cast<int>(road.size()));
    }
}

TEST(Razudide, EveryButtonActsOnce) {
    struct Case {
        const char* room;
        double x, y;
        const char* to;
    };
    for (const Case& c : std::vector<Case>{{"Razudide", kJoinX, kJoinY, "Razudide_choose_plan"},
                                           {"Razudide", kSignInX, kSignInY, "Razudide_signup"},
                                           {"Razudide_signup", kSignUpX, kSignUpY, "Razudide_choose_plan"},
                                           {"Razudide_choose_plan", kSuperBasicX, kSuperBasicY, "not_available"}}) {
        Site s;
        s.open(c.room);
        s.h.move(c.x, c.y);
        s.step();
        s.click(c.x, c.y);
        // The room change is still to come here, as next_room below waits for it, so these two
        // presses reach a button that has already been pressed.
        s.click(c.x, c.y);
        s.click(c.x, c.y);
        EXPECT_EQ(s.clicks(), 1) << c.room << " -> " << c.to;
        EXPECT_EQ(s.next_room(), c.to);
        EXPECT_EQ(s.g().room_name(), c.to);
        // Nearly a full waiting period more, in which a change started by the second or third
        // press would show.
        s.h.seconds(2.1);
        EXPECT_EQ(s.g().room_name(), c.to) << "one room change";
    }
}

TEST(Razudide, SignUpWantsTheHandCursorOnTheButton) {
    Site s;
    s.open("Razudide_signup");
    auto* b = s.g().find<quenvik::obj_razudide_signup_button>();
    ASSERT_NE(b, nullptr);
    s.h.move(kSignUpX, kSignUpY);
    s.step();
    quenvik::cursor_hover(s.g(), false);  // the arrow, as when another entity took the hover
    s.click(kSignUpX, kSignUpY);
    EXPECT_EQ(b->click, 0);
    // The same button, one pixel further and with the hand shown: click goes from 0 to 1, so the
    // refusal above came from the cursor.
    s.h.move(kSignUpX + 1, kSignUpY);
    quenvik::cursor_hover(s.g(), true);
    s.click(kSignUpX + 1, kSignUpY);
    EXPECT_EQ(b->click, 1);
}

TEST(Razudide, LeavingThePlanPageEndsTheCopy) {
    struct Case {
        const char* how;
        double x, y;
    };
    for (const Case& c : std::vector<Case>{{"back", quenvik::kBackX, quenvik::kBackY},
                                           {"minimise", quenvik::kMinimizeX, quenvik::kMinimizeY},
                                           {"close", quenvik::kCloseX, quenvik::kCloseY}}) {
        Site s;
        s.open("Razudide_choose_plan");
        ASSERT_EQ(s.bar().copy, 1);
        s.click(c.x, c.y);
        // Just the departure matters here, so the room reached is not compared.
        s.next_room();
        // Minimise and close leave the bar behind on the desktop; reopen a page that has it.
        if (!s.g().exists<obj_links_top>()) {
            // The checks below read a bar, so one is made at its usual place before going to the
            // home page, where copy is expected to be 0.
            s.g().create<quenvik::obj_links_top>(quenvik::kAddressBarX, quenvik::kAddressBarY);
            s.g().goto_room("Razudide");
            s.step();
        }
        EXPECT_EQ(s.bar().copy, 0) << c.how;
        s.right_click(kBarX, kBarY);
        EXPECT_EQ(s.gl().hack, 0) << c.how;
    }
}

TEST(Razudide, TheHiddenLinkLeadsToTheFileHost) {
    Site s;
    s.open("Razudide_choose_plan");
    s.h.move(kHiddenX, kHiddenY);
    s.step();
    s.click(kHiddenX, kHiddenY);
    EXPECT_EQ(s.next_room(2.5), "file_zippy");
}

TEST(Razudide, TutorialStagesMoveOnEnteringThePages) {
    struct Case {
        const char* room;
        double from, to;
    };
    // A page moves the stage on just from the one it waits for: home turns 7.5 into 7.6 but leaves
    // 7.65, the plan page turns 7.65 into 7.7 but leaves 7.5, and sign-up leaves 7.5. The stages
    // are doubles compared exactly, so a value that is merely close fails.
    for (const Case& c : std::vector<Case>{{"Razudide", 7.5, 7.6},
                                           {"Razudide", 7.65, 7.65},
                                           {"Razudide_choose_plan", 7.65, 7.7},
                                           {"Razudide_choose_plan", 7.5, 7.5},
                                           {"Razudide_signup", 7.5, 7.5}}) {
        Site s;
        s.open(c.room, [&](engine::Game& g) { quenvik::globals(g).intro = c.from; });
        EXPECT_EQ(s.gl().intro, c.to) << c.room << " " << c.from;
    }
}

// The first job's road, as the player walks it, at both frame rates.
class RazudideEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(RazudideEndToEnd, FromTheDeskToTheCopiedPlanPage) {
    testing_support::HarnessOptions opts;
    opts.game_speed = GetParam();
    Site s(opts);
    s.desk({.contacts = 1}, [](engine::Game& g) {
        quenvik::globals(g).links = 1;
        quenvik::globals(g).activate = 1;
    });
    s.right_click(420, 350);  // the monitor
    // Read at once, without next_room: the desk gives way to the computer screen within the press,
    // while the site's pages are waited for.
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    s.step();
    s.h.move(quenvik::kShortcutColumnX, quenvik::kBrowserY);
    s.step();
    s.right_click(quenvik::kShortcutColumnX, quenvik::kBrowserY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "Browsing_screen");
    s.click(500, 400);  // the field
    s.h.type(std::string(quenvik::story::kRazudideAddress));
    s.click(746, 400);  // go
    ASSERT_EQ(s.next_room(), "Razudide");
    EXPECT_EQ(s.bar().text, quenvik::story::kRazudideHomeAddress);
    s.h.move(kJoinX, kJoinY);
    s.step();
    s.click(kJoinX, kJoinY);
    ASSERT_EQ(s.next_room(), "Razudide_choose_plan");
    // Arriving must not copy by itself. Without this check, the 1 below could have come from
    // entering the page.
    EXPECT_EQ(s.gl().hack, 0);
    s.right_click(kBarX, kBarY);
    EXPECT_EQ(s.gl().hack, 1);
    EXPECT_EQ(quenvik::read(s.g(), "extra", 0), 0);
    s.step(2);
    EXPECT_EQ(s.g().count_named("obj_notification_commputer"), 1) << "the copy is announced";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RazudideEndToEnd, ::testing::Values(30, 60));

}  // namespace
