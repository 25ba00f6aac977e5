/*
 * Runs the file finder window, its two folders and the drop-down menus that open it. A folder
 * entry loads its document list on creation and writes it back after a change; the documents on
 * show are separate objects, rebuilt from that list. A desktop icon dropped on the window moves
 * into the open folder, while a document's right-click menu opens it, deletes it or puts it in the
 * select bar for the picker. Release handlers mostly call instance_depth, and the actions
 * themselves are in on_user(0). Links kept between objects are ids, looked up again at each use.
 */
#include "desktop/file_finder.hpp"

#include <algorithm>

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_file_finder_background);
ENGINE_REGISTER(obj_harddisk_icon);
ENGINE_REGISTER(obj_computer_file_icon);
ENGINE_REGISTER(obj_file_shortcut);
ENGINE_REGISTER(obj_rightclick_options_background);
ENGINE_REGISTER(obj_rightclick_options_icon);
ENGINE_REGISTER(obj_file_exit_icon);
ENGINE_REGISTER(obj_file_select_ext);
ENGINE_REGISTER(obj_file_icon);
ENGINE_REGISTER(obj_folders_icon);
ENGINE_REGISTER(obj_folder_down_background);
ENGINE_REGISTER(obj_folder_down_option);
ENGINE_REGISTER(obj_folder_down_option_last);

namespace {

constexpr engine::Color kGrey = engine::Color::hex(0x808080);
constexpr engine::Color kMenuText = engine::Color::hex(0xC7C7C7);

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

engine::TextStyle centred(const engine::FontDef& font, engine::Color c) {
    engine::TextStyle s;
    s.font = &font;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = c;
    return s;
}

obj_file_finder_background* finder(engine::Game& g) { return g.find<obj_file_finder_background>(); }

// The folder entry that is open, or null.
FolderEntry* open_folder(engine::Game& g) {
    // FolderEntry::on_user keeps the two flags exclusive, so the order of the checks does not
    // matter. Null covers both no window and no open folder, and callers must test for it.
    auto* f = finder(g);
    if (!f) return nullptr;
    if (f->harddisk == 1) return g.by_id_as<FolderEntry>(f->harddisk_icon);
    if (f->computer == 1) return g.by_id_as<FolderEntry>(f->computer_icon);
    return nullptr;
}

void close_drop_down(engine::Game& g) {
    g.destroy_all<obj_folder_down_background>();
    g.destroy_all<obj_folder_down_option>();
}

}  // namespace

// ---- window ----

void open_file_finder(engine::Game& g, double depth) {
    if (g.exists<obj_file_finder_background>()) return;
    g.create<obj_file_finder_background>(g.room_width() / 2.0, g.room_height() / 2.0, depth);
}

// Nothing is saved here, because take_drop and the "Delete File" choice write the folder as they
// change it. The right-click menu's choices are not listed, since the menu's on_destroy removes
// them.
void close_file_finder(engine::Game& g) {
    g.destroy_named("obj_clickhere");
    g.destroy_all<obj_harddisk_icon>();
    g.destroy_all<obj_computer_file_icon>();
    g.destroy_all<obj_file_shortcut>();
    g.destroy_all<obj_rightclick_options_background>();
    g.destroy_all<obj_file_select_ext>();
    g.destroy_all<obj_file_finder_background>();
    g.destroy_all<obj_file_exit_icon>();
}

void obj_file_finder_background::on_create() {
    sprite = &spr::spr_file_finder_background;
    image_speed = 0;
    harddisk = 0;
    computer = 0;
    engine::Game& g = game();
    harddisk_icon = g.create<obj_harddisk_icon>(x + kHarddiskDx, y + kHarddiskDy, depth - 1).id;
    computer_icon = g.create<obj_computer_file_icon>(x + kComputerDx, y + kComputerDy, depth - 1).id;
    exit_icon = g.create<obj_file_exit_icon>(x + kCloseDx, y + kCloseDy, depth - 1).id;
}

// Slots fill a row from left to right before the next begins: the remainder gives the column, the
// whole-number quotient the row. Slot kDocsPerRow is therefore the first of the second row.
double obj_file_finder_background::doc_x(int n) const { return x + kDocDx + kDocColumn * (n % kDocsPerRow); }
double obj_file_finder_background::doc_y(int n) const { return y + kDocDy + kDocRow * (n / kDocsPerRow); }

