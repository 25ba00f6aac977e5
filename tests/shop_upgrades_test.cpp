// The upgrade pages: stats and prices in the save, buying, the version text, the hack units' readers.
#include <gtest/gtest.h>

#include <string>

#include "hacking/shop.hpp"
#include "hacking/shop_upgrades.hpp"
#include "harness.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"

using namespace quenvik;
using testing_support::Harness;

namespace {

constexpr double kUpdatesTabX = 510, kSoftwareTabX = 314, kTabY = 86;
// Row n opens upgrade page n: shoot virus, disable virus, normal virus, miner.
constexpr double kCards[4][2] = {{205, 337}, {579, 333}, {207, 585}, {584, 585}};
constexpr double kUpgradeX = 862;
constexpr double kUpgradeY[3] = {441, 512, 583};  // firmware, software, adware

std::string text_at(const engine::RecordingRenderer& r, double x, double y) {
    for (const auto& c : r.last_frame())
        if (c.kind == engine::DrawCall::Kind::Text && c.x == x && c.y == y) return c.text;
    // Empty, because a page with fewer than three upgrades leaves lines out and the tables below
    // write those as "".
    return "";
}

struct Upgrades {
    Harness h{make_game, {}};
    engine::Game& g() { return h.g(); }
    Globals& gl() { return globals(h.g()); }

    // Opens upgrade page 3 + n with the given balance.
    void open(int n, double balance, const std::function<void(engine::Game&)>& more = {}) {
        // The order matters: `more` writes the save before the upgrade page is opened, so the
        // page's buttons are built from those values.
        h.enter("Shop", [&](engine::Game& g) {
            globals(g).contacts = 2;
            globals(g).dizozevu = balance;
            if (more) more(g);
        });
        h.step();
        h.click(kUpdatesTabX, kTabY);
        h.click(kCards[n][0], kCards[n][1]);
    }
    void buy(int slot) { h.click(kUpgradeX, kUpgradeY[slot]); }
    // The version text's three lines and the prices beside them, as drawn.
    std::vector<std::string> lines() {
        // Draws a new frame first, so the lines show what the last purchase changed.
        h.step();
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) out.push_back(text_at(h.renderer, 310, 465 + 80 * i));
        // Prices follow the three versions, so the price of slot s is at index 3 + s.
        for (int i = 0; i < 3; ++i) out.push_back(text_at(h.renderer, 790, 465 + 80 * i));
        return out;
    }
    // Gives the default while the key is absent, so it cannot show whether anything was saved;
    // tests that need to know call read with -1.
    double saved(UpgradeKey k) { return read_upgrade(g(), k); }
};

TEST(ShopUpgrades, EveryKeyReadsItsDefaultWhileAbsent) {
    Harness h(make_game, {});
    h.enter("Shop");
    auto& g = h.g();
    for (const SavedNumber& k : kUpgradeKeys) {
        // Compares addresses, not contents: upgrade_key must return this very entry. A key added
        // to the table out of order fails here.
        EXPECT_EQ(&upgrade_key(k.id), &k) << k.key << ": the table's order is the key list's";
        EXPECT_EQ(read_upgrade(g, k.id), k.def) << k.key;
    }
    struct Case {
        VirusKind v;
        VirusStats want;
    };
    for (const Case& c : {Case{VirusKind::Shoot, {1, 2, 5, 0.07}}, Case{VirusKind::Disable, {1, 2, 10, 0.07}},
                          Case{VirusKind::Normal, {1.5, 2, 3, 0}}}) {
        VirusStats s = virus_stats(g, c.v);
        EXPECT_EQ(s.min_speed, c.want.min_speed);
        EXPECT_EQ(s.max_speed, c.want.max_speed);
        EXPECT_EQ(s.hp, c.want.hp);
        EXPECT_EQ(s.attack, c.want.attack);
    }
    EXPECT_EQ(mining_rate(g), 80);
    // The stats were already read once above, so these two saves also show that the readers look
    // at the save on each call and keep no old copy.
    save(g, 4.5, "disable max speed");
    save(g, 170, "mineTime");
    EXPECT_EQ(virus_stats(g, VirusKind::Disable).max_speed, 4.5);
    EXPECT_EQ(mining_rate(g), 170);
}

