/*
 * Builds the desktop from the saved game: the wallpaper object reads the progress keys in one
 * pass, then creates the icons, document and glitch that they and the shared globals call for.
 * Mouse releases on icons go through instance_depth, and the opening itself is done in user event
 * 0. Some programs are rooms of their own, others are windows created over the desktop. The lock
 * on leaving is a value cached in the wallpaper object, which user events can refresh from the
 * save.
 */
#include "desktop/desktop.hpp"

#include <array>
#include <cmath>
#include <utility>
#include <cstdio>

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_computerscreen_computer);
ENGINE_REGISTER(obj_quenvik_tool);
ENGINE_REGISTER(obj_browser);
ENGINE_REGISTER(obj_vpn_shortcut);
ENGINE_REGISTER(obj_package);
ENGINE_REGISTER(obj_console_shortcut);
ENGINE_REGISTER(obj_diskrestore_shortcut);
ENGINE_REGISTER(obj_vazedirminer_shortcut);
ENGINE_REGISTER(obj_bankcracker_shortcut);
ENGINE_REGISTER(obj_remoconnect_shortcut);
ENGINE_REGISTER(obj_menu_icon);
ENGINE_REGISTER(obj_wifi_icon);
ENGINE_REGISTER(obj_about_icon);
ENGINE_REGISTER(obj_computer_time);
ENGINE_REGISTER(obj_minimize_tab);

// Only what is there in every game is placed here; icons that depend on progress are added by the
// wallpaper object's setup.
QUENVIK_ROOM("computer_screen") {
    room.background = engine::Color::hex(0x1d5e66);
    room.layers = {{"Wallpaper", obj_computerscreen_computer::kDepth},
                   {"Icons", DesktopShortcut::kDepth},
                   {"Instances_1", 0},
                   {"Cursor", obj_mouse_cursor::kDepth}};
    // The layer name has to match one in the list above.
    auto put = [&](const char* cls, double x, double y, const char* layer) {
        room.instances.push_back({cls, x, y, layer, {}});
    };
    put("obj_computerscreen_computer", kDesktopCentreX, kDesktopCentreY, "Wallpaper");
    put("obj_quenvik_tool", kShortcutColumnX, kQuenvikToolY, "Icons");
    put("obj_browser", kShortcutColumnX, kBrowserY, "Icons");
    put("obj_vpn_shortcut", kShortcutColumnX, kVpnShortcutY, "Icons");
    put("obj_menu_icon", kStartButtonX, kTaskbarY, "Icons");
    put("obj_wifi_icon", kWifiX, kTaskbarY, "Icons");
    // The clock draws its text 7 pixels below its position.
    put("obj_computer_time", kClockX, kTaskbarY - 7, "Icons");
    put("obj_about_icon", kAboutIconX, kMenuBarY, "Icons");
    put("obj_file_icon", kFileIconX, kMenuBarY, "Icons");
    put("obj_folders_icon", kFoldersIconX, kMenuBarY, "Icons");
    put("obj_exe_icon", kExeIconX, kMenuBarY, "Icons");
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}

