#pragma once
// The bank of job 6: home, accounts, the two-stage login, the transactions page and its download,
// which lets the AI take the computer over. The takeover's last stage, the growing glitch, lives
// on across rooms until the console's disk upload removes it or it erases the save.
#include <array>
#include <string>
#include <string_view>

#include "browser/site_button.hpp"
#include "engine/renderer.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// The bank's pages: the frame of its page entity.
enum QdBankPage : int {
    kQdHome = 0,
    kQdAccounts = 1,
    kQdLogin = 2,
    kQdPassword = 3,
    kQdTransactions = 4,
    kQdError = 5,
    kQdDownload = 6,
};

// Where the bank's pages put their parts.
inline constexpr double kQdAccountsX = 503, kQdAccountsY = 394;
// Above the feature box, clear of the corner where contacts' pop-ups stand.
inline constexpr double kQdLoginLinkX = 503, kQdLoginLinkY = 500;
inline constexpr std::array<double, 3> kQdTileX = {175, 510, 849};
inline constexpr double kQdTileY = 470;
inline constexpr double kQdBackX = 100, kQdBackY = 690;
inline constexpr double kQdFieldX = 250, kQdFieldY = 360;
inline constexpr double kQdLoginX = 512, kQdLoginY = 430;
inline constexpr double kQdDownloadX = 906, kQdDownloadY = 674;

// The address bar's text for each page.
std::string_view qd_bank_address(int page);

// The bank page, and after the download the takeover's first seven stages and the AI's words.
class obj_qdbank_background : public Object {
    ENGINE_ENTITY(obj_qdbank_background)
public:
    static constexpr int kTimerTakeover = 0;
    static constexpr int kLastStage = 8;
    int stage = 0;  // the takeover stage reached; 0 until the download
    Typewriter type;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    // The AI's typed threats, in front of the failure windows.
    void on_draw_gui() override;
    void on_room_end() override;
    // Shows a page: its address and its own parts.
    void show(int page);

private:
    void run_stage();
    void failed_windows(int user_event);
};

// Home page: frame 0 to the accounts, frame 1 to the login.
class obj_login_qdbank_icon : public PageButton<obj_qdbank_background> {
    ENGINE_ENTITY(obj_login_qdbank_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// An account tile: every one leads to the error page.
class obj_qd_account_icon : public PageButton<obj_qdbank_background> {
    ENGINE_ENTITY(obj_qd_account_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// Frame 0 back, frame 1 the transactions download.
class obj_qd_quickaction_icon : public PageButton<obj_qdbank_background> {
    ENGINE_ENTITY(obj_qd_quickaction_icon)
public:
    void on_create() override;

protected:
    void act() override;
};

// The login: frame 0 checks the user name, frame 1 the password.
class obj_login_account_qd : public RearmingSiteButton {
    ENGINE_ENTITY(obj_login_account_qd)
public:
    static constexpr double kTextDy = 110;
    int click = 0;     // wrong user names in a row
    std::string text;  // the answer to the last try

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
    void on_destroy() override;
    void on_room_end() override;

protected:
    void act() override;

private:
    void wrong_user();
};

// The AI's glitch over the whole screen, growing until it erases the save 34 s on.
class obj_glitch_qdbank : public Object {
    ENGINE_ENTITY(obj_glitch_qdbank)
public:
    static constexpr int kTimerGrow = 0;
    static constexpr int kTimerErase = 1;
    static constexpr int kTimerDesktop = 2;
    static constexpr double kEraseSeconds = 34;
    double intensity = 0.6;
    int erase = 0;
    engine::SurfaceId surface = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_game_end() override;
    void on_destroy() override;
};

// A reset draws from the first this many of the story's user names (kTargetUserNames).
inline constexpr size_t kResetUserNames = 18;
// What the AI types during the takeover, three texts, by language.
std::string_view takeover_line(int line, std::string_view lang);

}  // namespace quenvik