void obj_file_finder_background::on_end_step() {
    engine::Game& g = game();
    if (auto* e = g.by_id(harddisk_icon)) e->x = x + kHarddiskDx, e->y = y + kHarddiskDy;
    if (auto* e = g.by_id(computer_icon)) e->x = x + kComputerDx, e->y = y + kComputerDy;
    if (auto* e = g.by_id(exit_icon)) e->x = x + kCloseDx, e->y = y + kCloseDy;
    if (auto* s = g.find<obj_file_select_ext>()) s->x = x + kSelectDx, s->y = y + kSelectDy;
    for (int doc : doc_ids)
        if (auto* d = g.by_id_as<obj_file_shortcut>(doc)) d->x = doc_x(d->slot), d->y = doc_y(d->slot);
}

void obj_file_finder_background::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_file_finder_background::on_left_release() { set_cursor_locked(game(), false); }

void obj_file_finder_background::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    auto* c = g.find<obj_mouse_cursor>();
    if (!c) return;
    // Smaller depth is nearer. With a new_depth of -4 the window gets -4 and its documents, select
    // bar and parts get -5. Without a cursor nothing changes.
    const double front = c->new_depth - 1;
    for (auto* d : g.all<obj_file_shortcut>()) d->depth = front;
    for (auto* s : g.all<obj_file_select_ext>()) s->depth = front;
    for (int part : {harddisk_icon, computer_icon, exit_icon})
        if (auto* e = g.by_id(part)) e->depth = front;
    depth = c->new_depth;
}

void obj_file_finder_background::on_global_left_release() { take_drop(); }

void obj_file_finder_background::take_drop() {
    engine::Game& g = game();
    const double mx = g.mouse_x(), my = g.mouse_y();
    const engine::Rect box = bbox();
    // The folder column at the left takes no drops: the pointer must be at least
    // kFolderColumnWidth from the window's left edge. The pointer decides this, but the icon must
    // overlap the window as well.
    if (!contains_point(mx, my) || mx < box.left + kFolderColumnWidth) return;
    // Only the icon the player carried here is filed, not one that merely lies on the window.
    obj_file_in_desktop* icon = nullptr;
    for (auto* d : g.overlapping<obj_file_in_desktop>(*this))
        if (d->carried) icon = d;
    if (!icon) return;

    Globals& gl = global();
    // The intro moves on for a carried icon dropped here even when no folder is open and nothing
    // gets filed.
    if (gl.intro == 5.96) gl.intro = 5.97;
    FolderEntry* folder = open_folder(g);
    // A damaged folder refuses the drop before anything is changed, so the icon stays on the
    // desktop.
    if (!folder || folder->damaged()) return;

    const std::string text = icon->text;
    folder->remove_documents();
    // At the limit the oldest document falls out: filing into a folder of 21 drops its first entry
    // and leaves 21 again.
    append_to_folder(folder->files(), text);
    folder->write();
    // Filing any document clears the latest download, whether or not it is the one being filed.
    if (!read_string(g, kDownloadKey, "").empty()) save_string(g, "", kDownloadKey);
    std::vector<std::string> docs;
    // Only one equal entry goes, so a second copy on the desktop keeps its own. A desktop list
    // that cannot be read is left as it stands.
    if (read_document_list(g, kDesktopListKey, docs) && remove_first(docs, text))
        write_document_list(g, kDesktopListKey, docs);
    // An open editor keeps its text: it edits its own copy, not the filed icon.
    icon->destroy();
    folder->click = 1;
    folder->show_documents();
}

void obj_file_finder_background::on_draw() {
    draw_self();
    engine::Game& g = game();
    auto s = centred(fnt::fn_normal, kGrey);
    if (harddisk == 0 && computer == 0) {
        g.renderer().text(x + 40, y, "Click on a folder to open", s);
    } else if (!g.exists<obj_file_shortcut>()) {
        // No documents on show usually means an empty folder, but a damaged one gives the same
        // hint, because its list is read as empty.
        g.renderer().text(x + 40, y, "You Have no files in this directory\nDrag files to this directory", s);
    }
}

// ---- folder entries ----

void FolderEntry::load() {
    // damaged_ remembers a failed read so that write() does not replace the stored text with an
    // empty list. The trim below works in memory only: of 25 stored entries the first 4 are
    // dropped here, and the store keeps all 25 until the next write().
    damaged_ = !read_document_list(game(), key(), files());
    // Older saves may hold more than a folder takes; show the newest.
    if (files().size() > kFolderLimit)
        files().erase(files().begin(), files().end() - static_cast<long>(kFolderLimit));
}

