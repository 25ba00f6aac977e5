#pragma once
// The first room: the boot text, fresh target credentials, the frame rate, the saved game state
// with its defaults, the display, sound and language settings, then the glitch frame and the title.
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "shell/credentials.hpp"
#include "shell/globals.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

// Starts reading what the boot room's first frame shows (its picture, the game's font files) on
// worker threads, while the window opens.
void read_boot_screen_ahead();
// The sounds the boot room starts with.
std::vector<const engine::SoundDef*> boot_sounds();

// Called once at game start; nothing depends on it. A one-line summary of the system, for support.
std::string get_message_info(engine::Game& g);

// Reads the saved game state with its defaults and sets the values every start sets.
void load_game_state(engine::Game& g);
// Window, rendering, filtering, full screen, master gain and language from "settings.ini".
void apply_start_settings(engine::Game& g);

// The boot entity of `start_up_screen`.
class obj_loading_screen : public Object {
    ENGINE_ENTITY(obj_loading_screen)
public:
    int change = 0;
    int glitch = 0;
    engine::SurfaceId surface = 0;  // made by the glitch's first frame, at the frame's size then
    Typewriter type;

    void on_create() override;
    void on_game_start() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_room_end() override;
    void on_destroy() override;
};

// The loading text between the title and the desk (room 2).
class Loading_Screen_obj : public Object {
    ENGINE_ENTITY(Loading_Screen_obj)
public:
    Typewriter type;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_room_end() override;
};

// The text Loading_Screen_obj types: the welcome text for a new game, else the loading text.
std::string_view loading_text(std::string_view lang, double contacts);

}  // namespace quenvik