namespace {

constexpr engine::Color kMenuGrey = engine::Color::hex(0x808080);
constexpr engine::Color kClockSilver = engine::Color::hex(0xC0C0C0);

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

bool pointer_over(const engine::Entity& e) {
    engine::Game& g = e.game();
    return e.contains_point(g.mouse_x(), g.mouse_y());
}

// The fallback covers a room that has no layer of that name.
double layer_depth(engine::Game& g, std::string_view layer, double def) {
    for (const engine::Layer& l : g.room_def().layers)
        if (l.name == layer) return l.depth;
    return def;
}

// Places where a program shortcut goes when its own place is taken by another's.
constexpr std::array<std::pair<double, double>, 2> kSpareShortcutPlaces = {{
    {kSecondColumnX, kVpnShortcutY},
    {kSecondColumnX, kConsoleY},
}};

bool shortcut_at(engine::Game& g, double x, double y) {
    // Compares positions exactly, which works because shortcuts are created from the same named
    // constants.
    for (auto* s : g.all<DesktopShortcut>())
        if (s->x == x && s->y == y) return true;
    return false;
}

// A shortcut at its place, or at the first spare one when another shortcut stands there: each
// owned program keeps a place of its own and opens.
template <class T>
void place_shortcut(engine::Game& g, double x, double y) {
    // x and y change only if the wanted place is taken and a spare one is free; the first free
    // spare in list order wins.
    if (shortcut_at(g, x, y))
        for (auto [sx, sy] : kSpareShortcutPlaces)
            if (!shortcut_at(g, sx, sy)) {
                x = sx;
                y = sy;
                break;
            }
    g.create<T>(x, y, DesktopShortcut::kDepth);
}

// Creates an entity of another program at the room's centre unless one is open.
void open_once(engine::Game& g, std::string_view cls, double depth) {
    // A second request while the window is open does nothing, so no window is stacked on another
    // of its kind.
    if (!g.exists_named(cls)) g.create_by_name(cls, kDesktopCentreX, kDesktopCentreY, depth);
}


}  // namespace

// ---------------------------------------------------------------- the desktop

void obj_computerscreen_computer::on_create() { setup(); }

// Also runs on a user event while the desktop is up, which is why each creation below first checks
// that the entity does not exist yet.
void obj_computerscreen_computer::setup() {
    engine::Game& g = game();
    const Globals& gl = global();
    depth = kDepth;
    sprite = &spr::spr_computer_wallpaper;
    image_speed = 0;

    double wallpaper = 0, restore = 0, console = 0, notes = 0, miner = 0, bank = 0, remo = 0, glitch = 0;
    std::string download;
    {
        // One open of the store for the whole read; entities created below may use it again.
        SaveBatch b(g);
        // A missing key reads as the given default, so a new game shows none of the optional
        // programs.
        wallpaper = b.read("desktop background", 0);
        restore = b.read("restore", 0);
        console = b.read("console", 0);
        notes = b.read("notes", 0);
        miner = b.read("miner", 0);
        bank = b.read("bank cracker", 0);
        remo = b.read("remo connect", 0);
        download = b.read_string("downloaded file text", "");
        glitch = b.read("glitch", 0);
        access = b.read("access", 0);
        // Keys that read as nothing go; "console" stays whatever it holds.
        for (auto [key, value] : {std::pair<const char*, double>{"miner", miner},
                                  {"restore", restore},
                                  {"bank cracker", bank},
                                  {"remo connect", remo},
                                  {"notes", notes},
                                  {"glitch", glitch}})
            if (value != 1 && b.exists(key)) b.remove(key);
        // Unlike the keys above, which count only at exactly 1, any nonzero "access" is kept and
        // locks the desktop.
        if (access == 0 && b.exists("access")) b.remove("access");
    }
    // A stored value outside the frames falls back to frame 0, and a fraction is rounded down: 2.7
    // shows frame 2.
    image_index = wallpaper >= 0 && wallpaper < spr::spr_computer_wallpaper.frame_count ? std::floor(wallpaper) : 0;

    const double icons = DesktopShortcut::kDepth;
    if (gl.package != 0 && !g.exists<obj_package>()) g.create<obj_package>(kPackageX, kPackageY, icons);
    if (console == 1 && !g.exists<obj_console_shortcut>())
        g.create<obj_console_shortcut>(kConsoleX, kConsoleY, icons);
    // Has to come before the disk restore icon, whose height depends on whether this one exists.
    if (miner == 1 && !g.exists<obj_vazedirminer_shortcut>())
        g.create<obj_vazedirminer_shortcut>(kSecondColumnX, kSecondColumnTopY, icons);
    if (restore == 1 && !g.exists<obj_diskrestore_shortcut>()) {
        // Takes the top of the second column when the miner is absent and the lower place when it
        // is there.
        const double y = g.exists<obj_vazedirminer_shortcut>() ? kSecondColumnLowY : kSecondColumnTopY;
        g.create<obj_diskrestore_shortcut>(kSecondColumnX, y, icons);
    }
    // Decided after the disk restore icon. Without that icon the low place of the second column is
    // wanted, with it the console's. If console, miner and restore are all owned on a fresh
    // desktop, the console's place is taken too and place_shortcut looks for a spare.
    if (bank == 1 && !g.exists<obj_bankcracker_shortcut>()) {
        if (g.exists<obj_diskrestore_shortcut>()) place_shortcut<obj_bankcracker_shortcut>(g, kConsoleX, kConsoleY);
        else place_shortcut<obj_bankcracker_shortcut>(g, kSecondColumnX, kSecondColumnLowY);
    }
    // Placed last, so it yields to the others: when the disk restore or the bank cracker holds the
    // low place, it moves to a free spare.
    if (remo == 1 && !g.exists<obj_remoconnect_shortcut>())
        place_shortcut<obj_remoconnect_shortcut>(g, kSecondColumnX, kSecondColumnLowY);
    // The notes program shows as its icon or as its open window, never both.
    if (notes == 1 && !g.exists_named("obj_notes_icon") && !g.exists_named("obj_notes_background"))
        g.create_by_name("obj_notes_icon", kNotesX, kNotesY, 0);
    // Any page other than the browser's home room counts as minimised and gets a tab leading back
    // to it.
    if (gl.browse != kBrowserHomeRoom && !g.exists<obj_minimize_tab>())
        g.create<obj_minimize_tab>(kMinimizeTabX, kMinimizeTabY, 0);
    if (glitch == 1) show_glitch();
    // An icon that already exists keeps its own text; the saved text is used only for a new one.
    if (!download.empty() && !g.exists<obj_file_in_desktop>()) {
        const engine::Vec2 at = document_icon_spot(g);
        g.create<obj_file_in_desktop>(at.x, at.y, 1).text = std::move(download);
    }
}

