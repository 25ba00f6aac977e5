/*
 * Runs the bank site through one page entity whose frame is the page: show() puts up each page's
 * parts, and their buttons call show() again. The login compares the typed text with the text held
 * by the input field, first for the user name, then for the password. The download page starts the
 * takeover, which run_stage() walks through by setting one timer after each stage. The last stage
 * creates a persistent glitch entity, which follows the player into other rooms on its own timers
 * and deletes the save unless it is removed first.
 */
#include "browser/qd_bank.hpp"

#include <algorithm>
#include <vector>

#include "desktop/ai_popups.hpp"
#include "desktop/desktop.hpp"
#include "desktop/notes.hpp"
#include "desktop/notification.hpp"
#include "shell/credentials.hpp"
#include "shell/glitch.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story/endings.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_qdbank_background);
ENGINE_REGISTER(obj_login_qdbank_icon);
ENGINE_REGISTER(obj_qd_account_icon);
ENGINE_REGISTER(obj_qd_quickaction_icon);
ENGINE_REGISTER(obj_login_account_qd);
ENGINE_REGISTER(obj_glitch_qdbank);

namespace {

constexpr int kQuickBack = 0, kQuickDownload = 1;
constexpr int kLinkAccounts = 0, kLinkLogin = 1;
constexpr int kLoginUser = 0, kLoginPassword = 1;
constexpr size_t kQdFieldLength = 50;
constexpr double kQdFieldScale = 1.5;

struct Lines {
    std::string_view lang;
    std::array<std::string_view, 3> lines;
};
// English has to stay first, because takeover_line() falls back to entry 0 for a language that is
// not listed.
constexpr std::array<Lines, 4> kTakeoverLines = {{
    {"en",
     {"Hello user, we meet again.\nDo you remember me?",
      "I have told my officials about you\nand where you are.\nYou will remember what you tried to do to me.",
      "Location tracked... Location found.\nClose to the RUV headquarters.\nThe police will be there soon."}},
    {"es",
     {"Hola usuario, nos volvemos a ver.\n¿Me recuerdas?",
      "Les he hablado de ti a mis superiores\ny de dónde estás.\nRecordarás lo que intentaste hacerme.",
      "Ubicación rastreada... Ubicación encontrada.\nCerca de la sede de la RUV.\nLa policía llegará pronto."}},
    {"fr",
     {"Bonjour utilisateur, on se retrouve.\nTu te souviens de moi ?",
      "J'ai parlé de toi à mes supérieurs\net de l'endroit où tu es.\nTu te souviendras de ce que tu as voulu me faire.",
      "Position tracée... Position trouvée.\nPrès du quartier général de la RUV.\nLa police sera bientôt là."}},
    {"ru",
     {"Привет, пользователь, мы снова встретились.\nТы помнишь меня?",
      "Я рассказал о тебе своим начальникам\nи о том, где ты.\nТы вспомнишь, что пытался со мной сделать.",
      "Местоположение отслежено... Найдено.\nРядом со штабом RUV.\nПолиция скоро будет там."}},
}};

obj_qdbank_background* bank(engine::Game& g) { return g.find<obj_qdbank_background>(); }

// Gives -1 without a page entity. That equals no page, so the login's on_step() then cleans up
// just as it does after a page change.
int bank_page(engine::Game& g) {
    const auto* b = bank(g);
    return b ? static_cast<int>(b->image_index) : -1;
}

// What the download switches off until the AI has had its say.
void hold_escape(engine::Game& g, bool hold) {
    // A hold needs its release: stage 1 holds, the last stage releases, and on_room_end() wakes
    // the scare timer if the room is left in between.
    for (std::string_view cls : {obj_x_butrton::kName, obj_back_button::kName, obj_scare_timer::kName})
        g.set_active_named(cls, !hold);
}

// A new name the player has not learnt yet.
std::string reset_user_name(engine::Game& g, std::string_view old) {
    // Leaving the old name out guarantees a real change. An old name that stands once among the 18
    // leaves 17 to choose from; one from elsewhere leaves all 18.
    std::vector<std::string_view> names;
    for (size_t i = 0; i < kResetUserNames; ++i)
        if (kTargetUserNames[i] != old) names.push_back(kTargetUserNames[i]);
    return std::string(g.random().choose(names));
}

}  // namespace

