#pragma once
// Blackmail, the dark market of the fourth job: seller categories that lead nowhere, a login
// prompt hidden behind the Backspace key, and the black sales that sell the disk restore.
#include <string>
#include <string_view>

#include "browser/browser.hpp"
#include "engine/assets.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// Addresses the market's pages show (the prompt's copyable one is story::kBlackmailHomeHackAddress).
inline constexpr std::string_view kBlackmailHomePageAddress = "https//:www.blackmail.com/home";
inline constexpr std::string_view kBlackmailCodeAddress = "https//:www.blackmail.com/code/sellers";
inline constexpr std::string_view kBlackmailDesignAddress = "https//:www.blackmail.com/design/sellers";
inline constexpr std::string_view kBlackmailAnimationAddress = "https//:www.blackmail.com/animation/sellers";
inline constexpr std::string_view kBlackmailNotAvailableAddress = "www.blackmail.com/page_not_available";
inline constexpr std::string_view kBlacksalesAddress = "www.blackmail.com/blackmarket/enter= true";
inline constexpr std::string_view kBlacksalesProductAddresses[3] = {
    "www.blackmail.com/product/is/donwload/anything",
    "www.blackmail.com/product/is/Z.O.D.U",
    "www.blackmail.com/product/is/disk_restore",
};
inline constexpr std::string_view kBlacksalesNotAvailableAddress = "www.blackmail.com/blacksale/not_available";

// What the disk restore costs, in Dizozevu.
inline constexpr double kDiskRestorePrice = 100;

// A market button: hand cursor, click arbitration, then by default `mouse_click` on every
// press and one action after a delay drawn from `delay_low` to `delay_high` seconds.
class BlackmailButton : public ArbitratedSiteButton {
public:
    int click = 0;
    void on_user(int n) override;
    void on_timer(int n) override;

protected:
    double delay_low = 0.5, delay_high = 1.5;
    virtual void press();
    virtual void act() {}
    // Arms the delay once: false while it runs or after `click` was set.
    bool arm_once();
    // Uses `image` with its first frame still.
    void look(const engine::SpriteDef& image);
};

// ---- home room ----

class obj_blackmail : public Object {
    ENGINE_ENTITY(obj_blackmail)
public:
    enum Frame { kHome = 0, kSellers = 1, kNotAvailable = 2 };
    int page = 0;  // 0 none, 1 code, 2 design, 3 animation
    int key = 0;   // the touch area standing for Backspace, while the home frame shows
    void on_create() override;
    void on_user(int n) override;
    void on_key_release(int k) override;
    void on_room_end() override;
    void on_destroy() override;

    // Shows `frame` and builds it.
    void show(int frame);
    void open_prompt();
    // Removes the prompt's picture, field and buttons.
    void close_prompt();
    bool prompt_open() const;
    // The address of the frame (and category) showing.
    std::string_view address() const;

private:
    void unbind_key();
};

class obj_black_mail_button : public BlackmailButton {
    ENGINE_ENTITY(obj_black_mail_button)
public:
    void on_create() override;
    void on_step() override;

protected:
    void press() override;
    void act() override;
};

// A seller of one category; every one of them is out of stock.
class BlackmailSeller : public BlackmailButton {
public:
    void on_step() override;

protected:
    void act() override;
    virtual int category() const = 0;
};

class obj_code_sellers : public BlackmailSeller {
    ENGINE_ENTITY(obj_code_sellers)
public:
    void on_create() override;

protected:
    int category() const override { return 1; }
};

class obj_design_sellers : public BlackmailSeller {
    ENGINE_ENTITY(obj_design_sellers)
public:
    void on_create() override;

protected:
    int category() const override { return 2; }
};

class obj_animation_sellers : public BlackmailSeller {
    ENGINE_ENTITY(obj_animation_sellers)
public:
    void on_create() override;

protected:
    int category() const override { return 3; }
};

class obj_goback_blackmail : public BlackmailButton {
    ENGINE_ENTITY(obj_goback_blackmail)
public:
    void on_create() override;
    void on_step() override;

protected:
    void act() override;
};

// ---- hidden prompt ----

class obj_code_prompt : public Object {
    ENGINE_ENTITY(obj_code_prompt)
public:
    void on_create() override;
};

class obj_exitprompt : public BlackmailButton {
    ENGINE_ENTITY(obj_exitprompt)
public:
    void on_create() override;

protected:
    void press() override;
};

class obj_enter_prompt_blackmail : public BlackmailButton {
    ENGINE_ENTITY(obj_enter_prompt_blackmail)
public:
    std::string text;  // the error text
    void on_create() override;
    void on_draw() override;

protected:
    void press() override;
    void act() override;
};

// ---- black sales ----

class obj_blackmail_blacksales : public Object {
    ENGINE_ENTITY(obj_blackmail_blacksales)
public:
    enum Frame { kSellers = 0, kDownloadAnything = 1, kZodu = 2, kDiskRestore = 3, kNotAvailable = 4 };
    static constexpr int kTimerBoughtSound = 1;
    void on_create() override;
    void on_user(int n) override;
    void on_timer(int n) override;
    void show(int frame);
};

class obj_blacksales_sellers : public BlackmailButton {
    ENGINE_ENTITY(obj_blacksales_sellers)
public:
    void on_create() override;
    void on_step() override;

protected:
    void act() override;
};

class obj_buy_blackmail : public BlackmailButton {
    ENGINE_ENTITY(obj_buy_blackmail)
public:
    int bought = 0;
    void on_create() override;
    void on_step() override;

protected:
    void press() override;
    void act() override;

private:
    void buy_disk_restore();
};

class obj_goback_blackmail_descr : public BlackmailButton {
    ENGINE_ENTITY(obj_goback_blackmail_descr)
public:
    void on_create() override;

protected:
    void act() override;
};

}  // namespace quenvik
