/*
 * Builds a two-tab window out of separate part objects tied to it by instance id, and runs the
 * story steps that start from it. The window's frame number is the open tab: parts compare it with
 * their own tab at each step, while the window moves the parts whose ids it holds. The text boxes
 * and the file picker fill strings that the connect and change-server buttons check. An accepted
 * snippet starts a chain of timers on the window, which ends by creating the persistent glitch
 * with its own countdown.
 */
#include "desktop/remote_connect.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "desktop/documents.hpp"
#include "desktop/file_finder.hpp"
#include "desktop/warning_box.hpp"
#include "engine/input.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_remoconnect_background);
ENGINE_REGISTER(obj_remoconnect_exit);
ENGINE_REGISTER(obj_remoconnect_icon);
ENGINE_REGISTER(obj_remoconnect_textbox);
ENGINE_REGISTER(obj_remoconnect_connect);
ENGINE_REGISTER(obj_remoconnect_upload);
ENGINE_REGISTER(obj_remoconnect_change);
ENGINE_REGISTER(obj_glitch_remoconnect);

namespace {

using W = obj_remoconnect_background;

// The answer box stands right of the room's centre.
constexpr double kConnectWarningDx = 100, kChangeWarningDx = 150;
constexpr const char* kDocumentExt = ".xhj";

// What the counter-attack strips from the desktop.
constexpr std::string_view kStrippedShortcuts[] = {"obj_quenvik_tool", "obj_vpn_shortcut", "obj_browser",
                                                   "obj_remoconnect_shortcut", "obj_console_shortcut"};

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

// A timer of a real number of seconds in [lo, hi]; at least one frame, so it always fires.
void arm(Object& o, int n, double lo, double hi) {
    o.set_timer(n, std::max(1.0, o.seconds(o.game().random().random_range(lo, hi))));
}

void warn(Object& caller, double dx, std::string_view text) {
    engine::Game& g = caller.game();
    // Two nearer than the caller, not one: when the window itself calls at depth -10, its parts
    // lie at -11, and the box at -12 still covers them.
    show_warning(g, g.room_width() / 2.0 + dx, g.room_height() / 2.0, caller.depth - 2, text);
}

bool keyboard_open(engine::Game& g) { return g.exists_named("obj_onscreen_keyboard"); }

template <class T>
T& make_part(W& w, double dx, double dy, int tab, double depth) {
    engine::Game& g = w.game();
    // The starting place assumes a window at the room's centre; for a dragged one, on_end_step
    // corrects it once the id is stored. The window and tab are filled in only after create
    // returns, so a part's on_create cannot count on owner().
    auto& p = g.create<T>(g.room_width() / 2.0 + dx, g.room_height() / 2.0 + dy, depth);
    p.window = w.id;
    p.tab = tab;
    return p;
}

// The constant exists for its initialiser's side effect, which registers the receiver during
// static initialisation. The cast relies on the picker passing an instance of the class registered
// under W::kName.
const bool picker_registered [[maybe_unused]] =
    add_picker_receiver("computer_screen", W::kName, [](engine::Entity& e, const std::string& doc) {
        static_cast<W&>(e).take_document(doc);
    });

}  // namespace

std::string location_change_message(std::string_view os_language) {
    // Only the exact code "es" selects Spanish; a longer form such as "es-ES" gets the English
    // text.
    if (os_language == "es")
        return "Chun: ¡RUV ya sabe dónde estás! Cambia tu VPN ahora mismo con \"/locationChange\" en la "
               "consola. ¡Rápido!";
    return "Chun: RUV already knows where you are! Change your VPN right now with \"/locationChange\" on "
           "the console. Hurry!";
}

// ---------------------------------------------------------------- window

void W::on_create() {
    sprite = &spr::spr_remoconnect_background;
    image_speed = 0;
    // tab() reads the frame, so it must be set before the user event below chooses which tab's
    // parts to build.
    image_index = kConnectTab;
    make_exit(depth - 1);
    for (int i = 0; i < 2; ++i) {
        auto& t = make_part<obj_remoconnect_icon>(*this, kTabDx[i], kTabDy[i], -1, depth - 1);
        t.image_index = i;
        tabs[static_cast<size_t>(i)] = t.id;
    }
    user(kUserTabParts);
}

