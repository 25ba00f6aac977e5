#pragma once
// The story's clock and post office: one persistent entity for the whole game.
//
// Other entities ask for its services by setting its fields, arming its timers and running its
// user events (or through the helpers below, which do exactly that):
//   toast      notification_image = kind; notification = 1      -> shown outside HackerRoom
//   pop-up     message_text (+ message_audio); message_overlay = 1 -> shown outside HackerRoom
//   message    object = entity class; timer 2 = delay            -> appended to "message list"
//   contact    timer 0                                           -> the next contact arrives
//   payment    call, replay copies; timer 3                      -> the delivered job is paid
//   call sound audio; timer 1                                    -> plays with a toast of kind 6
//   deadline   timer 4                                           -> job 9's deadline: save deleted
//   tutorial   timer 5                                           -> the tutorial starts (intro 0)
//
// Sounds of the story engine (assets/sounds/story_engine):
// mission_notification, messages_notification_sound, cash_recieved, beep_sound, message_sound
// (the default pop-up sound), briefing_sound and call_sound.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_ids.hpp"
#include "shell/globals.hpp"

namespace quenvik {

// Notification kinds (`notification_image`), as the toast shows them.
enum NotificationKind : int {
    kToastVpnOff = 0,
    kToastDecrypted = 1,
    kToastNewContact = 2,
    kToastNewMessage = 3,
    kToastFileReceived = 4,
    kToastAddressCopied = 5,
    kToastCall = 6,
};

// The story's last contact; nobody comes after it.
inline constexpr double kLastContact = 10;
// Save key of a next contact on its way (1), set at the delivery and cleared on arrival.
inline constexpr std::string_view kContactComingKey = "contact coming";

class obj_level_check : public Object {
    ENGINE_ENTITY(obj_level_check)
public:
    // Timers.
    static constexpr int kTimerNextContact = 0;
    static constexpr int kTimerCallSound = 1;
    static constexpr int kTimerMessage = 2;
    static constexpr int kTimerPayment = 3;
    static constexpr int kTimerJob9Deadline = 4;
    static constexpr int kTimerTutorialStart = 5;
    // User events.
    static constexpr int kUserReloadMiner = 0;
    static constexpr int kUserReloadMiningRate = 1;
    static constexpr int kUserRecomputeVpn = 2;
    static constexpr int kUserShowToast = 3;
    static constexpr int kUserPostAchievement = 4;
    static constexpr int kUserCountStat = 5;
    static constexpr int kUserSecurityAchievements = 6;
    static constexpr int kUserShowPopup = 7;

    int notification = 0;
    int notification_image = 0;
    int message_overlay = 0;
    std::string message_text;
    const engine::SoundDef* message_audio = &snd::message_sound;
    // Class name of the message entity queued for timer 2 (one pending slot).
    std::string object;
    const engine::SoundDef* audio = &snd::call_sound;
    // Copies of the globals taken by the send button; the payment reads these.
    double call = 0;
    double replay = 0;
    // On touch systems the touch store's identifier, on desktop systems the game's name.
    std::string achievement;
    std::string stat;
    double vpn_time = 0;       // seconds left until the cut or, during the lock, until it ends
    double vpn_time_redo = 0;  // the lifetime the countdown restarts with
    int vpn_refresh = 0;       // 1 during the VPN lock after a cut
    int mine_bought = 0;
    double dizozevu = 0;  // mined and not yet collected (not the player's balance)
    double time = 80;     // Dizozevu per mining tick
    double wait = 60;     // seconds to the next mining tick

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_draw() override {}
    // Job 9's minute counts the player's own time: the hacking tool's fixed sequences call this
    // from their begin step, and the minute stands still in that frame (once, however many call).
    void hold_deadline();

private:
    uint64_t held_frame_ = UINT64_MAX;
    void next_contact();
    void message_arrives();
    void payment();
    void job9_deadline();
    void tutorial_start();
    void mining_tick(double dt);
    void vpn_countdown(double dt);
    void count_stat();
    void security_achievements();
};

// The one level check: found, or created persistent when missing. The desk calls it when
// HackerRoom starts; every other user may call it freely.
obj_level_check& level_check(engine::Game& g);
// The level check if one exists (nullptr after the ending destroyed it).
obj_level_check* find_level_check(engine::Game& g);

// VPN lifetime in seconds for a story stage.
double vpn_lifetime(double stage);
// Dizozevu range paid for a delivery: by the replayed job when `call` is 1, else by `contacts`.
struct PayRange {
    int low = 0, high = 0;
};
PayRange payment_range(double call, double replay, double contacts);

// ---- services, as the callers use them ----
void request_toast(engine::Game& g, int kind);
// `sound` null keeps the pop-up sound already set (the default message sound at creation).
void request_popup(engine::Game& g, std::string text, const engine::SoundDef* sound = nullptr);
// Queues a message entity class for `delay_s` seconds; replaces any message still pending.
void queue_message(engine::Game& g, std::string_view entity_class, double delay_s);
void recompute_vpn_lifetime(engine::Game& g);
// Holds job 9's minute for this frame, if it is running.
void hold_job9_deadline(engine::Game& g);
// Arms the next contact after a delivery. It is saved as coming, so a quit before it arrives
// brings it after the relaunch; after the story's last contact nobody comes.
void expect_next_contact(engine::Game& g, double delay_s);
// A delivered job's next contact is on its way (the delivered offer is not the newest any more).
bool next_contact_coming(engine::Game& g);
// Posts an achievement by the game's name; the platform's identifier is looked up here.
void post_achievement(engine::Game& g, std::string_view name);
// Counts a desktop-store stat up; its achievement unlocks from the 16th count.
void count_achievement_stat(engine::Game& g, std::string_view name, std::string_view stat);
// The identifier a platform's store knows an achievement by (the game's name on desktops).
std::string achievement_id(engine::Game& g, std::string_view name);

// The phone's message list ("message list" in the save), read and written in its text form.
std::vector<std::string> read_message_list(engine::Game& g);
void write_message_list(engine::Game& g, const std::vector<std::string>& list);

}  // namespace quenvik
