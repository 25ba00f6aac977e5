/*
 * Keeps the game's background clocks in one persistent entity: the VPN countdown, the mining
 * income, and the timers for contacts, messages, payment and the job 9 deadline. Other code
 * reaches it through free functions, which mostly find or create the entity, fill in its fields
 * and then set a timer or raise a user event. Toasts and pop-ups wait as flags until on_step sees
 * a room that does not hold them back. Progress goes to the save as it happens, and several
 * handlers open the save themselves, so callers should not hold a batch open around them.
 */
#include "story/level_check.hpp"


#include <array>
#include <cmath>
#include <cstdint>

#include "desktop/miner_window.hpp"
#include "desktop/notification.hpp"
#include "engine/list_text.hpp"
#include "engine/log.hpp"
#include "hacking/vpn_switch.hpp"
#include "shell/credentials.hpp"
#include "shell/save.hpp"
#include "story/delivery.hpp"
#include "story/message_list.hpp"
#include "story/message_overlay.hpp"
#include "story/phone.hpp"
#include "story/story_content.hpp"
#include "tutorial/tutorial.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_level_check);

namespace {

constexpr std::string_view kDeskRoom = "HackerRoom";

// Rooms where held toasts and pop-ups keep waiting: the desk, and every room that is not the
// computer in use (boot, title and menus, scares, caught screens, endings and credits).
constexpr std::array<std::string_view, 15> kHoldingRooms = {
    kDeskRoom,        "start_up_screen",   "Title_Screen",    "loading_screen", "black_screen",
    "end_credits",    "GameOver",          "jump_scare",      "end_game_screen", "Black_Screen_Good",
    "demo_end_screen", "AI_silhoutte",     "settings_screen", "credits_screen", "language_screen",
};

bool holds_requests(std::string_view room) {
    for (auto r : kHoldingRooms)
        if (r == room) return true;
    return false;
}

// Configuration: the identifiers the touch store assigned to the game's achievements. Android
// and iOS both know them by these; desktop stores use the game's names.
struct TouchId {
    std::string_view name, id;
};
// Looked up by the exact names passed to post_achievement and count_achievement_stat, so a name
// changed there has to change here as well.
constexpr std::array<TouchId, 12> kTouchStoreIds = {{
    {"FINISH_TUTORIAL", "CgkIqv7n4sAXEAIQAQ"},
    {"MISSION_3_PASS", "CgkIqv7n4sAXEAIQAg"},
    {"USELESS_UPLOAD", "CgkIqv7n4sAXEAIQAw"},
    {"MISSION_5_PACKAGE", "CgkIqv7n4sAXEAIQBA"},
    {"HIDDEN_WEBSITE_FILE_ZIPPY", "CgkIqv7n4sAXEAIQBQ"},
    {"VEVURO", "CgkIqv7n4sAXEAIQBg"},
    {"TAKE_DOWN_RUV", "CgkIqv7n4sAXEAIQBw"},
    {"MISSION_8", "CgkIqv7n4sAXEAIQCA"},
    {"CODE_BREAKER", "CgkIqv7n4sAXEAIQCQ"},
    {"SHOOT_LASER_DESTROYER", "CgkIqv7n4sAXEAIQCg"},
    {"WALL_DEFENSE_DESTROYER", "CgkIqv7n4sAXEAIQCw"},
    {"SECURITY_BUSTER", "CgkIqv7n4sAXEAIQDA"},
}};

// Credentials of the account the next job's sites expect; kept when still set.
void draw_target_credentials(engine::Game& g) {
    SaveBatch s(g);
    const std::string password = s.read_string("password", "");
    const std::string username = s.read_string("username", "");
    auto& rnd = g.random();
    // Each half is drawn on its own: if only the password is empty, the username stays as it was.
    if (username.empty()) s.write_string("username", draw_target_username(rnd, kTargetUserNames.size()));
    if (password.empty()) s.write_string("password", draw_target_password(rnd, kPasswordFragments.size()));
}

}  // namespace

// Seconds until the VPN cuts out, shrinking from 13 minutes at stages 1 and 2 to 3 minutes. The
// last line also catches 0, 10 and fractions, as the comparisons are exact.
double vpn_lifetime(double stage) {
    if (stage == 1 || stage == 2) return 780;
    if (stage == 3 || stage == 4) return 600;
    if (stage == 5 || stage == 6 || stage == 7) return 420;
    if (stage == 8 || stage == 9) return 300;
    return 180;
}

