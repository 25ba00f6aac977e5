/*
 * Provides the parts that the in-game browser's rooms share, and the home page itself. A
 * persistent address bar and minimise icon travel from room to room, and pages write to the bar
 * through set_address() and set_copyable_address(). Most site buttons answer a press with a short
 * timer, and the page turn or room change follows when it ends. On the home page the text field
 * holds the expected entry and its target room, the search button compares the typed text with it,
 * and bookmarks appear by story progress. global() carries what has to outlast a room, such as the
 * previous room.
 */
#include "browser/browser.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "engine/input.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_links_top);
ENGINE_REGISTER(obj_minimize_icon);
ENGINE_REGISTER(obj_x_butrton);
ENGINE_REGISTER(obj_back_button);
ENGINE_REGISTER(obj_user_input);
ENGINE_REGISTER(obj_browser_window);
ENGINE_REGISTER(obj_home_screen_browser);
ENGINE_REGISTER(obj_search_button);
ENGINE_REGISTER(obj_links);
ENGINE_REGISTER(obj_razudide_link);
ENGINE_REGISTER(obj_dorudaz_link);
ENGINE_REGISTER(obj_hedgies_link);
ENGINE_REGISTER(obj_freesoftware_link);
ENGINE_REGISTER(obj_sailorbay_link);
ENGINE_REGISTER(obj_ruv_link);
ENGINE_REGISTER(obj_myforums_link);
ENGINE_REGISTER(obj_page_not_available);

namespace {

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

// The browser's rooms run from its home page to the last site in the room order; its lasting
// parts go in any other room (desktop, scares, endings, boot and title alike).
bool browser_room(int room) {
    // Inclusive range of room numbers: a site placed outside these two in the room order would
    // lose its address bar and minimise icon.
    return room >= room_number("Browsing_screen") && room <= room_number("file_hosting");
}

bool outside_browser(engine::Game& g) {
    // The desktop's tab makes them just before it reopens the page.
    if (g.room_change_pending()) return false;
    return !browser_room(g.room());
}

void make_shared_parts(engine::Game& g) {
    if (!g.exists<obj_minimize_icon>()) g.create<obj_minimize_icon>(kMinimizeX, kMinimizeY, 0);
    if (!g.exists<obj_links_top>()) g.create<obj_links_top>(kAddressBarX, kAddressBarY, 0);
}

// Seconds a second tap must follow the first within to count as a double tap.
constexpr double kDoubleTapSeconds = 0.4;

}  // namespace

double page_delay(engine::Game& g) { return g.random().random_range(0.5, 2.0); }

void site_room(engine::RoomDef& room, engine::Color background, const char* page) {
    room.background = background;
    room.layers = {{"Page", 10}, {"Field", 2}, {"Buttons", 1}, {"Controls", 0}, {"Cursor", obj_mouse_cursor::kDepth}};
    if (page) room.instances.push_back({page, 0, 0, "Page", {}});
    room.instances.push_back({"obj_x_butrton", kCloseX, kCloseY, "Buttons", {}});
    room.instances.push_back({"obj_back_button", kBackX, kBackY, "Controls", {}});
    // Ensures the cursor alone; the bar and minimise icon are not made here and have to come along
    // from an earlier room.
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}


void SiteButton::on_user(int n) {
    if (n == 0) press();
}

void SiteButton::on_timer(int n) {
    if (n == 0) act();
}

void SiteButton::start_delay() {
    click_sound(game());
    set_timer(0, seconds(page_delay(game())));
}

void SiteButton::press() {
    // Nothing here clears `click`, so later presses are dropped, sound included, and act() runs
    // once.
    if (click != 0) return;
    click = 1;
    start_delay();
}

