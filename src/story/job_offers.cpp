/*
 * Turns a click on a contact's phone panel into a running job. On creation each button asks
 * panel_contact whose panel is up and keeps the number; the click checks it against the globals,
 * sets links and activate, recomputes the VPN lifetime and swaps the phone for its tab. Accepting
 * also sets off the contact's extras from a table, while calling back records a replay instead.
 * Both write the globals to the save last, after the helpers that open the save themselves.
 */
#include "story/job_offers.hpp"

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_ids.hpp"
#include "engine/files.hpp"
#include "engine/list_text.hpp"
#include "engine/log.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_accept_button);
ENGINE_REGISTER(obj_call_button);

namespace {

constexpr int kNone = -1;

// job_extras finds a row by position, contact 5 at index 4, so the rows must stay in contact order
// without gaps.
const std::array<JobExtras, 10> kJobs = {{
    {1, kNone, nullptr, false, false, "", "", "", ""},
    {2, kToastCall, &snd::garret_audio, true, false, "", "", "", ""},
    {3, kToastCall, &snd::nick_audio, true, false, "", "", "", ""},
    {4, kNone, nullptr, true, false, "", "", story::kHelpFile, story::kHelpText},
    {5, kToastCall, &snd::afton_audio, true, false, "obj_nuhc_message", "", story::kNotAGameFile, story::kNotAGameText},
    {6, kToastCall, &snd::donny_audio, true, false, "obj_donny_message", "", "", ""},
    {7, kToastFileReceived, &snd::chun_mission_7, true, false, "", story::kAgentRecord, "", ""},
    {8, kToastFileReceived, nullptr, true, true, "", story::kServerSnippet, "", ""},
    {9, kToastCall, &snd::chun_mission_9_intro, true, true, "", "", "", ""},
    {10, kNone, nullptr, false, false, "", "", "", ""},
}};

// Panel classes in the order a button looks for them.
constexpr std::array<std::string_view, 10> kPanels = {
    obj_chun_info::kName, obj_garret_info::kName, obj_nick_info::kName,   obj_jp_info::kName,
    obj_afton_info::kName, obj_donny_info::kName, obj_anon_info::kName,   obj_chun_8_info::kName,
    obj_chun_9_info::kName, obj_chun_10_info::kName,
};

constexpr int kVoicePriority = 10;

// Accepting or calling lowers the phone back to its tab.
void lower_phone(engine::Game& g) {
    if (auto* p = g.find<obj_phone>()) g.destroy(*p);
    g.create<obj_phonetab>(obj_phonetab::kX, obj_phonetab::kY, 0);
}

void start_job_extras(engine::Game& g, const JobExtras& job) {
    auto& gl = globals(g);
    if (job.toast != kNone) request_toast(g, job.toast);
    if (job.voice) g.audio().play(*job.voice, kVoicePriority, false);
    if (job.briefing)
        request_popup(g, story::briefing_text(job.contact, gl.lang),
                      job.default_sound ? &snd::message_sound : &snd::briefing_sound);
    // The delay is in seconds. queue_message holds one message at a time, so this one replaces any
    // still waiting.
    if (!job.message.empty()) queue_message(g, job.message, g.random().random_range(30, 120));
    if (!job.document.empty()) give_document(g, job.document);
    if (!job.hint_file.empty()) write_hint_file(job.hint_file, job.hint_text);
}

}  // namespace

const JobExtras* job_extras(int contact) {
    // Guards the index below. Contact 0, which a button holds when it found no panel, ends here as
    // null.
    if (contact < 1 || contact > 10) return nullptr;
    return &kJobs[static_cast<size_t>(contact - 1)];
}

int panel_contact(const engine::Game& g) {
    // The position in kPanels is the contact number less one: obj_garret_info at index 1 gives 2.
    // Reordering the table would start the wrong jobs.
    for (size_t i = 0; i < kPanels.size(); ++i)
        if (g.exists_named(kPanels[i])) return static_cast<int>(i) + 1;
    return 0;
}

