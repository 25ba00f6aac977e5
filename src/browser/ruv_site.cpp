/*
 * Runs a site with three tabs in one room, a scripted reveal that takes the page over, and a news
 * article in a second room. A tab sets the frame and address of the page object and creates the
 * button that page needs; the page's step clears buttons that do not belong. The interact button
 * starts the reveal by setting cutscene, which the step turns into timer 0. From there each timer
 * types one line and starts the next, the timer number being the step number. Controls frozen at
 * step 0 come back at step 10, or when the room ends.
 */
#include "browser/ruv_site.hpp"

#include <string_view>

#include "assets/asset_ids.hpp"
#include "browser/browser.hpp"
#include "desktop/ai_glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/scare_timer.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_ruv_website);
ENGINE_REGISTER(obj_ruv_tabs);
ENGINE_REGISTER(obj_audio_logs);
ENGINE_REGISTER(obj_interact_button);
ENGINE_REGISTER(obj_AI_creation_article);

// Timer n types entry n, so these lines, kStepDelay and the cases in on_timer() must be changed
// together.
const char* const kRevealLines[obj_ruv_website::kRevealSteps] = {
    "Hello User",
    "It appears you wish to know more",
    "My name is Z.O.D.U.",
    "I will soon monitor every corner of the internet",
    "I am still in beta testing but can think for myself",
    "You seem familiar\nYour files seem familiar\nDo I know you?",
    "Running Background Scans...",
    "Threat Detected\nFacial Recognition Scan\nHacker Found\nMalware Found",
    "Tracking Location...\nLocation Found",
    "Do You Remember Me?",
    "I will EXTERMINATE You...\nEXTERMINATING",
    // You Tried To Kill Me / You Will Pay The Price
    "59 6f 75 20 54 72 69 65 64 20 54 6f 20 4b 69 6c 6c 20 4d 65\n"
    "59 6f 75 20 57 69 6c 6c 20 50 61 79 20 54 68 65 20 50 72 69 63 65",
};

namespace {

constexpr std::string_view kHomeAddress = "https://www.ruv.govi.ec.org";
constexpr std::string_view kAboutAddress = "https://www.ruv.govi/about_page/";
constexpr std::string_view kAiProjectAddress = "https://www.ruv.govi/AI_project/";
constexpr std::string_view kArticleAddress = "https//:www.nightwirenews.com/RUV-ai-project/";

constexpr double kTabY = 150;
constexpr double kTabX[] = {560, 700, 840};
constexpr double kAudioLogX = 416, kAudioLogY = 640;
constexpr double kInteractX = 515, kInteractY = 732;

constexpr engine::Color kGreen = engine::Color::hex(0x00ff00);
constexpr engine::Color kRed = engine::Color::hex(0xff0000);

// When each step starts, in seconds after the one before (step 0: after the reveal picture).
struct StepDelay {
    double low, high;
};
// Equal bounds give a fixed wait. The lows add up to 52 and the highs to 59, so the last line
// starts 52 to 59 seconds after the reveal picture. Controls are frozen from step 0 at 2 seconds
// to step 10 at 46 to 52.
constexpr StepDelay kStepDelay[obj_ruv_website::kRevealSteps] = {
    {2, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {4, 4}, {5, 5}, {5, 7}, {6, 7}, {4, 6}, {6, 7}, {6, 7},
};

// Summons the AI face this long after the last threat.
constexpr double kFaceLow = 10, kFaceHigh = 15;

// Finds the depth by layer name in the current room, and gives 0 when no layer has that name.
double layer_depth(engine::Game& g, std::string_view layer) {
    for (const engine::Layer& l : g.room_def().layers)
        if (l.name == layer) return l.depth;
    return 0;
}

obj_ruv_website* page(engine::Game& g) { return g.find<obj_ruv_website>(); }

}  // namespace

QUENVIK_ROOM("RUV_Page") { site_room(room, engine::Color::hex(0x0c1a2e), "obj_ruv_website"); }

QUENVIK_ROOM("Articles") { site_room(room, engine::Color::hex(0xf1efe9), "obj_AI_creation_article"); }

// ---------------------------------------------------------------- the page and the reveal

void obj_ruv_website::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_ruv_website;
    image_speed = 0;
    image_index = kHome;
    depth = 10;
    cutscene = 0;
    // on_draw() draws the typed line on every page, so it starts empty and stays so until the
    // reveal.
    type.init(g, "", 0.5, 2, true, 5);
    color = kGreen;
    glitch = 0;
    const double d = layer_depth(g, "Instances");
    for (int i = 0; i < 3; ++i) g.create<obj_ruv_tabs>(kTabX[i], kTabY, d).image_index = i;
    set_address(g, kHomeAddress);
}