QUENVIK_ROOM("Browsing_screen") {
    room.background = engine::Color::hex(0xd6dbe3);
    room.layers = {{"Frame", 11}, {"Content", 10}, {"Field", 2}, {"Panel", 1}, {"Controls", 0},
                   {"Cursor", obj_mouse_cursor::kDepth}};
    auto put = [&](const char* cls, double x, double y, const char* layer) {
        room.instances.push_back({cls, x, y, layer, {}});
    };
    // List order matters: obj_search_button copies the field's target room and obj_links reads the
    // window's position in their on_create, so the field and the window stand before them.
    put("obj_browser_window", kBookmarksX, kBookmarksY, "Frame");
    put("obj_home_screen_browser", 0, 0, "Content");
    put("obj_x_butrton", kCloseX, kCloseY, "Panel");
    put("obj_user_input", 352, 400, "Field");
    put("obj_search_button", 706, 400, "Controls");
    put("obj_links", kBookmarksX - 12, kBookmarksY - 42, "Panel");
    room.creation_code = [](engine::Game& g) {
        ensure_cursor(g);
        make_shared_parts(g);
    };
}

QUENVIK_ROOM("not_available") { site_room(room, engine::Color::hex(0xf2f2f2), "obj_page_not_available"); }

void obj_page_not_available::on_create() {
    sprite = &spr::spr_page_not_available;
    image_speed = 0;
    depth = 10;
    // The bar has to exist first, as set_address() does nothing without one.
    make_shared_parts(game());
    set_address(game(), kNotAvailableAddress);
}

// ---------------------------------------------------------------- address bar

void obj_links_top::on_create() {
    persistent = true;
    sprite = &spr::spr_links_top;
    image_speed = 0;
    depth = 0;
    copy = show_extra = extra = 0;
    text = story::kBrowserHomeAddress;
}

// Gone before the new room's first input, not only at its first step.
void obj_links_top::on_room_start() {
    if (outside_browser(game())) destroy();
}

void obj_links_top::on_step() {
    engine::Game& g = game();
    // on_room_start leaves the bar standing while a room change is pending, so the question is
    // asked again here.
    if (outside_browser(g)) {
        destroy();
        return;
    }
    const engine::Input& in = g.input();
    if (in.touch() && in.released(engine::MouseButton::Left) && contains_point(g.mouse_x(), g.mouse_y())) {
        const double now = static_cast<double>(g.frame_count());
        // The gap is counted in frames. At 60 frames a second, 0.4 seconds make 24 frames: taps at
        // frames 100 and 120 copy the address, while a second tap at 130 instead becomes a new
        // first one.
        if (now - last_tap_ <= seconds(kDoubleTapSeconds)) {
            // Pushes the last tap far into the past, so a quick third tap starts a new pair and
            // does not copy again.
            last_tap_ = -1e9;
            copy_address();
        } else {
            last_tap_ = now;
        }
    }
}

void obj_links_top::on_right_release() {
    // On touch the double tap in on_step does this job.
    if (!game().input().touch()) copy_address();
}

void obj_links_top::copy_address() {
    if (copy != 1) return;
    engine::Game& g = game();
    Globals& gl = global();
    // show_extra is set by pages that call set_copyable_address() with `extra` true; the copy is
    // then recorded in the save as well.
    if (show_extra == 1) {
        extra = 1;
        save(g, 1, "extra");
    }
    gl.hack = 1;
    g.audio().play(snd::keyboard_click, 1, false);
    request_toast(g, kToastAddressCopied);
    if (gl.intro == 7.8) gl.intro = 7.85;
}

void obj_links_top::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_links;
    s.valign = engine::VAlign::Middle;
    game().renderer().text(x, y, text, s);
}

void set_address(engine::Game& g, std::string_view text) {
    if (auto* bar = g.find<obj_links_top>()) {
        bar->text = text;
        // A plain address withdraws the previous page's copy permission, so a copyable one must be
        // set after it.
        bar->copy = bar->show_extra = 0;
    }
}

void set_copyable_address(engine::Game& g, std::string_view text, bool extra) {
    if (auto* bar = g.find<obj_links_top>()) {
        bar->text = text;
        bar->copy = 1;
        bar->show_extra = extra ? 1 : 0;
    }
}

void clear_copyable(engine::Game& g) {
    if (auto* bar = g.find<obj_links_top>()) bar->copy = bar->show_extra = 0;
}

// ---------------------------------------------------------------- minimise

void obj_minimize_icon::on_create() {
    persistent = true;
    sprite = &spr::spr_minimize_icon;
    image_speed = 0;
    depth = 0;
}

