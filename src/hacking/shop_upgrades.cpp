/*
 * Sells the upgrades of pages 3 to 6 and reads their saved numbers for other code. A table ties
 * each page and slot to a price key and one or two stats with their steps; purchases and buttons
 * look it up through find_upgrade, so a slot left empty there has no button and cannot be bought.
 * A purchase writes the balance, the raised stats and the doubled price to the save, then the
 * button reloads its fields and has the version text rebuilt. The shop's page must be set before
 * open_upgrade_page, because the new entities copy it.
 */
#include "hacking/shop_upgrades.hpp"

#include <cmath>
#include <optional>

#include "assets/asset_ids.hpp"
#include "hacking/shop.hpp"
#include "shell/save.hpp"
#include "story/desk.hpp"
#include "story/level_check.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_ver_text);
ENGINE_REGISTER(obj_update_firmware);
ENGINE_REGISTER(obj_update_software);
ENGINE_REGISTER(obj_update_adware);

namespace {

using K = UpgradeKey;

struct StatStep {
    UpgradeKey stat;
    double step;
};

// price is the key under which the current price is saved, not an amount, since the price grows
// with each purchase.
struct Upgrade {
    UpgradeKey price;
    StatStep first;
    std::optional<StatStep> second;  // a virus's firmware raises both speed bounds
};

// An empty slot means that the page does not offer that upgrade.
struct UpgradePage {
    std::optional<Upgrade> firmware, software, adware;
};

// Pages 3 to 6: what each upgrade raises and by how much.
const UpgradePage kPages[] = {
    {Upgrade{K::ShootFirmwarePrice, {K::ShootMinSpeed, 0.3}, StatStep{K::ShootMaxSpeed, 0.5}},
     Upgrade{K::ShootSoftwarePrice, {K::ShootHp, 1}, {}},
     Upgrade{K::ShootAttackPrice, {K::ShootAttack, 0.01}, {}}},
    {Upgrade{K::DisableFirmwarePrice, {K::DisableMinSpeed, 0.3}, StatStep{K::DisableMaxSpeed, 0.5}},
     Upgrade{K::DisableSoftwarePrice, {K::DisableHp, 2}, {}},
     Upgrade{K::DisableAttackPrice, {K::DisableAttack, 0.02}, {}}},
    {Upgrade{K::NormalFirmwarePrice, {K::NormalMinSpeed, 0.3}, StatStep{K::NormalMaxSpeed, 0.5}},
     Upgrade{K::NormalSoftwarePrice, {K::NormalHp, 2}, {}},
     {}},
    {Upgrade{K::MinerFirmwarePrice, {K::MineTime, 30}, {}}, {}, {}},
};

// Null both for a page outside the table and for an empty slot, so a non-null result holds an
// upgrade and can be dereferenced twice. Page 5 with Adware reads entry 5 - 3 = 2, finds the slot
// empty and gives null.
const std::optional<Upgrade>* find_upgrade(int page, UpgradeSlot slot) {
    if (page < kFirstUpgradePage || page > kLastUpgradePage) return nullptr;
    const UpgradePage& p = kPages[page - kFirstUpgradePage];
    // Must stay a reference: its address is returned, and a local copy would be gone by then.
    const std::optional<Upgrade>& u =
        slot == UpgradeSlot::Firmware ? p.firmware : slot == UpgradeSlot::Software ? p.software : p.adware;
    return u ? &u : nullptr;
}

// For several reads through one open batch; read_upgrade does the same for a single number.
double read_key(SaveBatch& b, UpgradeKey k) {
    const SavedNumber& n = upgrade_key(k);
    return b.read(n.key, n.def);
}

// Steps of tenths and hundredths would otherwise drift (ten speed steps must make exactly 4).
double add_step(double v, double step) { return std::round((v + step) * 1e6) / 1e6; }

void sound(engine::Game& g, const engine::SoundDef& s) { g.audio().play(s, 1, false); }

}  // namespace

double read_upgrade(engine::Game& g, UpgradeKey k) {
    const SavedNumber& n = upgrade_key(k);
    return read(g, n.key, n.def);
}