// Refreshes only the glitch and the lock, without touching the icons. It can add the glitch but
// does not remove one already on screen.
void obj_computerscreen_computer::read_lock() {
    engine::Game& g = game();
    double glitch = 0;
    {
        // The inner scope closes the batch before show_glitch creates entities, as in setup.
        SaveBatch b(g);
        glitch = b.read("glitch", 0);
        access = b.read("access", 0);
        if (glitch != 1 && b.exists("glitch")) b.remove("glitch");
        if (access == 0 && b.exists("access")) b.remove("access");
    }
    if (glitch == 1) show_glitch();
}

// The AI's hold on the desktop: its glitch and the system-stopped window.
void obj_computerscreen_computer::show_glitch() {
    engine::Game& g = game();
    const double d = layer_depth(g, "Instances_1", 0);
    // The two are checked separately, so a repeated call adds only the missing one.
    if (!g.exists_named("obj_AI_glitch")) g.create_by_name("obj_AI_glitch", x, y, d);
    if (!g.exists_named("obj_system_stopped")) g.create_by_name("obj_system_stopped", x, y, d);
}

void obj_computerscreen_computer::on_right_release() {
    // Not while a document is being edited: the right button belongs to the editor then.
    if (!game().exists<obj_file>()) instance_depth(*this);
}

void obj_computerscreen_computer::on_user(int n) {
    if (n == kUserLeave) {
        Globals& gl = global();
        // Matches only if the value was stored as this same literal; 12.7 is not exact in binary,
        // and a sum that should reach it may miss. The step is taken even when the lock then keeps
        // the player here.
        if (gl.intro == 12.7) gl.intro = 12.8;
        // Uses the value from the last setup or read_lock, so a change in the save counts only
        // after one of them has run.
        if (access == 0) game().goto_room("HackerRoom");
        else game().audio().play(snd::error_beep, 1, false);
    } else if (n == kUserReadLock) {
        read_lock();
    } else if (n == kUserSetup) {
        setup();
    }
}