void obj_minimize_icon::on_room_start() {
    if (outside_browser(game())) destroy();
}

void obj_minimize_icon::on_step() {
    if (outside_browser(game())) destroy();
}
void obj_minimize_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_minimize_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_minimize_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_minimize_icon::on_user(int n) {
    if (n != 0) return;
    // Remembers this room so that the browser can be reopened on the same page; closing with
    // obj_x_butrton stores the home page instead.
    global().browse = game().room();
    game().goto_room("computer_screen");
}

// ---------------------------------------------------------------- close

void obj_x_butrton::on_create() {
    sprite = &spr::spr_x_butrton;
    image_speed = 0;
}
void obj_x_butrton::on_pointer_enter() { cursor_hover(game(), true); }
void obj_x_butrton::on_pointer_leave() { cursor_hover(game(), false); }

void obj_x_butrton::on_left_release() {
    engine::Game& g = game();
    Globals& gl = global();
    auto& intro = gl.intro;
    // Story steps are compared with ==, so a step must be assigned as the very same literal to
    // match. Closing the window moves four of them on, for example 6.9 to 6.95, and leaves others
    // as they are.
    if (intro == 6.9) intro = 6.95;
    else if (intro == 7.9) intro = 7.92;
    else if (intro == 12.1) intro = 12.2;
    else if (intro == 12.5) intro = 12.6;
    const std::string& room = g.room_name();
    if (room == "VPN_tool_room") {
        SaveBatch b(g);
        b.write("vpn", gl.vpn_on);
        b.write("links", gl.links);
        b.write_string("location", gl.location);
    }
    // Stores the home page as the room to reopen, except in these two rooms, which leave the
    // remembered one untouched.
    if (room != "VPN_tool_room" && room != "quenvik_room") gl.browse = room_number("Browsing_screen");
    click_sound(g);
    g.goto_room("computer_screen");
}

// ---------------------------------------------------------------- back

void obj_back_button::on_create() {
    sprite = &spr::spr_back_button;
    image_speed = 0;
    click = 0;
}
void obj_back_button::on_pointer_enter() { cursor_hover(game(), true); }
void obj_back_button::on_pointer_leave() { cursor_hover(game(), false); }

void obj_back_button::on_left_release() {
    if (click != 0) return;
    click_sound(game());
    click = 1;
    set_timer(0, seconds(page_delay(game())));
}

void obj_back_button::on_timer(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // Read before goto_room(), because on_room_end overwrites it with the room being left. A
    // number outside the room list is ignored.
    const int to = global().previous_room;
    if (to >= 0 && to < g.room_count()) g.goto_room(to);
}

// Back therefore swaps between two rooms and keeps no longer history: from A to B, back gives A,
// and back again gives B.
void obj_back_button::on_room_end() { global().previous_room = game().room(); }

// ---------------------------------------------------------------- paged sites

void SitePages::open(const engine::SpriteDef& pages, int first) {
    sprite = &pages;
    image_speed = 0;
    depth = 10;
    show(first);
}

void SitePages::show(int p) {
    image_index = p;
    // The address comes before build(), which may then make it copyable; in the other order
    // set_address() would clear that again.
    set_address(game(), address(p));
    build(p);
}

// ---------------------------------------------------------------- site buttons

void ArbitratedSiteButton::on_pointer_enter() { cursor_hover(game(), true); }
void ArbitratedSiteButton::on_pointer_leave() { cursor_hover(game(), false); }
void ArbitratedSiteButton::on_left_release() { instance_depth(*this); }
void ArbitratedSiteButton::on_destroy() {
    // Resets the hand cursor for a button that vanishes under the pointer. The test keeps a button
    // elsewhere from clearing the hover of the one being pointed at.
    if (contains_point(game().mouse_x(), game().mouse_y())) cursor_hover(game(), false);
}

void RearmingSiteButton::on_step() {
    if (!on_its_page()) destroy();
}

void RearmingSiteButton::on_left_release() {
    if (click_on_release) click_sound(game());
    ArbitratedSiteButton::on_left_release();
}

void RearmingSiteButton::on_user(int n) {
    if (n == 0) arm();
}