VirusStats virus_stats(engine::Game& g, VirusKind v) {
    SaveBatch b(g);
    VirusStats s;
    switch (v) {
        case VirusKind::Shoot:
            s = {read_key(b, K::ShootMinSpeed), read_key(b, K::ShootMaxSpeed), read_key(b, K::ShootHp),
                 read_key(b, K::ShootAttack)};
            break;
        case VirusKind::Disable:
            s = {read_key(b, K::DisableMinSpeed), read_key(b, K::DisableMaxSpeed), read_key(b, K::DisableHp),
                 read_key(b, K::DisableAttack)};
            break;
        case VirusKind::Normal:
            // This virus has no attack key, so its attack is fixed at 0.
            s = {read_key(b, K::NormalMinSpeed), read_key(b, K::NormalMaxSpeed), read_key(b, K::NormalHp), 0};
            break;
    }
    return s;
}

double mining_rate(engine::Game& g) { return read_upgrade(g, K::MineTime); }

bool has_upgrade(int page, UpgradeSlot slot) { return find_upgrade(page, slot) != nullptr; }

double upgrade_price(engine::Game& g, int page, UpgradeSlot slot) {
    const auto* u = find_upgrade(page, slot);
    // 0 means that there is no such upgrade, not that it is free; has_upgrade tells the two apart.
    return u ? read_upgrade(g, (*u)->price) : 0;
}

bool buy_upgrade(engine::Game& g, int page, UpgradeSlot slot) {
    const auto* found = find_upgrade(page, slot);
    if (!found) return false;
    const Upgrade& u = **found;
    double& balance = globals(g).dizozevu;
    SaveBatch b(g);
    // The price charged comes from the save, not from the button's field, which is only there for
    // display.
    const double price = read_key(b, u.price);
    // Leaves before anything is changed, so a refused purchase touches neither balance nor save.
    if (balance < price) return false;
    balance -= price;
    b.write("dizozevu", balance);
    // Wrapping first in an optional gives both list elements one type; an empty second is skipped.
    // A speed purchase thus adds 0.3 to the lower bound and 0.5 to the upper.
    for (const auto& s : {std::optional<StatStep>(u.first), u.second})
        if (s) b.write(upgrade_key(s->stat).key, add_step(read_key(b, s->stat), s->step));
    // With a balance of 500 and a price of 100, 400 remains and the next purchase costs 200, the
    // one after it 400.
    b.write(upgrade_key(u.price).key, price * 2);
    return true;
}

// Creates all three buttons whatever the page; those without an upgrade destroy themselves in
// on_create, so page 6 keeps only the firmware button.
void open_upgrade_page(engine::Game& g, double depth) {
    g.create<obj_ver_text>(obj_ver_text::kX, obj_ver_text::kY, depth);
    g.create<obj_update_firmware>(obj_update_firmware::kX, obj_update_firmware::kY, depth);
    g.create<obj_update_software>(obj_update_software::kX, obj_update_software::kY, depth);
    g.create<obj_update_adware>(obj_update_adware::kX, obj_update_adware::kY, depth);
}

void close_upgrade_page(engine::Game& g) {
    g.destroy_all<obj_ver_text>();
    // Matches by base class and so takes all three kinds of button. The tabs call this on pages
    // without any as well.
    g.destroy_all<UpgradeButton>();
}

// ---------------------------------------------------------------- version text

void obj_ver_text::on_create() {
    page = shop_page(game());
    build(false);
}

void obj_ver_text::on_user(int n) {
    if (n == 0) build(true);
}

void obj_ver_text::build(bool after_purchase) {
    SaveBatch b(game());
    // The offset shapes only the text; the saved stat stays as it is. A NormalHp of 10 with -2.5
    // is shown from 7.5.
    auto v = [&](UpgradeKey k, double offset) { return number_text(read_key(b, k) + offset); };
    // Pages 5 and 6 do not fill all three lines, so the unused ones must be left empty.
    firmware.clear(), software.clear(), adware.clear();
    switch (page) {
        case kPageShootUpgrades:
            firmware = "Version " + v(K::ShootMinSpeed, 0) + ".0";
            software = "Version " + v(K::ShootHp, -4.24) + ".0";
            adware = "Versions " + v(K::ShootAttack, 1) + ".2";
            break;
        case kPageDisableUpgrades:
            // Follows the upper speed bound, so a purchase moves this number by 0.5, where the
            // lower bound on pages 3 and 5 moves by 0.3.
            firmware = "Version " + v(K::DisableMaxSpeed, 0) + ".0";
            software = "Version " + v(K::DisableHp, -9.75) + ".0";
            adware = "Versions " + v(K::DisableAttack, 0.5) + ".1";
            break;
        case kPageNormalUpgrades:
            firmware = "Version " + v(K::NormalMinSpeed, 0) + ".0";
            software = "Version " + v(K::NormalHp, -2.5) + ".0";
            break;
        case kPageMinerUpgrades: {
            // The miner's number is a tenth off once rebuilt after a purchase; players know it so.
            const double offset = after_purchase ? 84.3 : 84.2;
            // fabs drops the minus sign while the rate is under the offset: 60 gives 60 - 84.2 =
            // -24.2 and is shown from 24.2.
            firmware = "Version " + number_text(std::fabs(read_key(b, K::MineTime) - offset)) + ".0";
            break;
        }
        default: break;
    }
}

