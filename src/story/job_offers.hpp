#pragma once
// Job offers: the accept button starts the newest contact's job with its extras (voice, briefing,
// queued message, document, hint file); the call button replays an earlier contact's job.
#include <string_view>

#include "story/phone.hpp"

namespace quenvik {

// What accepting a contact's offer does beyond starting the job (first play only).
struct JobExtras {
    int contact;
    int toast;                         // notification kind, -1 for none
    const engine::SoundDef* voice;     // null for none
    bool briefing;                     // a briefing pop-up (text from the story content)
    bool default_sound;                // the pop-up plays the default message sound, else the briefing sound
    std::string_view message;          // message entity queued after 30-120 s, "" for none
    std::string_view document;         // document given, "" for none
    std::string_view hint_file;        // hint file written, "" for none
    std::string_view hint_text;
};
// Contacts 1-10; nullptr for any other number.
const JobExtras* job_extras(int contact);

// Which contact's panel stands on the phone (the first found of 1-10), or 0 when none does.
int panel_contact(const engine::Game& g);

// Writes a hint file into the working directory, never through a link and never over a file the
// game did not write; false (logged) when it is not written.
bool write_hint_file(std::string_view name, std::string_view text);

// Appends a document to the desktop's document list and makes it the job's download.
void give_document(engine::Game& g, std::string_view text);

class obj_accept_button : public PhonePart {
    ENGINE_ENTITY(obj_accept_button)
public:
    int contacts = 0;  // the contact whose panel it stands on (0: none found)
    void on_create() override;
    void on_left_release() override;
};

class obj_call_button : public PhonePart {
    ENGINE_ENTITY(obj_call_button)
public:
    int is_contact = 0;
    void on_create() override;
    void on_left_release() override;
};

}  // namespace quenvik
