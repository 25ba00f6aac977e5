/*
 * Handles the player's text documents from desktop icon to editor, save dialog and file picker.
 * Opening an icon puts its text in the input's typed buffer, which the editor copies on its steps;
 * closing the editor brings up the dialog, and saving there adds the text to the stored list and
 * makes a new icon. Windows and icons pass clicks to instance_depth, do their work in user event
 * 0, and take their depth from the cursor's new_depth. The stored list is read afresh before an
 * entry is added, and is not written when it can't be parsed.
 */
#include "desktop/documents.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "assets/asset_ids.hpp"
#include "desktop/desktop.hpp"
#include "desktop/file_finder.hpp"
#include "engine/list_text.hpp"
#include "engine/log.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/message_overlay.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_file_in_desktop);
ENGINE_REGISTER(obj_file);
ENGINE_REGISTER(obj_document_exit_icon);
ENGINE_REGISTER(obj_save_document);
ENGINE_REGISTER(obj_document_save_icon);

namespace {

constexpr engine::Color kInk = engine::colors::black;

engine::TextStyle label_style() {
    engine::TextStyle s;
    s.font = &fnt::fn_normal;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Top;
    s.top = s.bottom = kInk;
    return s;
}

// Labels change only with their text; keep them so a frame allocates nothing.
const std::string& cached_label(std::string& label, std::string& of, const std::string& text) {
    // The empty check matters on the first call: an empty text equals the blank `of`, yet its
    // label must still be built. A built label is never empty, since it ends in the extension.
    if (of != text || label.empty()) {
        of = text;
        label = document_label(text);
    }
    return label;
}

void open_keyboard(engine::Game& g) {
    g.audio().play(snd::phone_grab, 1, false);
    g.create_by_name("obj_onscreen_keyboard", 15, g.room_height() / 2.0 + 80, 1);
}

}  // namespace

// ---- document lists ----

bool read_document_list(engine::Game& g, std::string_view key, std::vector<std::string>& out) {
    out.clear();
    const std::string stored = read_string(g, key, "");
    // Nothing stored counts as an empty list and a success, so a caller can append the first
    // document and write it back.
    if (stored.empty()) return true;
    if (engine::list_from_text(stored, out)) return true;
    engine::log_error("the saved document list \"" + std::string(key) + "\" is damaged; it is left as it is");
    // Callers must not write after a false result, or they would replace the stored text that
    // could not be parsed.
    return false;
}

void write_document_list(engine::Game& g, std::string_view key, const std::vector<std::string>& list) {
    save_string(g, engine::list_to_text(list), key);
}