// A replay pays by the contact replayed, a first play by the newest contact. The floor test
// rejects fractions such as 2.5. An empty range means no pay, so replaying contact 7 or later
// earns nothing.
PayRange payment_range(double call, double replay, double contacts) {
    if (call == 1) {
        if (replay >= 1 && replay <= 4 && replay == std::floor(replay)) return {300, 500};
        if (replay == 5 || replay == 6) return {1200, 2000};
        return {};
    }
    if (contacts >= 1 && contacts <= 4 && contacts == std::floor(contacts)) return {300, 500};
    if (contacts == 5) return {1200, 2000};
    if (contacts == 6 || contacts == 7) return {2000, 4000};
    if (contacts == 8 || contacts == 9) return {4000, 8000};
    return {};
}

std::string achievement_id(engine::Game& g, std::string_view name) {
    // On touch a name missing from the table falls through and is returned unchanged.
    if (g.platform().touch())
        for (auto& t : kTouchStoreIds)
            if (t.name == name) return std::string(t.id);
    return std::string(name);
}

obj_level_check* find_level_check(engine::Game& g) { return g.find<obj_level_check>(); }

// Finds or creates, so the services below work in whichever room they are called. Those that only
// ask or hold use find_level_check, since without an entity no timer can be running.
obj_level_check& level_check(engine::Game& g) {
    if (auto* lc = g.find<obj_level_check>()) return *lc;
    auto& lc = g.create<obj_level_check>(0, 0);
    return lc;
}

std::vector<std::string> read_message_list(engine::Game& g) {
    std::vector<std::string> list;
    const std::string text = read_string(g, "message list", "");
    if (!text.empty() && !engine::list_from_text(text, list)) {
        engine::log_error("the saved message list is damaged; starting it afresh");
        // Drops whatever was parsed before the damage showed, so callers get an empty list and not
        // half of one.
        list.clear();
    }
    return list;
}

void write_message_list(engine::Game& g, const std::vector<std::string>& list) {
    save_string(g, engine::list_to_text(list), "message list");
}

// ---- services ----

void request_toast(engine::Game& g, int kind) {
    // There is one slot: a second request made while the first is still held replaces it.
    auto& lc = level_check(g);
    lc.notification_image = kind;
    lc.notification = 1;
}

void request_popup(engine::Game& g, std::string text, const engine::SoundDef* sound) {
    auto& lc = level_check(g);
    lc.message_text = std::move(text);
    // Without a sound the pop-up keeps the one left by the last request.
    if (sound) lc.message_audio = sound;
    lc.message_overlay = 1;
}

void queue_message(engine::Game& g, std::string_view entity_class, double delay_s) {
    auto& lc = level_check(g);
    // One message waits at a time; queueing another replaces both the class and the delay.
    lc.object = std::string(entity_class);
    lc.set_timer(obj_level_check::kTimerMessage, lc.seconds(delay_s));
}

void recompute_vpn_lifetime(engine::Game& g) { level_check(g).user(obj_level_check::kUserRecomputeVpn); }

void hold_job9_deadline(engine::Game& g) {
    if (auto* lc = find_level_check(g)) lc->hold_deadline();
}

void expect_next_contact(engine::Game& g, double delay_s) {
    if (globals(g).contacts >= kLastContact) return;
    // Saved before the timer is set, so quitting during the wait does not lose the contact:
    // on_create finds the key and sets a new timer. If level_check has to create the entity here,
    // the delay set below replaces the one from on_create.
    save(g, 1, kContactComingKey);
    auto& lc = level_check(g);
    lc.set_timer(obj_level_check::kTimerNextContact, lc.seconds(delay_s));
}

bool next_contact_coming(engine::Game& g) {
    auto* lc = find_level_check(g);
    return lc && lc->timer_running(obj_level_check::kTimerNextContact);
}

void post_achievement(engine::Game& g, std::string_view name) {
    auto& lc = level_check(g);
    lc.achievement = achievement_id(g, name);
    lc.user(obj_level_check::kUserPostAchievement);
}

void count_achievement_stat(engine::Game& g, std::string_view name, std::string_view stat) {
    auto& lc = level_check(g);
    lc.achievement = achievement_id(g, name);
    lc.stat = std::string(stat);
    lc.user(obj_level_check::kUserCountStat);
}

// ---- the entity ----

void obj_level_check::on_create() {
    persistent = true;
    // These two run before the batch below is opened, because reloading the miner opens one of its
    // own.
    on_user(kUserRecomputeVpn);
    on_user(kUserReloadMiner);
    SaveBatch s(game());
    // A lock lives with the countdown that started it: a new game's countdown starts unlocked.
    if (s.read("refresh", 0) != 0) s.write("refresh", 0);
    // A contact still on its way when the game was quit comes now.
    if (s.read(kContactComingKey, 0) == 1)
        set_timer(kTimerNextContact, seconds(game().random().random_range(5, 10)));
}

