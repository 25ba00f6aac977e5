// The Blackmail market: categories and sellers that lead nowhere, the login prompt behind the
// Backspace key and its copyable address, the black sales and the disk restore purchase, and
// the fourth job's road from the browser to the restore program on the desktop.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/blackmail.hpp"
#include "browser/browser.hpp"
#include "desktop/desktop.hpp"
#include "story/story_content.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

struct At {
    double x, y;
};
constexpr At kCategory[3] = {{160, 639}, {514, 639}, {876, 639}};  // code, design, animation
// One point serves all three categories: whichever sellers page is open, a seller lies under it.
constexpr At kFirstSeller = {320, 384};
constexpr At kGoBack = {69, 728};
constexpr At kPromptClose = {310, 260};
constexpr At kPromptEnter = {512, 480};
// Ordered like kBlacksalesProductAddresses. The first two lead to the not-available page; index 2
// is the disk restore.
constexpr At kProduct[3] = {{320, 416}, {768, 416}, {320, 640}};
constexpr At kBuy = {773, 729};
// Inside the hidden area on the right, clear of every seller card.
constexpr At kHiddenArea = {1015, 200};
constexpr At kBar = {kAddressBarX + 200, kAddressBarY};
// open() saves it as "username" and the tests type it at the prompt, which compares the two
// exactly.
constexpr std::string_view kUser = "gh0st_77";

// Fixture for both market rooms; it adds no data of its own to StoryScene. home() and frame_home()
// need the home room, sales() and frame_sales() the black sales room: they dereference what find
// returns without a check, so a call in the wrong room is undefined behaviour.
struct Market : StoryScene {
    explicit Market(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}

    // Enters a market room the way the browser does: with its bar and minimise button.
    void open(const char* room, double dizozevu = 500) {
        // The job, the balance and the user name are set in the browser's own room, before the
        // market room is entered, so the market's objects find them in place from the start.
        h.enter("Browsing_screen", [&](engine::Game& g) {
            globals(g).links = 4;
            globals(g).dizozevu = dizozevu;
            save_string(g, kUser, "username");
        });
        // The step gives the new room a frame before a test looks for its objects.
        g().goto_room(room);
        step();
    }
    // Turns the limit into frames, so a test holds at any game speed: 1.6 s at 30 frames per
    // second is 48 + 1 = 49 steps at most. The condition is checked before each step and once more
    // at the end, so one that is already true costs no step and one that comes true on the last
    // step still counts.
    bool wait_for(const std::function<bool()>& done, double limit_s) {
        const int frames = static_cast<int>(limit_s * g().game_speed()) + 1;
        for (int i = 0; i < frames && !done(); ++i) step();
        return done();
    }
    // Lets one frame pass with the pointer over the target before the click. The tests repeat a
    // press with click() alone, since the pointer is already there.
    void press_at(At a) {
        h.move(a.x, a.y);
        step();
        click(a.x, a.y);
    }
    obj_blackmail& home() { return *g().find<obj_blackmail>(); }
    obj_blackmail_blacksales& sales() { return *g().find<obj_blackmail_blacksales>(); }
    obj_links_top& bar() { return *g().find<obj_links_top>(); }
    // The cast lets the current image be compared with the page constants such as kHome and
    // kSellers.
    int frame_home() { return static_cast<int>(home().image_index); }
    int frame_sales() { return static_cast<int>(sales().image_index); }
    // The prompt has four parts, one of each type, so 4 means open and 0 closed. Another sum means
    // that it was opened twice or closed only in part.
    int prompt_parts() {
        return g().count<obj_code_prompt>() + g().count<obj_exitprompt>() + g().count<obj_user_input>() +
               g().count<obj_enter_prompt_blackmail>();
    }
    // Adds up all three kinds, so sellers left behind by another category would show in the total.
    int sellers() {
        return g().count<obj_code_sellers>() + g().count<obj_design_sellers>() + g().count<obj_animation_sellers>();
    }
    // Waits for the sellers frame, then steps once more so that the page's objects can be counted.
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on, so its later
    // checks may fail as well.
    void open_category(int i) {
        press_at(kCategory[i]);
        ASSERT_TRUE(wait_for([&] { return frame_home() == obj_blackmail::kSellers; }, 3.1));
        step();
    }
    // Product i is shown on frame i + 1, so product 2 waits for frame 3, which the purchase test
    // knows as kDiskRestore.
    void open_product(int i) {
        press_at(kProduct[i]);
        ASSERT_TRUE(wait_for([&] { return frame_sales() == i + 1; }, 1.6));
        step();
    }
    // A running total for the whole scene. Tests that begin with other presses take the value
    // first and compare the difference.
    int clicks() const { return h.audio.count("mouse_click"); }
};