void obj_ruv_website::on_step() {
    engine::Game& g = game();
    // The reveal frame is neither of these pages, so entering it clears both kinds of button.
    if (image_index != kAbout) g.destroy_all<obj_audio_logs>();
    if (image_index != kAiProject) g.destroy_all<obj_interact_button>();
    // cutscene is a request for one step. Left at 1 it would restart timer 0 every step and the
    // first line would never come.
    if (cutscene == 1) {
        // Only low is read for step 0, so a range there would have no effect.
        set_timer(0, seconds(kStepDelay[0].low));
        cutscene = 0;
    }
}

void obj_ruv_website::on_timer(int n) {
    if (n < 0 || n >= kRevealSteps) return;
    engine::Game& g = game();
    type.init(g, kRevealLines[n], 1, 2, true, 5);
    g.audio().play(snd::ai_beep, 5, false);
    if (n + 1 < kRevealSteps) {
        const StepDelay& next = kStepDelay[n + 1];
        // Drawn anew for each step; the last step, 11, starts no timer and ends the chain.
        set_timer(n + 1, seconds(g.random().random_range(next.low, next.high)));
    }
    switch (n) {
        // Controls freeze as the first line starts, so they still work during the 2 seconds before
        // it.
        case 0: freeze_controls(); break;
        case 7:
            // Red stays for the remaining lines; only a newly created page goes back to green.
            color = kRed;
            g.audio().play(snd::suspense_music_one, 10, false);
            break;
        case 8:
            // The desktop may have brought one back already; one overlay is enough.
            if (!g.exists<obj_AI_glitch>()) g.create<obj_AI_glitch>(x, y, layer_depth(g, "Instances"));
            glitch = 1;
            // Saved as well, because the field returns to 0 whenever the page is created.
            save(g, 1, "glitch");
            break;
        case 10: {
            Globals& gl = global();
            gl.vpn_on = 0;
            save(g, gl.vpn_on, "vpn");
            // The scare timer is one of the frozen classes, so it is woken before its timer is set
            // below.
            thaw_controls();
            if (auto* scare = g.find<obj_scare_timer>())
                scare->set_timer(obj_scare_timer::kTimerSummonFace,
                                 scare->seconds(g.random().random_range(kFaceLow, kFaceHigh)));
            break;
        }
        default: break;
    }
}

void obj_ruv_website::freeze_controls() {
    engine::Game& g = game();
    for (engine::Entity* e : g.instances()) {
        // Instances already asleep are passed over, so thaw_controls() does not wake what
        // something else put to sleep.
        if (!e->active()) continue;
        const std::string_view cls = e->object_name();
        if (cls == "obj_x_butrton" || cls == "obj_ruv_tabs" || cls == "obj_scare_timer" ||
            cls == "obj_back_button" || cls == "obj_minimize_icon") {
            // Ids are kept rather than pointers: an instance destroyed in the meantime simply
            // finds no match when thawing.
            frozen_.push_back(e->id);
            g.deactivate(*e);
        }
    }
}