void obj_level_check::on_step() {
    // Milliseconds become seconds, the unit of wait and vpn_time, so both clocks keep real time at
    // any frame rate.
    const double dt = game().delta_ms() / 1000.0;
    if (mine_bought == 1) mining_tick(dt);
    vpn_countdown(dt);
    // The flags stay set while the room holds requests, so a toast asked for at the desk appears
    // once the player moves to a room outside the list.
    const bool away = !holds_requests(game().room_name());
    if (notification == 1 && away) {
        on_user(kUserShowToast);
        notification = 0;
    }
    if (message_overlay == 1 && away) {
        on_user(kUserShowPopup);
        message_overlay = 0;
    }
}

void obj_level_check::mining_tick(double dt) {
    if (wait >= 0) wait -= dt;
    if (wait >= 0) return;
    // time is the amount earned per round, not a duration. With 160 stored and a rate of 80, the
    // next round saves 240. This total is the entity's own, kept apart from the global one that
    // payment raises.
    dizozevu += time;
    save(game(), dizozevu, "hixmine");
    if (auto* w = game().find<obj_vazedirminer_background>()) w->user(obj_vazedirminer_background::kUserRefresh);
    wait = 60;
}

void obj_level_check::vpn_countdown(double dt) {
    if (vpn_time >= 0) vpn_time -= dt;
    if (vpn_time >= 0) return;
    // The one countdown serves two phases in turn. At a lifetime of 420 it runs 420 s, cuts the
    // VPN, counts a lock of 7 to 14 s, then starts on 420 again.
    vpn_refresh = vpn_refresh == 1 ? 0 : 1;
    auto* vpn_switch = game().find<obj_turn_on_location>();
    if (vpn_refresh == 1) {
        // The cut: shown at once, wherever the player is.
        notification_image = kToastVpnOff;
        on_user(kUserShowToast);
        if (vpn_switch) vpn_switch->refresh = 1;
        auto& g = global();
        g.vpn_on = 0;
        SaveBatch s(game());
        s.write("refresh", 1);
        vpn_time = static_cast<double>(game().random().irandom_range(7, 14));
        s.write("vpn", 0);
    } else {
        // Only the lock ends here; vpn_on stays 0, so the VPN does not come back by itself.
        vpn_time = vpn_time_redo;
        save(game(), 0, "refresh");
    }
    // Runs after the branches have closed their batches, so the switch and the banner are set up
    // again from values already stored.
    if (vpn_switch) {
        vpn_switch->on_create();
        if (auto* banner = game().find<obj_ui_vpn>()) banner->on_create();
    }
}

void obj_level_check::on_timer(int n) {
    switch (n) {
        case kTimerNextContact: next_contact(); break;
        case kTimerCallSound:
            game().audio().play(*audio, 10, false);
            request_toast(game(), kToastCall);
            break;
        case kTimerMessage: message_arrives(); break;
        case kTimerPayment: payment(); break;
        case kTimerJob9Deadline: job9_deadline(); break;
        case kTimerTutorialStart: tutorial_start(); break;
        default: break;
    }
}

void obj_level_check::next_contact() {
    {
        SaveBatch s(game());
        // Removed before the check for the last contact, so the key is cleared on that path too
        // and the next start does not announce a contact again.
        if (s.exists(kContactComingKey)) s.remove(kContactComingKey);
    }
    auto& g = global();
    if (g.contacts >= kLastContact) return;
    game().audio().play(snd::mission_notification, 10, false);
    g.contacts += 1;
    save(game(), g.contacts, "contacts");
    request_toast(game(), kToastNewContact);
    draw_target_credentials(game());
    auto& rnd = game().random();
    // The delays are in seconds. The message comes through message_arrives, which adds its class
    // name to the saved list.
    if (g.contacts == 4) queue_message(game(), obj_ch_message::kName, rnd.random_range(5, 8));
    else if (g.contacts == 5) queue_message(game(), obj_jp_message::kName, rnd.random_range(5, 15));
    else if (g.contacts == 6) queue_message(game(), obj_nuhc_message::kName, rnd.random_range(5, 8));
    else if (g.contacts == 9) save(game(), 0, "remo connect");
}

void obj_level_check::message_arrives() {
    game().audio().play(snd::messages_notification_sound, 10, false);
    auto& g = global();
    g.messages += 1;
    save(game(), g.messages, "messages");
    request_toast(game(), kToastNewMessage);
    auto list = read_message_list(game());
    list.push_back(object);
    write_message_list(game(), list);
    // An open phone is told of the new message; a closed one needs nothing, as the list is already
    // saved.
    if (auto* phone = game().find<obj_phone>()) phone->user(1);
}

