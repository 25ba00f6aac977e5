#include "tutorial/tutorial.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "hacking/decrypt.hpp"
#include "hacking/shop.hpp"
#include "hacking/vpn_switch.hpp"
#include "shell/save.hpp"
#include "story/desk.hpp"
#include "story/level_check.hpp"
#include "tutorial/click_here.hpp"
#include "tutorial/tutorial_note.hpp"
#include "tutorial/tutorial_texts.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_tutorial);

namespace {

constexpr double kEnd = -1;  // the last stage's "waiting value": the tutorial is over
constexpr double kKeysY = 335;
constexpr std::array<double, 3> kKeysX = {330, 512, 700};
// The stage that leads back to the website box after a lost hack.
constexpr double kRetry = 9.95;
// The yellow viruses the hack board's note asks the player to send.
constexpr double kTutorialViruses = 2;

struct Spot {
    double x, y;
};

// The computer lock of the file and VPN steps, with the mark that says the tutorial took it.
void lock_computer(engine::Game& g, bool on) {
    SaveBatch b(g);
    b.write("access", on ? 1 : 0);
    if (on) b.write(kTutorialLockKey, 1);
    else if (b.exists(kTutorialLockKey)) b.remove(kTutorialLockKey);
}

void give_tutorial_viruses(engine::Game& g) {
    Globals& gl = globals(g);
    if (gl.shootVirus >= kTutorialViruses) return;
    gl.shootVirus = kTutorialViruses;
    save(g, gl.shootVirus, "shootVirus");
}

// A note's box, from its position and scale.
engine::Rect note_box(double x, double y, double scale) {
    const auto& s = spr::spr_tut_note;
    return {x - s.xorigin * scale, y - s.yorigin * scale, x + (s.width - s.xorigin) * scale,
            y + (s.height - s.yorigin) * scale};
}

double overlap_area(const engine::Rect& a, const engine::Rect& b) {
    const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The height for a note that leaves the pointers whole and covers as little as it can of the
// controls they point at (a big control such as the monitor may not fit beside a note).
double note_y_clear_of_pointers(engine::Game& g, double scale) {
    std::vector<engine::Rect> pointers, controls;
    for (auto* p : g.all<obj_clickhere>()) {
        pointers.push_back(drawn_box(*p));
        if (const engine::Entity* e = g.by_id(p->target)) controls.push_back(e->bbox());
    }
    double best = obj_tutorial::kNoteY, best_cost = 1e18;
    for (double y : {obj_tutorial::kNoteY, 740.0, 300.0, 560.0, 240.0}) {
        const engine::Rect box = note_box(obj_tutorial::kNoteX, y, scale);
        if (box.top < 0 || box.bottom > engine::kCanvasHeight) continue;  // wholly on the canvas
        double cost = 0;
        for (const engine::Rect& c : controls) cost += overlap_area(box, c) * 1000;
        for (const engine::Rect& p : pointers) cost += overlap_area(box, p);
        if (cost < best_cost) best = y, best_cost = cost;
    }
    return best;
}

// What a pointer points at: the first entity a finder returns (a control), else a fixed spot.
using Finder = engine::Entity* (*)(engine::Game&);

template <const char* Cls>
engine::Entity* named(engine::Game& g) {
    return g.find_named(Cls);
}

engine::Entity* option(engine::Game& g, std::string_view label) {
    for (auto* o : g.all<obj_folder_down_option>())
        if (o->text == label) return o;
    return nullptr;
}

// Names of the controls the tutorial points at, as the runtime knows them.
constexpr char kPhoneTab[] = "obj_phonetab", kContactsTab[] = "obj_contacts_tab", kSendTab[] = "obj_send_tab",
               kShopRow[] = "obj_shop_contact", kChunRow[] = "obj_chun_contact", kAccept[] = "obj_accept_button",
               kSendButton[] = "obj_send_button", kMonitor[] = "Monitor_obj", kBuyVirus[] = "obj_buyvirus_button",
               kBuyMiner[] = "obj_buyminer_button", kShopBack[] = "obj_back_button_shop",
               kFileIcon[] = "obj_file_icon", kFoldersIcon[] = "obj_folders_icon",
               kDocExit[] = "obj_document_exit_icon", kHardDisk[] = "obj_harddisk_icon",
               kVpnShortcut[] = "obj_vpn_shortcut", kChangeLocation[] = "obj_change_location_button",
               kVpnSwitch[] = "obj_turn_on_location", kClose[] = "obj_x_butrton", kBrowser[] = "obj_browser",
               kRazudideLink[] = "obj_razudide_link", kAddressBar[] = "obj_links_top",
               kToolShortcut[] = "obj_quenvik_tool", kWebsiteSquare[] = "obj_website_square",
               kGetIp[] = "obj_get_ip_button", kHackButton[] = "obj_hack_button",
               kYellowChoice[] = "obj_shoot_laser_selection", kRedChoice[] = "obj_normal_virus_selection",
               kPackage[] = "obj_package", kPhone[] = "obj_phone";

// The middle circle of a decrypt lane.
template <int Lane>
engine::Entity* lane_target(engine::Game& g) {
    for (auto* t : g.all<DecryptTarget>())
        if (t->lane == Lane) return t;
    return nullptr;
}

engine::Entity* new_file_option(engine::Game& g) { return option(g, "New File"); }
engine::Entity* open_folder_option(engine::Game& g) { return option(g, "Open Folder"); }
engine::Entity* document_save(engine::Game& g) {
    for (auto* b : g.all<obj_document_save_icon>())
        if (b->image_index == 0) return b;
    return nullptr;
}

// A pointer of a stage: at its control when there is one, else at (x, y). An arrow's head or a
// hand's fingertip is the spot pointed at.
struct Aim {
    Finder target = nullptr;
    double x = 0, y = 0;
    int frame = 0;
    double angle = 0;
    double scale = 1, min = 0.8, max = 1.2;
    double depth = obj_clickhere::kDepth;
    bool control_only = false;  // no pointer at all without the control
};

constexpr double kArrowGap = 3;  // between an arrow's head and its control

// Where a pointer of this look touches a control's box: a hand's fingertip in the middle, an
// arrow's head just outside the side it comes from.
Spot touch_point(const engine::Rect& r, const Aim& a) {
    const Spot c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (a.frame != 0) return c;
    const double rad = a.angle * 3.141592653589793 / 180;
    const double dx = std::cos(rad), dy = -std::sin(rad);  // the way the arrow points
    const double hw = (r.right - r.left) / 2, hh = (r.bottom - r.top) / 2;
    double t = 1e9;
    if (std::fabs(dx) > 1e-9) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-9) t = std::min(t, hh / std::fabs(dy));
    t += kArrowGap;
    return {c.x - dx * t, c.y - dy * t};
}

// What one action stage works with: the controller, the game and the language's notes.
struct Flow {
    obj_tutorial& t;
    engine::Game& g;
    Globals& gl;
    const TutorialTexts& texts;