std::string_view qd_bank_address(int page) {
    switch (page) {
        case kQdHome: return "www.qdbank.com/home";
        case kQdAccounts: return "www.qdbank.com/apply=true?";
        case kQdLogin: return "https://www.qdbank.com/login!=true/98_2";
        case kQdPassword: return story::kRaVodeHackAddress;
        case kQdTransactions: return "https://www.qdbank.com/transactions/loggedin/o_02ld";
        case kQdError: return "https://www.qdbank.com/error=00fff";
        case kQdDownload: return "https://www.qdbank.com/download=true/transaction0_23k";
        default: return "";
    }
}

std::string_view takeover_line(int line, std::string_view lang) {
    // A line outside the range takes the nearest one: -1 gives the first text, 7 the third.
    const size_t i = static_cast<size_t>(std::clamp(line, 0, 2));
    for (const Lines& l : kTakeoverLines)
        if (l.lang == lang) return l.lines[i];
    return kTakeoverLines[0].lines[i];
}

QUENVIK_ROOM("qd_bank") { site_room(room, engine::Color::hex(0x0b1a2e), "obj_qdbank_background"); }

// ---------------------------------------------------------------- page and takeover

void obj_qdbank_background::on_create() {
    sprite = &spr::spr_qdbank_background;
    image_speed = 0;
    depth = 10;
    stage = 0;
    // on_draw_gui() reads the typewriter from the start, so it is set up here, long before stage 6
    // gives it the first threat.
    type.init(game(), "", 1, 2, true, 5);
    show(kQdHome);
}

void obj_qdbank_background::show(int page) {
    engine::Game& g = game();
    // The frame is the only record of the current page. bank_page() reads it for the login and for
    // the back button.
    image_index = page;
    set_address(g, qd_bank_address(page));
    switch (page) {
        case kQdHome:
            put_page_button<obj_login_qdbank_icon>(*this, kQdAccountsX, kQdAccountsY, kLinkAccounts);
            put_page_button<obj_login_qdbank_icon>(*this, kQdLoginLinkX, kQdLoginLinkY, kLinkLogin);
            break;
        case kQdAccounts:
            for (size_t i = 0; i < kQdTileX.size(); ++i)
                put_page_button<obj_qd_account_icon>(*this, kQdTileX[i], kQdTileY, static_cast<int>(i));
            put_page_button<obj_qd_quickaction_icon>(*this, kQdBackX, kQdBackY, kQuickBack);
            break;
        case kQdLogin:
        case kQdPassword: {
            // Both login pages share one field and one login button. Going from the user name to
            // the password finds them still there and changes only the button's frame, which tells
            // act() what to check.
            if (!g.exists<obj_user_input>()) {
                auto& field = g.create<obj_user_input>(kQdFieldX, kQdFieldY);
                field.text_amount = static_cast<int>(kQdFieldLength);
                field.image_xscale = kQdFieldScale;
            }
            auto* login = g.find<obj_login_account_qd>();
            if (!login) login = &g.create<obj_login_account_qd>(kQdLoginX, kQdLoginY);
            login->image_index = page == kQdLogin ? kLoginUser : kLoginPassword;
            break;
        }
        case kQdTransactions:
            put_page_button<obj_qd_quickaction_icon>(*this, kQdDownloadX, kQdDownloadY, kQuickDownload);
            break;
        case kQdError:
            put_page_button<obj_qd_quickaction_icon>(*this, kQdBackX, kQdBackY, kQuickBack);
            break;
        case kQdDownload:
            // run_stage() counts up before it acts, so starting from 0 makes the first call run
            // stage 1.
            stage = 0;
            run_stage();
            break;
        default:
            break;
    }
}

