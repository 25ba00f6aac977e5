// Free Software and Mirror Links: the bare home page and its hidden way out, the hidden offers,
// the bank cracker's purchase, the Vortex that cannot be bought, and where the mirrors lead.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/browser.hpp"
#include "browser/free_software.hpp"
#include "browser/mirror_links.hpp"
#include "desktop/desktop.hpp"
#include "shell/fades.hpp"
#include "story/level_check.hpp"
#include "story_scene.hpp"

using namespace story_test;
using namespace quenvik;

namespace {

// Prepares the state in Browsing_screen and then changes room, so the site finds its globals and
// saved values already in place when it is built.
struct Site : StoryScene {
    explicit Site(testing_support::HarnessOptions opts = {}) : StoryScene(opts) {}
    void open(const char* room, double links, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("Browsing_screen", [&](engine::Game& g) {
            globals(g).intro.reset();
            globals(g).links = links;
            // The default is an empty function, and calling that would throw.
            if (more) more(g);
        });
        g().goto_room(room);
        step();
    }
    // The hidden offers, with a balance and what is owned.
    void offers(double dizozevu, double owned = 0) {
        // The saved "free software" value of 1 is what makes the site open on the offers instead
        // of the bare home page. The balance goes into both the globals and the save, so the two
        // agree from the start.
        open("freesoftware", 6, [&](engine::Game& g) {
            globals(g).dizozevu = dizozevu;
            SaveBatch b(g);
            b.write("free software", 1);
            b.write("dizozevu", dizozevu);
            b.write("bank cracker", owned);
        });
    }
    int page() { return static_cast<int>(g().find<obj_freesoftware_background>()->image_index); }
    // Moves the pointer and steps a frame before clicking, so that the target has seen the pointer
    // over it. The default wait outlasts the delay of a page turn.
    void press(double x, double y, double wait_s = 2.1) {
        h.move(x, y);
        step();
        click(x, y);
        h.seconds(wait_s);
    }
    // The back button is of the same type as the buy button and differs just in its frame, so it
    // is skipped here. Gives nullptr where there is no item, as on the offers page.
    obj_free_software_icon* item() {
        for (auto* b : g().all<obj_free_software_icon>())
            if (static_cast<int>(b->image_index) != obj_free_software_icon::kBack) return b;
        return nullptr;
    }
    // Returns without waiting, unlike press(), so a test can look at the purchase while it is
    // still pending.
    void buy() {
        h.move(kFsItemX, kFsItemY);
        step();
        click(kFsItemX, kFsItemY);
    }
    // Steps frame by frame and stops at the first change of room, so the caller sees the new room
    // as it has just been entered. If the limit passes first, the old room's name comes back and
    // the comparison fails.
    std::string room_after(double limit_s) {
        const std::string from = g().room_name();
        for (int i = 0; i < static_cast<int>(limit_s * g().game_speed()) && g().room_name() == from; ++i) step();
        return g().room_name();
    }
};

TEST(FreeSoftware, HomeOffersNothingButAHiddenWayToTheMirrors) {
    Site s;
    s.open("freesoftware", 6);
    EXPECT_EQ(s.page(), kFsHome);
    EXPECT_EQ(s.g().find<obj_links_top>()->text, free_software_address(kFsHome));
    EXPECT_EQ(s.g().count<obj_freesoftware_product>(), 0);
    auto* square = s.g().find<obj_invisible_squar>();
    ASSERT_NE(square, nullptr);
    const engine::Rect box = square->bbox();
    EXPECT_EQ(box.left, kFsHiddenX);
    EXPECT_EQ(box.top, kFsHiddenY);
    EXPECT_EQ(box.width(), 68);
    EXPECT_EQ(box.height(), 17);
    // 30 px across and 8 px down from the corner, inside the 68 by 17 square measured above.
    s.h.move(kFsHiddenX + 30, kFsHiddenY + 8);
    s.step();
    s.click(kFsHiddenX + 30, kFsHiddenY + 8);
    EXPECT_EQ(s.room_after(2.1), "mirror_links");
}

TEST(FreeSoftware, AfterTheMazeItOpensOnTheHiddenOffers) {
    Site s;
    s.offers(0);
    EXPECT_EQ(s.page(), kFsOffers);
    EXPECT_FALSE(s.g().exists<obj_invisible_squar>());
    EXPECT_EQ(s.g().count<obj_freesoftware_product>(), 2);
    EXPECT_EQ(s.g().find<obj_links_top>()->text, free_software_address(kFsOffers));
}

// Ownership changes the item's frame for the cracker alone: the Vortex still shows kBuy with "bank
// cracker" at 1.
TEST(FreeSoftware, EachOfferOpensItsPageAndBackReturnsAtOnce) {
    struct Case {
        size_t offer;
        double owned;  // "bank cracker"
        int page, item_frame;
    };
    for (const Case& c : std::vector<Case>{{0, 0, kFsBankCracker, obj_free_software_icon::kBuy},
                                           {0, 1, kFsBankCracker, obj_free_software_icon::kOwned},
                                           {1, 1, kFsVortex, obj_free_software_icon::kBuy}}) {
        Site s;
        s.offers(0, c.owned);
        s.press(kFsOfferX[c.offer], kFsOfferY);
        ASSERT_EQ(s.page(), c.page);
        s.step();
        EXPECT_EQ(s.g().count<obj_freesoftware_product>(), 0);
        ASSERT_NE(s.item(), nullptr);
        EXPECT_EQ(static_cast<int>(s.item()->image_index), c.item_frame) << c.page << " owned " << c.owned;
        EXPECT_EQ(s.g().find<obj_links_top>()->text, free_software_address(c.page));

        // Done by hand because press() would wait 2.1 s and hide whether the page turned at once.
        s.h.move(kFsBackX, kFsBackY);
        s.step();
        s.click(kFsBackX, kFsBackY);
        EXPECT_EQ(s.page(), kFsOffers) << "no page delay";
        s.step();
        EXPECT_EQ(s.g().count<obj_free_software_icon>(), 0);
        EXPECT_EQ(s.g().count<obj_freesoftware_product>(), 2);
    }
}

// A purchase has two parts. The click takes the money and writes the save; the owned frame, the
// cash sound and the toast follow after the delay.
TEST(FreeSoftware, TheBankCrackerSellsForExactly1300OnceOnly) {
    Site s;
    s.offers(kBankCrackerPrice);
    s.press(kFsOfferX[0], kFsOfferY);
    ASSERT_EQ(s.page(), kFsBankCracker);
    s.buy();
    // The balance equals the price, so 1300 - 1300 leaves 0: having exactly enough is accepted.
    EXPECT_EQ(s.gl().dizozevu, 0);
    EXPECT_EQ(read(s.g(), "dizozevu", -1), 0);
    EXPECT_EQ(read(s.g(), "bank cracker", 0), 1);
    EXPECT_EQ(static_cast<int>(s.item()->image_index), obj_free_software_icon::kBuy) << "until the page answers";

    // A second click while the purchase is pending costs nothing.
    s.gl().dizozevu = 2000;
    s.buy();
    EXPECT_EQ(s.gl().dizozevu, 2000);
    EXPECT_EQ(s.h.audio.count("purchase_rejected"), 1);

    s.h.seconds(2.1);
    EXPECT_EQ(static_cast<int>(s.item()->image_index), obj_free_software_icon::kOwned);
    EXPECT_EQ(s.h.audio.count("cash_recieved"), 1);
    s.step(2);
    EXPECT_EQ(s.g().count_named("obj_notification_commputer"), 1) << "the file-received toast";

    s.buy();
    s.h.seconds(2.1);
    EXPECT_EQ(s.gl().dizozevu, 2000) << "owned already";
    // One rejection from the click while pending, one from the click when already owned.
    EXPECT_EQ(s.h.audio.count("purchase_rejected"), 2);
    EXPECT_EQ(s.h.audio.count("cash_recieved"), 1);
}

TEST(FreeSoftware, WithoutEnoughDizozevuNothingChanges) {
    Site s;
    // One short of the price, 1299, is the highest balance that must be refused.
    s.offers(kBankCrackerPrice - 1);
    s.press(kFsOfferX[0], kFsOfferY);
    s.buy();
    s.h.seconds(2.1);
    EXPECT_EQ(s.gl().dizozevu, kBankCrackerPrice - 1);
    EXPECT_EQ(read(s.g(), "bank cracker", 0), 0);
    EXPECT_EQ(s.h.audio.count("purchase_rejected"), 1);
    EXPECT_EQ(static_cast<int>(s.item()->image_index), obj_free_software_icon::kBuy);
}

TEST(FreeSoftware, TheVortexOnlyClicks) {
    Site s;
    // A balance far above the cracker's price, so that money cannot be the reason why nothing is
    // bought.
    s.offers(99999);
    s.press(kFsOfferX[1], kFsOfferY);
    ASSERT_EQ(s.page(), kFsVortex);
    // Taken after the offer was opened, so the clicks made on the way here do not count.
    const int clicks = s.h.audio.count("mouse_click");
    s.buy();
    s.h.seconds(2.1);
    EXPECT_EQ(s.h.audio.count("mouse_click"), clicks + 1);
    EXPECT_FALSE(s.h.audio.played("purchase_rejected"));
    EXPECT_FALSE(s.h.audio.played("cash_recieved"));
    EXPECT_EQ(s.gl().dizozevu, 99999);
    EXPECT_EQ(static_cast<int>(s.item()->image_index), obj_free_software_icon::kBuy);
    EXPECT_EQ(read(s.g(), "bank cracker", 0), 0);
}

TEST(MirrorLinks, EachLinkOpensOnlyDuringItsJob) {
    struct Case {
        double links;
        double y;  // which link
        const char* room;
    };
    // The riddle link works at 7 and the games link at 6; each leads to not_available at the
    // other's number. The 6.5 row shows that a value between the two jobs is not rounded down to
    // 6.
    for (const Case& c : std::vector<Case>{{7, kMirrorRiddleY, "riddle_website"},
                                           {7, kMirrorCoolGamesY, "not_available"},
                                           {6, kMirrorRiddleY, "not_available"},
                                           {6, kMirrorCoolGamesY, "cool_games"},
                                           {5, kMirrorRiddleY, "not_available"},
                                           {6.5, kMirrorCoolGamesY, "not_available"}}) {
        Site s;
        s.open("mirror_links", c.links);
        EXPECT_EQ(s.g().find<obj_links_top>()->text, kMirrorLinksAddress);
        s.h.move(kMirrorLinkX, c.y);
        s.step();
        s.click(kMirrorLinkX, c.y);
        EXPECT_EQ(s.room_after(2.1), c.room) << c.links << " " << c.y;
    }
}

// The player buys the bank cracker as they would: bookmark, offer, buy, back to the desktop.
TEST(FreeSoftwareEndToEnd, FromTheBookmarkToTheCrackerOnTheDesktop) {
    Site s;
    s.h.enter("computer_screen", [](engine::Game& g) {
        Globals& gl = globals(g);
        gl.intro.reset();
        gl.contacts = 6;
        gl.links = 6;
        gl.dizozevu = 1500;
        SaveBatch b(g);
        // Both the saved flag and links = 6 are set, the same pair offers() uses to reach the
        // hidden offers.
        b.write("free software", 1);
        b.write("dizozevu", 1500);
    });
    s.step();
    // Checked before the purchase, so that the shortcut found at the end must come from buying.
    EXPECT_FALSE(s.g().exists<obj_bankcracker_shortcut>());
    s.h.move(kShortcutColumnX, kBrowserY);
    s.step();
    s.right_click(kShortcutColumnX, kBrowserY);
    s.step();
    ASSERT_EQ(s.g().room_name(), "Browsing_screen");
    const double bx = kBookmarksX + 40, by = kBookmarksY + 95 + 14;  // the Free Software entry
    s.h.move(bx, by);
    s.step();
    s.click(bx, by);
    ASSERT_EQ(s.room_after(2.6), "freesoftware");
    s.step();
    s.press(kFsOfferX[0], kFsOfferY);
    s.buy();
    s.h.seconds(2.1);
    // 1500 - 1300 = 200.
    EXPECT_EQ(s.gl().dizozevu, 200);
    s.click(kCloseX, kCloseY);
    // Leaves a couple of frames for the room change and for the desktop to set out its shortcuts.
    s.step(2);
    ASSERT_EQ(s.g().room_name(), "computer_screen");
    EXPECT_TRUE(s.g().exists<obj_bankcracker_shortcut>());
}

}  // namespace
