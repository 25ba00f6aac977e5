/*
 * Plays a mock disk restore as a chain of timers and clicks on one panel. Timers 0 and 1 change
 * the text until timer 2 shows kReady, and from then on user event 0 counts clicks and throws a
 * pop-up for each counted one. The click that reaches `final` starts timer 3, which ends the
 * program's work by changing the package number and the save. The panel's text is also its state,
 * so changing a message can change which clicks count.
 */
#include "desktop/disk_restore.hpp"

#include "assets/asset_ids.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_diskrestore_clean);
ENGINE_REGISTER(obj_diskrestore_stopped_working);

namespace {
constexpr double kPanelX = 512, kPanelY = 660;
constexpr double kTextAbove = 400;
constexpr double kPopupDepth = -5;
}  // namespace

QUENVIK_ROOM("disk_restore") {
    room.background = engine::Color::hex(0x10243a);
    room.layers = {{"Panel", 0}, {"Buttons", -10}, {"Cursor", obj_mouse_cursor::kDepth}};
    room.instances.push_back({"obj_diskrestore_clean", kPanelX, kPanelY, "Panel", {}});
    room.creation_code = [](engine::Game& g) {
        ensure_cursor(g);
        // The program windows' close button leads back to the desktop.
        g.create_by_name("obj_x_butrton", 975, 26, -10);
    };
}

// ---------------------------------------------------------------- panel

void obj_diskrestore_clean::on_create() {
    sprite = &spr::spr_diskrestore_clean;
    image_speed = 0;
    text = "Loading Files...\nPlease Wait.";
    amount = 0;
    click = 0;
    final = static_cast<int>(game().random().irandom_range(4, 8));
    set_timer(0, seconds(game().random().random_range(5, 10)));
}

void obj_diskrestore_clean::on_timer(int n) {
    engine::Random& r = game().random();
    switch (n) {
        case 0:
            text = "Gathering\nInformation...";
            set_timer(1, seconds(r.random_range(2, 5)));
            break;
        case 1:
            text = "A total of\n" + std::to_string(r.irandom_range(200, 512)) + "\nfiles will be deleted.";
            set_timer(2, seconds(r.random_range(3, 6)));
            break;
        case 2: text = kReady; break;
        case 3: {
            game().audio().play(snd::restore_complete_sound, 1, false);
            text = "System has been restored\nPlease exit the program";
            // The package number changes on the globals alone here; the batch touches just the
            // "restore" entry, and passes over it when the store has none.
            global().package = 4;
            SaveBatch b(game());
            if (b.exists("restore")) b.remove("restore");
            break;
        }
        default: break;
    }
}

void obj_diskrestore_clean::on_pointer_enter() { cursor_hover(game(), true); }
void obj_diskrestore_clean::on_pointer_leave() { cursor_hover(game(), false); }
void obj_diskrestore_clean::on_left_release() { instance_depth(*this); }

void obj_diskrestore_clean::on_user(int n) {
    // Clicks during the loading texts are dropped, and so are those in the second between the last
    // counted click and timer 3.
    if (n != 0 || text != kReady || click != 0) return;
    engine::Game& g = game();
    // With `final` at 4, clicks one to three just throw pop-ups; the fourth starts timer 3, sets
    // `click` and still throws its own, and a fifth is ignored.
    if (++amount >= final) {
        set_timer(3, seconds(1));
        click = 1;
    }
    g.audio().play(snd::mouse_click, 1, false);
    g.create<obj_diskrestore_stopped_working>(g.random().random_range(120, 950), g.random().random_range(100, 700),
                                              kPopupDepth);
}

void obj_diskrestore_clean::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_hack;
    s.halign = engine::HAlign::Center;
    game().renderer().text(x, y - kTextAbove, text, s);
}

// ---------------------------------------------------------------- error pop-up

void obj_diskrestore_stopped_working::on_create() {
    sprite = &spr::spr_diskrestore_stopped_working;
    image_speed = 0;
    game().audio().play(snd::error_beep, 1, false);
}

void obj_diskrestore_stopped_working::on_pointer_enter() { cursor_hover(game(), true); }
void obj_diskrestore_stopped_working::on_pointer_leave() { cursor_hover(game(), false); }
// Through the arbitration, so one click closes only the pop-up on top.
void obj_diskrestore_stopped_working::on_left_release() { instance_depth(*this); }

void obj_diskrestore_stopped_working::on_user(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    g.audio().play(snd::error_beep, 1, false);
    // The pop-up vanishes from under the pointer, so the hover state is reset by hand before it
    // goes.
    cursor_hover(g, false);
    g.destroy(*this);
}

}  // namespace quenvik
