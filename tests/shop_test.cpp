// The shop: first page and its viruses, tabs and their buttons, programs, the back button, extras.
#include <gtest/gtest.h>

#include <string>

#include "assets/asset_ids.hpp"
#include "hacking/shop.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

// Cases name only the state they care about; the rest keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace quenvik;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Points the tests click. The four tabs share kTabY and the two virus buttons share kVirusY, so
// moving a button in the shop means changing its number here.
constexpr double kTabY = 86;
constexpr double kBestsellersX = 118, kSoftwareX = 314, kUpdatesX = 510, kExtrasX = 706;
constexpr double kShootVirusX = 232, kWallVirusX = 620, kVirusY = 470;
constexpr double kBackX = 928, kBackY = 722;

// Finds the first text drawn at exactly this point in the last frame. Run a frame after changing
// state, or the text found is the old one.
std::string text_at(const engine::RecordingRenderer& r, double x, double y) {
    for (const auto& c : r.last_frame())
        if (c.kind == engine::DrawCall::Kind::Text && c.x == x && c.y == y) return c.text;
    // A visible marker, so a failed comparison tells a text that was not drawn from one drawn
    // empty.
    return "<nothing>";
}

struct ShopState {
    double dizozevu = 500;
    // Empty means no tutorial is running, which is a different state from stage 0.
    std::optional<double> intro;
    double shoot = 0, wall = 0;
};

// One game opened on the shop. Call enter() before tab() or click(); the tests make a new Shop for
// each case so that balances, saves and sound counts start fresh.
struct Shop {
    Harness h;
    explicit Shop(HarnessOptions o = {}) : h(make_game, o) {}
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }
    int page() { return shop_page(g()); }

    // Enters the shop and runs its first frame; `more` runs before (save keys).
    void enter(const ShopState& s = {}, const std::function<void(engine::Game&)>& more = {}) {
        h.enter("Shop", [&](engine::Game& g) {
            auto& gl = globals(g);
            gl.contacts = 2;  // past the desk's first visit
            gl.dizozevu = s.dizozevu;
            gl.intro = s.intro;
            gl.shootVirus = s.shoot;
            gl.wallVirus = s.wall;
            // Runs after the globals are set, so a test can override them here as well as write
            // save keys.
            if (more) more(g);
        });
        h.step();
    }
    void click(double x, double y) { h.click(x, y); }
    void tab(double x) { click(x, kTabY); }
    int sounds(std::string_view name) { return h.audio.count(name); }
};

TEST(Shop, OpensOnTheFirstPageOfTheSystemWithItsTwoViruses) {
    for (auto [os, page] : {std::pair{engine::OsType::Linux, kPageFirstDesktop},
                            std::pair{engine::OsType::Windows, kPageFirstDesktop},
                            std::pair{engine::OsType::Android, kPageFirstTouch}}) {
        HarnessOptions o;
        o.os = os;
        Shop s(o);
        s.enter();
        SCOPED_TRACE(engine::os_type_name(os));
        EXPECT_EQ(s.page(), page);
        // Counts instead of asking whether one exists, so a second set of buttons on the same page
        // fails too.
        EXPECT_EQ(s.g().count<obj_buyvirus_button>(), 1);
        EXPECT_EQ(s.g().count<obj_buywallvirus_button>(), 1);
        EXPECT_FALSE(s.g().exists<obj_freehixoins_button>()) << "page 0 is never shown";
        EXPECT_TRUE(s.g().exists<obj_shop_text>());
        EXPECT_TRUE(s.g().exists<obj_back_button_shop>());
    }
}

TEST(Shop, EnteringMovesTheTutorialOnlyFromItsWaitingStage) {
    // 2.7 is the one stage that moves, to 3.0. The 2.6 case fails if the shop moves any stage
    // below 3, and the 3.0 case fails if it steps on from there.
    for (auto [before, after] : {std::pair{2.7, 3.0}, std::pair{2.6, 2.6}, std::pair{3.0, 3.0}}) {
        Shop s;
        s.enter({.intro = before});
        EXPECT_EQ(s.gl().intro, after) << before;
    }
    // With no tutorial, entering must leave the stage empty and not start one.
    Shop none;
    none.enter();
    EXPECT_FALSE(none.gl().intro.has_value());
}

