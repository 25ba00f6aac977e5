#pragma once
// The shop (room "Shop"): one room whose pages are the frames of the page controller. Tabs switch
// the page and create its buttons; every button removes itself once its page is no longer shown.
// Every control acts on a left release over itself, outside the cursor's click arbitration.
//
// Pages: 0 never shown (free coins), 1 software, 2 updates, 3-6 the upgrade pages (yellow, blue,
// red virus, coin miner), 7 first page on desktops, 8 extras, 9 first page on touch systems.
//
// Sounds (assets/sounds/shop): purchase_successful_sound, purchase_rejected.
#include <string>
#include <string_view>
#include <vector>

#include "hacking/shop_upgrades.hpp"
#include "shell/globals.hpp"

namespace quenvik {

enum ShopPage : int {
    kPageFreeCoins = 0,
    kPageSoftware = 1,
    kPageUpdates = 2,
    kPageShootUpgrades = 3,
    kPageDisableUpgrades = 4,
    kPageNormalUpgrades = 5,
    kPageMinerUpgrades = 6,
    kPageFirstDesktop = 7,
    kPageExtras = 8,
    kPageFirstTouch = 9,
};

// The shop's layers: the page behind, the buttons, the upgrade pages' buttons in front.
inline constexpr double kShopPageDepth = 100;
inline constexpr double kShopInstancesDepth = 0;
inline constexpr double kShopInstances1Depth = -10;

class obj_shop_menu : public Object {
    ENGINE_ENTITY(obj_shop_menu)
public:
    static constexpr int kTimerPointerSoftware = 0;  // armed by the tutorial
    static constexpr int kTimerPointerUpdates = 1;
    static constexpr int kUserNumberUpdateButtons = 0;

    // Ids of the updates page's buttons, in creation order.
    std::vector<int> box;

    int page() const { return static_cast<int>(image_index); }
    void show(int p) { image_index = p; }

    void on_create() override;
    void on_timer(int n) override;
    void on_user(int n) override;
};

// The page shown, or -1 outside the shop.
int shop_page(engine::Game& g);
// The first page of this system (touch systems have their own picture).
int first_shop_page(engine::Game& g);
// Moves the tutorial on when it stands exactly at `from`.
void advance_tutorial(engine::Game& g, double from, double to);
// Plays the purchase's outcome.
void purchase_sound(engine::Game& g, bool bought);

// Anything clickable in the shop: the drawn cursor shows the hand over it.
class ShopControl : public Object {
public:
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_destroy() override;

private:
    bool hovered_ = false;
};

// A button that belongs to some pages and removes itself on any other.
class ShopPageButton : public ShopControl {
public:
    void on_step() override;

protected:
    virtual bool on_page(int page) const = 0;
};

// ---- tabs ----

class ShopTab : public ShopControl {
public:
    void on_create() override;
    void on_step() override;  // lit while its page is shown

protected:
    virtual const engine::SpriteDef& picture() const = 0;
    virtual bool lit(int page) const = 0;
};

class obj_bestsellers_tab : public ShopTab {
    ENGINE_ENTITY(obj_bestsellers_tab)
public:
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    bool lit(int page) const override { return page == kPageFirstDesktop || page == kPageFirstTouch; }
};

class obj_software_tab : public ShopTab {
    ENGINE_ENTITY(obj_software_tab)
public:
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    bool lit(int page) const override { return page == kPageSoftware; }
};

class obj_updates_tab : public ShopTab {
    ENGINE_ENTITY(obj_updates_tab)
public:
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    bool lit(int page) const override { return page >= kPageUpdates && page <= kPageMinerUpgrades; }
};

class obj_extras_tab : public ShopTab {
    ENGINE_ENTITY(obj_extras_tab)
public:
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    bool lit(int page) const override { return page == kPageExtras; }
};

// ---- first page: viruses for the hack board (kept in memory until the back button) ----

class VirusBuyButton : public ShopPageButton {
public:
    void on_create() override;
    void on_left_release() override;

protected:
    bool on_page(int page) const override { return page == kPageFirstDesktop || page == kPageFirstTouch; }
    virtual const engine::SpriteDef& picture() const = 0;
    virtual double price() const = 0;
    virtual double& count() const = 0;
    // Run on every release over the button, bought or not.
    virtual void tutorial_step() {}
};

class obj_buyvirus_button : public VirusBuyButton {
    ENGINE_ENTITY(obj_buyvirus_button)
public:
    static constexpr double kPrice = 30;

protected:
    const engine::SpriteDef& picture() const override;
    double price() const override { return kPrice; }
    double& count() const override { return global().shootVirus; }
    void tutorial_step() override;
};

class obj_buywallvirus_button : public VirusBuyButton {
    ENGINE_ENTITY(obj_buywallvirus_button)
public:
    static constexpr double kPrice = 60;

protected:
    const engine::SpriteDef& picture() const override;
    double price() const override { return kPrice; }
    double& count() const override { return global().wallVirus; }
};

// Only page 0 has it and no tab shows page 0: it leaves on its first frame.
class obj_freehixoins_button : public ShopPageButton {
    ENGINE_ENTITY(obj_freehixoins_button)
public:
    void on_create() override;

protected:
    bool on_page(int page) const override { return page == kPageFreeCoins; }
};

// ---- software page: desktop programs, saved at once ----

// Frame 1 when its save key says bought (read at creation), else 0.
class ProgramBuyButton : public ShopPageButton {
public:
    static constexpr double kScale = 0.7;
    void on_create() override;

protected:
    bool on_page(int page) const override { return page == kPageSoftware; }
    bool owned() const { return image_index == 1; }
    // Takes the price and saves the balance with the program's key; false when it is too dear.
    bool pay_and_save(double price, std::string_view key);
    virtual const engine::SpriteDef& picture() const = 0;
    virtual std::string_view key() const = 0;
};

class obj_buyconsole_button : public ProgramBuyButton {
    ENGINE_ENTITY(obj_buyconsole_button)
public:
    static constexpr double kX = 338, kY = 408, kPrice = 250;
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    std::string_view key() const override { return "console"; }
};

class obj_buynotes_button : public ProgramBuyButton {
    ENGINE_ENTITY(obj_buynotes_button)
public:
    static constexpr double kX = 716, kY = 408, kPrice = 1000;
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    std::string_view key() const override { return "notes"; }
};

class obj_buyminer_button : public ProgramBuyButton {
    ENGINE_ENTITY(obj_buyminer_button)
public:
    static constexpr double kX = 336, kY = 695, kPrice = 350;
    void on_left_release() override;

protected:
    const engine::SpriteDef& picture() const override;
    std::string_view key() const override { return "miner"; }
};

// ---- updates page: one button per upgrade page ----

class obj_update_button : public ShopPageButton {
    ENGINE_ENTITY(obj_update_button)
public:
    int define = 0;  // 0 yellow, 1 blue, 2 red virus, 3 coin miner: opens page 3 + define
    void on_create() override;
    void on_left_release() override;
    void on_draw() override;

protected:
    bool on_page(int page) const override { return page == kPageUpdates; }
};

// ---- extras page ----

class obj_achievements_icon : public ShopPageButton {
    ENGINE_ENTITY(obj_achievements_icon)
public:
    static constexpr double kX = 308, kY = 280;
    void on_create() override;
    void on_left_release() override;

protected:
    bool on_page(int page) const override { return page == kPageExtras; }
};

// ---- always there ----

// The balance and both virus counts, drawn every frame.
class obj_shop_text : public Object {
    ENGINE_ENTITY(obj_shop_text)
public:
    void on_draw() override;
};

// Saves the balance and the virus counts, back to the desk.
class obj_back_button_shop : public ShopControl {
    ENGINE_ENTITY(obj_back_button_shop)
public:
    void on_create() override;
    void on_left_release() override;
};

// ---- upgrade pages (3 to 6) ----

// The version text: three lines read from the save for the page shown.
class obj_ver_text : public Object {
    ENGINE_ENTITY(obj_ver_text)
public:
    static constexpr double kX = 410, kY = 465;
    std::string firmware, software, adware;  // empty where the page has no such upgrade
    int page = 0;