// Takes out one copy at most: removing "a" from a, b, a leaves b, a. The result tells whether
// there was one.
bool remove_first(std::vector<std::string>& list, std::string_view text) {
    auto it = std::find(list.begin(), list.end(), text);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void append_to_folder(std::vector<std::string>& list, std::string text) {
    list.push_back(std::move(text));
    // The oldest entries stand at the front and go first; a list two over the limit loses its
    // first two.
    if (list.size() > kFolderLimit) list.erase(list.begin(), list.end() - static_cast<long>(kFolderLimit));
}

void download_document(engine::Game& g, std::string_view text, bool move_to_end) {
    std::vector<std::string> docs;
    if (read_document_list(g, kDesktopListKey, docs)) {
        // With a, b stored and "a" arriving, moving gives b, a, while plain appending gives a, b,
        // a.
        if (move_to_end) remove_first(docs, text);
        docs.emplace_back(text);
        write_document_list(g, kDesktopListKey, docs);
    }
    // Runs even when the list could not be read, so the download key and the toast still reflect
    // the new document.
    save_string(g, text, kDownloadKey);
    request_toast(g, kToastFileReceived);
}

// "password" becomes "passw" with ".tvt" on the line below; a shorter text is used whole.
std::string document_label(std::string_view text) { return engine::utf8_substr(text, 0, 5) + "\n.tvt"; }

std::string short_label(std::string_view text, std::string_view ext) {
    return engine::utf8_substr(text, 0, 4) + std::string(ext);
}

// ---- desktop document icon ----

engine::Vec2 document_icon_spot(engine::Game& g) {
    // Positions refer to the sprite's origin, so boxes are shifted by it before they are compared.
    // The icon must not exist yet when a spot is sought, or it would count as an obstacle itself.
    const auto& icon = spr::spr_file_in_desktop;
    const auto& package = spr::spr_package;
    const engine::Rect package_box{kPackageX - package.xorigin, kPackageY - package.yorigin,
                                   kPackageX - package.xorigin + package.width, kPackageY - package.yorigin + package.height};
    // The briefing pop-up comes up with the job's documents: none may land under it.
    const engine::Rect popup_box = obj_message_overlay::shown_box();
    auto on_a_document = [&](const engine::Rect& at) {
        for (auto* other : g.all<obj_file_in_desktop>())
            if (other->bbox().overlaps(at)) return true;
        return false;
    };
    engine::Random& r = g.random();
    // A crowded desktop may have no free place left: then a document may lie on another.
    for (int tries = 0;; ++tries) {
        const double x = r.random_range(650, 950), y = r.random_range(128, 640);
        const engine::Rect at{x - icon.xorigin, y - icon.yorigin, x - icon.xorigin + icon.width, y - icon.yorigin + icon.height};
        // These two boxes are refused however many tries have been made, unlike the documents
        // below.
        if (at.overlaps(package_box) || at.overlaps(popup_box)) continue;
        // Tries 0 to 199 also refuse a place on another document; from try 200 on that test is
        // skipped. Tries lost to the two boxes above count towards the 200.
        if (tries < 200 && on_a_document(at)) continue;
        return {x, y};
    }
}

void obj_file_in_desktop::on_create() {
    sprite = &spr::spr_file_in_desktop;
    image_speed = 0;
    text.clear();
    click = 0;
}

void obj_file_in_desktop::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_file_in_desktop::on_left_release() {
    click = 0;
    set_cursor_locked(game(), false);
}

void obj_file_in_desktop::on_right_release() {
    // Left and right clicks end in the same user event; this flag is what makes it open the
    // editor.
    click = 1;
    instance_depth(*this);
}

// Cleared after the release's own handlers, so a drop sees what was carried onto it.
void obj_file_in_desktop::on_step() {
    if (carried && !game().input().check(engine::MouseButton::Left)) carried = false;
}

void obj_file_in_desktop::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    if (auto* c = g.find<obj_mouse_cursor>()) {
        depth = c->new_depth;
        // True when the cursor's locked instance is this icon, which marks it as the one being
        // dragged.
        carried = c->instance_locked == id;
    }
    if (click == 1) {
        open_editor(g, 1);
        // Must follow open_editor, because a new editor clears the typed buffer as it is created.
        // The editor then picks the text up on its next step.
        g.input().typed() = text;
    }
}

void obj_file_in_desktop::on_draw() {
    draw_self();
    game().renderer().text(x, y + 26, cached_label(label_, label_of_, text), label_style());
}

void obj_file_in_desktop::on_room_end() {
    // Documents left on the desktop are gone with the visit; one icon clears the list for all.
    engine::Game& g = game();
    if (g.find<obj_file_in_desktop>() != this) return;
    SaveBatch s(g);
    if (s.exists(kDesktopListKey)) s.remove(kDesktopListKey);
}

// ---- document editor ----

bool open_editor(engine::Game& g, double depth) {
    // There is one editor at a time; false means one was already open and none was made.
    if (g.exists<obj_file>()) return false;
    g.create<obj_file>(g.room_width() / 2.0, g.room_height() / 2.0, depth);
    return true;
}

void close_editor_and_dialog(engine::Game& g) {
    // Destroying the editor also removes its close button, through on_destroy, if it still holds
    // the button's id.
    g.destroy_all<obj_file>();
    g.destroy_all<obj_save_document>();
    g.destroy_all<obj_document_save_icon>();
    g.destroy_named("obj_onscreen_keyboard");
}