void FolderEntry::write() {
    if (!damaged_) write_document_list(game(), key(), files());
}

void FolderEntry::on_pointer_enter() { cursor_hover(game(), true); }
void FolderEntry::on_pointer_leave() { cursor_hover(game(), false); }
void FolderEntry::on_left_release() { instance_depth(*this); }

void FolderEntry::remove_documents() {
    game().destroy_all<obj_file_shortcut>();
    // The ids must go with the documents, or the window would hold ids of destroyed objects and
    // the list would grow with each showing.
    if (auto* f = finder(game())) f->doc_ids.clear();
}

void FolderEntry::show_documents() {
    engine::Game& g = game();
    remove_documents();
    auto* f = finder(g);
    if (!f) return;
    // In front of everything grabbed so far, and never behind its own window.
    const double d = std::min(cursor_front_depth(g), f->depth - 1);
    // The slot is the place in the list, counted from 0 with the oldest first. The whole set is
    // rebuilt after a change, so the slots have no gaps.
    const auto& list = files();
    for (size_t i = 0; i < list.size(); ++i) {
        const int n = static_cast<int>(i);
        auto& doc = g.create<obj_file_shortcut>(f->doc_x(n), f->doc_y(n), d);
        doc.slot = n;
        doc.text = list[i];
        f->doc_ids.push_back(doc.id);
    }
}

void FolderEntry::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    Globals& gl = global();
    const bool is_disk = object_name() == obj_harddisk_icon::kName;
    if (is_disk && gl.intro == 5.94) gl.intro = 5.95;
    // click is both state and picture: 0 is closed, 1 is open.
    click = click ? 0 : 1;
    image_index = click;
    auto* f = finder(g);
    if (click == 1) {
        if (f) {
            if (auto* other = g.by_id_as<FolderEntry>(is_disk ? f->computer_icon : f->harddisk_icon)) {
                // Opening one folder closes the other completely. Were its click left at 1, the
                // next click on it would toggle it to closed instead of showing its documents.
                other->click = 0;
                other->image_index = 0;
                other->remove_documents();
            }
            f->harddisk = is_disk ? 1 : 0;
            f->computer = is_disk ? 0 : 1;
        }
        show_documents();
    } else {
        remove_documents();
        if (f) (is_disk ? f->harddisk : f->computer) = 0;
    }
    cursor_hover(g, false);
}

void obj_harddisk_icon::on_create() {
    sprite = &spr::spr_harddisk_icon;
    image_speed = 0;
    load();
}

std::string_view obj_harddisk_icon::key() const { return kDiskFolderKey; }

void obj_computer_file_icon::on_create() {
    sprite = &spr::spr_computer_file_icon;
    image_speed = 0;
    load();
}

std::string_view obj_computer_file_icon::key() const { return kComputerFolderKey; }

// ---- folder documents ----

void obj_file_shortcut::on_create() {
    sprite = &spr::spr_file_shortcut;
    image_speed = 0;
    image_alpha = 0;
}

// Two steps take it from invisible to solid, 0 to 0.5 to 1, where min holds it; the label is drawn
// with the same alpha.
void obj_file_shortcut::on_step() { image_alpha = std::min(1.0, image_alpha + 0.5); }

void obj_file_shortcut::on_right_release() { instance_depth(*this); }

void obj_file_shortcut::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    if (g.exists<obj_rightclick_options_background>()) return;
    auto& menu = g.create<obj_rightclick_options_background>(x + 100, y + 50, std::min(-100.0, depth - 1));
    menu.creator = id;
    menu.text = text;
    menu.add_choices();
    click_sound(g);
    cursor_hover(g, false);
}

void obj_file_shortcut::on_draw() {
    draw_self();
    // The check for an empty label serves a document with no text: it equals the fresh label_of_,
    // so the comparison alone would never build a label.
    if (label_of_ != text || label_.empty()) {
        label_of_ = text;
        label_ = document_label(text);
    }
    engine::TextStyle s;
    s.font = &fnt::fn_normal;
    s.halign = engine::HAlign::Center;
    s.top = s.bottom = engine::colors::black;
    s.alpha = image_alpha;
    game().renderer().text(x, y + 28, label_, s);
}

// ---- right-click menu ----

void obj_rightclick_options_background::on_create() {
    sprite = &spr::spr_rightclick_options_background;
    image_speed = 0;
}