void obj_qdbank_background::failed_windows(int user_event) {
    engine::Game& g = game();
    engine::Random& rnd = g.random();
    // Between 6 and 15 windows at random places. Only the plain ones also draw one of two frames;
    // the glitching ones keep the frame they have after their event.
    const auto n = rnd.irandom_range(6, 15);
    for (long long i = 0; i < n; ++i) {
        auto& w = g.create<obj_download_failed>(rnd.random_range(50, 900), rnd.random_range(50, 700));
        w.user(user_event);
        if (user_event == obj_download_failed::kUserPlain) w.image_index = static_cast<double>(rnd.irandom_range(0, 1));
    }
}

// Each stage runs the next one after its own pause.
void obj_qdbank_background::run_stage() {
    engine::Game& g = game();
    engine::Random& rnd = g.random();
    const double cx = g.room_width() / 2.0, cy = g.room_height() / 2.0;
    // From here on `stage` names the stage now running, and the timer set at the end leads to the
    // one after it.
    ++stage;
    // Left at 0 by the last stage, which sets no timer and so ends the chain. The pauses before it
    // are 1 to 4, 4 to 8, then 6, 6, 6, 6 and 10 s, so stage 8 comes 39 to 46 s after the
    // download.
    double next_s = 0;
    switch (stage) {
        case 1:
            g.audio().stop_all();
            hold_escape(g, true);
            next_s = rnd.random_range(1, 4);
            break;
        case 2:
            g.create<obj_download_failed>(cx, cy).user(obj_download_failed::kUserPlain);
            next_s = rnd.random_range(4, 8);
            break;
        case 3:
            g.audio().play(snd::suspense_music_two, 1, false);
            failed_windows(obj_download_failed::kUserPlain);
            next_s = 6;
            break;
        case 4:
            failed_windows(obj_download_failed::kUserGlitching);
            g.audio().play(snd::crush_sound, 10, true);
            next_s = 6;
            break;
        case 5: {
            auto& face = g.create<obj_ai_binary_face>(cx, cy, -2000);
            face.image_index = 0;
            face.option = 1;
            face.image_speed = 1.5 / rate();
            next_s = 6;
            break;
        }
        case 6:
            g.audio().play(snd::ai_beep, 1, false);
            type.init(g, std::string(takeover_line(0, global().lang)), 1, 2, true, 5);
            // The face has had the 6 s pause of stage 5 to itself and goes as the typed words
            // begin.
            g.destroy_all<obj_ai_binary_face>();
            next_s = 6;
            break;
        case 7:
            g.audio().play(snd::ai_beep, 1, false);
            type.init(g, std::string(takeover_line(1, global().lang)), 1, 2, true, 5);
            g.create<obj_incoming_message>(821, g.room_height() + 50);
            next_s = 10;
            break;
        // The braces are needed: without them the default label would jump past the initialisation
        // of `batch`, which does not compile.
        case kLastStage: {
            g.audio().play(snd::ai_beep, 1, false);
            type.init(g, std::string(takeover_line(2, global().lang)), 1, 2, true, 5);
            g.create<obj_glitch_qdbank>(cx, cy);
            // The player may leave again from here on, but the glitch just created is persistent
            // and goes along.
            hold_escape(g, false);
            // The running value and the saved one are changed together, so they agree after a
            // reload.
            global().vpn_on = 0;
            SaveBatch batch(g);
            batch.write("access", 1);
            batch.write("vpn", 0);
            break;
        }
        default:
            break;
    }
    if (next_s > 0) set_timer(kTimerTakeover, seconds(next_s));
}

void obj_qdbank_background::on_timer(int n) {
    // Lets the timer continue only a takeover that has begun and not yet reached its last stage.
    if (n == kTimerTakeover && stage > 0 && stage < kLastStage) run_stage();
}

void obj_qdbank_background::on_room_end() {
    // Stage 0 has held nothing yet and stage 8 has released its hold, so this deals with stages 1
    // to 7 only.
    if (stage == 0 || stage >= kLastStage) return;
    // Left by the minimise button before the AI had its say: the takeover ends here, and what it
    // held or started must not outlive it.
    engine::Game& g = game();
    g.set_active_named(obj_scare_timer::kName, true);
    g.audio().stop(snd::suspense_music_two);
    g.audio().stop(snd::crush_sound);
}