// Also called by start_glitch, to give back the button that lock_desktop removed. Storing the new
// id is what lets on_end_step move it with the window.
void W::make_exit(double d) { exit = make_part<obj_remoconnect_exit>(*this, kExitDx, kExitDy, -1, d).id; }

// Adds the parts of the open tab and removes nothing: the other tab's parts destroy themselves in
// their own on_step. Their old ids stay in the fields, so each reader has to allow for a lookup
// that finds nothing.
void W::create_tab_parts() {
    const double front = depth - 1;
    if (tab() == kConnectTab) {
        for (size_t i = 0; i < kBoxes; ++i)
            boxes[i] = make_part<obj_remoconnect_textbox>(*this, kBoxDx[i], kBoxDy[i], kConnectTab, front).id;
        connect = make_part<obj_remoconnect_connect>(*this, kConnectDx, kConnectDy, kConnectTab, front).id;
        upload = make_part<obj_remoconnect_upload>(*this, kUploadDx, kUploadDy, kConnectTab, front).id;
    } else {
        for (size_t i = 0; i < 2; ++i) {
            auto& c = make_part<obj_remoconnect_change>(*this, kChangeDx[i], kChangeDy[i], kServerChangeTab, front);
            c.image_index = static_cast<double>(i);
            changes[i] = c.id;
        }
    }
}

void W::on_left_press() {
    // The picker's select bar lies over the window: pressing it must not bring the window, and
    // the button under the bar, in front of it.
    engine::Game& g = game();
    if (!g.at_point<obj_file_select_ext>(g.mouse_x(), g.mouse_y()).empty()) return;
    set_cursor_locked(g, true);
    instance_depth(*this);
}

// Unlocks even if the press was ignored over the select bar, so no record of the press is needed.
void W::on_left_release() { set_cursor_locked(game(), false); }

void W::on_user(int n) {
    if (n == kUserTabParts) {
        create_tab_parts();
        return;
    }
    if (n != 0) return;
    // Grabbed: the cursor has given the window its depth; the parts come one nearer.
    for (auto* p : game().all<RemoconnectPart>())
        if (p->window == id) p->depth = depth - 1;
}

void W::on_end_step() {
    // After the cursor moved a dragged window, so the parts never lag behind it.
    engine::Game& g = game();
    // An id of -1, or of a part that has gone, finds nothing and is skipped. That is why both
    // tabs' ids can be run through below without asking which tab is open.
    auto follow = [&](int part, double dx, double dy) {
        if (auto* e = g.by_id(part)) e->x = x + dx, e->y = y + dy;
    };
    follow(exit, kExitDx, kExitDy);
    for (size_t i = 0; i < 2; ++i) follow(tabs[i], kTabDx[i], kTabDy[i]);
    for (size_t i = 0; i < kBoxes; ++i) follow(boxes[i], kBoxDx[i], kBoxDy[i]);
    follow(connect, kConnectDx, kConnectDy);
    follow(upload, kUploadDx, kUploadDy);
    for (size_t i = 0; i < 2; ++i) follow(changes[i], kChangeDx[i], kChangeDy[i]);
}

// The index must be 0 to 3. Asking for the full text makes sense for box 2 only, the one whose
// full text take_document fills.
std::string W::box_text(int i, bool full) const {
    auto* b = game().by_id_as<obj_remoconnect_textbox>(boxes[static_cast<size_t>(i)]);
    if (!b) return {};
    return full ? b->certificate_text_full : b->text;
}

std::string W::chosen_snippet() const {
    auto* c = game().by_id_as<obj_remoconnect_change>(changes[0]);
    return c ? c->text : std::string();
}

// Serves both tabs: the ids of the tab that is not open find nothing, so its branch is skipped.
// The box gets a short label to show, and the whole document is kept beside it because the login
// compares that.
void W::take_document(const std::string& doc) {
    engine::Game& g = game();
    if (auto* b = g.by_id_as<obj_remoconnect_textbox>(boxes[2])) {
        b->text = short_label(doc, kDocumentExt);
        b->certificate_text_full = doc;
    }
    if (auto* c = g.by_id_as<obj_remoconnect_change>(changes[0])) c->text = doc;
}