TEST(Shop, VirusPurchasesNeedTheWholePriceAndWaitForTheBackButton) {
    struct Case {
        double x, balance;
        bool bought;
        double left, shoot, wall;
    };
    // Each price is tried exactly and one short: 30 leaves 0 while 29 is refused and stays 29. The
    // 130 case shows that the price is subtracted, 130 - 60 = 70, and the balance not just
    // cleared.
    const Case cases[] = {
        {kShootVirusX, 30, true, 0, 1, 0},  {kShootVirusX, 29, false, 29, 0, 0},
        {kWallVirusX, 60, true, 0, 0, 1},   {kWallVirusX, 59, false, 59, 0, 0},
        {kWallVirusX, 130, true, 70, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " with " << c.balance);
        Shop s;
        s.enter({.dizozevu = c.balance});
        s.click(c.x, kVirusY);
        EXPECT_EQ(s.sounds("purchase_successful_sound"), c.bought ? 1 : 0);
        EXPECT_EQ(s.sounds("purchase_rejected"), c.bought ? 0 : 1);
        EXPECT_EQ(s.gl().dizozevu, c.left);
        EXPECT_EQ(s.gl().shootVirus, c.shoot);
        EXPECT_EQ(s.gl().wallVirus, c.wall);
        // The -1 is what read gives back for an absent key. A stored balance or count is never
        // negative in these cases, so -1 proves that nothing was written.
        EXPECT_EQ(read(s.g(), "shootVirus", -1), -1) << "not saved before the back button";
        EXPECT_EQ(read(s.g(), "dizozevu", -1), -1);
    }
}

TEST(Shop, ShootVirusMovesTheTutorialOnEveryRelease) {
    Shop s;
    // A balance of 0 cannot pay the price of 30, so the purchase fails and the stage moves all the
    // same.
    s.enter({.dizozevu = 0, .intro = 3.1});
    s.click(kShootVirusX, kVirusY);
    EXPECT_EQ(s.gl().intro, 3.2) << "even when rejected";
    // Put back by hand because the first click moved it; the wall virus must then leave 3.1 alone.
    s.gl().intro = 3.1;
    s.click(kWallVirusX, kVirusY);
    EXPECT_EQ(s.gl().intro, 3.1);
}

TEST(Shop, BackButtonSavesBalanceAndCountsThenGoesToTheDesk) {
    Shop s;
    s.enter({.dizozevu = 100, .intro = 3.55, .shoot = 2, .wall = 1});
    s.click(kShootVirusX, kVirusY);
    s.click(kWallVirusX, kVirusY);
    s.click(kBackX, kBackY);
    // 100 - 30 - 60 = 10, and each count goes up by one from its starting value: 2 to 3 and 1 to
    // 2.
    EXPECT_EQ(read(s.g(), "dizozevu", -1), 10);
    EXPECT_EQ(read(s.g(), "shootVirus", -1), 3);
    EXPECT_EQ(read(s.g(), "wallVirus", -1), 2);
    EXPECT_EQ(s.gl().intro, 3.6);
    // The two purchases play their own sound, so the single click heard here belongs to the back
    // button.
    EXPECT_EQ(s.sounds("mouse_click"), 1);
    EXPECT_EQ(s.g().room_name(), "HackerRoom");
}

TEST(Shop, BestSellersComesBackToFreshVirusButtonsKeepingTheBoughtOnes) {
    Shop s;
    s.enter({.dizozevu = 100});
    s.click(kShootVirusX, kVirusY);
    s.tab(kSoftwareX);
    EXPECT_FALSE(s.g().exists<obj_buyvirus_button>());
    EXPECT_FALSE(s.g().exists<obj_buywallvirus_button>());
    s.tab(kBestsellersX);
    s.h.step();
    EXPECT_EQ(s.g().room_name(), "Shop");
    EXPECT_EQ(s.page(), kPageFirstDesktop);
    EXPECT_EQ(s.g().count<obj_buyvirus_button>(), 1);
    EXPECT_FALSE(s.g().exists<obj_buyconsole_button>());
    // The purchase has not been saved yet; it lives in the globals, which must survive the change
    // of tab: one virus, and 100 - 30 = 70 left.
    EXPECT_EQ(s.gl().shootVirus, 1);
    EXPECT_EQ(s.gl().dizozevu, 70);
    EXPECT_EQ(s.sounds("menu_sound"), 2) << "software and best sellers";
}