// ---------------------------------------------------------------- home room

TEST(BlackmailHome, EveryCategoryShowsItsSellersAndEverySellerIsGone) {
    // A category by its index in kCategory, with the number of sellers and the address its page
    // must show.
    struct Case {
        int category;
        int sellers;
        std::string_view address;
    };
    for (const Case& c : std::vector<Case>{{0, 4, kBlackmailCodeAddress},
                                           {1, 3, kBlackmailDesignAddress},
                                           {2, 3, kBlackmailAnimationAddress}}) {
        // Each case starts from a new scene, so nothing of the category before it can be counted
        // here.
        Market m;
        m.open("black_mail");
        EXPECT_EQ(m.bar().text, kBlackmailHomePageAddress);
        EXPECT_EQ(m.g().count<obj_black_mail_button>(), 3);
        m.open_category(c.category);
        // page is 0 at home and counts the categories from 1, so the category at index 2 gives
        // page 3.
        EXPECT_EQ(m.home().page, c.category + 1);
        EXPECT_EQ(m.sellers(), c.sellers) << c.address;
        EXPECT_EQ(m.g().count<obj_black_mail_button>(), 0);
        EXPECT_EQ(m.bar().text, c.address);
        EXPECT_EQ(m.g().count<obj_goback_blackmail>(), 1);

        m.press_at(kFirstSeller);
        ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kNotAvailable; }, 1.6));
        m.step();
        EXPECT_EQ(m.sellers(), 0);
        EXPECT_EQ(m.bar().text, kBlackmailNotAvailableAddress);
        // The sellers page already had a back button. A count of 1 shows that the change of page
        // neither lost it nor added a second.
        EXPECT_EQ(m.g().count<obj_goback_blackmail>(), 1) << "one back button";

        m.press_at(kGoBack);
        // Back from the not-available page leads straight home and does not stop at the sellers
        // page in between.
        ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kHome; }, 1.6));
        m.step();
        EXPECT_EQ(m.home().page, 0);
        EXPECT_EQ(m.g().count<obj_black_mail_button>(), 3) << "the categories return";
        EXPECT_EQ(m.g().count<obj_goback_blackmail>(), 0);
        EXPECT_EQ(m.bar().text, kBlackmailHomePageAddress);
    }
}

// Three presses give three sounds but one change of page. The later two come while the first is
// still waiting, and must neither start a second wait nor build the sellers twice.
TEST(BlackmailHome, CategoryPressesAllClickButOnlyTheFirstStartsTheWait) {
    Market m;
    m.open("black_mail");
    m.press_at(kCategory[1]);
    m.click(kCategory[1].x, kCategory[1].y);
    m.click(kCategory[1].x, kCategory[1].y);
    EXPECT_EQ(m.clicks(), 3);
    ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kSellers; }, 3.1));
    EXPECT_EQ(m.home().page, 2);
    // Longer than one whole category wait. If a later press had started a wait of its own, it
    // would have ended by now and the count would be above 3.
    m.h.seconds(3.2);
    EXPECT_EQ(m.g().count<obj_design_sellers>(), 3) << "built once";
}

TEST(BlackmailHome, SellerActsOnceAndBackOnce) {
    Market m;
    m.open("black_mail");
    m.open_category(0);
    // Opening the category has already clicked, so only the difference from here on belongs to the
    // seller.
    const int before = m.clicks();
    m.press_at(kFirstSeller);
    m.click(kFirstSeller.x, kFirstSeller.y);
    EXPECT_EQ(m.clicks(), before + 2) << "every press clicks";
    // Looked up before the wait, because the sellers are removed once the not-available page
    // shows. Its click counter stays at 1 after two presses: the second makes a sound but is not
    // acted on.
    auto* seller = m.g().find<obj_code_sellers>();
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(seller->click, 1);
    ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kNotAvailable; }, 1.6));
}