// Each page at the defaults: its lines, its prices, and which buttons it keeps.
TEST(ShopUpgrades, PagesShowTheirVersionsAndPricesAtTheDefaults) {
    struct Case {
        std::vector<std::string> lines;
        int buttons;
    };
    const Case cases[] = {
        {{"Version 1.0", "Version 0.76.0", "Versions 1.07.2", "20", "40", "50"}, 3},
        {{"Version 2.0", "Version 0.25.0", "Versions 0.57.1", "40", "70", "80"}, 3},
        {{"Version 1.50.0", "Version 0.50.0", "", "80", "100", ""}, 2},
        {{"Version 4.20.0", "", "", "150", "", ""}, 1},
    };
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        Upgrades u;
        u.open(n, 0);
        EXPECT_EQ(u.lines(), cases[n].lines);
        auto& g = u.g();
        EXPECT_EQ(g.count<obj_update_firmware>() + g.count<obj_update_software>() + g.count<obj_update_adware>(),
                  cases[n].buttons);
        // Firmware is the one button that all four pages have, so it can be checked without asking
        // which page is open.
        EXPECT_EQ(g.find<obj_update_firmware>()->depth, kShopInstances1Depth);
    }
}

// Each upgrade: what it raises, by how much, and its doubled price, all saved with the balance.
TEST(ShopUpgrades, APurchaseRaisesItsStatsAndDoublesItsPrice) {
    struct Case {
        int page, slot;
        std::vector<std::pair<UpgradeKey, double>> stats;
        UpgradeKey price;
        double cost;
    };
    using K = UpgradeKey;
    // The results start from the defaults: shoot speeds go from 1 and 2 to 1.3 and 2.5, disable hp
    // from 10 to 12, normal hp from 3 to 5, and the mining rate from 80 to 110.
    const Case cases[] = {
        {0, 0, {{K::ShootMinSpeed, 1.3}, {K::ShootMaxSpeed, 2.5}}, K::ShootFirmwarePrice, 20},
        {0, 1, {{K::ShootHp, 6}}, K::ShootSoftwarePrice, 40},
        {0, 2, {{K::ShootAttack, 0.08}}, K::ShootAttackPrice, 50},
        {1, 0, {{K::DisableMinSpeed, 1.3}, {K::DisableMaxSpeed, 2.5}}, K::DisableFirmwarePrice, 40},
        {1, 1, {{K::DisableHp, 12}}, K::DisableSoftwarePrice, 70},
        {1, 2, {{K::DisableAttack, 0.09}}, K::DisableAttackPrice, 80},
        {2, 0, {{K::NormalMinSpeed, 1.8}, {K::NormalMaxSpeed, 2.5}}, K::NormalFirmwarePrice, 80},
        {2, 1, {{K::NormalHp, 5}}, K::NormalSoftwarePrice, 100},
        {3, 0, {{K::MineTime, 110}}, K::MinerFirmwarePrice, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << 3 + c.page << " slot " << c.slot);
        Upgrades u;
        u.open(c.page, c.cost);  // exactly the price
        u.buy(c.slot);
        EXPECT_EQ(u.h.audio.count("purchase_successful_sound"), 1);
        EXPECT_EQ(u.gl().dizozevu, 0);
        EXPECT_EQ(read(u.g(), "dizozevu", -1), 0);
        for (auto [key, want] : c.stats) EXPECT_EQ(u.saved(key), want) << upgrade_key(key).key;
        EXPECT_EQ(u.saved(c.price), 2 * c.cost);
        EXPECT_EQ(u.lines()[3 + c.slot], std::to_string(static_cast<int>(2 * c.cost))) << "the new price shown";
    }
}

TEST(ShopUpgrades, OneLessThanThePriceChangesNothing) {
    Upgrades u;
    // Page 1, slot 1 is the disable virus's software, which costs 70.
    u.open(1, 69);
    u.buy(1);
    EXPECT_EQ(u.h.audio.count("purchase_rejected"), 1);
    EXPECT_EQ(u.h.audio.count("purchase_successful_sound"), 0);
    EXPECT_EQ(u.gl().dizozevu, 69);
    EXPECT_EQ(read(u.g(), "dizozevu", -1), -1);
    EXPECT_EQ(read(u.g(), "disable hp", -1), -1);
    EXPECT_EQ(read(u.g(), "disable software price", -1), -1);
}

