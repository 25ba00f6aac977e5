// The Vadid router site: the two-stage login with its errors and copyable password stage, the
// system page's menu and sub-pages with the hidden link, and job 3's road from the console's
// user name through the login.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/vadid.hpp"
#include "desktop/console.hpp"
#include "shell/fades.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using quenvik::obj_links_top;
namespace story = quenvik::story;

namespace {

constexpr double kLoginX = 512, kLoginY = 450;
constexpr double kMenuX = 512;
constexpr double kMenuY[3] = {300, 380, 460};
// Clicks land 16 px right of and below the link's own position, so they fall inside it and not on
// its edge.
constexpr double kHiddenX = quenvik::kVadidHiddenLinkX + 16, kHiddenY = quenvik::kVadidHiddenLinkY + 16;
constexpr double kBarX = quenvik::kAddressBarX + 200, kBarY = quenvik::kAddressBarY;
// Both values mix letters with digits, and the user name has upper and lower case, so tests can
// show that a change of case alone is refused.
constexpr const char* kUser = "K3lsoWire";
constexpr const char* kPassword = "r0uter-9";

// Scene fixture for the router site. The user name and password are saved before the login room
// opens, and the login compares typed text with them. `bar`, `button` and `page` use what `find`
// returns without a null check, so call each only in a room that holds its object.
struct Router : StoryScene {
    explicit Router(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    // Enters a Vadid room the way the browser does, with its address bar, during job 3.
    void open(const char* room) {
        // The browser room comes first because the address bar is made there and goes along to the
        // Vadid room. Entering the Vadid room directly would leave `bar` with nothing to return.
        h.enter("Browsing_screen", [&](engine::Game& g) {
            quenvik::globals(g).links = 3;
            quenvik::save_string(g, kUser, "username");
            quenvik::save_string(g, kPassword, "password");
        });
        g().goto_room(room);
        step();
    }
    obj_links_top& bar() { return *g().find<obj_links_top>(); }
    quenvik::obj_login_vadid_button& button() { return *g().find<quenvik::obj_login_vadid_button>(); }
    quenvik::obj_vadid_ip_page& page() { return *g().find<quenvik::obj_vadid_ip_page>(); }
    // Counts accepted presses: a press on a locked button makes no click sound, so two clicks with
    // a count of 1 prove the lock.
    int clicks() const { return h.audio.count("mouse_click"); }
    // Handles one stage, not the whole login. The answer to a press comes after a delay, and 2.1
    // seconds outlast it, so on return either the next stage or the error is showing.
    void log_in(const std::string& typed) {
        h.type(typed);
        click(kLoginX, kLoginY);
        h.seconds(2.1);
    }
};

// ---------------------------------------------------------------- login

TEST(VadidLogin, TheUserStageShowsTheRouterAndWantsTheUserName) {
    // At this stage the address is not copyable, so a right click on the bar must leave `hack` at
    // 0.
    Router r;
    r.open("vadid_login");
    EXPECT_EQ(r.bar().text, "https://www.vadid.ip/" + std::string(story::kRouterAddress));
    EXPECT_EQ(r.bar().copy, 0);
    EXPECT_EQ(r.button().image_index, 0);
    EXPECT_EQ(r.g().find<quenvik::obj_vadid_login>()->image_index, 0);
    r.right_click(kBarX, kBarY);
    EXPECT_EQ(r.gl().hack, 0);
}

// The button's `text` is empty from the press until the answer, then holds the error, and the next
// press empties it again. A wrong password must not throw the player back to the user stage, so
// the picture index has to stay as it was.
TEST(VadidLogin, AWrongEntryEmptiesTheFieldAndShowsTheStagesError) {
    struct Case {
        bool password_stage;
        std::string wrong;
        const char* error;
    };
    // The right value at the wrong stage counts as wrong too: the password typed as user name, and
    // the user name typed as password. An empty field is also answered with the error instead of
    // being ignored.
    const std::vector<Case> cases = {
        {false, "k3lsowire", "incorrect user"},  // case counts
        {false, kPassword, "incorrect user"},
        {false, "", "incorrect user"},
        {true, kUser, "incorrect password"},
        {true, "R0UTER-9", "incorrect password"},
    };
    for (const Case& c : cases) {
        Router r;
        r.open("vadid_login");
        if (c.password_stage) r.log_in(kUser);
        ASSERT_EQ(r.button().image_index, c.password_stage ? 1 : 0);
        r.h.type(c.wrong);
        r.click(kLoginX, kLoginY);
        EXPECT_TRUE(r.g().input().typed().empty()) << "emptied at the press";
        EXPECT_TRUE(r.button().text.empty());
        r.h.seconds(2.1);
        EXPECT_EQ(r.button().text, c.error) << "'" << c.wrong << "'";
        const auto* drawn = r.h.renderer.find_text(c.error);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->x, quenvik::kVadidErrorX);
        EXPECT_EQ(drawn->y, quenvik::kVadidErrorY);
        EXPECT_EQ(drawn->xscale, quenvik::kVadidErrorScale);
        EXPECT_EQ(drawn->color, engine::colors::red);
        EXPECT_EQ(r.button().image_index, c.password_stage ? 1 : 0) << "no stage change";
        EXPECT_EQ(r.g().room_name(), "vadid_login");

        // Free to retry: the press clears the error at once.
        r.h.type(c.password_stage ? kPassword : kUser);
        // No waiting before the check here: the old error has to vanish with this press, long
        // before the new answer is due.
        r.click(kLoginX, kLoginY);
        EXPECT_TRUE(r.button().text.empty());
    }
}

// The second press falls in the delay before the stage changes. It must be ignored, as the field
// is already empty by then and would be judged as a wrong password or user name.
TEST(VadidLogin, TheUserNameOpensTheCopyablePasswordStage) {
    Router r;
    r.open("vadid_login");
    r.h.type(kUser);
    r.click(kLoginX, kLoginY);
    r.click(kLoginX, kLoginY);
    EXPECT_EQ(r.clicks(), 1) << "locked until the stage step";
    r.h.seconds(2.1);
    EXPECT_EQ(r.button().image_index, 1);
    EXPECT_EQ(r.g().find<quenvik::obj_vadid_login>()->image_index, 1);
    EXPECT_EQ(r.button().click, 0);
    EXPECT_EQ(r.g().find<quenvik::obj_user_input>()->text, kPassword);
    EXPECT_EQ(r.bar().text, story::kVadidLoginHackAddress);
    EXPECT_EQ(r.bar().copy, 1);
    EXPECT_EQ(r.bar().show_extra, 1);
    // The copy leaves two traces, `hack` in the running game and `extra` in the save, and both are
    // needed for it to count as done.
    r.right_click(kBarX, kBarY);
    EXPECT_EQ(r.gl().hack, 1);
    EXPECT_EQ(quenvik::read(r.g(), "extra", 0), 1);
}

// Copying belongs to the password stage alone. Once the system page opens, the bar must drop both
// `copy` and `show_extra`, or a right click there would still set `hack`.
TEST(VadidLogin, ThePasswordLeadsToTheSystemPageAndEndsTheCopy) {
    Router r;
    r.open("vadid_login");
    r.log_in(kUser);
    r.h.type(kPassword);
    r.click(kLoginX, kLoginY);
    ASSERT_TRUE(r.wait_for([&] { return r.g().room_name() == "vadid_system"; }));
    EXPECT_EQ(r.bar().copy, 0);
    EXPECT_EQ(r.bar().show_extra, 0);
    r.right_click(kBarX, kBarY);
    EXPECT_EQ(r.gl().hack, 0);
}

// The stage is not remembered between visits. Typing the password on return proves it: the answer
// is "incorrect user", so the user name is what the login compares with again.
TEST(VadidLogin, LeavingThePasswordStageForgetsIt) {
    Router r;
    r.open("vadid_login");
    r.log_in(kUser);
    ASSERT_EQ(r.bar().copy, 1);
    r.click(quenvik::kBackX, quenvik::kBackY);
    ASSERT_TRUE(r.wait_for([&] { return r.g().room_name() == "Browsing_screen"; }));
    EXPECT_EQ(r.bar().copy, 0);
    EXPECT_EQ(r.bar().show_extra, 0);
    r.g().goto_room("vadid_login");
    r.step();
    EXPECT_EQ(r.button().image_index, 0) << "back at the user stage";
    EXPECT_EQ(r.bar().text, quenvik::vadid_user_address());
    r.log_in(kPassword);
    EXPECT_EQ(r.button().text, "incorrect user") << "the user name is asked again";
}

// ---------------------------------------------------------------- system page

TEST(VadidSystem, TheMenuOpensEachPageWithTheBackButton) {
    struct Case {
        int button;
        std::string_view address;
        bool hidden_link;
    };
    const std::vector<Case> cases = {
        {0, "https//:www.192routix.net/system/", false},
        {1, "https//:www.192routix.net/parameters/", false},
        {2, "https//:www.192routix.net/more_info/", true},
    };
    for (const Case& c : cases) {
        Router r;
        r.open("vadid_system");
        r.step();  // the page labels its buttons on its first step
        // A marker value. Only the page with the hidden link writes 1 over it, so finding 5
        // afterwards shows that the other pages left the save alone.
        quenvik::save(r.g(), 5, "article");
        EXPECT_EQ(r.bar().text, "https//:www.192routix.net/success/");
        EXPECT_EQ(r.page().image_index, 0);
        std::vector<std::string> labels;
        for (auto* b : r.g().all<quenvik::obj_vadid_ip_button>()) labels.push_back(b->text);
        EXPECT_EQ(labels, (std::vector<std::string>{"System", "Parameters", "More Info"}));
        EXPECT_TRUE(r.h.drew_text("More Info"));

        r.click(kMenuX, kMenuY[c.button]);
        // A second press on the same button before the page opens; the single click sound shows
        // that it was ignored.
        r.click(kMenuX, kMenuY[c.button]);
        EXPECT_EQ(r.clicks(), 1);
        ASSERT_TRUE(r.wait_for([&] { return r.g().exists<quenvik::obj_vadid_back_buttom>(); }));
        // Picture 0 is the menu itself, so button 0 leads to picture 1 and button 2 to picture 3.
        EXPECT_EQ(r.page().image_index, c.button + 1);
        EXPECT_EQ(r.bar().text, c.address);
        EXPECT_EQ(r.g().count<quenvik::obj_vadid_ip_button>(), 0);
        auto* back = r.g().find<quenvik::obj_vadid_back_buttom>();
        EXPECT_EQ(back->x, quenvik::kVadidBackX);
        EXPECT_EQ(back->y, quenvik::kVadidBackY);
        EXPECT_DOUBLE_EQ(back->image_xscale, 2.0 / 3.0);
        auto* link = r.g().find<quenvik::obj_invisible_squar>();
        EXPECT_EQ(link != nullptr, c.hidden_link);
        EXPECT_EQ(quenvik::read(r.g(), "article", -1), c.hidden_link ? 1 : 5);
        if (link) {
            EXPECT_EQ(link->x, quenvik::kVadidHiddenLinkX);
            EXPECT_EQ(link->image_xscale, 1);
        }

        r.click(quenvik::kVadidBackX, quenvik::kVadidBackY);
        ASSERT_TRUE(r.wait_for([&] { return r.g().count<quenvik::obj_vadid_ip_button>() == 3; }));
        r.step();
        EXPECT_EQ(r.page().image_index, 0) << "the menu again";
        EXPECT_FALSE(r.g().exists<quenvik::obj_invisible_squar>());
        EXPECT_EQ(r.bar().text, "https//:www.192routix.net/success/");
    }
}

// The first press must lock the whole menu, not just its own button. Here System is followed at
// once by More Info, and each would otherwise open a page with a back button of its own.
TEST(VadidSystem, TwoMenuPressesOpenOnePage) {
    Router r;
    r.open("vadid_system");
    r.click(kMenuX, kMenuY[0]);
    r.click(kMenuX, kMenuY[2]);
    ASSERT_TRUE(r.wait_for([&] { return r.g().exists<quenvik::obj_vadid_back_buttom>(); }));
    // Waits once more for the full delay, so that a page opened late by the second press would be
    // counted.
    r.h.seconds(2.1);
    EXPECT_EQ(r.g().count<quenvik::obj_vadid_back_buttom>(), 1);
}

TEST(VadidSystem, MoreInfosHiddenLinkLeadsToTheAgency) {
    Router r;
    r.open("vadid_system");
    r.click(kMenuX, kMenuY[2]);
    ASSERT_TRUE(r.wait_for([&] { return r.g().exists<quenvik::obj_invisible_squar>(); }));
    r.click(kHiddenX, kHiddenY);
    // Waits for any change of room and names the room afterwards, so a link to a wrong place fails
    // with that room's name and not merely with a timeout.
    ASSERT_TRUE(r.wait_for([&] { return r.g().room_name() != "vadid_system"; }, 2.5));
    EXPECT_EQ(r.g().room_name(), "RUV_Page");
}

// ---------------------------------------------------------------- job 3

// The road as the player walks it: the console names the user, the home field reaches the
// router, both stages are typed, the password stage is copied. At both frame rates.
class VadidEndToEnd : public ::testing::TestWithParam<int> {};

// Unlike `Router::open`, this test saves no user name or password. Both must come from the game,
// so it breaks if the console and the login stop agreeing on the same saved values.
TEST_P(VadidEndToEnd, FromTheConsolesUserNameToTheSystemPage) {
    testing_support::HarnessOptions opts;
    opts.game_speed = GetParam();
    Router r(opts);
    r.h.enter("console", [](engine::Game& g) {
        auto& gl = quenvik::globals(g);
        // An empty stage means that no tutorial is running, so none of its steps or locks
        // interfere with the job.
        gl.intro.reset();
        gl.contacts = 3;
        gl.links = 3;
        gl.activate = 1;
    });
    const std::string router(story::kRouterAddress);
    // The order counts: the connection to the router comes first, then the question for its user.
    for (const std::string& line : {"/ipConnect " + router, "/getUser " + router}) {
        r.h.type(line);
        r.h.key(SDLK_RETURN);
    }
    const std::string said = r.g().find<quenvik::obj_console>()->commandResult;
    const std::string lead = "The Username for this current network is ";
    // The reply must begin with this sentence; what follows it is taken as the user name exactly
    // as a player would read it.
    ASSERT_EQ(said.rfind(lead, 0), 0u) << said;
    const std::string user = said.substr(lead.size());
    ASSERT_FALSE(user.empty());

    r.g().goto_room("Browsing_screen");
    r.step();
    r.h.type(router);
    r.click(746, 400);  // go
    ASSERT_TRUE(r.wait_for([&] { return r.g().room_name() == "vadid_login"; }));
    r.step();
    r.log_in(user);
    ASSERT_EQ(r.bar().text, story::kVadidLoginHackAddress);
    r.right_click(kBarX, kBarY);
    EXPECT_EQ(r.gl().hack, 1);
    EXPECT_EQ(quenvik::read(r.g(), "extra", 0), 1);

    // Read from the save only now, after the password stage was reached and copied.
    r.h.type(quenvik::read_string(r.g(), "password", ""));
    r.click(kLoginX, kLoginY);
    ASSERT_TRUE(r.wait_for([&] { return r.g().room_name() == "vadid_system"; }));
    r.step();
    r.click(kMenuX, kMenuY[2]);
    ASSERT_TRUE(r.wait_for([&] { return r.g().exists<quenvik::obj_invisible_squar>(); }));
    r.click(kHiddenX, kHiddenY);
    ASSERT_TRUE(r.wait_for([&] { return r.g().room_name() == "RUV_Page"; }, 2.5));
}

// Delays are given in seconds but run in frames, so the same road is walked at 30 and at 60 frames
// a second.
INSTANTIATE_TEST_SUITE_P(FrameRates, VadidEndToEnd, ::testing::Values(30, 60));

}  // namespace