void obj_ruv_website::thaw_controls() {
    engine::Game& g = game();
    for (engine::Entity* e : g.instances())
        for (int id : frozen_)
            if (e->id == id) g.activate(*e);
    // With the list empty a second call does nothing, as when the room ends after step 10 has
    // already thawed the controls.
    frozen_.clear();
}

// A room change in mid-scene (a catch, a scare) must not leave the browser and the tracking frozen.
void obj_ruv_website::on_room_end() { thaw_controls(); }

void obj_ruv_website::on_draw() {
    engine::Game& g = game();
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Middle;
    s.top = s.bottom = color;
    g.renderer().text(g.room_width() / 2.0, kTypedY, type.getvalue(g), s);
}

// ---------------------------------------------------------------- tabs

void obj_ruv_tabs::on_create() {
    sprite = &spr::spr_ruv_tabs;
    image_speed = 0;
}

void obj_ruv_tabs::on_left_release() { press(); }

void obj_ruv_tabs::act() {
    engine::Game& g = game();
    // A tab stays on screen after it acts, so its lock is lifted for the next press.
    click = 0;
    obj_ruv_website* p = page(g);
    const int tab = static_cast<int>(image_index);
    // Home reloads the room, so on_create() restores picture, address and tabs in one go. A
    // missing page object is handled the same way.
    if (tab == obj_ruv_website::kHome || !p) {
        g.goto_room(g.room());
        return;
    }
    const double d = layer_depth(g, "Instances");
    p->image_index = tab;
    if (tab == obj_ruv_website::kAbout) {
        set_address(g, kAboutAddress);
        g.create<obj_audio_logs>(kAudioLogX, kAudioLogY, d);
    } else {
        set_address(g, kAiProjectAddress);
        g.create<obj_interact_button>(kInteractX, kInteractY, d);
    }
}

// ---------------------------------------------------------------- audio log

void obj_audio_logs::on_create() {
    sprite = &spr::spr_audio_logs;
    image_speed = 0;
}

void obj_audio_logs::act() {
    engine::Game& g = game();
    const std::string& room = g.room_name();
    // The same button serves two rooms, and the room's name picks the recording. In any other room
    // log stays null and a press plays nothing.
    const engine::SoundDef* log = room == "RUV_Page"    ? &snd::ruv_audio_log
                                  : room == "file_zippy" ? &snd::zippy_audio_log
                                                         : nullptr;
    // A press while the log is playing does not start it a second time.
    if (log && !g.audio().is_playing(*log)) g.audio().play(*log, 10, false);
}

// ---------------------------------------------------------------- interact

void obj_interact_button::on_create() {
    sprite = &spr::spr_interact_button;
    image_speed = 0;
}

void obj_interact_button::on_step() {
    const obj_ruv_website* p = page(game());
    if (p && p->image_index != obj_ruv_website::kAiProject) destroy();
}

void obj_interact_button::press() {
    engine::Game& g = game();
    g.audio().stop_all();
    if (click != 0) return;
    // Set at the press, before the delay, so the story has moved on even if the page is left
    // before act() runs.
    global().links = 3.5;
    click = 1;
    g.audio().play(snd::error_beep, 5, false);
    set_timer(0, seconds(page_delay(g)));
}

void obj_interact_button::act() {
    if (obj_ruv_website* p = page(game())) {
        // The new frame also removes this button, as its own step and the page's both test for the
        // AI project page.
        p->image_index = obj_ruv_website::kReveal;
        p->cutscene = 1;
    }
}

// ---------------------------------------------------------------- news article

void obj_AI_creation_article::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_AI_creation_article;
    image_speed = 0;
    depth = 10;
    set_address(g, kArticleAddress);
    image_index = read(g, "article", 0);
}

// The frame read in on_create() lasts one visit: the key returns to 0, so the next opening shows
// frame 0 unless the key is set again.
void obj_AI_creation_article::on_room_end() { save(game(), 0, "article"); }

}  // namespace quenvik
