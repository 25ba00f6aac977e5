#pragma once
// The tutorial's notes in the four languages. The flow is the same in every language; only these
// texts differ. In a note, "%D" stands for the right-click words with a capital first letter,
// "%d" for them as they are, and "%k" for the decrypt keys wording.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quenvik {

enum class TutNote : std::size_t {
    Contacts,        // the contacts and the shop contact
    Shop,            // buy yellow viruses
    Software,        // buy the miner
    Updates,         // upgrades, and the way out of the shop
    ContactList,     // only Chun has a job for now
    Offer,           // into the computer, and the offer buttons
    Computer,        // the computer and its file system
    NewFile,         // close and save the document
    SaveFile,        // the save option
    Directory,       // open HardDisk
    DragFile,        // drag the file into HardDisk
    FileSaved,       // the saved file and the VPN icon
    VpnTime,         // the VPN's time
    VpnOff,          // the VPN was cut
    VpnOn,           // keep the VPN on
    Browser,         // open the browser
    Links,           // the Razudide link
    Razudide,        // find the plans
    PlanPage,        // copy the address
    Copied,          // on to the hacking tool
    Paste,           // paste the address
    GetIp,           // the IP address
    HackBoard,       // send two yellow viruses
    PathClear,       // the red virus
    Decrypt,         // decrypt the package
    DecryptKeys,     // how the decrypt is played
    Package,         // open the package
    PackageOpen,     // what Chun wanted
    LeaveComputer,   // back to the desk
    Send,            // the send app
    Complete,        // the end
    Retry,           // the hack was lost: once more from the website box
    PhoneWay,        // the step waits on the phone's contacts
    PhoneDown,       // the step waits on another page of the phone
    MonitorWay,      // the step waits in the computer
    CloseWay,        // the step waits behind this window
    Count
};

struct TutorialTexts {
    std::string_view click_desktop, click_touch;  // a right click / a double tap
    // Before the three keys on desktop systems; the whole wording on touch systems.
    std::string_view keys_desktop, keys_touch;
    std::array<std::string_view, static_cast<std::size_t>(TutNote::Count)> notes;

    std::string_view note(TutNote n) const { return notes[static_cast<std::size_t>(n)]; }
};

// The texts of a language code; anything but "es", "fr" and "ru" reads English.
const TutorialTexts& tutorial_texts(std::string_view lang);
// The language the tutorial runs in for a language code.
std::string_view tutorial_language(std::string_view lang);

// The keys wording of a language: `"A" "S" "D"` after its phrase on desktop systems.
std::string decrypt_keys(const TutorialTexts& t, bool touch);
// A note's text with its right-click words and keys wording put in.
std::string fill_note(std::string_view note, std::string_view device, std::string_view keys);

}  // namespace quenvik
