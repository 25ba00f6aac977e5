/*
 * Types out a randomly chosen crash text in green, then after a random wait either brings up a
 * jump scare or stops all sound and creates the restart object. The wait is armed by the first
 * draw rather than by creation, so it counts from the moment the text is first shown. A second,
 * independent element blinks by switching its alpha at a steady pace.
 */
#include "hacking/game_over_text.hpp"

#include "assets/asset_ids.hpp"
#include "shell/display.hpp"
#include "shell/fades.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_gameover_text);
ENGINE_REGISTER(obj_terminating_buttom);

// Two of them spell their taunt in binary: "Remember me?" and "I am alive".
const std::array<std::string_view, 5> kCrashTexts = {
    "Crashing\nCrashing\nCrashing\nCrashing\n"
    "01010010\n"
    "01100101 01101101\n"
    "01100101 01101101\n"
    "01100010 01100101 01110010\n"
    "00100000 01101101\n"
    "01100101 00111111",
    "Crashing\nCrashing\nCrashing\nCrashing\nCrashing\nCrashing\nI AM EVERYWHERE\nyou will never escape this",
    "Crashing\nCrashing\nCrashing\nCrashing\nCrashing\nCrashing\nYou May Not Remeber Me\nBut You Will Soon",
    "Crashing\nCrashing\nCrashing\nCrashing\nSeptember 4,2000\nThat is where it all began.",
    "Crashing\nCrashing\nCrashing\nCrashing\nCrashing\n"
    "01001001 00100000 01100001\n"
    "01101101 00100000\n"
    "01100001 01101100 01101001\n"
    "01110110 01100101",
};

namespace {

constexpr engine::Color kGreen = engine::Color::hex(0x00ff00);
// fn_title is the logo's size; the longest crash text must fit the screen.
constexpr double kTextScale = 0.5;
constexpr int kDeathPriority = 1;

}  // namespace

void obj_gameover_text::on_create() {
    engine::Game& g = game();
    word = std::string(g.random().choose(std::span<const std::string_view, 5>(kCrashTexts)));
    type.init(g, word, 0.5, 2, true, 5);
    execute = 0;
    drawn_ = false;
    g.audio().play(snd::death_sound, kDeathPriority, true);
}

void obj_gameover_text::on_draw() {
    engine::Game& g = game();
    if (!drawn_) {
        drawn_ = true;
        // Armed once, behind drawn_: setting timer 0 again on each draw would keep pushing
        // on_timer back.
        set_timer(0, seconds(g.random().random_range(8, 13)));
    }
    engine::TextStyle st;
    st.font = &fnt::fn_title;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Top;
    st.xscale = st.yscale = kTextScale;
    st.top = st.bottom = kGreen;
    g.renderer().text(x, y, type.getvalue(g), st);
}

void obj_gameover_text::on_timer(int n) {
    if (n != 0) return;
    engine::Game& g = game();
    // A roll of 2 creates the jump scare and removes this object; on the other values it stays and
    // obj_restart is created at its position.
    execute = static_cast<int>(g.random().irandom_range(1, 5));
    if (execute == 2) {
        g.create_by_name("obj_game_end_jumpscare", g.room_width() / 2.0, g.room_height() / 2.0, depth - 10);
        destroy();
    } else {
        g.audio().stop_all();
        g.create<obj_restart>(x, y, kFadeDepth);
    }
}

void obj_terminating_buttom::on_create() {
    sprite = &spr::spr_terminating_buttom;
    image_speed = 0;
    image_alpha = 1;
    cool_down = kBlinkFrames;
}

void obj_terminating_buttom::on_step() {
    // With rate() at 1 the 15 units last 15 steps, with rate() at 2 they last 30, so a higher step
    // rate does not speed up the blink.
    cool_down -= 1.0 / rate();
    if (cool_down <= 0) {
        image_alpha = blink(image_alpha);
        cool_down = kBlinkFrames;
    }
}

}  // namespace quenvik