    void on_create() override;
    // 0: build the lines again after a purchase.
    void on_user(int n) override;
    void on_draw() override;

private:
    void build(bool after_purchase);
};

// The upgrade buttons; each reads its values for the page shown when it is created.
class UpgradeButton : public ShopControl {
public:
    int page = 0;
    void on_create() override;
    void on_left_release() override;
    virtual UpgradeSlot slot() const = 0;
    virtual double price() const = 0;

protected:
    // The button's fields from the save, for its page.
    virtual void load() = 0;
};

class obj_update_firmware : public UpgradeButton {
    ENGINE_ENTITY(obj_update_firmware)
public:
    static constexpr double kX = 862, kY = 441;
    double vr_min = 0, vr_max = 0;
    double hixmine_time = 0;  // the coin-miner page's rate instead of the speed range
    double firmware_price = 0;
    UpgradeSlot slot() const override { return UpgradeSlot::Firmware; }
    double price() const override { return firmware_price; }

protected:
    void load() override;
};

class obj_update_software : public UpgradeButton {
    ENGINE_ENTITY(obj_update_software)
public:
    static constexpr double kX = 862, kY = 512;
    double hp = 0;
    double software_price = 0;
    UpgradeSlot slot() const override { return UpgradeSlot::Software; }
    double price() const override { return software_price; }

protected:
    void load() override;
};

class obj_update_adware : public UpgradeButton {
    ENGINE_ENTITY(obj_update_adware)
public:
    static constexpr double kX = 862, kY = 583;
    double attack = 0;
    double attack_price = 0;
    UpgradeSlot slot() const override { return UpgradeSlot::Adware; }
    double price() const override { return attack_price; }

protected:
    void load() override;
};

// Shows an upgrade page's version text and buttons on the given depth (the shop's "Instances_1").
void open_upgrade_page(engine::Game& g, double depth);
// Removes the version text and the upgrade buttons, if present.
void close_upgrade_page(engine::Game& g);

}  // namespace quenvik