bool notes_capture_typing(engine::Game& g) {
    // The notes program keeps its capture flag under the save key "click"; read it only while
    // its window is open.
    if (!g.find_named("obj_notes_background")) return false;
    return read(g, "click", 0) == 1;
}

void obj_file::on_create() {
    sprite = &spr::spr_file;
    image_speed = 0;
    // Drops whatever was typed before, which would otherwise show up in the new page.
    game().input().typed().clear();
    text.clear();
    is_open = 0;
    blinking = 1;
    set_timer(0, seconds(0.5));
    close_button = game().create<obj_document_exit_icon>(788, 68, 0).id;
}

void obj_file::on_destroy() {
    // The id is looked up rather than a pointer kept, since the button may have gone first.
    if (auto* b = game().by_id(close_button)) b->destroy();
}

void obj_file::on_step() {
    engine::Input& in = game().input();
    // Line breaks are added to the buffer by hand. A tap adds one on release; a held key adds one
    // for each step that reports a repeat, plus one on release.
    if (in.key_released(SDLK_RETURN) || in.key_released(SDLK_KP_ENTER) || in.key_repeated(SDLK_RETURN) ||
        in.key_repeated(SDLK_KP_ENTER))
        in.typed() += '\n';
    // While the notes window captures typing, the page keeps its text. The comparison comes first,
    // so the save is read just when the two differ.
    if (text != in.typed() && !notes_capture_typing(game())) text = in.typed();
}

void obj_file::on_timer(int n) {
    if (n != 0) return;
    blinking = blinking ? 0 : 1;
    // Starting the timer again keeps the bar blinking, half a second on and half a second off.
    set_timer(0, seconds(0.5));
}

void obj_file::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_file::on_left_release() { set_cursor_locked(game(), false); }

void obj_file::on_right_release() {
    is_open = 1;
    instance_depth(*this);
}

void obj_file::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    if (auto* c = g.find<obj_mouse_cursor>()) {
        // The button stays one depth step from the page, so the page does not cover it when it is
        // raised.
        if (auto* b = g.by_id(close_button)) b->depth = c->new_depth - 1;
        depth = c->new_depth;
    }
    if (is_open == 1 && !g.find_named("obj_onscreen_keyboard")) open_keyboard(g);
}

void obj_file::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_document;
    s.top = s.bottom = kInk;
    s.wrap_width = kWrap;
    if (blinking) {
        // The bar goes into a separate string, so it never gets into the text that is saved.
        shown_.assign(text);
        shown_ += '|';
        game().renderer().text(x + kTextDx, y + kTextDy, shown_, s);
    } else {
        game().renderer().text(x + kTextDx, y + kTextDy, text, s);
    }
}

// ---- the editor's close button ----

void obj_document_exit_icon::on_create() {
    sprite = &spr::spr_document_exit_icon;
    image_speed = 0;
}

// Follows the editor at the end of the step, after the editor's own step has run.
void obj_document_exit_icon::on_end_step() {
    if (auto* ed = game().find<obj_file>()) {
        x = ed->x + obj_file::kCloseDx;
        y = ed->y + obj_file::kCloseDy;
    }
}

void obj_document_exit_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_document_exit_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_document_exit_icon::on_left_release() {
    game().audio().play(snd::mouse_click, 1, false);
    instance_depth(*this);
}

void obj_document_exit_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    Globals& gl = global();
    // Moves on from exactly 5.5; at any other value, closing a document leaves `intro` alone.
    if (gl.intro == 5.5) gl.intro = 5.6;
    g.create<obj_save_document>(512, 300, depth - 1);
    // The frame is also the button's role: 0 saves and 1 discards, and both placing and action
    // read it.
    g.create<obj_document_save_icon>(410, 350, depth - 2).image_index = 0;
    g.create<obj_document_save_icon>(640, 350, depth - 2).image_index = 1;
    // The editor stays open behind the dialog, so it has to forget the id of the button destroyed
    // next.
    if (auto* ed = g.find<obj_file>()) ed->close_button = -1;
    destroy();
}