void obj_qdbank_background::on_draw() { draw_self(); }

void obj_qdbank_background::on_draw_gui() {
    engine::Game& g = game();
    engine::TextStyle st;
    st.font = &fnt::fn_hack;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    st.top = st.bottom = engine::colors::red;
    g.renderer().text(g.room_width() / 2.0, 600, type.getvalue(g), st);
}

// ---------------------------------------------------------------- home, accounts, quick actions

void obj_login_qdbank_icon::on_create() {
    sprite = &spr::spr_login_qdbank_icon;
    image_speed = 0;
}

void obj_login_qdbank_icon::act() {
    if (auto* b = bank(game())) b->show(static_cast<int>(image_index) == kLinkAccounts ? kQdAccounts : kQdLogin);
}

void obj_qd_account_icon::on_create() {
    sprite = &spr::spr_qd_account_icon;
    image_speed = 0;
}

void obj_qd_account_icon::act() {
    if (auto* b = bank(game())) b->show(kQdError);
}

void obj_qd_quickaction_icon::on_create() {
    sprite = &spr::spr_qd_quickaction_icon;
    image_speed = 0;
}

void obj_qd_quickaction_icon::act() {
    auto* b = bank(game());
    if (!b) return;
    // The same back button stands on two pages, so the current page decides: from the error page
    // it returns to the accounts, from the accounts to the home page.
    if (static_cast<int>(image_index) == kQuickDownload)
        b->show(kQdDownload);
    else
        b->show(bank_page(game()) == kQdError ? kQdAccounts : kQdHome);
}

// ---------------------------------------------------------------- login

void obj_login_account_qd::on_create() {
    sprite = &spr::spr_login_account_qd;
    image_speed = 0;
    click = 0;
    text.clear();
}

// The login clears up after both login pages. Once the page is neither of them, the shared input
// field goes first and then the button itself, so show() does not have to remove them.
void obj_login_account_qd::on_step() {
    const int page = bank_page(game());
    if (page == kQdLogin || page == kQdPassword) return;
    game().destroy_all<obj_user_input>();
    destroy();
}

void obj_login_account_qd::on_user(int n) {
    if (n != 0) return;
    // The last answer is wiped as the new try is armed, so no message shows until act() has judged
    // it.
    text.clear();
    arm();
}

void obj_login_account_qd::act() {
    engine::Game& g = game();
    // A reference to the input's own buffer, so clearing it below empties the real text. The
    // comparison has to come before that.
    std::string& typed = g.input().typed();
    auto* field = g.find<obj_user_input>();
    // field->text is the expected answer, not what the player typed. A missing field counts as a
    // wrong try, so past the `right` test the pointer cannot be null.
    const bool right = field && typed == field->text;
    typed.clear();
    if (static_cast<int>(image_index) == kLoginUser) {
        if (!right) {
            wrong_user();
            return;
        }
        click = 0;
        if (auto* b = bank(g)) b->show(kQdPassword);
        // The field now expects the saved password instead of the user name. This is what turns
        // the same comparison into the second step of the login.
        field->text = read_string(g, "password", "");
        // Comes after show(), which has already set the same address without the copyable flag.
        // clear_copyable() follows on a right password, on destroy and at room end.
        set_copyable_address(g, qd_bank_address(kQdPassword), true);
        return;
    }
    if (!right) {
        text = "Incorrect Password";
        return;
    }
    if (auto* b = bank(g)) b->show(kQdTransactions);
    clear_copyable(g);
}

void obj_login_account_qd::wrong_user() {
    engine::Game& g = game();
    text = "Incorrect User";
    // The first miss makes the count 1 and stops at the message; the second makes it 2 and goes on
    // to the reset. A right name in between sets it back to 0.
    if (++click < 2) return;
    g.audio().play(snd::error_beep, 1, false);
    text = "Resetting Username...Username has been changed.";
    const std::string name = reset_user_name(g, read_string(g, "username", ""));
    // Without this the field would go on accepting the old name while the save already holds the
    // new one.
    if (auto* field = g.find<obj_user_input>()) field->text = name;
    global().vpn_on = 0;
    {
        // The inner block ends the batch before the notice about the VPN is requested.
        SaveBatch batch(g);
        batch.write_string("username", name);
        batch.write("vpn", 0);
    }
    request_toast(g, kToastVpnOff);
    // Two more misses are needed before the name changes again.
    click = 0;
}