void obj_level_check::payment() {
    auto& g = global();
    // Moves the intro on only from this exact step. An unset intro is left alone.
    if (g.intro && *g.intro == 12.94) g.intro = 13.0;
    if (auto* label = game().find<obj_send_text>()) label->package = "Sent";
    game().audio().play(snd::cash_recieved, 10, false);
    const PayRange pay = payment_range(call, replay, g.contacts);
    // Drawn before the generator is reseeded below, so the new seed affects only later draws.
    if (pay.high > 0) g.dizozevu += static_cast<double>(game().random().irandom_range(pay.low, pay.high));
    save(game(), g.dizozevu, "dizozevu");
    const engine::LocalTime t = game().clock().local_time();
    // Whole-number division: second 30, hour 14, year 2024 and month 5 give 850085, so the seed is
    // 8500.
    game().random().seed(static_cast<uint64_t>(
        (static_cast<long long>(t.second) * t.hour * t.year + t.month) / 100));
    if (g.contacts == 9) set_timer(kTimerJob9Deadline, 0);
}

void obj_level_check::hold_deadline() {
    // At most one frame is given back per frame, however many callers hold the deadline. A timer
    // at 500 goes to 501 on the first call, a second call returns here, and the count brings it
    // back to 500.
    if (!timer_running(kTimerJob9Deadline) || held_frame_ == game().frame_count()) return;
    held_frame_ = game().frame_count();
    // Begin steps run before the timers count: the frame given back here is the one they take.
    set_timer(kTimerJob9Deadline, timer(kTimerJob9Deadline) + 1);
}

void obj_level_check::job9_deadline() {
    game().audio().stop_all();
    // Missing the deadline costs the whole save, not just the job.
    delete_save(game());
    game().goto_room("jump_scare");
}

void obj_level_check::tutorial_start() {
    auto& g = global();
    // Starts only from an intro of exactly 0 and moves it to 1 at once, so a second firing cannot
    // create another tutorial.
    if (!g.intro || *g.intro != 0) return;
    g.intro = 1.0;
    game().create<obj_tutorial>(0, 0);
    game().create_by_name("obj_phonetab", 807, 695, 0);
}

void obj_level_check::on_user(int n) {
    switch (n) {
        case kUserReloadMiner: {
            SaveBatch s(game());
            // Without the miner the total and the rate are not loaded, and on_step skips the
            // mining. Reloading also restarts the 60 s wait, which the rate-only event below does
            // not.
            mine_bought = s.read("miner", 0) == 1 ? 1 : 0;
            wait = 60;
            if (mine_bought == 1) {
                dizozevu = s.read("hixmine", 0);
                time = s.read("mineTime", 80);
            }
            break;
        }
        case kUserReloadMiningRate: time = read(game(), "mineTime", 80); break;
        case kUserRecomputeVpn:
            vpn_time_redo = vpn_lifetime(stage(global()));
            // During the lock the countdown counts the lock down: the new lifetime starts after it.
            if (vpn_refresh == 0) vpn_time = vpn_time_redo;
            break;
        case kUserShowToast: {
            auto& toast = game().create<obj_notification_commputer>(1200, 160);
            toast.image_index = notification_image;
            break;
        }
        case kUserPostAchievement: {
            auto& a = game().platform().achievements();
            if (game().platform().touch()) {
                // On touch nothing is sent or kept for later when the player is not signed in.
                if (a.signed_in()) a.unlock(achievement);
            } else if (!a.unlocked(achievement)) {
                a.unlock(achievement);
            }
            break;
        }
        case kUserCountStat: count_stat(); break;
        case kUserSecurityAchievements: security_achievements(); break;
        case kUserShowPopup: {
            // Starts 50 below the bottom edge of the room, out of view.
            auto& pop = game().create<obj_message_overlay>(obj_message_overlay::kX, game().room_height() + 50);
            pop.text = message_text;
            game().audio().play(*message_audio, 10, false);
            break;
        }
        default: break;
    }
}

void obj_level_check::count_stat() {
    auto& a = game().platform().achievements();
    if (game().platform().touch()) {
        // The touch store is only sent the increment; the limit of 15 below is not applied to it.
        if (a.signed_in()) a.increment(achievement, 1);
        return;
    }
    const int count = a.stat(stat) + 1;
    a.set_stat(stat, count);
    // The sixteenth count unlocks: a stored 14 becomes 15 and does nothing, a stored 15 becomes 16
    // and does.
    if (count > 15 && !a.unlocked(achievement)) a.unlock(achievement);
}

void obj_level_check::security_achievements() {
    const bool no_laser = !game().exists_named("obj_shoot_laser_defense", true);
    const bool no_wall = !game().exists_named("obj_wall_defense", true);
    // Each call counts again for whichever defence is absent. With only the lasers gone one stat
    // rises; with both gone all three do.
    if (no_laser) count_achievement_stat(game(), "SHOOT_LASER_DESTROYER", "SHOOT_CHANGE");
    if (no_wall) count_achievement_stat(game(), "WALL_DEFENSE_DESTROYER", "WALL_CHANGE");
    if (no_laser && no_wall) count_achievement_stat(game(), "SECURITY_BUSTER", "SECURITY_CHANGE");
}

}  // namespace quenvik