void obj_rightclick_options_background::add_choices() {
    static constexpr std::string_view kChoices[3] = {"Open File", "Delete File", "Select"};
    // The choices lie in front of their menu: a menu at -100 gives -200, one at -250 gives -251.
    // The rows stand at y - 46, y and y + 46.
    const double d = std::min(-200.0, depth - 1);
    for (int i = 0; i < 3; ++i) {
        auto& c = game().create<obj_rightclick_options_icon>(x, y - 46 + 46 * i, d);
        c.text = kChoices[i];
        c.menu = id;
        choices_[i] = c.id;
    }
}

void obj_rightclick_options_background::on_step() {
    if (!game().exists<obj_file_finder_background>()) destroy();
}

void obj_rightclick_options_background::on_destroy() {
    for (int c : choices_)
        if (auto* e = game().by_id(c)) e->destroy();
}

void obj_rightclick_options_background::on_global_left_release() { instance_depth(*this); }

void obj_rightclick_options_background::on_user(int n) {
    if (n == 0) destroy();
}

void obj_rightclick_options_icon::on_create() {
    sprite = &spr::spr_rightclick_options_icon;
    image_speed = 0;
}

void obj_rightclick_options_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_rightclick_options_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    auto* menu = g.by_id_as<obj_rightclick_options_background>(this->menu);
    const std::string doc = menu ? menu->text : std::string();
    if (text == "Open File") {
        open_editor(g, 0);
        // The editor's text follows the typed-text buffer, so the document is opened by replacing
        // the buffer. An editor that is already open is reused and takes the new text.
        g.input().typed() = doc;
    } else if (text == "Delete File") {
        if (FolderEntry* folder = open_folder(g); folder && !folder->damaged()) {
            // Matching is by text, so of two equal documents the older goes. The list is written
            // only if something was removed, but the documents are rebuilt either way.
            if (remove_first(folder->files(), doc)) folder->write();
            folder->show_documents();
        }
    } else if (text == "Select") {
        // This only fills the bar; the hand-over waits for a click on the bar itself. In a finder
        // without a select bar the choice just closes the menu.
        if (auto* bar = g.find<obj_file_select_ext>()) bar->text = doc;
    }
    // The menu's on_destroy takes this choice along with the other two, so it destroys itself only
    // when the menu is gone.
    if (menu) menu->destroy();
    else destroy();
}

void obj_rightclick_options_icon::on_draw() {
    draw_self();
    game().renderer().text(x, y, text, centred(fnt::fn_normal, engine::colors::white));
}

// ---- close button ----

void obj_file_exit_icon::on_create() {
    sprite = &spr::spr_file_exit_icon;
    image_speed = 0;
}

void obj_file_exit_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_file_exit_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_file_exit_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_file_exit_icon::on_user(int n) {
    if (n == 0) close_file_finder(game());
}

// ---- select bar ----

void obj_file_select_ext::on_create() {
    sprite = &spr::spr_file_select_ext;
    image_speed = 0;
}

void obj_file_select_ext::on_pointer_enter() { cursor_hover(game(), true); }
void obj_file_select_ext::on_pointer_leave() { cursor_hover(game(), false); }
void obj_file_select_ext::on_left_release() { instance_depth(*this); }

void obj_file_select_ext::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // The receivers get the text before the finder closes, since closing destroys this bar. With
    // nothing selected the hand-over is still called, with an empty text.
    const std::string chosen = text;
    hand_over_picked(g, chosen);
    click_sound(g);
    close_file_finder(g);
}

void obj_file_select_ext::on_draw() {
    draw_self();
    // labelled_ forces the first label: an empty text equals the fresh label_of_, so the prompt
    // would otherwise never be made.
    if (!labelled_ || label_of_ != text) {
        labelled_ = true;
        label_of_ = text;
        label_ = text.empty() ? std::string("Select a file") : short_label(text);
    }
    engine::TextStyle s;
    s.font = &fnt::fn_normal;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = kGrey;
    game().renderer().text(x - 140, y, label_, s);
}

// ---- menu bar ----

void FinderMenuItem::on_pointer_enter() { cursor_hover(game(), true); }
void FinderMenuItem::on_pointer_leave() { cursor_hover(game(), false); }

void FinderMenuItem::on_left_release() {
    click_sound(game());
    instance_depth(*this);
    // The item stays grey until a left press lands outside it, when on_global_left_press turns it
    // white again.
    image_blend = kGrey;
}

void FinderMenuItem::on_global_left_press() {
    if (!contains_point(game().mouse_x(), game().mouse_y())) image_blend = engine::colors::white;
}