// ---- save dialog ----

void obj_save_document::on_create() {
    sprite = &spr::spr_save_document;
    image_speed = 0;
}

void obj_save_document::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_save_document::on_left_release() { set_cursor_locked(game(), false); }

void obj_save_document::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    auto* c = g.find<obj_mouse_cursor>();
    if (!c) return;
    for (auto* b : g.all<obj_document_save_icon>()) b->depth = c->new_depth - 1;
    depth = c->new_depth;
}

void obj_document_save_icon::on_create() {
    sprite = &spr::spr_document_save_icon;
    image_speed = 0;
    image_alpha = 0;
}

void obj_document_save_icon::on_step() {
    // Fades in over three steps: 0.4, 0.8, then capped at 1.
    image_alpha = std::min(1.0, image_alpha + 0.4);
    if (auto* panel = game().find<obj_save_document>()) {
        x = panel->x + (image_index < 1 ? kSaveDx : kDontSaveDx);
        y = panel->y + kDy;
    }
}

void obj_document_save_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_document_save_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_document_save_icon::on_left_release() {
    game().audio().play(snd::mouse_click, 1, false);
    instance_depth(*this);
}

void obj_document_save_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    Globals& gl = global();
    if (gl.intro == 5.7) gl.intro = 5.8;
    if (image_index < 1) {
        if (auto* ed = g.find<obj_file>()) {
            // Copied out before the editor is destroyed at the end of this event.
            const std::string saved = ed->text;
            std::vector<std::string> docs;
            // The list is read now, not when the dialog opened, so nothing filed since is undone.
            if (read_document_list(g, kDesktopListKey, docs)) {
                docs.push_back(saved);
                write_document_list(g, kDesktopListKey, docs);
            }
            // The icon appears even if the list could not be read; in that case the text is on the
            // desktop but not in the store.
            const engine::Vec2 at = document_icon_spot(g);
            auto& icon = g.create<obj_file_in_desktop>(at.x, at.y, 1);
            // Set after creation, because on_create clears the text.
            icon.text = saved;
        }
    } else {
        // Clears the open request on the icons, so that a later left press does not bring the
        // editor back.
        for (auto* icon : g.all<obj_file_in_desktop>()) icon->click = 0;
    }
    // Destroys this very button too, so nothing may follow that uses its members.
    close_editor_and_dialog(g);
}

// ---- file picker ----

namespace {

struct Receiver {
    std::string room, cls;
    PickerTake take;
};

std::vector<Receiver>& receivers() {
    // Built on first use, so receivers can be registered during static initialisation in any
    // order.
    static std::vector<Receiver> table;
    return table;
}

}  // namespace

bool add_picker_receiver(std::string_view room, std::string_view cls, PickerTake take) {
    receivers().push_back({std::string(room), std::string(cls), take});
    // The constant result lets a registration serve as the initialiser of a variable.
    return true;
}

int hand_over_picked(engine::Game& g, const std::string& text) {
    // Counts the receivers that took the text; 0 means that none registered for this room was
    // present. A class registered twice for a room is called twice.
    int taken = 0;
    const std::string& room = g.room_name();
    for (const Receiver& r : receivers()) {
        if (r.room != room) continue;
        if (engine::Entity* e = g.find_named(r.cls)) {
            r.take(*e, text);
            ++taken;
        }
    }
    return taken;
}

void open_file_picker(engine::Game& g) {
    constexpr double kDepth = -200;
    // The finder has to be opened first, as the select button is placed relative to it.
    open_file_finder(g, kDepth);
    // Keeps a repeated call from adding a second select button.
    if (g.exists<obj_file_select_ext>()) return;
    auto* finder = g.find<obj_file_finder_background>();
    g.create<obj_file_select_ext>(finder->x + obj_file_finder_background::kSelectDx,
                                  finder->y + obj_file_finder_background::kSelectDy, kDepth);
}

}  // namespace quenvik
