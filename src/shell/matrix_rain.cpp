/*
 * Rains columns of changing characters down the room. The controller creates heads on random
 * columns, and each head creates its whole tail at once and hands every piece its own id and a
 * position. From then on the pieces look the head up by that id on each step and place themselves
 * above it, so the head needs no list of them. When the head is gone, the pieces fall on by
 * themselves until they leave the room.
 */
#include "shell/matrix_rain.hpp"

#include "assets/asset_ids.hpp"
#include "shell/text_effects.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_matrixcontroller);
ENGINE_REGISTER(obj_matrixrain);
ENGINE_REGISTER(obj_matrixraintail);

namespace {

void draw_char(engine::Game& g, double x, double y, char ch, engine::Color color, double alpha) {
    engine::TextStyle st;
    st.font = &fnt::fn_normal;
    st.top = st.bottom = color;
    st.alpha = alpha;
    g.renderer().text(x, y, std::string_view(&ch, 1), st);
}

}  // namespace

char rain_char(engine::Game& g) { return kRainAlphabet[g.random().irandom_range(0, sizeof kRainAlphabet - 2)]; }

// ---- controller ----

void obj_matrixcontroller::on_create() { roomsize = game().room_width() / cellsize; }

void obj_matrixcontroller::on_step() {
    // With waittime 1 a head appears on every second step: one step creates it, the next counts
    // wait down to 0.
    if (wait <= 0) {
        game().create<obj_matrixrain>(cellsize * static_cast<double>(game().random().irandom_range(0, roomsize)), 0,
                                      depth);
        wait = waittime;
    } else {
        wait -= 1;
    }
}

// ---- head ----

void obj_matrixrain::on_create() {
    engine::Random& rnd = game().random();
    waittime = static_cast<double>(rnd.irandom_range(2, 3));
    waittime1 = static_cast<double>(rnd.irandom_range(1, 5));
    length = static_cast<int>(rnd.irandom_range(5, 20));
    ch = rain_char(game());
    // The step that finds the counter at 0 moves without counting, so a waittime of 2 at 60 frames
    // per second gives wait 4 and a move on every fifth step.
    wait = waittime * rate();
    wait1 = waittime1 * rate();
    for (int i = 1; i <= length; ++i) {
        auto& t = game().create<obj_matrixraintail>(x, y - i * cellsize, depth);
        t.father = id;
        t.pos = i;
        t.cellsize = cellsize;
        t.length = length;
    }
}

void obj_matrixrain::on_step() {
    if (wait <= 0) {
        y += cellsize;
        wait = waittime * rate();
    } else {
        wait -= 1;
    }
    // Only the head goes here; its tail pieces are still above the bottom edge and finish the fall
    // alone.
    if (y > game().room_height()) {
        destroy();
        return;
    }
    if (wait1 <= 0) {
        ch = rain_char(game());
        wait1 = waittime1 * rate();
    } else {
        wait1 -= 1;
    }
}

void obj_matrixrain::on_draw() { draw_char(game(), x, y, ch, engine::colors::white, 1); }

// ---- tail ----

void obj_matrixraintail::on_create() {
    ch = rain_char(game());
    // The rate is already multiplied in here, unlike the head's waittime1, so the reset in on_step
    // uses the value as it is.
    waittime1 = static_cast<double>(game().random().irandom_range(1, 5) * rate());
    wait1 = waittime1;
}

void obj_matrixraintail::on_step() {
    if (auto* head = game().by_id_as<obj_matrixrain>(father)) {
        x = head->x;
        y = head->y - pos * cellsize;
    } else {
        // Half a cell, 8 pixels, per step at 60 frames per second and a full 16 at 30.
        y += static_cast<double>(cellsize) / rate();
    }
    if (y > game().room_height()) {
        destroy();
        return;
    }
    if (wait1 <= 0) {
        ch = rain_char(game());
        wait1 = waittime1;
    } else {
        wait1 -= 1;
    }
}

void obj_matrixraintail::on_draw() {
    engine::Color c = pos == 1 ? engine::Color::rgb(0, 134, 244)
                      : pos == 2 ? engine::Color::rgb(0, 81, 244)
                                 : engine::Color::rgb(20, 0, 244);
    // The last three pieces fade: in a tail of 5, position 3 has 0.8, position 4 has 0.5 and
    // position 5 has 0.2.
    double alpha = pos == length ? 0.2 : pos == length - 1 ? 0.5 : pos == length - 2 ? 0.8 : 1;
    draw_char(game(), x, y, ch, c, alpha);
}

}  // namespace quenvik