void W::close() {
    engine::Game& g = game();
    // Parts would notice the missing window at their next step, but removing them here makes all
    // of it go together. The id test spares the parts of any other window.
    for (auto* p : g.all<RemoconnectPart>())
        if (p->window == id) g.destroy(*p);
    g.destroy(*this);
}

// Each step arms the next, so the waits add up: 2 to 4 seconds, then 3 to 5 twice, put the glitch
// 8 to 14 seconds after the snippet is accepted. The timers belong to the window, so the chain
// lasts only as long as it does.
void W::on_timer(int n) {
    switch (n) {
        case kTimerLock: lock_desktop(); break;
        case kTimerFace: show_face(); break;
        case kTimerGlitch: start_glitch(); break;
        default: break;
    }
}

void W::lock_desktop() {
    engine::Game& g = game();
    save(g, 1, "access");
    if (auto* desk = g.find<obj_computerscreen_computer>()) desk->setup();
    // Closing the window would end the remaining timers with it, so the close button is taken away
    // until start_glitch makes a new one.
    if (auto* e = g.by_id(exit)) g.destroy(*e);
    exit = -1;
    for (auto cls : kStrippedShortcuts) g.destroy_named(cls);
    g.audio().play(snd::error_beep, 1, false);
    warn(*this, kChangeWarningDx, "ERROR\nERROR");
    arm(*this, kTimerFace, 3, 5);
}

void W::show_face() {
    engine::Game& g = game();
    auto& face = g.create<obj_ai_binary_face>(g.room_width() / 2.0, g.room_height() / 2.0, 0);
    face.image_speed = 1;
    face.image_index = 0;
    face.option = 0;
    g.audio().play(snd::ai_mission_8, 10, false);
    // This sound loops, so it needs an explicit stop; the glitch's deadline gives it one.
    g.audio().play(snd::distorted_computer_sound, 1, true);
    arm(*this, kTimerGlitch, 3, 5);
}

void W::start_glitch() {
    engine::Game& g = game();
    g.audio().play(snd::tension_music, 1, false);
    global().links = 8.5;
    make_exit(depth);
    g.create<obj_console_shortcut>(kConsoleX, kConsoleY, DesktopShortcut::kDepth);
    // The glitch is persistent, so one may already exist; a second would bring a second deadline.
    if (!g.exists<obj_glitch_remoconnect>()) g.create<obj_glitch_remoconnect>(g.room_width() / 2.0, g.room_height() / 2.0, 0);
    g.set_active_named("obj_scare_timer", false);
    request_popup(g, location_change_message(g.platform().os_language()), &snd::chun_location_change);
}

// ---------------------------------------------------------------- parts

obj_remoconnect_background* RemoconnectPart::owner() const { return game().by_id_as<W>(window); }

void RemoconnectPart::on_step() {
    // A tab's parts go as soon as the window shows the other tab (or is gone).
    const W* w = owner();
    // A connect part has tab 0, so it goes once the window shows frame 1. A tab of -1 skips the
    // comparison, and such a part goes only with its window.
    if (!w || (tab >= 0 && w->tab() != tab)) destroy();
}

void RemoconnectPart::on_pointer_enter() { cursor_hover(game(), true); }
void RemoconnectPart::on_pointer_leave() { cursor_hover(game(), false); }

void RemoconnectPart::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void RemoconnectPart::look(const engine::SpriteDef& s) {
    sprite = &s;
    // Frames carry meaning here: the tab and server-change buttons tell themselves apart by
    // image_index, so the sprite must not animate.
    image_speed = 0;
}

// ---- close button ----

void obj_remoconnect_exit::on_create() { look(spr::spr_remoconnect_exit); }

void obj_remoconnect_exit::on_user(int n) {
    if (n != 0) return;
    // The button is about to vanish under the pointer, so the hover is cleared here and not left
    // to a leave event.
    cursor_hover(game(), false);
    if (W* w = owner()) w->close();
    else destroy();
}

