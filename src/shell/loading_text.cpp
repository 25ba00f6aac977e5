// The loading text between the title and the desk.
#include <array>

#include "assets/asset_ids.hpp"
#include "shell/fades.hpp"
#include "shell/room_order.hpp"
#include "shell/start_up.hpp"

namespace quenvik {

ENGINE_REGISTER(Loading_Screen_obj);

namespace {

struct LoadingTexts {
    std::string_view lang, welcome, loading;
};
constexpr std::array<LoadingTexts, 4> kTexts = {{
    {"en", "Welcome\nFinish this test...", "Loading\nPlease Wait..."},
    {"es", "Bienvenido\nTermina esta pruba...", "Cargando\nPor Favor Espera..."},
    {"fr", "Bienvenue\nTerminer ce test...", "Chargement\nS'il vous plaît, attendez..."},
    {"ru", "желанный\nЗакончите этот тест...", "загрузка\nПодождите пожалуйста..."},
}};

// Warmed for the desk; a name the build does not know is skipped.
constexpr std::array<std::string_view, 3> kDeskSprites = {"spr_desk_background", "spr_monitor", "spr_phone"};

}  // namespace

std::string_view loading_text(std::string_view lang, double contacts) {
    // English stays chosen when no entry matches the language.
    const LoadingTexts* t = &kTexts[0];
    for (const auto& e : kTexts)
        if (e.lang == lang) t = &e;
    // The welcome text shows only while no contact has been gained.
    return contacts == 0 ? t->welcome : t->loading;
}

void Loading_Screen_obj::on_create() {
    engine::Game& g = game();
    g.renderer().flush_textures();
    const Globals& gl = global();
    type.init(g, std::string(loading_text(gl.lang, gl.contacts)), 2, gl.contacts == 0 ? 3 : 2, true, 4);
    g.audio().play(snd::beep_sound, 1, false, 1);
    // 180 to 300 steps at 60 frames per second; a timer 0 that already runs keeps its time.
    if (!timer_running(0)) set_timer(0, seconds(g.random().random_range(3, 5)));
    if (g.audio().is_playing(snd::title_music)) g.audio().stop(snd::title_music);
}

void Loading_Screen_obj::on_timer(int n) {
    // obj_fade goes to the next room in order, so from loading_screen at position 2 the player
    // reaches HackerRoom at 3.
    if (n == 0) game().create<obj_fade>(0, 0, 1);
}

void Loading_Screen_obj::on_draw() {
    engine::TextStyle st;
    st.font = &fnt::fn_loading_screen;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Middle;
    st.top = st.bottom = engine::colors::green;
    // Centred both ways on the entity's position, so the instance's 512, 384 is the middle of the
    // text.
    game().renderer().text(x, y, type.getvalue(game()), st);
}

// Runs as the room is left, which obj_fade brings about on the frame its black is full. The flush
// has to come before the preloads, or it would throw away the desk pictures just loaded.
void Loading_Screen_obj::on_room_end() {
    engine::Game& g = game();
    g.renderer().flush_textures();
    for (auto name : kDeskSprites)
        if (const engine::SpriteDef* s = g.assets().sprite(name)) g.renderer().preload(*s);
}

QUENVIK_ROOM("loading_screen") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    room.instances.push_back({"Loading_Screen_obj", 512, 384, "Instances", {}});
}

}  // namespace quenvik