// ---------------------------------------------------------------- hidden prompt

TEST(BlackmailPrompt, BackspaceOpensItOnEveryFrameWithTheCopyableAddress) {
    // 0: home; 1: sellers; 2: not available.
    for (int frame = 0; frame < 3; ++frame) {
        Market m;
        m.open("black_mail");
        // Frame 2 can only be reached through a sellers page, so it takes this step as well as the
        // next.
        if (frame >= 1) m.open_category(0);
        if (frame == 2) {
            m.press_at(kFirstSeller);
            ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kNotAvailable; }, 1.6));
        }
        // Checked before the key press, so that the 1 found afterwards must come from the prompt.
        EXPECT_EQ(m.bar().copy, 0);
        m.h.key(SDLK_BACKSPACE);
        EXPECT_EQ(m.prompt_parts(), 4) << frame;
        EXPECT_EQ(m.bar().text, story::kBlackmailHomeHackAddress);
        EXPECT_EQ(m.bar().copy, 1);
        EXPECT_EQ(m.bar().show_extra, 1);
        // Backspace has two roles here: it opens the prompt, and it deletes the last letter once
        // the prompt is open. "ab" must become "a" while the number of parts stays at 4.
        m.h.type("ab");
        m.h.key(SDLK_BACKSPACE);
        EXPECT_EQ(m.prompt_parts(), 4) << "a second Backspace opens nothing more";
        EXPECT_EQ(m.g().input().typed(), "a") << "but still edits the field";

        m.right_click(kBar.x, kBar.y);
        EXPECT_EQ(m.gl().hack, 1);
        // The last argument of read is what an absent entry gives, so 1 proves that the mark was
        // saved.
        EXPECT_EQ(read(m.g(), "extra", 0), 1) << "the prompt marks the extra step";
    }
    EXPECT_NE(story::kBlackmailHomeHackAddress.find(kBlackmailHomePageAddress), std::string_view::npos);
    EXPECT_NE(story::kBlackmailHomeHackAddress.find("@hack"), std::string_view::npos);
}

// Three separate scenes: the area works at home, it is withdrawn on a sellers page and bound again
// on the way back, and it does not outlive the room.
TEST(BlackmailPrompt, TheHiddenAreaStandsForBackspaceOnlyOnTheHomeFrame) {
    {
        Market m;
        m.open("black_mail");
        m.click(kHiddenArea.x, kHiddenArea.y);
        EXPECT_EQ(m.prompt_parts(), 4);
        EXPECT_EQ(m.bar().copy, 1);
    }
    {
        Market m;
        m.open("black_mail");
        m.open_category(2);
        m.click(kHiddenArea.x, kHiddenArea.y);
        EXPECT_EQ(m.prompt_parts(), 0) << "no area on the sellers page";
        m.press_at(kGoBack);
        ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kHome; }, 1.6));
        m.click(kHiddenArea.x, kHiddenArea.y);
        EXPECT_EQ(m.prompt_parts(), 4) << "bound again at home";
    }
    {
        Market m;
        m.open("black_mail");
        // Leaves without opening the prompt, so the binding made by the home page is still active
        // when the room ends. Left in place, it would make a click at that spot in the next room
        // count as Backspace.
        m.g().goto_room("black_mail_blacksales");
        m.step();
        EXPECT_EQ(m.g().input().virtual_key_count(), 0u) << "the area goes with the room";
    }
}

TEST(BlackmailPrompt, CategoriesStandStillWhileItIsOpen) {
    Market m;
    m.open("black_mail");
    m.h.key(SDLK_BACKSPACE);
    // The press comes with the prompt already open. It makes its sound but must not start the
    // category's wait.
    m.press_at(kCategory[0]);
    EXPECT_EQ(m.clicks(), 1) << "still clicks";
    // Longer than a category needs to open, so a wait started by mistake would show in the frame
    // and the page.
    m.h.seconds(3.2);
    EXPECT_EQ(m.frame_home(), obj_blackmail::kHome);
    EXPECT_EQ(m.home().page, 0);
}

