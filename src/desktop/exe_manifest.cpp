/*
 * Puts up the EXE window from the menu bar and lets the player fill its one slot with a document.
 * The window creates the slot and the close button as separate objects, which then follow its
 * position and depth. The slot opens the file picker, whose select bar writes the chosen text back
 * through the receiver registered here. The actions sit in on_user(0), while the release handlers
 * give feedback or call instance_depth.
 */
#include "desktop/exe_manifest.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "engine/input.hpp"
#include "shell/mouse_cursor.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_exe_icon);
ENGINE_REGISTER(obj_exe_background);
ENGINE_REGISTER(obj_manifest_exe_icon);
ENGINE_REGISTER(obj_exe_exit_icon);

const std::string_view kActivationListing =
    "import exe.core\n"
    "import crux\n"
    "import node.pulse\n"
    "\n"
    "class ActivateExe {\n"
    "  int crux;\n"
    "  float node;\n"
    "  bool alive;\n"
    "\n"
    "  main() {\n"
    "    alive = true;\n"
    "    node = 0.25;\n"
    "    run(crux);\n"
    "  }\n"
    "\n"
    "  pulse() {\n"
    "    node += 0.1;\n"
    "    if (node >= 1) {\n"
    "      node = 0;\n"
    "    }\n"
    "    crux = crux + 1;\n"
    "  }\n"
    "\n"
    "  run(int c) {\n"
    "    this.pulse();\n"
    "  }\n"
    "}";

namespace {

constexpr engine::Color kLabelGrey = engine::Color::hex(0x808080);

// The file picker's select bar hands the chosen document to the slot.
const bool picker_receiver [[maybe_unused]] =
    add_picker_receiver("computer_screen", obj_manifest_exe_icon::kName, [](engine::Entity& e, const std::string& t) {
        // Replaces whatever the slot held. The receiver arrives as a plain Entity, so the cast is
        // checked and another type is passed over.
        if (auto* slot = dynamic_cast<obj_manifest_exe_icon*>(&e)) slot->text = t;
    });

void click_sound(engine::Game& g) { g.audio().play(snd::mouse_click, 1, false); }

}  // namespace

// ---------------------------------------------------------------- menu-bar item

void obj_exe_icon::on_create() {
    sprite = &spr::spr_exe_icon;
    image_speed = 0;
    depth = kDepth;
}

void obj_exe_icon::on_user(int n) {
    engine::Game& g = game();
    // With the window already open nothing is created, so the slot and its text stay as they are.
    if (n == 0 && !g.exists<obj_exe_background>())
        g.create<obj_exe_background>(g.room_width() / 2.0, g.room_height() / 2.0, obj_exe_background::kDepth);
}

// ---------------------------------------------------------------- window

void obj_exe_background::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_exe_background;
    image_speed = 0;
    // One nearer than the window, or the window would hide them.
    g.create<obj_exe_exit_icon>(837, 173, depth - 1);
    // The start positions equal the on_end_step offsets for a window at (512, 384): 384 - 14 = 370
    // here, 512 + 325 = 837 and 384 - 211 = 173 for the close button. on_end_step places both
    // again from the window every frame.
    g.create<obj_manifest_exe_icon>(x, 370, depth - 1);
}

void obj_exe_background::on_left_press() {
    set_cursor_locked(game(), true);
    instance_depth(*this);
}

void obj_exe_background::on_left_release() { set_cursor_locked(game(), false); }

void obj_exe_background::on_user(int n) {
    if (n != 0) return;
    // Grabbed: the cursor has given the window its depth; the parts come one nearer.
    const double front = depth - 1;
    // Smaller depth is nearer: a window at -5 puts both parts at -6.
    for (auto* s : game().all<obj_manifest_exe_icon>()) s->depth = front;
    for (auto* c : game().all<obj_exe_exit_icon>()) c->depth = front;
}

void obj_exe_background::on_end_step() {
    // After the cursor moved a dragged window, so the parts never lag a frame behind.
    for (auto* s : game().all<obj_manifest_exe_icon>()) {
        s->x = x + kSlotDx;
        s->y = y + kSlotDy;
    }
    for (auto* c : game().all<obj_exe_exit_icon>()) {
        c->x = x + kCloseDx;
        c->y = y + kCloseDy;
    }
}

// ---------------------------------------------------------------- manifest slot

void obj_manifest_exe_icon::on_create() {
    sprite = &spr::spr_manifest_exe_icon;
    image_speed = 0;
    text.clear();
}

void obj_manifest_exe_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_manifest_exe_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_manifest_exe_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_manifest_exe_icon::on_user(int n) {
    // activated() compares the whole text, so a single extra space or line break keeps the picker
    // available.
    if (n == 0 && !activated()) open_file_picker(game());
}

void obj_manifest_exe_icon::on_draw() {
    draw_self();
    if (text.empty()) return;
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = kLabelGrey;
    // The label is rebuilt only when the text changes. An empty text has returned above, so the
    // first document always differs from the empty label_for_; the activation listing gives
    // "impo.xhj".
    if (label_for_ != text) {
        label_ = engine::utf8_substr(text, 0, 4) + ".xhj";
        label_for_ = text;
    }
    game().renderer().text(x, y - 70, label_, s);
}

// ---------------------------------------------------------------- close button

void obj_exe_exit_icon::on_create() {
    sprite = &spr::spr_exe_exit_icon;
    image_speed = 0;
}

void obj_exe_exit_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_exe_exit_icon::on_pointer_leave() { cursor_hover(game(), false); }

void obj_exe_exit_icon::on_left_release() {
    click_sound(game());
    instance_depth(*this);
}

void obj_exe_exit_icon::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // The window does not take its parts along, so each is destroyed here by type; a slot left out
    // would stay on the desktop alone.
    g.destroy_all<obj_exe_background>();
    g.destroy_all<obj_manifest_exe_icon>();
    destroy();
}

}  // namespace quenvik