// ---- tab buttons ----

void obj_remoconnect_icon::on_create() { look(spr::spr_remoconnect_icon); }

void obj_remoconnect_icon::on_user(int n) {
    W* w = owner();
    // A click on the open tab's own button must stop here. Building again would add a second set
    // of parts over the first, and the first would stay, since its tab still matches.
    if (n != 0 || !w || w->tab() == static_cast<int>(image_index)) return;
    w->image_index = image_index;
    w->user(W::kUserTabParts);
}

// ---- text boxes ----

void obj_remoconnect_textbox::on_create() {
    look(spr::spr_remoconnect_textbox);
    select = 0;
    blinking = 0;
    text.clear();
    certificate_text_full.clear();
    set_timer(0, seconds(0.5));
}

void obj_remoconnect_textbox::on_timer(int n) {
    if (n != 0) return;
    blinking = 1 - blinking;
    set_timer(0, seconds(0.5));
}

void obj_remoconnect_textbox::on_step() {
    // This override replaces the base step, so it has to call it; otherwise the boxes would
    // outlive their tab.
    RemoconnectPart::on_step();
    engine::Game& g = game();
    // The box and the notes window draw on the same typed buffer, so the box gives up its
    // selection while the notes capture the keyboard.
    if (select == 1 && notes_capture_typing(g)) select = 0;
    if (select != 1) return;
    g.input().hold_one_line();
    std::string& typed = g.input().typed();
    // A line of 21 characters is cut to its first 20, counted as characters and not bytes so that
    // an accented letter is not split. The reference means the input buffer itself is shortened,
    // not just this box's copy.
    if (engine::utf8_length(typed) > kMaxLength) typed = engine::utf8_substr(typed, 0, kMaxLength);
    text = typed;
}

void obj_remoconnect_textbox::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    if (select == 1) {
        select = 0;
        return;
    }
    // At most one box may read the shared buffer, so all are deselected first. The buffer is then
    // emptied, and since the next step copies it into text, selecting a box also clears what it
    // showed.
    for (auto* t : g.all<obj_remoconnect_textbox>()) t->select = 0;
    g.input().typed().clear();
    select = 1;
    if (!keyboard_open(g)) {
        g.audio().play(snd::phone_grab, 1, false);
        g.create_by_name("obj_onscreen_keyboard", 15, g.room_height() / 2.0 + 80, 1);
    }
}

void obj_remoconnect_textbox::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.valign = engine::VAlign::Middle;
    s.xscale = s.yscale = 0.5;
    s.top = s.bottom = engine::colors::black;
    // The cursor bar goes on a copy, so it never becomes part of the text that the login compares.
    std::string shown = text;
    if (select == 1 && blinking == 1) shown += "|";
    game().renderer().text(x + 1, y, shown, s);
}

// ---- connect button ----

void obj_remoconnect_connect::on_create() {
    look(spr::spr_remoconnect_connect);
    started = false;
}

void obj_remoconnect_connect::on_user(int n) {
    W* w = owner();
    // Unless contacts is 7 the click is dropped silently, before any entry is compared.
    if (n != 0 || !w || global().contacts != 7) return;
    // Box 2 is compared by its whole document because its visible text is only a label. A box that
    // has gone reads as empty.
    const bool right = w->box_text(0) == story::kComputerUserName && w->box_text(1) == story::kComputerPassword &&
                       w->box_text(2, true) == story::kServerCertificate && story::same_address(w->box_text(3), story::kServerAddress);
    if (right && !started) {
        arm(*this, 0, 0.5, 2);
        started = true;
        return;
    }
    game().audio().play(snd::error_beep, 1, false);
    warn(*this, kConnectWarningDx, "Invalid\nEntries");
}

void obj_remoconnect_connect::on_timer(int n) {
    if (n != 0) return;
    save(game(), 1, "ruv server");
    game().audio().play(snd::menu_sound, 1, false);
    warn(*this, kConnectWarningDx, "Success\nConnected");
}

// ---- certificate upload ----

void obj_remoconnect_upload::on_create() { look(spr::spr_remoconnect_upload); }