TEST(ShopUpgrades, TenYellowFirmwaresMakeFourToSevenAndAskTwentyThousand) {
    Upgrades u;
    // The price doubles with each purchase, so ten cost 20 + 40 + ... + 10240 = 20 * 1023 = 20460,
    // which leaves exactly 0.
    u.open(0, 20 * 1023);
    for (int i = 0; i < 10; ++i) u.buy(0);
    EXPECT_EQ(u.h.audio.count("purchase_successful_sound"), 10);
    EXPECT_EQ(u.gl().dizozevu, 0);
    // Ten steps of 0.3 from 1. EXPECT_EQ compares doubles exactly, so the steps must not pile up
    // rounding error on the way to 4.
    EXPECT_EQ(u.saved(UpgradeKey::ShootMinSpeed), 4);
    EXPECT_EQ(u.saved(UpgradeKey::ShootMaxSpeed), 7);
    // 20 doubled ten times is 20 * 1024.
    EXPECT_EQ(u.saved(UpgradeKey::ShootFirmwarePrice), 20480);
    EXPECT_EQ(u.lines()[0], "Version 4.0");
    u.buy(0);
    EXPECT_EQ(u.h.audio.count("purchase_rejected"), 1);
    // Read through the function that returns a virus's stats, after the refused eleventh purchase,
    // which must have changed nothing.
    const VirusStats s = virus_stats(u.g(), VirusKind::Shoot);
    EXPECT_EQ(s.min_speed, 4);
    EXPECT_EQ(s.max_speed, 7);
}

TEST(ShopUpgrades, TheMinerPageReadsATenthOffAfterAPurchaseAndTheMinerSpeedsUp) {
    Upgrades u;
    u.open(3, 1000);
    auto& lc = level_check(u.g());
    // Set to the default rate by hand, so the 110 seen later can only come from the purchase.
    lc.time = 80;
    u.buy(0);
    EXPECT_EQ(u.lines()[0], "Version 25.70.0");
    EXPECT_EQ(lc.time, 110) << "the level check read the new rate";
    EXPECT_EQ(u.g().find<obj_update_firmware>()->hixmine_time, 110);
    // Opened again, the page reads the number as it first did.
    u.h.click(kUpdatesTabX, kTabY);
    u.h.click(kCards[3][0], kCards[3][1]);
    EXPECT_EQ(u.lines()[0], "Version 25.80.0");
}

TEST(ShopUpgrades, ButtonsHoldTheirPagesValues) {
    Upgrades u;
    u.open(1, 0, [](engine::Game& g) {
        // These are the values after two purchases of each upgrade: 1 + 2 * 0.3, 2 + 2 * 0.5, 10 +
        // 2 * 2 and 0.07 + 2 * 0.02, with the firmware price doubled twice from 40.
        save(g, 1.6, "disable min speed");
        save(g, 3, "disable max speed");
        save(g, 14, "disable hp");
        save(g, 0.11, "disable attack");
        save(g, 160, "disable firmware price");
    });
    auto& g = u.g();
    EXPECT_EQ(g.find<obj_update_firmware>()->vr_min, 1.6);
    EXPECT_EQ(g.find<obj_update_firmware>()->vr_max, 3);
    EXPECT_EQ(g.find<obj_update_firmware>()->firmware_price, 160);
    EXPECT_EQ(g.find<obj_update_software>()->hp, 14);
    // No software price was saved, so the button falls back to the default of 70.
    EXPECT_EQ(g.find<obj_update_software>()->software_price, 70);
    EXPECT_EQ(g.find<obj_update_adware>()->attack, 0.11);
    EXPECT_EQ(u.lines()[0], "Version 3.0") << "the blue virus shows its upper bound";
}

TEST(ShopUpgrades, TabsTakeThePageAway) {
    // The updates tab is tried as well because an upgrade page is opened from it: clicking it
    // there must lead back to the four cards and not count as the page's own tab.
    for (double tab : {kUpdatesTabX, kSoftwareTabX}) {
        Upgrades u;
        u.open(0, 0);
        u.h.click(tab, kTabY);
        auto& g = u.g();
        EXPECT_FALSE(g.exists<obj_ver_text>());
        EXPECT_FALSE(g.exists<obj_update_firmware>());
        EXPECT_FALSE(g.exists<obj_update_software>());
        EXPECT_FALSE(g.exists<obj_update_adware>());
    }
}

}  // namespace