void obj_login_account_qd::on_draw() {
    draw_self();
    if (text.empty()) return;
    engine::TextStyle st;
    st.font = &fnt::fn_clean;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    st.top = st.bottom = engine::colors::red;
    game().renderer().text(x, y - kTextDy, text, st);
}

void obj_login_account_qd::on_destroy() { clear_copyable(game()); }
void obj_login_account_qd::on_room_end() { clear_copyable(game()); }

// ---------------------------------------------------------------- the growing glitch

void obj_glitch_qdbank::on_create() {
    engine::Game& g = game();
    // Keeps the entity and its three timers alive through room changes.
    persistent = true;
    intensity = 0.6;
    erase = 0;
    engine::Renderer& r = g.renderer();
    surface = r.create_surface(r.application_width(), r.application_height());
    set_timer(kTimerGrow, seconds(g.random().random_range(1, 4)));
    set_timer(kTimerDesktop, seconds(g.random().random_range(20, 25)));
    // The desktop timer fires 20 to 25 s in, which leaves 9 to 14 s on the desktop before this one
    // ends it.
    set_timer(kTimerErase, seconds(kEraseSeconds));
}

void obj_glitch_qdbank::on_step() {
    engine::Game& g = game();
    const std::string& room = g.room_name();
    // These two rooms and the AI's notification end the glitch early. Destroying it here is also
    // what keeps the save, since the erase timer goes with it.
    if (room == "jump_scare" || room == "AI_silhoutte" || g.exists<obj_AI_notification>()) {
        destroy();
        return;
    }
    // Only once the desktop stands: its controller makes the shortcuts when the room starts.
    if (erase != 1 || room != "computer_screen" || g.room_change_pending()) return;
    remove_ai_shortcuts(g, false);
    g.destroy_all<obj_scare_timer>();
    g.destroy_all<obj_bankcracker_shortcut>();
    // `erase` is a one-time request: the desktop timer sets it, and clearing it here keeps the
    // removal from running again on the next step.
    erase = 0;
}

void obj_glitch_qdbank::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case kTimerGrow:
            // Grows by 0.3 every 1 to 4 s. Even with the longest pauses 8 growths fit into the 34
            // s, taking it from 0.6 to 3.0.
            intensity += 0.3;
            g.audio().play(snd::glitch_static_sound, 1, false);
            set_timer(kTimerGrow, seconds(g.random().random_range(1, 4)));
            break;
        case kTimerDesktop:
            g.audio().play(snd::ai_laughing, 1, false);
            g.audio().play(snd::ai_beep, 1, false);
            if (g.room_name() != "computer_screen") g.goto_room("computer_screen");
            // Only asks for the removal. on_step() carries it out once the desktop room is
            // running, which may be some steps later if the room had to change.
            erase = 1;
            break;
        case kTimerErase:
            g.audio().stop_all();
            g.audio().play(snd::boot_off_sound, 1, false);
            g.destroy_all<obj_incoming_message>();
            g.destroy_all<obj_notification_commputer>();
            g.destroy_all<obj_notes_icon>();
            // Being persistent, it would otherwise follow into the black screen. The calls after
            // this use only the local `g`, none of the entity's own fields.
            destroy();
            // The black AI screen writes the death reset's values back.
            delete_save(g);
            g.goto_room("black_screen");
            break;
        default:
            break;
    }
}

void obj_glitch_qdbank::on_draw_gui() { draw_glitch(game(), surface, GlitchLook::RisingAiAttack, intensity); }

// Closing the game while the glitch is alive deletes the save as well, so quitting is no way
// around the erase timer.
void obj_glitch_qdbank::on_game_end() { delete_save(game()); }

void obj_glitch_qdbank::on_destroy() { free_glitch_surface(game(), surface); }

}  // namespace quenvik