// Which buttons each tab leaves standing, and that the page's own tab makes no second set.
TEST(Shop, TabsShowTheirPageWithItsButtonsOnce) {
    struct Case {
        double x;
        int page;
        // The software page makes its three program buttons together, so this one number is
        // checked against console, notes and miner alike.
        int console, update, achievements;
        std::string_view sound;
    };
    const Case cases[] = {
        {kSoftwareX, kPageSoftware, 1, 0, 0, "menu_sound"},
        {kUpdatesX, kPageUpdates, 0, 4, 0, "menu_sound"},
        {kExtrasX, kPageExtras, 0, 0, 1, "mouse_click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Shop s;
        s.enter();
        s.tab(c.x);
        // Clicking the tab of the page already open must do nothing: no second sound and no second
        // set of buttons.
        s.tab(c.x);
        auto& g = s.g();
        EXPECT_EQ(s.page(), c.page);
        EXPECT_EQ(s.sounds(c.sound), 1) << "the second click changes nothing";
        EXPECT_EQ(g.count<obj_buyconsole_button>(), c.console);
        EXPECT_EQ(g.count<obj_buynotes_button>(), c.console);
        EXPECT_EQ(g.count<obj_buyminer_button>(), c.console);
        EXPECT_EQ(g.count<obj_update_button>(), c.update);
        EXPECT_EQ(g.count<obj_achievements_icon>(), c.achievements);
        EXPECT_FALSE(g.exists<obj_buyvirus_button>());
        if (c.console) {
            EXPECT_EQ(g.find<obj_buyconsole_button>()->image_xscale, 0.7);
        }
    }
}

TEST(Shop, EveryPageButtonLeavesWithItsPage) {
    // A single shop walks through the pages in turn, so buttons left over from one page would show
    // up on the next. The case table above always starts from the first page and would miss that.
    Shop s;
    s.enter();
    auto& g = s.g();
    s.tab(kSoftwareX);
    s.tab(kUpdatesX);
    EXPECT_FALSE(g.exists<obj_buyconsole_button>());
    EXPECT_EQ(g.count<obj_update_button>(), 4);
    s.tab(kExtrasX);
    EXPECT_FALSE(g.exists<obj_update_button>());
    EXPECT_TRUE(g.exists<obj_achievements_icon>());
    s.tab(kSoftwareX);
    EXPECT_FALSE(g.exists<obj_achievements_icon>());
    EXPECT_EQ(g.count<obj_buyconsole_button>(), 1);
}

TEST(Shop, UpdateButtonsAreNumberedInCreationOrderAndOpenTheirPage) {
    // Listed in creation order, so row n is the button whose define is n.
    const double at[4][2] = {{205, 337}, {579, 333}, {207, 585}, {584, 585}};
    for (int n = 0; n < 4; ++n) {
        // Opening an upgrade page takes all four buttons away, so each one needs a shop of its
        // own.
        Shop s;
        s.enter();
        s.tab(kUpdatesX);
        auto& g = s.g();
        auto buttons = g.all<obj_update_button>();
        auto* menu = g.find<obj_shop_menu>();
        ASSERT_EQ(buttons.size(), 4u);
        ASSERT_EQ(menu->box.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->define, i);
            // The menu keeps the buttons' ids in the same order, so box[i] and define i must name
            // the same button.
            EXPECT_EQ(menu->box[i], buttons[i]->id);
            EXPECT_EQ(buttons[i]->x, at[i][0]);
            EXPECT_EQ(buttons[i]->depth, kShopInstances1Depth);
        }
        s.click(at[n][0], at[n][1]);
        // The page is found by adding the button's number to the first upgrade page, so the four
        // page numbers must stay consecutive and in button order.
        EXPECT_EQ(s.page(), kPageShootUpgrades + n);
        EXPECT_FALSE(g.exists<obj_update_button>());
        EXPECT_TRUE(g.exists<obj_ver_text>());
        EXPECT_TRUE(g.exists<obj_update_firmware>());
        EXPECT_EQ(s.sounds("mouse_click"), 1);
    }
}