void obj_computerscreen_computer::on_draw() {
    engine::Renderer& r = game().renderer();
    // The wallpaper has to be drawn first, or it would cover both bars.
    draw_self();
    r.sprite(spr::spr_desktop_menubar, 0, 0, 0);
    // Subtracting the bar's own height puts its lower edge on the bottom of the canvas.
    r.sprite(spr::spr_desktop_taskbar, 0, 0, engine::kCanvasHeight - spr::spr_desktop_taskbar.height);
}

// ---------------------------------------------------------------- shortcut and menu-bar patterns

void DesktopShortcut::on_pointer_enter() { cursor_hover(game(), true); }
void DesktopShortcut::on_pointer_leave() { cursor_hover(game(), false); }
void DesktopShortcut::on_right_release() { instance_depth(*this); }

void DesktopShortcut::on_user(int n) {
    if (n != 0) return;
    // Played before the action, which may leave the room.
    click_sound(game());
    action();
}

// Writes the three progress values together, so the save matches the live ones before the player
// enters a room opened from here.
void DesktopShortcut::save_progress() {
    const Globals& gl = global();
    SaveBatch b(game());
    b.write("contacts", gl.contacts);
    b.write("links", gl.links);
    b.write("package", gl.package);
}

void MenuBarItem::on_pointer_enter() { cursor_hover(game(), true); }
void MenuBarItem::on_pointer_leave() { cursor_hover(game(), false); }

void MenuBarItem::on_left_release() {
    click_sound(game());
    instance_depth(*this);
    // Stays grey after the click until a press lands somewhere else.
    image_blend = kMenuGrey;
}

// Called for presses anywhere, so a press on the item itself has to be left out.
void MenuBarItem::on_global_left_press() {
    if (!pointer_over(*this)) image_blend = engine::colors::white;
}

// ---------------------------------------------------------------- shortcuts

namespace {
void shortcut_look(engine::Entity& e, const engine::SpriteDef& s) {
    e.sprite = &s;
    // Holds the icon on its first frame.
    e.image_speed = 0;
    e.image_index = 0;
}
}  // namespace

void obj_quenvik_tool::on_create() { shortcut_look(*this, spr::spr_quenvik_tool); }
void obj_quenvik_tool::action() { game().goto_room("quenvik_room"); }

void obj_browser::on_create() { shortcut_look(*this, spr::spr_browser); }
void obj_browser::action() {
    auto& intro = global().intro;
    // Moves the intro on only from this exact step; opening the browser at any other time leaves
    // it alone.
    if (intro == 6.5) intro = 7;
    game().goto_room("Browsing_screen");
}

void obj_vpn_shortcut::on_create() { shortcut_look(*this, spr::spr_vpn_shortcut); }
void obj_vpn_shortcut::action() {
    auto& intro = global().intro;
    // Same rule as for the browser, one step earlier: 5.5 becomes 6, and 6 or more is never set
    // back.
    if (intro == 5.5) intro = 6;
    game().goto_room("VPN_tool_room");
}

void obj_package::on_create() { shortcut_look(*this, spr::spr_package); }
void obj_package::action() {
    save_progress();
    game().goto_room("package_room");
}

void obj_console_shortcut::on_create() { shortcut_look(*this, spr::spr_console_shortcut); }
void obj_console_shortcut::action() {
    save_progress();
    game().goto_room("console");
}

void obj_diskrestore_shortcut::on_create() { shortcut_look(*this, spr::spr_diskrestore_shortcut); }
void obj_diskrestore_shortcut::action() {
    save_progress();
    game().goto_room("disk_restore");
}

void obj_vazedirminer_shortcut::on_create() { shortcut_look(*this, spr::spr_vazedirminer_shortcut); }
// Opens over the desktop, so unlike the console or the package it changes no room and saves no
// progress first.
void obj_vazedirminer_shortcut::action() { open_once(game(), "obj_vazedirminer_background", 1); }