bool write_hint_file(std::string_view name, std::string_view text) {
    const std::string path(name), bytes(text);
    if (engine::write_file_new(path, bytes)) return true;
    // errno belongs to the failed write just above, so no other call may come between the two.
    if (errno != EEXIST) {
        engine::log_error("could not write the hint file " + path);
        return false;
    }
    // Something is there already: the hint written before is left as it is; anything else (a
    // file of the player's, a link) is not ours to replace.
    std::string there;
    // The link test comes first, so a link is refused even if the file it points to holds the same
    // bytes. An identical plain file counts as success, which lets the same job be accepted again
    // in a new game.
    if (!std::filesystem::is_symlink(path) && engine::read_file(path, there) && there == bytes) return true;
    engine::log_error("not writing the hint file " + path + ": something the game did not write is there");
    return false;
}

void give_document(engine::Game& g, std::string_view text) {
    std::string stored;
    {
        // The reading batch ends with this block, before another is opened to write the longer
        // list.
        SaveBatch s(g);
        stored = s.read_string("file text", "");
    }
    std::vector<std::string> docs;
    if (!stored.empty() && !engine::list_from_text(stored, docs)) {
        // Keep the player's documents as they are rather than overwrite them with one.
        engine::log_error("the saved document list is damaged; the new document is not added to it");
    } else {
        docs.emplace_back(text);
        SaveBatch s(g);
        s.write_string("file text", engine::list_to_text(docs));
    }
    // Done even when the list was damaged: the job still gets its download, though the desktop
    // list does not grow.
    save_string(g, text, "downloaded file text");
}

// ---- accept ----

void obj_accept_button::on_create() {
    sprite = &spr::spr_accept_button;
    image_speed = 0;
    contacts = panel_contact(game());
}

void obj_accept_button::on_left_release() {
    auto& g = game();
    auto& gl = global();
    // Moves the intro on even when the offer itself is refused below.
    if (gl.intro == 4.5) gl.intro = 4.6;
    const JobExtras* job = job_extras(contacts);
    // A delivered offer stays closed until the next contact has arrived.
    if (job && gl.activate == 0 && gl.call == 0 && gl.contacts == contacts && !next_contact_coming(g)) {
        gl.links = contacts;
        start_job_extras(g, *job);
        gl.activate = 1;
        gl.package = 0;
        g.audio().play(snd::beep_sound, 5, false);
        // Comes after links and activate are set, since the lifetime is worked out from the
        // globals.
        recompute_vpn_lifetime(g);
        lower_phone(g);
    }
    // Opened only now because give_document and the level check open the save themselves. It is
    // written on a refused click too, with the globals as they stand.
    SaveBatch s(g);
    s.write("links", gl.links);
    s.write("package", gl.package);
    s.write("activate", gl.activate);
}

// ---- call back ----

void obj_call_button::on_create() {
    sprite = &spr::spr_call_button;
    image_speed = 0;
    // The saved value replaces the one in memory, so the test in on_left_release starts from what
    // was last stored.
    global().activate = read(game(), "activate", 0);
    is_contact = panel_contact(game());
}

void obj_call_button::on_left_release() {
    auto& g = game();
    auto& gl = global();
    // Only contacts older than the newest can be replayed: with gl.contacts at 5, contacts 1 to 4
    // pass and 5 is left to the accept button.
    if (is_contact >= 1 && gl.activate == 0 && gl.package == 0 && gl.contacts != 0 && gl.contacts > is_contact) {
        gl.links = is_contact;
        // replay and call together mark the job as a repeat. payment_range then pays by replay
        // instead of contacts, and the escape from job 6 brings no new contact.
        gl.replay = is_contact;
        gl.call = 1;
        g.audio().play(snd::mission_notification, 10, false);
        gl.activate = 1;
        lower_phone(g);
        recompute_vpn_lifetime(g);
    }
    SaveBatch s(g);
    s.write("activate", gl.activate);
    s.write("call", gl.call);
    s.write("replay", gl.replay);
    s.write("links", gl.links);
}

}  // namespace quenvik
