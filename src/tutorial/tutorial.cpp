#include "tutorial/tutorial.hpp"

#include <array>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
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
    void note(TutNote n, double box = obj_tutorial::kNoteScale, double text = obj_tutorial::kNoteScale) {
        prepare(n, box, text);
        t.user(obj_tutorial::kUserShowNote);
    }
    obj_clickhere& pointer(double x, double y, int frame = 0, double angle = 0, double scale = 1, double min = 0.8,
                           double max = 1.2, double depth = obj_clickhere::kDepth) {
        return place_pointer(g, {x, y, frame, angle, scale, min, max, depth});
    }
    void clear_pointers() { remove_pointers(g); }
    void clear_note() { g.destroy_all<obj_tut_note>(); }
    void shop_timer(int n, double s) {
        if (auto* m = g.find<obj_shop_menu>()) m->set_timer(n, t.seconds(s));
    }
    void phone_tab_pointer() { pointer(810, 605, 0, -90, 0.5, 0.3, 0.7); }
};

struct Spot {
    double x, y;
};

// The middle of the first entity of a class, where this game's screens put it; else `fallback`.
Spot middle_of(engine::Game& g, std::string_view cls, Spot fallback) {
    const engine::Entity* e = g.find_named(cls, true);
    if (!e) return fallback;
    const engine::Rect r = e->bbox();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Stage {
    double at;
    double then;
    void (*act)(Flow&);
    bool (*when)(const Globals&) = nullptr;
};

// The desk, the shop, the offer, the computer's files, the VPN, the browser, the hack, the
// decryption, the package and the delivery, in the order the player meets them.
const Stage kStages[] = {
    {1, 1.5,
     [](Flow& f) {
         f.g.audio().stop(snd::ringtone_sound);
         f.phone_tab_pointer();
     }},
    {2, 2.5,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(800, 380, 1, 0, 0.6, 0.4, 0.8);
     }},
    {2.6, 2.7, [](Flow& f) { f.note(TutNote::Contacts); }},
    {3, 3.1,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(448, 320, 0, -149.5738);
         f.note(TutNote::Shop);
     }},
    {3.2, 3.3,
     [](Flow& f) {
         f.clear_note();
         f.shop_timer(obj_shop_menu::kTimerPointerSoftware, 2);
     }},
    {3.4, 3.5,
     [](Flow& f) {
         f.clear_note();
         f.clear_pointers();
         f.note(TutNote::Software);
         f.pointer(330, 690, 1, 0, 0.8, 0.6, 1);
         // Exactly the miner's price, for a player who does not own it yet.
         if (read(f.g, "miner", 0) == 0) {
             f.gl.dizozevu += 350;
             save(f.g, f.gl.dizozevu, "dizozevu");
         }
     }},
    {3.51, 3.52,
     [](Flow& f) {
         f.clear_note();
         f.clear_pointers();
         f.shop_timer(obj_shop_menu::kTimerPointerUpdates, 1);
     }},
    {3.53, 3.55,
     [](Flow& f) {
         f.clear_pointers();
         f.note(TutNote::Updates);
         // The arrow's tip on the way out of the shop.
         if (f.g.exists<obj_back_button_shop>()) {
             const Spot back = middle_of(f.g, obj_back_button_shop::kName, {});
             f.pointer(back.x - 88, back.y - 152, 0, -60);
         } else {
             f.pointer(881, 153, 0, 60);
         }
     }},
    {3.6, 3.7,
     [](Flow& f) {
         f.phone_tab_pointer();
         f.clear_note();
     }},
    {3.8, 3.9,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.note(TutNote::ContactList);
         f.pointer(800, 447, 1, 0, 0.6, 0.4, 0.8);
     }},
    {4, 4.5,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         const Spot accept = middle_of(f.g, "obj_accept_button", {823, 462});
         f.pointer(accept.x, accept.y, 1, 0, 0.4, 0.2, 0.6);
     }},
    {4.6, 4.7,
     [](Flow& f) {
         f.note(TutNote::Offer);
         f.clear_pointers();
         f.pointer(320, 416);
     }},
    {5, 5.1,
     [](Flow& f) {
         // Locked in the computer until the hack board; the desktop shown now takes the lock at once.
         save(f.g, 1, "access");
         if (auto* d = f.g.find<obj_computerscreen_computer>()) d->user(obj_computerscreen_computer::kUserReadLock);
         f.clear_note();
         f.note(TutNote::Computer);
         f.clear_pointers();
         f.pointer(middle_of(f.g, "obj_file_icon", {94, 84}).x, 84, 0, 90, 0.5, 0.3, 0.7);
     }},
    {5.2, 5.3,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(255, 68, 0, 180, 0.3, 0.1, 0.5);
     }},
    {5.4, 5.5,
     [](Flow& f) {
         f.clear_note();
         f.note(TutNote::NewFile);
         f.clear_pointers();
         f.pointer(860, 68, 0, 180, 0.3, 0.1, 0.5);
     }},
    {5.6, 5.7,
     [](Flow& f) {
         f.clear_note();
         f.note(TutNote::SaveFile);
         f.clear_pointers();
         f.pointer(410, 315, 1, 0, 0.5, 0.4, 0.6);
     }},
    {5.8, 5.9,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(196, 71, 0, 90, 0.3, 0.2, 0.4);
     }},
    {5.91, 5.92,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(410, 115, 0, 180, 0.3, 0.2, 0.4);
     }},
    {5.93, 5.94,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(216, 250, 1, 0, 0.3, 0.2, 0.4);
         f.note(TutNote::Directory, 1);
         if (auto* e = f.g.by_id_as<obj_tutnote_exit>(f.t.exit_button)) {
             e->x = obj_clickhere::kDragNoteExitX;
             e->y = obj_clickhere::kDragNoteExitY;
         }
     }},
    {5.95, 5.96,
     [](Flow& f) {
         f.clear_note();
         f.clear_pointers();
         // The drag shown from the new file to the directory; its note comes when it gets there.
         double fx = 216, fy = 250;
         if (auto* file = f.g.find<obj_file_in_desktop>()) fx = file->x, fy = file->y;
         auto& drag = f.pointer(fx, fy, 2);
         drag.end_point_x = 400;
         drag.end_point_y = 250;
         f.prepare(TutNote::DragFile, 1);
         drag.user(obj_clickhere::kUserMove);
     }},
    {5.97, 5.98,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.g.destroy_all<obj_tutnote_exit>();
         f.pointer(102, 464, 1, 0, 0.8, 0.6, 1, 0);
         f.note(TutNote::FileSaved);
     }},
    {6, 6.5,
     [](Flow& f) {
         f.clear_pointers();
         f.note(TutNote::VpnTime);
         f.pointer(512, 320, 0, -90, 0.5, 0.3, 0.7);
     }},
    {6.6, 6.7,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.g.audio().play(snd::warning_sound, 5, false);
         f.gl.vpn_on = 0;
         // As if the player had pressed the switch; one that already shows the VPN off stays off.
         auto* sw = f.g.find<obj_turn_on_location>();
         if (sw && sw->image_index == obj_turn_on_location::kFrameOn) sw->on_left_release();
         f.note(TutNote::VpnOff);
         f.pointer(503, 592, 0, -90, 0.5, 0.4, 0.7);
     }},
    {6.8, 6.9,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.note(TutNote::VpnOn);
         f.pointer(980, 104, 0, 90, 0.4, 0.2, 0.6);
     }},
    {6.95, 6.96,
     [](Flow& f) {
         f.pointer(106, 294, 1, 90, 0.8, 0.6, 1);
         f.note(TutNote::Browser);
     }},
    {7, 7.5,
     [](Flow& f) {
         const Spot link = middle_of(f.g, "obj_razudide_link", {518, 393});
         f.pointer(link.x, link.y, 1, 0, 0.2, 0.09, 0.4);
         f.note(TutNote::Links);
     }},
    {7.6, 7.65, [](Flow& f) { f.note(TutNote::Razudide); }},
    {7.7, 7.8,
     [](Flow& f) {
         f.pointer(432, 76, 1, 0, 0.4, 0.2, 0.6);
         f.note(TutNote::PlanPage);
     }},
    {7.85, 7.9,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(996, 89, 0, 90, 0.4, 0.2, 0.6);
     }},
    {7.92, 7.95,
     [](Flow& f) {
         f.note(TutNote::Copied);
         f.pointer(216, 138, 0, 180, 0.5, 0.3, 0.7);
     }},
    {8, 8.1,
     [](Flow& f) {
         f.pointer(585, 142, 1, 0, 0.5, 0.3, 0.7);
         f.note(TutNote::Paste);
     }},
    {8.2, 8.3,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(586, 382, 1, 0, 0.5, 0.3, 0.7);
         f.note(TutNote::GetIp);
     }},
    {8.4, 8.5,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(569, 621, 1, 0, 0.5, 0.3, 0.7);
     }},
    {9, 9.1,
     [](Flow& f) {
         save(f.g, 0, "access");
         f.clear_pointers();
         f.clear_note();
         f.pointer(192, 288, 0, 180, 0.6, 0.4, 0.8);
         f.note(TutNote::HackBoard);
     }},
    {9.2, 9.3,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(308, 564, 0, 180, 0.6, 0.4, 0.8);
     }},
    {9.5, 9.6,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.pointer(192, 144, 0, 180, 0.6, 0.4, 0.8);
         f.note(TutNote::PathClear);
     }},
    {9.7, 9.8,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(308, 564, 0, 180, 0.6, 0.4, 0.8);
     }},
    {9.9, 9.91, [](Flow& f) { f.clear_pointers(); }},
    {10, 10.1, [](Flow& f) { f.pointer(588, 383, 1, 0, 0.5, 0.3, 0.7); },
     [](const Globals& gl) { return gl.win == 1; }},
    {10.2, 10.5,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(588, 619, 1, 180, 0.6, 0.4, 0.8);
         f.note(TutNote::Decrypt);
     }},
    {11, 11.5,
     [](Flow& f) {
         f.pointer(509, 425, 1, 0, 0.5, 0.3, 0.7);
         f.pointer(330, 422, 1, 0, 1, 0.3, 0.7);
         f.pointer(699, 423, 1, 0, 1, 0.3, 0.7);
         f.note(TutNote::DecryptKeys);
         f.t.set_timer(obj_tutorial::kTimerDropPointers, f.t.seconds(f.g.random().random_range(10, 15)));
     }},
    {12, 12.1, [](Flow& f) { f.pointer(993, 80, 0, 90, 0.6, 0.4, 0.8); },
     [](const Globals& gl) { return gl.package == 1; }},
    {12.2, 12.3,
     [](Flow& f) {
         if (auto* p = f.g.find<obj_package>()) f.pointer(p->x - 10, p->y + 30, 0, 0, 0.4, 0.2, 0.6);
         f.note(TutNote::Package);
     }},
    {12.4, 12.5,
     [](Flow& f) {
         f.pointer(988, 85, 0, 90, 0.4, 0.2, 0.6);
         f.note(TutNote::PackageOpen);
     }},
    {12.6, 12.7, [](Flow& f) { f.note(TutNote::LeaveComputer); }},
    {12.8, 12.9, [](Flow& f) { f.phone_tab_pointer(); }},
    {12.91, 12.92,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(800, 580, 1, 0, 0.6, 0.4, 0.8);
     }},
    {12.93, 12.94,
     [](Flow& f) {
         f.clear_pointers();
         f.pointer(800, 550, 1, 0, 0.4, 0.2, 0.6);
         f.note(TutNote::Send);
     }},
    {13, kEnd,
     [](Flow& f) {
         f.clear_pointers();
         f.clear_note();
         f.note(TutNote::Complete);
         ensure_scare_timer(f.g);
     }},
};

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
    const double at = *gl.intro;
    for (const Stage& s : kStages) {
        if (s.at != at) continue;
        if (s.when && !s.when(gl)) return;
        Flow f{*this, game(), gl, tutorial_texts(lang)};
        s.act(f);
        if (s.then == kEnd) {
            gl.intro.reset();
            destroy();
        } else {
            gl.intro = s.then;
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
    auto& exit = g.create<obj_tutnote_exit>(x_create + obj_tutnote_exit::kDx, y_create + obj_tutnote_exit::kDy,
                                            obj_tutnote_exit::kDepth);
    exit.image_xscale = exit.image_yscale = 0.5;
    exit_button = exit.id;
}

void obj_tutorial::on_destroy() { post_achievement(game(), "FINISH_TUTORIAL"); }

}  // namespace quenvik