// The comparison is exact: a different case, a trailing space and an empty field are all refused.
// The refused cases also press again, to show that the error is cleared first and comes back after
// the check.
TEST(BlackmailPrompt, EnterChecksTheUserName) {
    struct Case {
        std::string typed;
        bool in;
    };
    for (const Case& c : std::vector<Case>{{std::string(kUser), true},
                                           {"GH0ST_77", false},
                                           {std::string(kUser) + " ", false},
                                           {"", false}}) {
        Market m;
        m.open("black_mail");
        m.h.key(SDLK_BACKSPACE);
        // Typed after the prompt has opened, so that the text goes to its field.
        m.h.type(c.typed);
        m.press_at(kPromptEnter);
        // Used after the wait only where the name was refused. An accepted name changes the room,
        // and the prompt goes with it, so that branch must not touch this pointer.
        auto* enter = m.g().find<obj_enter_prompt_blackmail>();
        ASSERT_NE(enter, nullptr);
        // A refused name uses up the whole limit here, which also gives the error time to appear.
        const bool left = m.wait_for([&] { return m.g().room_name() == "black_mail_blacksales"; }, 1.1);
        EXPECT_EQ(left, c.in) << c.typed;
        if (c.in) {
            EXPECT_EQ(m.bar().copy, 0) << "leaving the room ends the copy";
            EXPECT_EQ(m.bar().show_extra, 0);
            EXPECT_EQ(m.bar().text, kBlacksalesAddress);
            continue;
        }
        EXPECT_EQ(enter->text, "incorrect password");
        EXPECT_TRUE(m.h.drew_text("incorrect password"));
        m.press_at(kPromptEnter);
        EXPECT_EQ(enter->text, "") << "a new press clears the error at once";
        ASSERT_TRUE(m.wait_for([&] { return !enter->text.empty(); }, 1.1));
        EXPECT_EQ(enter->text, "incorrect password");
    }
}

// Closing takes back more than the window: the copy already made is cancelled, and the bar shows
// the page's own address and can no longer be copied.
TEST(BlackmailPrompt, CloseWithdrawsTheCopy) {
    Market m;
    m.open("black_mail");
    m.h.key(SDLK_BACKSPACE);
    m.right_click(kBar.x, kBar.y);
    ASSERT_EQ(m.gl().hack, 1);
    m.press_at(kPromptClose);
    EXPECT_EQ(m.prompt_parts(), 0);
    EXPECT_EQ(m.gl().hack, 0) << "the copy must be made again";
    EXPECT_EQ(m.bar().copy, 0);
    EXPECT_EQ(m.bar().show_extra, 0);
    EXPECT_EQ(m.bar().text, kBlackmailHomePageAddress);
    // With the prompt gone the same right click copies nothing, so hack stays at 0.
    m.right_click(kBar.x, kBar.y);
    EXPECT_EQ(m.gl().hack, 0);
    m.h.key(SDLK_BACKSPACE);
    EXPECT_EQ(m.prompt_parts(), 4) << "it opens again";
}

// The bar must return to the address of the page underneath, here the design sellers, and not to
// the home address.
TEST(BlackmailPrompt, ClosingOverASellersPageKeepsThatPagesAddress) {
    Market m;
    m.open("black_mail");
    m.open_category(1);
    m.h.key(SDLK_BACKSPACE);
    m.press_at(kPromptClose);
    EXPECT_EQ(m.prompt_parts(), 0);
    EXPECT_EQ(m.bar().text, kBlackmailDesignAddress);
    EXPECT_EQ(m.bar().copy, 0);
}

// The back button still works with the prompt open, and has to remove all four parts and the
// copyable address along with the page.
TEST(BlackmailPrompt, GoingBackFromSellersClosesItWhole) {
    Market m;
    m.open("black_mail");
    m.open_category(0);
    m.h.key(SDLK_BACKSPACE);
    m.right_click(kBar.x, kBar.y);
    ASSERT_EQ(m.prompt_parts(), 4);
    m.press_at(kGoBack);
    ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kHome; }, 1.6));
    EXPECT_EQ(m.prompt_parts(), 0);
    EXPECT_EQ(m.bar().copy, 0);
    EXPECT_EQ(m.bar().show_extra, 0);
    EXPECT_EQ(m.bar().text, kBlackmailHomePageAddress);
    // The categories are counted one step after the home frame shows, to give the page time to
    // build them.
    m.step();
    EXPECT_EQ(m.g().count<obj_black_mail_button>(), 3);
}