TEST(Shop, TutorialStagesOfTheTabs) {
    struct Case {
        double x, before, after;
    };
    // Stage 3.3 is moved by the software and extras tabs, and 3.52 by the updates tab. The last
    // two rows cross them over: the wrong tab leaves the stage where it was.
    const Case cases[] = {
        {kSoftwareX, 3.3, 3.4}, {kExtrasX, 3.3, 3.4}, {kUpdatesX, 3.52, 3.53},
        {kUpdatesX, 3.3, 3.3},  {kSoftwareX, 3.52, 3.52},
    };
    for (const Case& c : cases) {
        Shop s;
        s.enter({.intro = c.before});
        s.tab(c.x);
        EXPECT_EQ(s.gl().intro, c.after) << c.x << " at " << c.before;
    }
}

// ---------------------------------------------------------------- programs

struct ProgramCase {
    // Save key of the program; it reads 1 once the program is bought.
    std::string_view key;
    double x, y, price;
};
constexpr ProgramCase kPrograms[] = {
    {"console", 338, 408, 250},
    {"notes", 716, 408, 1000},
    {"miner", 336, 695, 350},
};

TEST(ShopPrograms, ExactPriceBuysAndSavesAtOnceThenEveryClickIsRejected) {
    for (const ProgramCase& p : kPrograms) {
        SCOPED_TRACE(p.key);
        Shop s;
        s.enter({.dizozevu = p.price + p.price});
        s.tab(kSoftwareX);
        // Set after the page is built, so the purchase has to use the balance at the moment of the
        // click and not the one the shop was entered with.
        s.gl().dizozevu = p.price;
        s.click(p.x, p.y);
        EXPECT_EQ(s.sounds("purchase_successful_sound"), 1);
        EXPECT_EQ(s.gl().dizozevu, 0);
        // Unlike the virus buttons, a program writes the balance and its own key at once, without
        // waiting for the back button.
        EXPECT_EQ(read(s.g(), "dizozevu", -1), 0);
        EXPECT_EQ(read(s.g(), p.key, 0), 1);
        // Enough for any of the three programs, so the rejection can only come from the program
        // being owned.
        s.gl().dizozevu = 5000;
        s.click(p.x, p.y);
        EXPECT_EQ(s.sounds("purchase_rejected"), 1) << "already bought";
        EXPECT_EQ(s.gl().dizozevu, 5000);
    }
}

TEST(ShopPrograms, OneLessThanThePriceIsRejected) {
    for (const ProgramCase& p : kPrograms) {
        SCOPED_TRACE(p.key);
        Shop s;
        s.enter({.dizozevu = p.price - 1});
        s.tab(kSoftwareX);
        s.click(p.x, p.y);
        EXPECT_EQ(s.sounds("purchase_rejected"), 1);
        EXPECT_EQ(s.gl().dizozevu, p.price - 1);
        EXPECT_EQ(read(s.g(), p.key, -1), -1);
    }
}

TEST(ShopPrograms, ABoughtProgramShowsBoughtAndRejects) {
    Shop s;
    // Saved before the shop opens, so the button must pick it up when it is made. Note the order:
    // save takes the value before the key, read takes the key first.
    s.enter({.dizozevu = 5000}, [](engine::Game& g) { save(g, 1, "notes"); });
    s.tab(kSoftwareX);
    EXPECT_EQ(s.g().find<obj_buynotes_button>()->image_index, 1);
    EXPECT_EQ(s.g().find<obj_buyconsole_button>()->image_index, 0);
    s.click(716, 408);
    EXPECT_EQ(s.sounds("purchase_rejected"), 1);
    EXPECT_EQ(s.gl().dizozevu, 5000);
}

TEST(ShopPrograms, NoConsoleDuringTheTutorial) {
    // Stage 0.0 is in the list on purpose: a tutorial that is present blocks the console whatever
    // its number, so testing the stage for zero would be wrong.
    for (double stage : {0.0, 3.4, 12.0}) {
        Shop s;
        s.enter({.dizozevu = 5000, .intro = stage});
        s.tab(kSoftwareX);
        s.click(338, 408);
        EXPECT_EQ(s.sounds("purchase_rejected"), 1) << stage;
        EXPECT_EQ(read(s.g(), "console", -1), -1);
        // The balance is far above the price of 250, so money is not what stops the purchase.
        EXPECT_EQ(s.gl().dizozevu, 5000);
    }
}

