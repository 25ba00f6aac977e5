#pragma once
// The viruses' and the coin miner's stats and the upgrade prices: save keys and their defaults,
// the readers the hack units call, and the upgrades of the shop's pages 3 to 6 that raise them.
// Only the shop's upgrade buttons write these keys; a game-over wipe brings back the defaults.
#include <array>
#include <string_view>

#include "engine/game.hpp"

namespace quenvik {

// Every stat and price key. The order is the order of kUpgradeKeys.
enum class UpgradeKey : int {
    ShootMinSpeed, ShootMaxSpeed, ShootHp, ShootAttack,
    DisableMinSpeed, DisableMaxSpeed, DisableHp, DisableAttack,
    NormalMinSpeed, NormalMaxSpeed, NormalHp,
    MineTime,
    ShootFirmwarePrice, ShootSoftwarePrice, ShootAttackPrice,
    DisableFirmwarePrice, DisableSoftwarePrice, DisableAttackPrice,
    NormalFirmwarePrice, NormalSoftwarePrice,
    MinerFirmwarePrice,
};

struct SavedNumber {
    UpgradeKey id;
    std::string_view key;
    double def;  // holds while the key is absent
};

// Speeds are pixels per frame at 30 frames per second; attack is a tower's wear per frame;
// "mineTime" is Dizozevu per mining tick; prices are the next purchase's, doubling after each.
inline constexpr std::array<SavedNumber, 21> kUpgradeKeys = {{
    {UpgradeKey::ShootMinSpeed, "shoot min speed", 1},
    {UpgradeKey::ShootMaxSpeed, "shoot max speed", 2},
    {UpgradeKey::ShootHp, "shoot hp", 5},
    {UpgradeKey::ShootAttack, "shoot attack", 0.07},
    {UpgradeKey::DisableMinSpeed, "disable min speed", 1},
    {UpgradeKey::DisableMaxSpeed, "disable max speed", 2},
    {UpgradeKey::DisableHp, "disable hp", 10},
    {UpgradeKey::DisableAttack, "disable attack", 0.07},
    {UpgradeKey::NormalMinSpeed, "normal min speed", 1.5},
    {UpgradeKey::NormalMaxSpeed, "normal max speed", 2},
    {UpgradeKey::NormalHp, "normal hp", 3},
    {UpgradeKey::MineTime, "mineTime", 80},
    {UpgradeKey::ShootFirmwarePrice, "shoot firmware price", 20},
    {UpgradeKey::ShootSoftwarePrice, "shoot software price", 40},
    {UpgradeKey::ShootAttackPrice, "shoot attack price", 50},
    {UpgradeKey::DisableFirmwarePrice, "disable firmware price", 40},
    {UpgradeKey::DisableSoftwarePrice, "disable software price", 70},
    {UpgradeKey::DisableAttackPrice, "disable attack price", 80},
    {UpgradeKey::NormalFirmwarePrice, "normal firmware price", 80},
    {UpgradeKey::NormalSoftwarePrice, "normal software price", 100},
    {UpgradeKey::MinerFirmwarePrice, "miner firmware price", 150},
}};

constexpr const SavedNumber& upgrade_key(UpgradeKey k) { return kUpgradeKeys[static_cast<size_t>(k)]; }
// The key's value in the save store, or its default.
double read_upgrade(engine::Game& g, UpgradeKey k);

// ---- what the hack units read ----

enum class VirusKind { Shoot, Disable, Normal };  // yellow, blue, red

struct VirusStats {
    double min_speed = 0, max_speed = 0;  // bounds of the path speed
    double hp = 0;
    double attack = 0;  // wear per frame on the tower it holds; the red virus attacks nothing (0)
};

// One batch of reads of the virus's keys.
VirusStats virus_stats(engine::Game& g, VirusKind v);
// Dizozevu the coin miner adds per tick ("mineTime").
double mining_rate(engine::Game& g);

// ---- the upgrade pages (shop pages 3 to 6) ----

inline constexpr int kFirstUpgradePage = 3;  // yellow, blue, red virus, then the coin miner
inline constexpr int kLastUpgradePage = 6;

enum class UpgradeSlot { Firmware, Software, Adware };

// Buys one upgrade of the page's slot when the balance allows: the balance, the raised stats and
// the doubled price are saved together. False (nothing changed) when it is too dear or the page
// has no such upgrade. Sounds and the displays' refresh are the caller's.
bool buy_upgrade(engine::Game& g, int page, UpgradeSlot slot);
// The next purchase's price, or 0 when the page has no such upgrade.
double upgrade_price(engine::Game& g, int page, UpgradeSlot slot);
bool has_upgrade(int page, UpgradeSlot slot);

}  // namespace quenvik