// ---------------------------------------------------------------- black sales

TEST(BlackmailSales, OnlyTheDiskRestoreIsForSale) {
    for (int product = 0; product < 2; ++product) {
        Market m;
        m.open("black_mail_blacksales", 5000);
        EXPECT_EQ(m.g().count<obj_blacksales_sellers>(), 3);
        m.open_product(product);
        EXPECT_EQ(m.g().count<obj_blacksales_sellers>(), 0);
        EXPECT_EQ(m.bar().text, kBlacksalesProductAddresses[product]);
        m.press_at(kBuy);
        ASSERT_TRUE(m.wait_for([&] { return m.frame_sales() == obj_blackmail_blacksales::kNotAvailable; }, 1.1));
        m.step();
        EXPECT_EQ(m.g().count<obj_buy_blackmail>(), 0);
        EXPECT_EQ(m.bar().text, kBlacksalesNotAvailableAddress);
        // A refused product must leave no trace: the balance is untouched, no restore is saved and
        // no sale is heard.
        EXPECT_EQ(m.gl().dizozevu, 5000);
        EXPECT_EQ(read(m.g(), "restore", 0), 0);
        EXPECT_FALSE(m.h.audio.played("cash_recieved"));

        m.press_at(kGoBack);
        ASSERT_TRUE(m.wait_for([&] { return m.frame_sales() == obj_blackmail_blacksales::kSellers; }, 2.1));
        m.step();
        EXPECT_EQ(m.g().count<obj_blacksales_sellers>(), 3);
        EXPECT_EQ(m.g().count<obj_goback_blackmail_descr>(), 0);
        EXPECT_EQ(m.bar().text, kBlacksalesAddress);
    }
}

TEST(BlackmailSales, DiskRestoreCostsAHundred) {
    struct Case {
        double balance;
        double left;
        bool bought;
    };
    // 100 and 99 stand on either side of the price: the exact sum is enough and leaves 0, one less
    // is refused.
    for (const Case& c : std::vector<Case>{{100, 0, true}, {250, 150, true}, {99, 99, false}, {0, 0, false}}) {
        Market m;
        m.open("black_mail_blacksales", c.balance);
        m.open_product(2);
        EXPECT_EQ(m.bar().text, kBlacksalesProductAddresses[2]);
        m.press_at(kBuy);
        // A fixed wait, since the product page keeps its frame and there is no change to wait for.
        m.h.seconds(1.1);
        EXPECT_EQ(m.gl().dizozevu, c.left) << c.balance;
        // The fallback of -1 tells a saved balance of 0 from none at all. A refused purchase
        // writes nothing, so it reads back as -1.
        EXPECT_EQ(read(m.g(), "dizozevu", -1), c.bought ? c.left : -1);
        EXPECT_EQ(read(m.g(), "restore", 0), c.bought ? 1 : 0);
        EXPECT_EQ(m.h.audio.played("cash_recieved"), c.bought);
        EXPECT_EQ(m.h.audio.played("purchase_rejected"), !c.bought);
        EXPECT_EQ(m.frame_sales(), obj_blackmail_blacksales::kDiskRestore) << "the page stays";
        // The notice comes later than the sale itself, so the test waits again before it looks for
        // the sound and the message.
        m.h.seconds(2.1);
        EXPECT_EQ(m.h.audio.played("mission_notification"), c.bought);
        EXPECT_EQ(m.g().count_named("obj_notification_commputer"), c.bought ? 1 : 0) << "file received";

        // The button is spent either way.
        m.press_at(kBuy);
        // A button that still worked would take a balance of 250 from 150 down to 50. One sound in
        // total also shows that a refusal is not repeated.
        m.h.seconds(1.1);
        EXPECT_EQ(m.gl().dizozevu, c.left);
        EXPECT_EQ(m.h.audio.count("purchase_rejected") + m.h.audio.count("cash_recieved"), 1);
    }
}