void RearmingSiteButton::arm() {
    if (!click_on_release) click_sound(game());
    clicked();
    // There is no lock as in SiteButton: another press sets the same timer again with a new delay.
    set_timer(kTimerAct, seconds(delay()));
}

void RearmingSiteButton::on_timer(int n) {
    // Two delays ending in one frame: the first may already have turned the page.
    if (n == kTimerAct && on_its_page()) act();
}

// ---------------------------------------------------------------- text field

HomeRoute home_route(double links) {
    // Exact values only: 3.5 shares the route of 3, while values without a line, such as 5 and 8,
    // fall through to the last one.
    if (links == 1) return {story::kRazudideAddress, "Razudide"};
    if (links == 2) return {story::kDorudazAddress, "Dorudaz_page"};
    if (links == 3 || links == 3.5) return {story::kRouterAddress, "vadid_login"};
    if (links == 4) return {story::kBlackmailAddress, "black_mail"};
    if (links == 6) return {story::kQdBankAddress, "qd_bank"};
    if (links == 7 || links == 9) return {story::kServerAddress, "ruv_server"};
    return {kHomeSecretEntry, "start_up_screen"};
}

void obj_user_input::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_user_input;
    image_speed = 0;
    depth = 2;
    // The typed buffer belongs to the input, not to this field, so it still holds what an earlier
    // field took.
    g.input().typed().clear();
    write = 0;
    blinking = 1;
    set_timer(0, seconds(0.5));
    password = read_string(g, "password", "");
    next = 0;
    text_amount = 30;
    // `text` is the expected entry for this room, not what is drawn; buttons compare the typed
    // buffer with it.
    const std::string& room = g.room_name();
    if (room == "Browsing_screen") {
        HomeRoute r = home_route(global().links);
        text = r.entry;
        next = room_number(r.room);
    } else if (room == "dorudaz_login") {
        text = story::kTargetEmail;
    } else if (room == "dorudaz_password") {
        text = password;
    } else if (room == "dorudaz_recover") {
        text = story::kRecoveryEmail;
    } else if (room == "vadid_login" || room == "black_mail" || room == "qd_bank") {
        text = read_string(g, "username", "");
    } else if (room == "riddle_website") {
        text = story::kRiddleAnswer;
    } else {
        text.clear();
    }
}

void obj_user_input::on_timer(int n) {
    if (n != 0) return;
    blinking = blinking ? 0 : 1;
    set_timer(0, seconds(0.5));
}

void obj_user_input::on_step() {
    engine::Game& g = game();
    if (g.room_name() == "Browsing_screen" && !g.exists<obj_home_screen_browser>()) {
        destroy();
        return;
    }
    write = notes_capture_typing(g) ? 0 : 1;
}

void obj_user_input::on_pointer_enter() { cursor_hover(game(), true); }
void obj_user_input::on_pointer_leave() { cursor_hover(game(), false); }

void obj_user_input::on_left_release() {
    engine::Game& g = game();
    click_sound(g);
    if (g.exists_named("obj_onscreen_keyboard")) return;
    g.audio().play(snd::phone_grab, 1, false);
    g.create_by_name("obj_onscreen_keyboard", 15, g.room_height() / 2.0 + 80, 1);
}

void obj_user_input::on_draw() {
    draw_self();
    std::string& typed = game().input().typed();
    // The length limit is applied while drawing and cuts the shared buffer itself. It counts
    // characters, not bytes: with a limit of 30, the 31st is dropped. A negative limit turns this
    // off.
    if (text_amount >= 0 && engine::utf8_length(typed) > static_cast<size_t>(text_amount))
        typed = engine::utf8_substr(typed, 0, static_cast<size_t>(text_amount));
    if (write != 1) return;
    engine::TextStyle s;
    s.font = &fnt::fn_user_input;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = engine::colors::black;
    game().renderer().text(x + 7, y, blinking ? typed + "|" : typed, s);
}

// ---------------------------------------------------------------- home page

void obj_browser_window::on_create() {
    sprite = &spr::spr_browser_window;
    image_speed = 0;
    depth = 11;
    auto& intro = global().intro;
    if (intro == 6.96) intro = 7;
}