    // Sets the controller's note fields without showing the note.
    void prepare(TutNote n, double box = obj_tutorial::kNoteScale, double text = obj_tutorial::kNoteScale) {
        t.text = fill_note(texts.note(n), t.device, decrypt_keys(texts, g.platform().touch()));
        t.scale = box;
        t.text_scale = text;
        t.x_create = obj_tutorial::kNoteX;
        t.y_create = obj_tutorial::kNoteY;
    }
    // Shows a note where it leaves the controls now pointed at in sight.
    void note(TutNote n, double box = obj_tutorial::kNoteScale, double text = obj_tutorial::kNoteScale) {
        prepare(n, box, text);
        t.y_create = note_y_clear_of_pointers(g, box);
        t.user(obj_tutorial::kUserShowNote);
    }
    obj_clickhere& pointer(double x, double y, int frame = 0, double angle = 0, double scale = 1, double min = 0.8,
                           double max = 1.2, double depth = obj_clickhere::kDepth) {
        return place_pointer(g, {x, y, frame, angle, scale, min, max, depth});
    }
    // Places the pointer; true when it stands at its control.
    bool aim(const Aim& a) {
        engine::Entity* e = a.target ? a.target(g) : nullptr;
        if (!e && a.control_only) return false;
        Spot at{a.x, a.y};
        if (e) at = touch_point(e->bbox(), a);
        obj_clickhere& p = pointer(at.x, at.y, a.frame, a.angle, a.scale, a.min, a.max, a.depth);
        p.target = e ? e->id : -1;
        return e || !a.target;
    }
    void clear_pointers() { remove_pointers(g); }
    void clear_note() { g.destroy_all<obj_tut_note>(); }
    void shop_timer(int n, double s) {
        if (auto* m = g.find<obj_shop_menu>()) m->set_timer(n, t.seconds(s));
    }
};

enum Clear : int { kKeep = 0, kPointers = 1, kNote = 2, kBoth = 3 };

struct Stage {
    double at;
    double then;
    int clear = kKeep;          // what goes first
    void (*act)(Flow&) = nullptr;  // the stage's own work
    // The pointers the stage places, kept at their controls while it waits.
    std::array<Aim, 3> aims{};
    int aim_count = 0;
    TutNote note = TutNote::Count;
    double note_box = obj_tutorial::kNoteScale;
    bool (*when)(const Globals&) = nullptr;
    // Where the player is led back from when the control waited for is out of sight: the first of
    // these on screen gets the pointer, and a note says where the step is.
    std::array<Finder, 4> ways{};
};

Aim hand(Finder f, double x, double y, double angle, double scale, double min, double max) {
    return {f, x, y, 1, angle, scale, min, max};
}
Aim arrow(Finder f, double x, double y, double angle, double scale, double min, double max) {
    return {f, x, y, 0, angle, scale, min, max};
}
std::array<Aim, 3> one(Aim a) { return {a, Aim{}, Aim{}}; }
Aim control_only(Aim a) {
    a.control_only = true;
    return a;
}

const Aim kPhoneTabAim = arrow(named<kPhoneTab>, 807, 660, -90, 0.5, 0.3, 0.7);
// The raised phone shows one page at a time: from another page the way back to its tabs is to put
// the phone down and raise it again.
constexpr std::array<Finder, 4> kContactWays{named<kContactsTab>, named<kPhoneTab>, named<kPhone>, named<kShopBack>};
constexpr std::array<Finder, 4> kComputerWays{named<kClose>, named<kMonitor>};

// The desk, the shop, the offer, the computer's files, the VPN, the browser, the hack, the
// decryption, the package and the delivery, in the order the player meets them. Pointers are aimed
// at this game's controls; the rows of the phone's list get a hand from the right so that the
// names stay readable, arrows come from inside the canvas.
const std::vector<Stage>& stages() {
    static const std::vector<Stage> table = {
        {.at = 1, .then = 1.5, .act = [](Flow& f) { f.g.audio().stop(snd::ringtone_sound); },
         .aims = one(kPhoneTabAim), .aim_count = 1},
        {.at = 2, .then = 2.5, .clear = kPointers,
         .aims = one(hand(named<kContactsTab>, 800, 380, 90, 0.6, 0.4, 0.8)), .aim_count = 1,
         .ways = {named<kPhoneTab>, named<kPhone>}},
        {.at = 2.6, .then = 2.7, .clear = kPointers,
         .aims = one(hand(named<kShopRow>, 800, 413, 90, 0.6, 0.4, 0.8)), .aim_count = 1,
         .note = TutNote::Contacts, .ways = kContactWays},
        {.at = 3, .then = 3.1, .clear = kPointers,
         .aims = one(arrow(named<kBuyVirus>, 400, 372, -149.5738, 1, 0.8, 1.2)), .aim_count = 1,
         .note = TutNote::Shop},
        {.at = 3.2, .then = 3.3, .clear = kNote,
         .act = [](Flow& f) { f.shop_timer(obj_shop_menu::kTimerPointerSoftware, 2); }},
        {.at = 3.4, .then = 3.5, .clear = kBoth,
         .act =
             [](Flow& f) {
                 // Exactly the miner's price, for a player who does not own it yet.
                 if (read(f.g, "miner", 0) == 0) {
                     f.gl.dizozevu += 350;
                     save(f.g, f.gl.dizozevu, "dizozevu");
                 }
             },
         .aims = one(hand(named<kBuyMiner>, 336, 695, 180, 0.8, 0.6, 1)), .aim_count = 1,
         .note = TutNote::Software},
        {.at = 3.51, .then = 3.52, .clear = kBoth,
         .act = [](Flow& f) { f.shop_timer(obj_shop_menu::kTimerPointerUpdates, 1); }},
        {.at = 3.53, .then = 3.55, .clear = kPointers,
         .aims = one(arrow(named<kShopBack>, 881, 153, -60, 1, 0.8, 1.2)), .aim_count = 1,
         .note = TutNote::Updates},
        {.at = 3.6, .then = 3.7, .clear = kNote, .aims = one(kPhoneTabAim), .aim_count = 1},
        {.at = 3.8, .then = 3.9, .clear = kBoth,
         .aims = one(hand(named<kChunRow>, 800, 488, 90, 0.6, 0.4, 0.8)), .aim_count = 1,
         .note = TutNote::ContactList, .ways = kContactWays},
        {.at = 4, .then = 4.5, .clear = kBoth,
         .aims = one(hand(named<kAccept>, 854, 626, 0, 0.4, 0.2, 0.6)), .aim_count = 1,
         .ways = {named<kChunRow>, named<kContactsTab>, named<kPhoneTab>, named<kPhone>}},
        {.at = 4.6, .then = 4.7, .clear = kPointers,
         .aims = one(hand(named<kMonitor>, 420, 350, 0, 0.8, 0.6, 1)), .aim_count = 1,
         .note = TutNote::Offer},
        {.at = 5, .then = 5.1, .clear = kBoth,
         .act =
             [](Flow& f) {
                 // Locked in the computer until the hack board; the desktop shown now takes the lock at once.
                 lock_computer(f.g, true);
                 if (auto* d = f.g.find<obj_computerscreen_computer>())
                     d->user(obj_computerscreen_computer::kUserReadLock);
             },
         .aims = one(arrow(named<kFileIcon>, 155, 31, 90, 0.5, 0.3, 0.7)), .aim_count = 1,
         .note = TutNote::Computer, .ways = kComputerWays},
        {.at = 5.2, .then = 5.3, .clear = kBoth,
         .aims = one(arrow(new_file_option, 255, 68, 180, 0.3, 0.1, 0.5)), .aim_count = 1,
         .ways = {named<kFileIcon>, named<kClose>, named<kMonitor>}},
        {.at = 5.4, .then = 5.5, .clear = kBoth,
         .aims = one(arrow(named<kDocExit>, 805, 68, 180, 0.3, 0.1, 0.5)), .aim_count = 1,
         .note = TutNote::NewFile},
        {.at = 5.6, .then = 5.7, .clear = kBoth,
         .aims = one(hand(document_save, 410, 315, 0, 0.5, 0.4, 0.6)), .aim_count = 1, .note = TutNote::SaveFile},
        {.at = 5.8, .then = 5.9, .clear = kBoth,
         .aims = one(arrow(named<kFoldersIcon>, 248, 31, 90, 0.3, 0.2, 0.4)), .aim_count = 1,
         .ways = kComputerWays},
        {.at = 5.91, .then = 5.92, .clear = kBoth,
         .aims = one(arrow(open_folder_option, 410, 115, 180, 0.3, 0.2, 0.4)), .aim_count = 1,
         .ways = {named<kFoldersIcon>, named<kClose>, named<kMonitor>}},
        {.at = 5.93, .then = 5.94, .clear = kPointers,
         .aims = one(hand(named<kHardDisk>, 216, 250, 0, 0.3, 0.2, 0.4)), .aim_count = 1,
         .note = TutNote::Directory, .note_box = 1, .ways = {named<kFoldersIcon>}},
        {.at = 5.95, .then = 5.96, .clear = kBoth,
         .act =
             [](Flow& f) {
                 // The drag shown from the new file to the directory; its note comes when it gets there.
                 double fx = 216, fy = 250;
                 if (auto* file = f.g.find<obj_file_in_desktop>()) fx = file->x, fy = file->y;
                 auto& drag = f.pointer(fx, fy, 2);
                 drag.end_point_x = 400;
                 drag.end_point_y = 250;
                 f.prepare(TutNote::DragFile, 1);
                 drag.user(obj_clickhere::kUserMove);
             }},
        {.at = 5.97, .then = 5.98, .clear = kBoth,
         .act = [](Flow& f) { f.g.destroy_all<obj_tutnote_exit>(); },
         .aims = one({named<kVpnShortcut>, 102, 464, 1, 90, 0.8, 0.6, 1, 0}), .aim_count = 1,
         .note = TutNote::FileSaved, .ways = kComputerWays},
        {.at = 6, .then = 6.5, .clear = kPointers,
         .aims = one(arrow(named<kChangeLocation>, 512, 375, -90, 0.5, 0.3, 0.7)), .aim_count = 1,
         .note = TutNote::VpnTime, .ways = {named<kVpnShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 6.6, .then = 6.7, .clear = kBoth,
         .act =
             [](Flow& f) {
                 f.g.audio().play(snd::warning_sound, 5, false);
                 f.gl.vpn_on = 0;
                 // As if the player had pressed the switch; one that already shows the VPN off stays off.
                 auto* sw = f.g.find<obj_turn_on_location>();
                 if (sw && sw->image_index == obj_turn_on_location::kFrameOn) sw->on_left_release();
             },
         .aims = one(arrow(named<kVpnSwitch>, 581, 652, 180, 0.5, 0.4, 0.7)), .aim_count = 1,
         .note = TutNote::VpnOff, .ways = {named<kVpnShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 6.8, .then = 6.9, .clear = kBoth,
         .aims = one(arrow(named<kClose>, 990, 39, 90, 0.4, 0.2, 0.6)), .aim_count = 1, .note = TutNote::VpnOn},
        {.at = 6.95, .then = 6.96, .clear = kPointers,
         .aims = one(hand(named<kBrowser>, 93, 288, 90, 0.8, 0.6, 1)), .aim_count = 1, .note = TutNote::Browser,
         .ways = kComputerWays},
        {.at = 7, .then = 7.5, .clear = kPointers,
         .aims = one(hand(named<kRazudideLink>, 518, 393, 0, 0.2, 0.09, 0.4)), .aim_count = 1,
         .note = TutNote::Links},
        {.at = 7.6, .then = 7.65, .note = TutNote::Razudide},
        {.at = 7.7, .then = 7.8, .clear = kPointers,
         .aims = one(hand(named<kAddressBar>, 432, 78, 0, 0.4, 0.2, 0.6)), .aim_count = 1,
         .note = TutNote::PlanPage},
        {.at = 7.85, .then = 7.9, .clear = kBoth,
         .aims = one(arrow(named<kClose>, 975, 43, 90, 0.4, 0.2, 0.6)), .aim_count = 1},
        {.at = 7.92, .then = 7.95, .clear = kPointers,
         .aims = one(arrow(named<kToolShortcut>, 151, 125, 180, 0.5, 0.3, 0.7)), .aim_count = 1,
         .note = TutNote::Copied, .ways = kComputerWays},
        {.at = 8, .then = 8.1, .clear = kPointers,
         .aims = one(hand(named<kWebsiteSquare>, 585, 142, 0, 0.5, 0.3, 0.7)), .aim_count = 1,
         .note = TutNote::Paste, .ways = {named<kToolShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 8.2, .then = 8.3, .clear = kBoth,
         .aims = one(hand(named<kGetIp>, 586, 382, 0, 0.5, 0.3, 0.7)), .aim_count = 1, .note = TutNote::GetIp,
         .ways = {named<kToolShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 8.4, .then = 8.5, .clear = kBoth,
         .aims = one(hand(named<kHackButton>, 569, 621, 0, 0.5, 0.3, 0.7)), .aim_count = 1,
         .ways = {named<kToolShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 9, .then = 9.1, .clear = kBoth,
         .act =
             [](Flow& f) {
                 lock_computer(f.g, false);
                 give_tutorial_viruses(f.g);
             },
         .aims = one(arrow(named<kYellowChoice>, 192, 288, 180, 0.6, 0.4, 0.8)), .aim_count = 1,
         .note = TutNote::HackBoard},
        {.at = 9.2, .then = 9.3, .clear = kBoth, .aims = one(hand(nullptr, 308, 564, 0, 0.6, 0.4, 0.8)),
         .aim_count = 1},
        {.at = 9.5, .then = 9.6, .clear = kBoth,
         .aims = one(arrow(named<kRedChoice>, 192, 144, 180, 0.6, 0.4, 0.8)), .aim_count = 1,
         .note = TutNote::PathClear},
        {.at = 9.7, .then = 9.8, .clear = kPointers, .aims = one(hand(nullptr, 308, 564, 0, 0.6, 0.4, 0.8)),
         .aim_count = 1},
        {.at = 9.9, .then = 9.91, .clear = kPointers},
        {.at = 10, .then = 10.1, .aims = one(hand(named<kGetIp>, 588, 383, 0, 0.5, 0.3, 0.7)), .aim_count = 1,
         .when = [](const Globals& gl) { return gl.win == 1; },
         .ways = {named<kToolShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 10.2, .then = 10.5, .clear = kPointers,
         .aims = one(hand(named<kHackButton>, 588, 619, 0, 0.6, 0.4, 0.8)), .aim_count = 1,
         .note = TutNote::Decrypt, .ways = {named<kToolShortcut>, named<kClose>, named<kMonitor>}},
        {.at = 11, .then = 11.5,
         .act =
             [](Flow& f) {
                 f.t.set_timer(obj_tutorial::kTimerDropPointers, f.t.seconds(f.g.random().random_range(10, 15)));
             },
         .aims = {hand(lane_target<1>, 509, 425, 0, 0.5, 0.3, 0.7), hand(lane_target<0>, 330, 422, 0, 1, 0.3, 0.7),
                  hand(lane_target<2>, 699, 423, 0, 1, 0.3, 0.7)},
         .aim_count = 3, .note = TutNote::DecryptKeys},
        {.at = 12, .then = 12.1, .aims = one(arrow(named<kClose>, 990, 39, 90, 0.6, 0.4, 0.8)), .aim_count = 1,
         .when = [](const Globals& gl) { return gl.package == 1; }},
        {.at = 12.2, .then = 12.3,
         .aims = one(control_only(arrow(named<kPackage>, 792, 320, 0, 0.4, 0.2, 0.6))), .aim_count = 1,
         .note = TutNote::Package, .ways = kComputerWays},
        {.at = 12.4, .then = 12.5, .aims = one(arrow(named<kClose>, 990, 39, 90, 0.4, 0.2, 0.6)), .aim_count = 1,
         .note = TutNote::PackageOpen},
        {.at = 12.6, .then = 12.7, .note = TutNote::LeaveComputer},
        {.at = 12.8, .then = 12.9, .aims = one(kPhoneTabAim), .aim_count = 1},
        {.at = 12.91, .then = 12.92, .clear = kPointers,
         .aims = one(hand(named<kSendTab>, 800, 580, 90, 0.6, 0.4, 0.8)), .aim_count = 1,
         .ways = {named<kPhoneTab>, named<kPhone>}},
        {.at = 12.93, .then = 12.94, .clear = kPointers,
         .aims = one(hand(named<kSendButton>, 800, 587, 0, 0.4, 0.2, 0.6)), .aim_count = 1, .note = TutNote::Send,
         .ways = {named<kSendTab>, named<kPhoneTab>, named<kPhone>}},
        {.at = 13, .then = kEnd, .clear = kBoth, .act = [](Flow& f) { ensure_scare_timer(f.g); },
         .note = TutNote::Complete},
        // A lost hack: back to the website box, with the viruses the board asks for.
        {.at = kRetry, .then = 8.1, .clear = kBoth, .act = [](Flow& f) { give_tutorial_viruses(f.g); },
         .aims = one(hand(named<kWebsiteSquare>, 585, 142, 0, 0.5, 0.3, 0.7)), .aim_count = 1,
         .note = TutNote::Retry},
    };
    return table;
}

// How a pointer stands on a control it leads back through, and the note that says so.
struct Way {
    Aim look;
    TutNote note;
};

Way way_look(Finder way) {
    static const Way ways[] = {
        {kPhoneTabAim, TutNote::PhoneWay},
        {hand(named<kContactsTab>, 0, 0, 90, 0.6, 0.4, 0.8), TutNote::PhoneWay},
        {hand(named<kSendTab>, 0, 0, 90, 0.6, 0.4, 0.8), TutNote::PhoneWay},
        {hand(named<kChunRow>, 0, 0, 90, 0.6, 0.4, 0.8), TutNote::PhoneWay},
        {arrow(named<kPhone>, 0, 0, 0, 0.6, 0.4, 0.8), TutNote::PhoneDown},
        {arrow(named<kShopBack>, 0, 0, -60, 1, 0.8, 1.2), TutNote::PhoneWay},
        {hand(named<kMonitor>, 0, 0, 0, 0.8, 0.6, 1), TutNote::MonitorWay},
        {arrow(named<kClose>, 0, 0, 90, 0.4, 0.2, 0.6), TutNote::CloseWay},
        {arrow(named<kFileIcon>, 0, 0, 90, 0.5, 0.3, 0.7), TutNote::Count},
        {arrow(named<kFoldersIcon>, 0, 0, 90, 0.3, 0.2, 0.4), TutNote::Count},
        {{named<kVpnShortcut>, 0, 0, 1, 90, 0.8, 0.6, 1}, TutNote::Count},
        {arrow(named<kToolShortcut>, 0, 0, 180, 0.5, 0.3, 0.7), TutNote::Count},
    };
    for (const Way& w : ways)
        if (w.look.target == way) return w;
    return {hand(way, 0, 0, 0, 0.5, 0.3, 0.7), TutNote::Count};
}

const Stage* stage_at(double at) {
    for (const Stage& s : stages())
        if (s.at == at) return &s;
    return nullptr;
}

void place_aims(Flow& f, const Stage& s) {
    for (int i = 0; i < s.aim_count; ++i) f.aim(s.aims[static_cast<std::size_t>(i)]);
}

// The stage whose wait `at` is.
const Stage* waiting_on(double at) {
    for (const Stage& s : stages())
        if (s.then == at) return &s;
    return nullptr;
}

}  // namespace

void obj_tutorial::on_create() {
    engine::Game& g = game();
    persistent = true;
    // Stands in the save until the shop's back button saves the running count over it.
    save(g, 2, "shootVirus");
    text.clear();
    scale = 1;
    text_scale = 1;
    x_create = y_create = 0;
    lang = std::string(tutorial_language(global().lang));
    const TutorialTexts& t = tutorial_texts(lang);
    device = std::string(g.platform().touch() ? t.click_touch : t.click_desktop);
}

void obj_tutorial::on_begin_step() {
    Globals& gl = global();
    if (gl.intro == 12.3 && game().room_name() == "package_room") gl.intro = 12.4;
}

void obj_tutorial::on_step() {
    // A hook that changes the room moves the stage on in the same frame: the stage's note and
    // pointers are for the room the player arrives at.
    if (game().room_change_pending()) return;
    run_flow();
}

void obj_tutorial::run_flow() {
    Globals& gl = global();
    if (!gl.intro) return;
    engine::Game& g = game();
    const double at = *gl.intro;
    // Back in the hacking tool from a hack board the tutorial was still walking through: won, it goes
    // on to the decryption; lost, it leads the player to the board again.
    if (at >= 9 && at <= 10 && g.room_name() == "quenvik_room") {
        if (gl.win != 1) {
            gl.intro = kRetry;
        } else if (at < 10) {
            gl.intro = 10.0;
            remove_pointers(g);
        }
    }
    if (const Stage* s = stage_at(*gl.intro)) {
        if (s->when && !s->when(gl)) return;
        Flow f{*this, g, gl, tutorial_texts(lang)};
        if (s->clear & kPointers) f.clear_pointers();
        if (s->clear & kNote) f.clear_note();
        if (s->act) s->act(f);
        place_aims(f, *s);
        if (s->note != TutNote::Count) f.note(s->note, s->note_box);
        led_away = false;
        led_note = false;
        if (s->then == kEnd) {
            gl.intro.reset();
            destroy();
        } else {
            gl.intro = s->then;
        }
        return;
    }
    keep_pointing(*gl.intro);
}

// While a stage waits: its pointers stay on its control, follow it when it moves or comes later,
// and when the control is out of sight the pointer shows the way back to it.
void obj_tutorial::keep_pointing(double at) {
    const Stage* s = waiting_on(at);
    if (!s || s->aim_count != 1 || !s->aims[0].target) return;
    engine::Game& g = game();
    Flow f{*this, g, global(), tutorial_texts(lang)};
    const Aim& aim = s->aims[0];
    engine::Entity* control = aim.target(g);
    auto pointing_at = [&](const engine::Entity* e) {
        const auto pointers = g.all<obj_clickhere>();
        if (pointers.size() != 1 || pointers[0]->target != e->id) return false;
        const Spot want = touch_point(e->bbox(), aim);
        return std::fabs(pointers[0]->x - want.x) < 0.5 && std::fabs(pointers[0]->y - want.y) < 0.5;
    };
    if (control) {
        if (pointing_at(control)) return;
        if (led_away) g.destroy_all<obj_tut_note>();
        led_away = false;
        f.clear_pointers();
        f.aim(aim);
        return;
    }
    for (Finder way : s->ways) {
        if (!way) continue;
        engine::Entity* e = way(g);
        if (!e) continue;
        const auto pointers = g.all<obj_clickhere>();
        if (led_away && pointers.size() == 1 && pointers[0]->target == e->id) return;
        led_away = true;
        f.clear_pointers();
        const Way w = way_look(way);
        f.aim(w.look);
        // One note a wait: a player who has read where the step is needs no second one.
        if (!led_note && w.note != TutNote::Count) {
            f.clear_note();
            f.note(w.note);
            led_note = true;
        }
        return;
    }
}

void obj_tutorial::on_draw() {
    if (global().intro != 11.5 || game().platform().touch()) return;
    // The keys of the three decrypt lanes.
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    static constexpr const char* kKeys[] = {"A", "S", "D"};
    for (std::size_t i = 0; i < kKeysX.size(); ++i) game().renderer().text(kKeysX[i], kKeysY, kKeys[i], s);
}

void obj_tutorial::on_timer(int n) {
    Globals& gl = global();
    if (n == kTimerPathClear && gl.intro == 9.4) gl.intro = 9.5;
    else if (n == kTimerDropPointers) remove_pointers(game());
}

void obj_tutorial::on_user(int n) {
    if (n != kUserShowNote) return;
    engine::Game& g = game();
    auto& note = g.create<obj_tut_note>(x_create, y_create, obj_tut_note::kDepth);
    note.text = text;
    note.scale = text_scale;
    note.image_xscale = note.image_yscale = scale;
    // At the box's top right corner, whatever the box's scale.
    const double k = scale / kNoteScale;
    auto& exit = g.create<obj_tutnote_exit>(x_create + obj_tutnote_exit::kDx * k,
                                            y_create + obj_tutnote_exit::kDy * k, obj_tutnote_exit::kDepth);
    exit.image_xscale = exit.image_yscale = 0.5;
    exit_button = exit.id;
}

void obj_tutorial::on_destroy() { post_achievement(game(), "FINISH_TUTORIAL"); }

}  // namespace quenvik