TEST(ShopPrograms, OnlyTheFirstNotesOfASaveBringChunsMessage) {
    for (double before : {0.0, 1.0}) {
        Shop s;
        s.enter({.dizozevu = 1000}, [&](engine::Game& g) {
            // In the first round the key stays absent instead of being saved as 0, as in a new
            // save.
            if (before) save(g, before, "notes bought");
        });
        s.tab(kSoftwareX);
        s.click(716, 408);
        ASSERT_EQ(read(s.g(), "notes", 0), 1);
        EXPECT_EQ(read(s.g(), "notes bought", 0), 1);
        auto* lc = find_level_check(s.g());
        // The level check may not exist when no message is due, so a null pointer counts as not
        // queued.
        const bool queued = lc && lc->object == "obj_chun_message";
        EXPECT_EQ(queued, before == 0);
        if (queued) {
            // A whole number of seconds from 2 to 6, counted in frames (set in the last frame).
            const double frames = lc->timer(obj_level_check::kTimerMessage);
            // At 30 frames a second the range is 60 to 180 frames, in steps of 30; three seconds,
            // for example, is 90.
            EXPECT_GE(frames, 2 * 30);
            EXPECT_LE(frames, 6 * 30);
            EXPECT_EQ(static_cast<int>(frames) % 30, 0);
        }
    }
}

TEST(ShopPrograms, TheMinerStartsMiningAndMovesTheTutorialEitherWay) {
    Shop s;
    s.enter({.dizozevu = 350, .intro = 3.5});
    s.tab(kSoftwareX);
    s.click(336, 695);
    ASSERT_NE(find_level_check(s.g()), nullptr);
    EXPECT_EQ(find_level_check(s.g())->mine_bought, 1);
    // The bound is 59 and not 60, which leaves room for up to a second to have passed since the
    // wait was set.
    EXPECT_GT(find_level_check(s.g())->wait, 59) << "the next tick a minute away";
    EXPECT_EQ(s.gl().intro, 3.51);

    Shop poor;
    // One short of 350: the purchase fails and the miner is not saved, yet the stage must still
    // move, or a player without the money would stay at 3.5.
    poor.enter({.dizozevu = 349, .intro = 3.5});
    poor.tab(kSoftwareX);
    poor.click(336, 695);
    EXPECT_EQ(poor.gl().intro, 3.51);
    EXPECT_EQ(read(poor.g(), "miner", 0), 0);
}

// ---------------------------------------------------------------- extras and counts

TEST(Shop, AchievementsButtonOpensTheListOrSignsIn) {
    Shop desk;
    desk.enter();
    desk.tab(kExtrasX);
    desk.click(308, 280);
    EXPECT_EQ(desk.h.platform.achievements().overlays_shown(), std::vector<std::string>{"achievements"});

    HarnessOptions o;
    o.os = engine::OsType::Android;
    Shop phone(o);
    phone.enter();
    phone.tab(kExtrasX);
    phone.click(308, 280);
    auto& a = phone.h.platform.achievements();
    EXPECT_TRUE(a.signed_in());
    EXPECT_TRUE(a.overlays_shown().empty()) << "the first tap only signs in";
    // Signed in by now, so the same button opens the list on the second tap.
    phone.click(308, 280);
    EXPECT_EQ(a.overlays_shown().size(), 1u);
}

TEST(Shop, CountsTextShowsTheBalanceAndBothViruses) {
    Shop s;
    s.enter({.dizozevu = 1234.5, .shoot = 3, .wall = 12});
    s.h.step();
    EXPECT_EQ(text_at(s.h.renderer, 940, 144), "3");
    EXPECT_EQ(text_at(s.h.renderer, 926, 205), "12");
    // The balance is drawn with two decimals, while the virus counts above are drawn as whole
    // numbers.
    EXPECT_EQ(text_at(s.h.renderer, 927, 310), "1234.50");
}

}  // namespace