void obj_bankcracker_shortcut::on_create() { shortcut_look(*this, spr::spr_bankcracker_shortcut); }
void obj_bankcracker_shortcut::action() { open_once(game(), "obj_bankcracker_background", 1); }

void obj_remoconnect_shortcut::on_create() { shortcut_look(*this, spr::spr_remoconnect_shortcut); }
void obj_remoconnect_shortcut::action() { open_once(game(), "obj_remoconnect_background", 1); }

// ---------------------------------------------------------------- taskbar and menu bar

void obj_menu_icon::on_create() {
    sprite = &spr::spr_menu_icon;
    image_speed = 0;
    depth = 3;
    is_open = 0;
}
void obj_menu_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_menu_icon::on_pointer_leave() { cursor_hover(game(), false); }
void obj_menu_icon::on_left_release() { instance_depth(*this); }

void obj_menu_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    is_open = is_open ? 0 : 1;
    click_sound(g);
    if (is_open == 1 && !g.exists_named("obj_menu_background")) g.create_by_name("obj_menu_background", 215, 514, 1);
    else g.destroy_named("obj_menu_background");
}

void obj_wifi_icon::on_create() {
    sprite = &spr::spr_wifi_icon;
    image_speed = 0;
    depth = 3;
}

void obj_about_icon::on_create() {
    sprite = &spr::spr_about_icon;
    image_speed = 0;
    depth = kDepth;
}

void obj_about_icon::on_user(int n) {
    if (n == 0) open_once(game(), "obj_about_background", 2);
}

void obj_computer_time::on_create() {
    sprite = nullptr;
    depth = 3;
}

std::string clock_text(const engine::LocalTime& t) {
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05 A.M.", 12:00 gives "12:00 P.M." and 13:07
    // gives "1:07 P.M.".
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[32];
    // The longest text for a valid time has 10 characters, well within the buffer; snprintf would
    // cut anything longer.
    std::snprintf(buf, sizeof buf, "%d:%02d %s", hour, t.minute, t.hour < 12 ? "A.M." : "P.M.");
    return buf;
}

void obj_computer_time::on_draw() {
    engine::Game& g = game();
    const engine::LocalTime t = g.clock().local_time();
    // The text changes once a minute; no need to build it every frame.
    if (t.hour != shown_hour_ || t.minute != shown_minute_) {
        // The text and the two numbers below have to change together, or the clock would go on
        // showing an old minute.
        shown_ = clock_text(t);
        shown_hour_ = t.hour;
        shown_minute_ = t.minute;
    }
    engine::TextStyle s;
    s.font = &fnt::fn_computer_screen;
    s.halign = engine::HAlign::Left;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = kClockSilver;
    // The 7 pixels undo the shift in the room's placement, so the text is centred on the taskbar
    // line. Change both together.
    g.renderer().text(x, y + 7, shown_, s);
}

// ---------------------------------------------------------------- minimised browser

void obj_minimize_tab::on_create() {
    sprite = &spr::spr_minimize_tab;
    image_speed = 0;
    // A copy taken at creation: later changes of the global do not alter where this tab leads.
    browse = global().browse;
}
void obj_minimize_tab::on_pointer_enter() { cursor_hover(game(), true); }
void obj_minimize_tab::on_pointer_leave() { cursor_hover(game(), false); }

void obj_minimize_tab::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_minimize_tab::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // Room numbers run from 0 to room_count() - 1; any other value makes the click do nothing.
    if (browse < 0 || browse >= g.room_count()) return;
    // The bar and its button live across the browser's rooms; the page reopens with them.
    if (!g.exists_named("obj_minimize_icon")) g.create_by_name("obj_minimize_icon", 885, 26, 0);
    if (!g.exists_named("obj_links_top")) g.create_by_name("obj_links_top", 133, 78, 0);
    g.goto_room(browse);
}

}  // namespace quenvik