void FinderMenuItem::on_user(int n) {
    if (n == 0) action();
}

void FinderMenuItem::open_menu(int option, double menu_x) {
    engine::Game& g = game();
    // One drop-down serves both menu-bar items. If it is already open it is only moved and
    // relabelled, so no second set of rows appears.
    auto* menu = g.find<obj_folder_down_background>();
    if (!menu) {
        menu = &g.create<obj_folder_down_background>(menu_x, obj_folder_down_background::kY, -1);
        for (int row = 0; row < 3; ++row)
            g.create<obj_folder_down_option>(menu_x, kDropDownRowY[row], -2).row = row;
        g.create<obj_folder_down_option_last>(menu_x, kDropDownRowY[3], -2).row = 3;
    } else {
        menu->x = menu_x;
        for (auto* c : g.all<obj_folder_down_option>()) c->x = menu_x;
    }
    menu->option = option;
    // This comes last because label() reads the option just set and writes to the rows, which must
    // exist by then.
    menu->label();
}

void obj_file_icon::on_create() {
    sprite = &spr::spr_file_icon;
    image_speed = 0;
    depth = kDepth;
    image_blend = engine::colors::white;
}

void obj_file_icon::action() {
    Globals& gl = global();
    if (gl.intro == 5.1) gl.intro = 5.2;
    open_menu(0, kMenuX);
}

void obj_folders_icon::on_create() {
    sprite = &spr::spr_folders_icon;
    image_speed = 0;
    depth = kDepth;
    image_blend = engine::colors::white;
}

void obj_folders_icon::action() {
    Globals& gl = global();
    if (gl.intro == 5.9) gl.intro = 5.91;
    open_menu(1, kMenuX);
}

// ---- drop-down ----

void obj_folder_down_background::on_create() {
    sprite = &spr::spr_folder_down_background;
    image_speed = 0;
}

void obj_folder_down_background::label() {
    static constexpr std::string_view kLabels[2][4] = {
        {"New File", "Open File", "Delete File", "Exit"},
        {"New Folder", "Open Folder", "Delete Folder", "Exit"},
    };
    // Any option but 1 gives the File labels, and the clamp keeps a row inside the four columns of
    // the table.
    const int menu = option == 1 ? 1 : 0;
    for (auto* c : game().all<obj_folder_down_option>())
        c->text = kLabels[menu][std::clamp(c->row, 0, 3)];
}

void obj_folder_down_background::on_global_left_release() {
    engine::Game& g = game();
    const double mx = g.mouse_x(), my = g.mouse_y();
    if (contains_point(mx, my)) return;
    // A release on the menu bar's File or Folders item turns the menu into that item's menu.
    if (!g.at_point<FinderMenuItem>(mx, my).empty()) return;
    instance_depth(*this);
}

void obj_folder_down_background::on_user(int n) {
    if (n == 0) close_drop_down(game());
}

void obj_folder_down_option::on_create() {
    sprite = &spr::spr_folder_down_option;
    image_speed = 0;
}

void obj_folder_down_option::on_step() {
    if (!game().exists<obj_folder_down_background>()) destroy();
}

void obj_folder_down_option::on_pointer_enter() { cursor_hover(game(), true); }
void obj_folder_down_option::on_pointer_leave() { cursor_hover(game(), false); }
void obj_folder_down_option::on_left_release() { instance_depth(*this); }

void obj_folder_down_option::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    Globals& gl = global();
    // Row 3 is "Exit", which must not advance the intro.
    if (row < 3) {
        if (gl.intro == 5.3) gl.intro = 5.4;
        else if (gl.intro == 5.92) gl.intro = 5.93;
    }
    // The label decides the action, so these strings must match kLabels in label(); a label
    // changed there alone would leave its row doing nothing.
    if (text == "New File") {
        open_editor(g, 2);
        close_drop_down(g);
    } else if (text == "Open File" || text == "Delete File" || text == "New Folder" || text == "Open Folder") {
        // All four entries only open the finder; a document is opened or deleted there, through
        // its right-click menu.
        open_file_finder(g, 2);
        close_drop_down(g);
    } else if (text == "Exit") {
        close_drop_down(g);
    }
    // "Delete Folder" does nothing and leaves the menu open.
}

void obj_folder_down_option::on_draw() {
    draw_self();
    game().renderer().text(x, y, text, centred(fnt::fn_computer_screen, kMenuText));
}

}  // namespace quenvik
