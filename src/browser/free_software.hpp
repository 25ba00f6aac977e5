#pragma once
// Free Software, where job 6's bank cracker is sold: a bare home page with a hidden way to Mirror
// Links, and, once the Cool Games maze was beaten, its hidden best offers.
//
// Save keys: "free software" (1: the best offers show), "bank cracker" (1: owned), "vortex"
// (read only: nothing sells it).
#include <array>
#include <string_view>

#include "browser/site_button.hpp"

namespace quenvik {

enum FreeSoftwarePage : int { kFsHome = 0, kFsOffers = 1, kFsBankCracker = 2, kFsVortex = 3 };

inline constexpr double kFsHiddenX = 104, kFsHiddenY = 189;
inline constexpr double kFsHiddenXScale = 2.125, kFsHiddenYScale = 0.53125;
inline constexpr std::array<double, 2> kFsOfferX = {256, 768};
inline constexpr double kFsOfferY = 512;
inline constexpr double kFsItemX = 513, kFsItemY = 728;
inline constexpr double kFsBackX = 107, kFsBackY = 721;
inline constexpr double kBankCrackerPrice = 1300;

std::string_view free_software_address(int page);

class obj_freesoftware_background : public Object {
    ENGINE_ENTITY(obj_freesoftware_background)
public:
    void on_create() override;
    void show(int page);
};

// An offer of the best-offers page: frame 0 the bank cracker, frame 1 Vortex.
class obj_freesoftware_product : public PageButton<obj_freesoftware_background> {
    ENGINE_ENTITY(obj_freesoftware_product)
public:
    void on_create() override;

protected:
    void act() override;
};

// The item pages' buttons: frame 0 back (at once), 1 buy, 2 owned.
class obj_free_software_icon : public PageButton<obj_freesoftware_background> {
    ENGINE_ENTITY(obj_free_software_icon)
public:
    static constexpr int kBack = 0, kBuy = 1, kOwned = 2;
    int is_vortex = 0;

    void on_create() override;
    void on_user(int n) override;

protected:
    void act() override;
};

}  // namespace quenvik