void obj_ver_text::on_draw() {
    engine::Game& g = game();
    engine::TextStyle s;
    s.font = &fnt::fn_version;
    s.top = s.bottom = engine::Color::hex(0x7fe9ff);
    auto& r = g.renderer();
    const std::string* lines[] = {&firmware, &software, &adware};
    // With y at 465 the lines stand at 465, 545 and 625, and the prices below use the same
    // spacing.
    for (int i = 0; i < 3; ++i) r.text(x - 100, y + 80 * i, *lines[i], s);

    s.halign = engine::HAlign::Right;
    s.top = s.bottom = engine::Color::hex(0xffd45a);
    // Prices are taken from the live buttons, so a slot without a button gets none and a reloaded
    // button shows its new price on the next draw.
    auto price = [&](auto* button, int line) {
        if (button) r.text(x + 380, y + 80 * line, number_text(button->price()), s);
    };
    price(g.find<obj_update_firmware>(), 0);
    price(g.find<obj_update_software>(), 1);
    price(g.find<obj_update_adware>(), 2);
}

// ---------------------------------------------------------------- upgrade buttons

void UpgradeButton::on_create() {
    page = shop_page(game());
    // The return matters as much as destroy: load dereferences the table entry without a test and
    // must not run for an empty slot.
    if (!has_upgrade(page, slot())) {
        destroy();
        return;
    }
    sprite = slot() == UpgradeSlot::Firmware   ? &spr::spr_update_firmware
             : slot() == UpgradeSlot::Software ? &spr::spr_update_software
                                               : &spr::spr_update_adware;
    image_speed = 0;
    load();
}

void UpgradeButton::on_left_release() {
    engine::Game& g = game();
    // False covers a short balance as well as a missing upgrade; both only play the rejected
    // sound.
    if (!buy_upgrade(g, page, slot())) {
        sound(g, snd::purchase_rejected);
        return;
    }
    sound(g, snd::purchase_successful_sound);
    // Must follow the purchase, since it fetches the doubled price and the raised stats from the
    // save.
    load();
    if (auto* t = g.find<obj_ver_text>()) t->user(0);
    // Only the miner's rate has to be passed on to level_check; virus upgrades send it nothing.
    if (page == kPageMinerUpgrades && slot() == UpgradeSlot::Firmware)
        level_check(g).user(obj_level_check::kUserReloadMiningRate);
}

void obj_update_firmware::load() {
    const Upgrade& u = **find_upgrade(page, UpgradeSlot::Firmware);
    SaveBatch b(game());
    // A second stat marks a virus, whose firmware has two speed bounds; the miner has a single
    // rate, and its speed fields stay 0.
    if (u.second) {
        vr_min = read_key(b, u.first.stat);
        vr_max = read_key(b, u.second->stat);
    } else {
        hixmine_time = read_key(b, u.first.stat);
    }
    firmware_price = read_key(b, u.price);
}

void obj_update_software::load() {
    const Upgrade& u = **find_upgrade(page, UpgradeSlot::Software);
    SaveBatch b(game());
    hp = read_key(b, u.first.stat);
    software_price = read_key(b, u.price);
}

void obj_update_adware::load() {
    const Upgrade& u = **find_upgrade(page, UpgradeSlot::Adware);
    SaveBatch b(game());
    attack = read_key(b, u.first.stat);
    attack_price = read_key(b, u.price);
}

}  // namespace quenvik