void obj_home_screen_browser::on_create() {
    sprite = &spr::spr_home_screen_browser;
    image_speed = 0;
    image_index = 0;
    // Makes home the target of the back button in whichever site opens next.
    global().previous_room = room_number("Browsing_screen");
    // Without a bar this does nothing; a new bar starts with the same address on its own.
    set_address(game(), story::kBrowserHomeAddress);
}

void HomeControl::on_pointer_enter() { cursor_hover(game(), true); }
void HomeControl::on_pointer_leave() { cursor_hover(game(), false); }

// Two timers share the departure: the page vanishes after 0.5 seconds and the room changes after
// page_delay(), 0.5 to 2 seconds. Setting `click` also keeps this control alive in on_step() once
// the page is gone, since timer 1 still has to fire.
void HomeControl::leave_to(std::string_view room) {
    engine::Game& g = game();
    click_sound(g);
    click = 1;
    target_ = room;
    set_timer(0, seconds(0.5));
    set_timer(1, seconds(page_delay(g)));
}

void HomeControl::on_step() {
    // A control left standing once the page has gone removes itself.
    if (click == 0 && !game().exists<obj_home_screen_browser>()) destroy();
}

void HomeControl::on_timer(int n) {
    engine::Game& g = game();
    if (n == 0) {
        g.destroy_all<obj_home_screen_browser>();
        visible = false;
    } else if (n == 1) {
        g.goto_room(target_);
    }
}

void obj_search_button::on_create() {
    sprite = &spr::spr_search_button;
    image_speed = 0;
    if (auto* field = game().find<obj_user_input>()) next_room = field->next;
}

void obj_search_button::on_left_release() {
    if (click != 0) return;
    engine::Game& g = game();
    auto* field = g.find<obj_user_input>();
    // Judged at the press, so later typing changes nothing. A missing field counts as a mismatch
    // and leads to not_available.
    const bool match = field && story::same_address(g.input().typed(), field->text);
    leave_to(match ? std::string_view(g.room_at(next_room).name) : std::string_view("not_available"));
}

void obj_links::on_create() {
    sprite = &spr::spr_links;
    image_speed = 0;
    depth = 1;
    engine::Game& g = game();
    const double links = global().links;
    const auto* frame = g.find<obj_browser_window>();
    const double fx = frame ? frame->x : kBookmarksX, fy = frame ? frame->y : kBookmarksY;
    struct Entry {
        std::string_view cls;
        double offset, from;
    };
    // `offset` is the distance below the window's origin and `from` the lowest `links` value that
    // shows the entry. With links at 7 the first six appear and obj_myforums_link, from 10, does
    // not.
    static constexpr Entry kEntries[] = {
        {"obj_razudide_link", 0, 1},        {"obj_dorudaz_link", 35, 2}, {"obj_hedgies_link", 65, 5},
        {"obj_freesoftware_link", 95, 6}, {"obj_sailorbay_link", 125, 7}, {"obj_ruv_link", 155, 7},
        {"obj_myforums_link", 185, 10},
    };
    for (const Entry& e : kEntries)
        if (links >= e.from) g.create_by_name(e.cls, fx, fy + e.offset, 0);
}

void obj_links::on_left_release() {
    if (click != 0) return;
    // The entries lie in front; a release on one of them is the entry's.
    engine::Game& g = game();
    for (engine::Entity* e : g.at_point<BookmarkEntry>(g.mouse_x(), g.mouse_y()))
        if (e->visible) return;
    leave_to("Browsing_screen");
}

void BookmarkEntry::on_create() {
    sprite = &spr::spr_bookmark_entry;
    image_speed = 0;
    depth = 0;
}

void BookmarkEntry::on_left_release() {
    // A dead entry ignores the release but still shields the panel behind it, whose handler
    // returns for any visible entry.
    if (click != 0 || !live()) return;
    leave_to(destination());
}

void BookmarkEntry::on_draw() {
    image_index = live() ? 0 : 1;
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_links;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = live() ? engine::Color::hex(0x1c3f78) : engine::Color::hex(0x8a909a);
    game().renderer().text(x + 30, y + 14, label(), s);
}

}  // namespace quenvik