void obj_remoconnect_upload::on_user(int n) {
    // The choice does not come back from this call; the picker delivers it later through the
    // window's take_document.
    if (n == 0) open_file_picker(game());
}

// ---- server-change buttons ----

void obj_remoconnect_change::on_create() {
    look(spr::spr_remoconnect_change);
    text.clear();
    fired = false;
}

void obj_remoconnect_change::on_user(int n) {
    if (n != 0) return;
    if (static_cast<int>(image_index) == kSelectFile) open_file_picker(game());
    else change_server();
}

void obj_remoconnect_change::change_server() {
    engine::Game& g = game();
    W* w = owner();
    // The snippet is read through the window because the select-file button holds it, not this
    // one.
    if (w && !fired && story::is_server_snippet(w->chosen_snippet())) {
        post_achievement(g, "CODE_BREAKER");
        // A tab change rebuilds this button with fired false again, so the running timer is
        // checked too; a pending lock is not pushed back.
        if (!w->timer_running(W::kTimerLock)) arm(*w, W::kTimerLock, 2, 4);
        fired = true;
        return;
    }
    warn(*this, kChangeWarningDx, "Code Snippet\nnot found");
    g.audio().play(snd::error_beep, 1, false);
}

void obj_remoconnect_change::on_draw() {
    draw_self();
    if (static_cast<int>(image_index) != kSelectFile || text.empty()) return;
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = engine::colors::black;
    // Shortened only for drawing: text must keep the whole document, which chosen_snippet returns
    // for the check.
    game().renderer().text(x, y + kLabelDy, short_label(text, kDocumentExt), s);
}

// ---------------------------------------------------------------- the counter-attack's glitch

void obj_glitch_remoconnect::on_create() {
    persistent = true;  // the countdown runs on in the console and the assembly console
    intensity = kRestingIntensity;
    surface = 0;
    arm(*this, kTimerSpike, 1, 4);
    set_timer(kTimerDeadline, seconds(kDeadlineSeconds));
}

void obj_glitch_remoconnect::on_destroy() { free_glitch_surface(game(), surface); }

// The object outlives the room, so the surface is given up here as well as on destruction. Both
// can happen to one object, so the release must bear being repeated.
void obj_glitch_remoconnect::on_room_end() { free_glitch_surface(game(), surface); }

void obj_glitch_remoconnect::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
        case kTimerSpike:
            // From the resting 0.2 a spike reaches 0.6 to 2.2. Settling a second later assigns the
            // resting value instead of subtracting, so spikes never pile up. The two timers arm
            // each other in turn, which puts 1.5 to 4 seconds between spikes.
            intensity += g.random().random_range(0.4, 2);
            g.audio().play(snd::glitch_short_sound, 1, false);
            set_timer(kTimerSettle, seconds(1));
            break;
        case kTimerSettle:
            intensity = kRestingIntensity;
            arm(*this, kTimerSpike, 0.5, 3);
            break;
        case kTimerDeadline:
            // The counter-attack's hum loops; it must not follow the player past the catch.
            g.audio().stop(snd::distorted_computer_sound);
            g.audio().stop(snd::tension_music);
            delete_save(g);
            g.goto_room("jump_scare");
            // Being persistent, the glitch would otherwise go along into the next room and keep
            // spiking there.
            destroy();
            break;
        default: break;
    }
}

// The assembly console's icons draw from this glitch's picture.
void obj_glitch_remoconnect::on_draw_gui() {
    draw_glitch(game(), surface, GlitchLook::RisingAiAttack, intensity, true);
}

// Quitting during the countdown takes the player back to the offer of job 8, unlocked.
void obj_glitch_remoconnect::on_game_end() {
    // The globals are set first and the save is written from them, so the two agree. Writing
    // access as 0 takes back the 1 that lock_desktop saved, and links returns from 8.5 to 8.
    Globals& gl = global();
    gl.activate = 0;
    gl.contacts = 8;
    gl.links = 8;
    SaveBatch b(game());
    b.write("activate", gl.activate);
    b.write("access", 0);
    b.write("contacts", gl.contacts);
    b.write("links", gl.links);
}

}  // namespace quenvik