// The player leaves the product page between the sale and its notice, so the sound must not depend
// on that page staying open.
TEST(BlackmailSales, TheMissionSoundSurvivesGoingBackAtOnce) {
    Market m;
    m.open("black_mail_blacksales", 100);
    m.open_product(2);
    m.press_at(kBuy);
    m.h.seconds(1.1);
    m.press_at(kGoBack);
    m.h.seconds(2.1);
    EXPECT_EQ(m.frame_sales(), obj_blackmail_blacksales::kSellers);
    EXPECT_TRUE(m.h.audio.played("mission_notification"));
}

// The button is spent for one visit only. Opening the page again gives a fresh one, and the
// balance goes from 300 to 200 to 100.
TEST(BlackmailSales, ASecondVisitToTheProductPageBuysAgain) {
    Market m;
    m.open("black_mail_blacksales", 300);
    m.open_product(2);
    m.press_at(kBuy);
    m.h.seconds(1.1);
    ASSERT_EQ(m.gl().dizozevu, 200);
    save(m.g(), 0, "restore");  // as if the restore had been used meanwhile
    m.press_at(kGoBack);
    ASSERT_TRUE(m.wait_for([&] { return m.frame_sales() == obj_blackmail_blacksales::kSellers; }, 2.1));
    m.step();
    m.open_product(2);
    m.press_at(kBuy);
    m.h.seconds(1.1);
    EXPECT_EQ(m.gl().dizozevu, 100);
    EXPECT_EQ(read(m.g(), "dizozevu", -1), 100);
    EXPECT_EQ(read(m.g(), "restore", 0), 1);
}

// ---------------------------------------------------------------- the fourth job

class BlackmailEndToEnd : public ::testing::TestWithParam<int> {};

// Runs the whole road at both frame rates. The limits are given in seconds, so the same waits fit
// either speed.
TEST_P(BlackmailEndToEnd, FromTheHomeFieldToTheRestoreProgram) {
    testing_support::HarnessOptions opts;
    opts.game_speed = GetParam();
    Market m(opts);
    m.h.enter("Browsing_screen", [&](engine::Game& g) {
        g.set_game_speed(GetParam());
        auto& gl = globals(g);
        gl.contacts = gl.links = 4;
        gl.activate = 1;
        // One restore costs 100, so 80 must be left after the purchase further down.
        gl.dizozevu = 180;
        save_string(g, kUser, "username");
    });
    m.click(500, 400);  // the field
    m.h.type(std::string(story::kBlackmailAddress));
    m.click(746, 400);  // go
    ASSERT_TRUE(m.wait_for([&] { return m.g().room_name() == "black_mail"; }, 2.2));
    m.step();
    EXPECT_EQ(m.bar().text, kBlackmailHomePageAddress);

    // Clicking around finds nothing to buy.
    m.open_category(0);
    m.press_at(kFirstSeller);
    ASSERT_TRUE(m.wait_for([&] { return m.frame_home() == obj_blackmail::kNotAvailable; }, 1.6));

    // The way in: Backspace, copy the prompt's address for the hack.
    m.h.key(SDLK_BACKSPACE);
    m.right_click(kBar.x, kBar.y);
    EXPECT_EQ(m.gl().hack, 1);
    EXPECT_EQ(read(m.g(), "extra", 0), 1);

    // Package 4.5 names the user; the prompt takes it.
    m.h.type(std::string(kUser));
    m.press_at(kPromptEnter);
    ASSERT_TRUE(m.wait_for([&] { return m.g().room_name() == "black_mail_blacksales"; }, 1.1));
    m.step();
    m.open_product(2);
    m.press_at(kBuy);
    m.h.seconds(1.1);
    EXPECT_EQ(m.gl().dizozevu, 80);

    m.click(kCloseX, kCloseY);
    // Checked without a wait: the close button changes the room during the click itself.
    ASSERT_EQ(m.g().room_name(), "computer_screen");
    m.step();
    auto* shortcut = m.g().find<obj_diskrestore_shortcut>();
    ASSERT_NE(shortcut, nullptr) << "the bought program is on the desktop";
    // The position is read from the shortcut, so the test does not depend on where the desktop
    // places it.
    m.h.move(shortcut->x, shortcut->y);
    m.step();
    m.right_click(shortcut->x, shortcut->y);
    m.step();
    EXPECT_EQ(m.g().room_name(), "disk_restore");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BlackmailEndToEnd, ::testing::Values(30, 60));

}  // namespace
