/*
 * Builds the tool's window and tabs, and carries the player from a filled-in address to the hack
 * board. The first tab wants the address in the square, the shown IP and then a click on the
 * button, which opens the terminal. The terminal types a listing, glitches on timers and goes to
 * the start-up words or to the decrypt room; the words lead on to the room "cryptonic". Progress
 * lives in Globals: `hack` lets an address in, `win` turns the hack button into the decrypt
 * button, and `intro` moves on with certain clicks and room entries.
 */
#include "hacking/hacking_tool.hpp"

#include <span>

#include "assets/asset_ids.hpp"
#include "hacking/vpn_tool.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_hacker_tool_screen);
ENGINE_REGISTER(obj_cryptonic_icon);
ENGINE_REGISTER(obj_website_square);
ENGINE_REGISTER(obj_get_ip_button);
ENGINE_REGISTER(obj_hack_button);
ENGINE_REGISTER(obj_code_initializer);
ENGINE_REGISTER(obj_terminal_cryptonic);
ENGINE_REGISTER(obj_initializer_txt);
ENGINE_REGISTER(obj_obtain_ip_txt);
ENGINE_REGISTER(obj_success_1_txt);
ENGINE_REGISTER(obj_connect_internet_txt);
ENGINE_REGISTER(obj_success_2_txt);
ENGINE_REGISTER(obj_connect_url);
ENGINE_REGISTER(obj_success_3_txt);
ENGINE_REGISTER(obj_send_bugs_txt);
ENGINE_REGISTER(obj_bug_library_txt);

// The count of 14 is repeated in obj_code_initializer::on_create(), so the two must change
// together.
const std::array<std::string_view, 14> kCodeTokens = {
    "x7f2",   "k3rn3l", "0xdeadb", "rootkit", "sh4d0w", "n3tcat", "byp4ss",
    "vx9-core", "d3crypt", "p4yl0ad", "hexd1g", "zer0day", "m4lw", "qv7t2k",
};

const std::string_view kHackListing =
    "-Initializing\n-Getting files...Done\n-Connecting to Ip Address...Done\n-struct group_info {x7_870010}\n"
    "-Writing Files\n-Overwriting Security\n-Directory/exe?/cryptonic\n-Intializing...\n...\nDone. ";
const std::string_view kDecryptListing =
    "-Initializing\n-Getting files...Done\n-Getting Directory...Done\n-import encrypt?x.library {88|d?3}\n"
    "-Get Files\n-Overwriting decrypt\n-Directory/exe?/cryptonic\n-Intializing...\n...\nDone. ";

namespace {

// Tab-0 controls: where user event 0 of the window puts them.
constexpr double kSquareX = 242, kSquareY = 144;
constexpr double kSquareTextRoom = 448;  // from the text's start to the box's right edge, less a margin
constexpr double kGetIpX = 582, kGetIpY = 384;
constexpr double kHackButtonX = 477, kHackButtonY = 592;
constexpr double kCodeX = 560, kCodeY = 491;
constexpr double kCodeTextX = 355, kCodeTextY = 496;
constexpr double kControlDepth = 1;

void click_sound(engine::Game& g, int priority = 1) { g.audio().play(snd::mouse_click, priority, false); }


obj_hacker_tool_screen* tool_window(engine::Game& g) { return g.find<obj_hacker_tool_screen>(); }

engine::TextStyle black_text(const engine::FontDef& font, engine::HAlign h, engine::VAlign v) {
    engine::TextStyle st;
    st.font = &font;
    st.halign = h;
    st.valign = v;
    st.top = st.bottom = engine::colors::black;
    return st;
}

}  // namespace

QUENVIK_ROOM("quenvik_room") {
    room.background = engine::colors::black;
    room.layers = {{"Window", 5}, {"Icons", 2}, {"Instances", 1}, {"Cursor", obj_mouse_cursor::kDepth}};
    auto put = [&](const char* cls, double x, double y, const char* layer) {
        room.instances.push_back({cls, x, y, layer, {}});
    };
    // The icons come first: the window takes them in creation order as tabs 0, 1 and 2.
    put("obj_cryptonic_icon", 74, 170, "Icons");
    put("obj_cryptonic_icon", 74, 290, "Icons");
    put("obj_cryptonic_icon", 74, 410, "Icons");
    put("obj_hacker_tool_screen", 512, 384, "Window");
    put("obj_x_butrton", 990, 22, "Instances");
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}

QUENVIK_ROOM("hack_initialize") {
    room.background = engine::colors::black;
    room.layers = {{"Instances", 0}};
    // The other words are placed from this object's position, so moving it moves the whole set.
    room.instances.push_back({"obj_initializer_txt", 150, 200, "Instances", {}});
}

std::string_view hack_target_address(double links, double extra) {
    using namespace story;
    // `links` is matched exactly, so a half step such as 3.5, and also 8, matches no line and
    // takes the last return. Only 2 has two addresses, chosen by `extra`.
    if (links == 1) return kRazudidePlanAddress;
    if (links == 2) return extra == 1 ? kDorudazRecoveryHackAddress : kDorudazDownloadHackAddress;
    if (links == 3) return kVadidLoginHackAddress;
    if (links == 4) return kBlackmailHomeHackAddress;
    if (links == 5) return kDiradaProjectHackAddress;
    if (links == 6) return kRaVodeHackAddress;
    if (links == 7) return kRuvServerHackAddress;
    if (links == 9) return kRuvServerDeniedHackAddress;
    return "";
}

// ---------------------------------------------------------------- window and tabs

void obj_hacker_tool_screen::on_create() {
    sprite = &spr::spr_hacker_tool_screen;
    image_speed = 0;
    auto& intro = global().intro;
    // Each entry to the room moves `intro` on by one step at most: 7.95 becomes 8 and the rest of
    // the chain is skipped. Other values are left alone.
    if (intro == 7.95) intro = 8;
    else if (intro == 9.91) intro = 10;
    else if (intro == 11.5) intro = 12;
    image_index = 0;
    // The position in this list becomes both the slot for the icon's id and the icon's frame,
    // which later serves as the tab number. tint() looks at that frame, so it is called after the
    // frame is set.
    const auto icons = game().all<obj_cryptonic_icon>();
    for (size_t i = 0; i < icon.size() && i < icons.size(); ++i) {
        icon[i] = icons[i]->id;
        icons[i]->image_index = static_cast<double>(i);
        icons[i]->tint();
    }
    on_user(kUserTabZero);
}

void obj_hacker_tool_screen::on_user(int n) {
    // The exists() checks let the tab be chosen again while its controls are still there, without
    // making a second set.
    if (n != kUserTabZero) return;
    engine::Game& g = game();
    // The order matters: the code line turns the hack button into the decrypt button.
    if (!g.exists<obj_website_square>()) g.create<obj_website_square>(kSquareX, kSquareY, kControlDepth);
    if (!g.exists<obj_get_ip_button>()) g.create<obj_get_ip_button>(kGetIpX, kGetIpY, kControlDepth);
    if (!g.exists<obj_hack_button>()) g.create<obj_hack_button>(kHackButtonX, kHackButtonY, kControlDepth);
    if (!g.exists<obj_code_initializer>()) g.create<obj_code_initializer>(kCodeX, kCodeY, kControlDepth);
}

// Goes by the icon's number and not by the tab in use, so it fits only while tab 0 is the open
// one; a click sets the colours itself.
void obj_cryptonic_icon::tint() { image_blend = image_index == 0 ? kSelectedTab : engine::colors::white; }

void obj_cryptonic_icon::on_create() {
    sprite = &spr::spr_cryptonic_icon;
    image_speed = 0;
    tint();
}

void obj_cryptonic_icon::on_left_release() {
    engine::Game& g = game();
    click_sound(g);
    // The loop whitens the clicked icon too, so its own colour must be set afterwards.
    for (auto* other : g.all<obj_cryptonic_icon>()) other->image_blend = engine::colors::white;
    image_blend = kSelectedTab;
    if (auto* w = tool_window(g)) {
        w->image_index = image_index;
        if (image_index == 0) w->user(obj_hacker_tool_screen::kUserTabZero);
    }
}

void obj_cryptonic_icon::on_pointer_enter() { cursor_hover(game(), true); }
void obj_cryptonic_icon::on_pointer_leave() { cursor_hover(game(), false); }

void TabZeroControl::on_step() {
    // Whatever a control held goes with it, since tab 0 creates new ones on return. With no window
    // in the room the controls stay.
    if (auto* w = tool_window(game()); w && w->tab() != 0) destroy();
}

// ---------------------------------------------------------------- target square

void obj_website_square::on_create() {
    sprite = &spr::spr_website_square;
    image_speed = 0;
    click = 0;
    copy_text.clear();
    extra = read_whole(game(), "extra", 0);
}

void obj_website_square::on_right_release() {
    Globals& gl = global();
    // `click` stays 1 after the first fill, so the address is fixed for the life of this square.
    // The `intro` step below depends on neither test.
    if (gl.hack == 1 && click == 0) {
        game().audio().play(snd::keyboard_click, 1, false);
        click = 1;
        copy_text = hack_target_address(gl.links, extra);
    }
    if (gl.intro == 8.1) gl.intro = 8.2;
}

void obj_website_square::on_pointer_enter() { cursor_hover(game(), true); }
void obj_website_square::on_pointer_leave() { cursor_hover(game(), false); }

void obj_website_square::on_draw() {
    draw_self();
    engine::Renderer& r = game().renderer();
    auto st = black_text(fnt::fn_vpn, engine::HAlign::Left, engine::VAlign::Middle);
    st.xscale = st.yscale = 0.8;
    st.wrap_width = 300;
    st.line_sep = 10;
    // An address with no place to wrap (job 9's) would run past the box and lose its hack mark,
    // the part that matters: it is drawn smaller to fit.
    const double room = kSquareTextRoom, wide = r.text_width(fnt::fn_vpn, copy_text, st.wrap_width) * st.xscale;
    // At scale 0.8 a text 560 wide gets 0.8 * 448 / 560 = 0.64 and comes out 448 wide. Both axes
    // shrink alike, which keeps the shape of the letters.
    if (wide > room) st.xscale = st.yscale = st.xscale * room / wide;
    r.text(x + 5, y - 10, copy_text, st);
}

// ---------------------------------------------------------------- get-IP button

void obj_get_ip_button::on_create() {
    sprite = &spr::spr_get_ip_button;
    image_speed = 0;
}

void obj_get_ip_button::on_left_release() {
    engine::Game& g = game();
    Globals& gl = global();
    // `intro` moves on with any click at the right step, even when the IP is already shown. The
    // second step also needs a won hack.
    if (gl.intro == 8.3) gl.intro = 8.4;
    else if (gl.intro == 10.1 && gl.win == 1) gl.intro = 10.2;
    if (ip_exists == 0) {
        click_sound(g);
        text = read_string(g, "ip address", kDefaultIpAddress);
        ip_exists = 1;
    }
}

void obj_get_ip_button::on_pointer_enter() { cursor_hover(game(), true); }
void obj_get_ip_button::on_pointer_leave() { cursor_hover(game(), false); }

void obj_get_ip_button::on_draw() {
    draw_self();
    game().renderer().text(x, y - 85, text, black_text(fnt::fn_vpn, engine::HAlign::Center, engine::VAlign::Middle));
}

// ---------------------------------------------------------------- hack and decrypt button

void obj_hack_button::on_create() {
    sprite = &spr::spr_hack_button;
    image_speed = 0;
    image_index = kFrameHack;
}

void obj_hack_button::on_left_release() {
    engine::Game& g = game();
    Globals& gl = global();
    // The sound comes before the checks, so a refused click is heard too.
    click_sound(g, 0);
    // `click` is set only when a start succeeds: a refused click may be repeated, an accepted one
    // locks the button.
    if (click != 0) return;
    const auto* ip = g.find<obj_get_ip_button>();
    const bool ip_shown = ip && ip->ip_exists == 1;
    bool start = false;
    // The frame shown decides what is needed. To hack: the IP, `hack` at 1 and a copied address.
    // To decrypt: the IP and a code line, which is filled only after a won hack.
    if (image_index == kFrameHack) {
        const auto* square = g.find<obj_website_square>();
        start = ip_shown && gl.hack == 1 && square && !square->copy_text.empty();
    } else {
        const auto* code = g.find<obj_code_initializer>();
        start = ip_shown && code && code->code_exists == 1;
    }
    if (!start) return;
    if (!g.exists<obj_terminal_cryptonic>()) {
        auto& t = g.create<obj_terminal_cryptonic>(g.room_width() / 2.0 + 20, g.room_height() / 2.0, 0);
        // The terminal's on_create() sets isHack to 1, so the real kind is set after it. The
        // listing is started last because it is chosen by isHack.
        t.isHack = image_index == kFrameHack ? 1 : 0;
        t.user(obj_terminal_cryptonic::kUserStartListing);
    }
    click = 1;
}

void obj_hack_button::on_pointer_enter() { cursor_hover(game(), true); }
void obj_hack_button::on_pointer_leave() { cursor_hover(game(), false); }

// ---------------------------------------------------------------- code line

void obj_code_initializer::on_create() {
    sprite = &spr::spr_code_initializer;
    image_speed = 0;
    random_text.clear();
    code_exists = 0;
    // Without a win the line stays blank and the button keeps its hack frame.
    if (global().win != 1) return;
    auto& rnd = game().random();
    for (int i = 0; i < 4; ++i) random_text += rnd.choose(std::span<const std::string_view, 14>(kCodeTokens));
    code_exists = 1;
    if (auto* button = game().find<obj_hack_button>()) button->image_index = obj_hack_button::kFrameDecrypt;
}

void obj_code_initializer::on_draw() {
    draw_self();
    auto st = black_text(fnt::fn_vpn, engine::HAlign::Left, engine::VAlign::Middle);
    st.xscale = st.yscale = 0.8;
    game().renderer().text(kCodeTextX, kCodeTextY, random_text, st);
}

// ---------------------------------------------------------------- terminal

void obj_terminal_cryptonic::on_create() {
    engine::Game& g = game();
    sprite = &spr::spr_terminal_cryptonic;
    image_speed = 0;
    depth = -1;
    surface_ = g.renderer().create_surface(g.renderer().application_width(), g.renderer().application_height());
    isHack = 1;
    glitch = 0;
    // The sound loops, so the ways out have to stop it: the leave timer and on_room_end() both do.
    g.audio().play(snd::digital_text_sound, 1, true);
    set_timer(kTimerMild, seconds(g.random().random_range(4, 6)));
}

void obj_terminal_cryptonic::on_destroy() { free_glitch_surface(game(), surface_); }

void obj_terminal_cryptonic::on_user(int n) {
    if (n != kUserStartListing) return;
    type.init(game(), std::string(isHack == 1 ? kHackListing : kDecryptListing), 0, 0, true, 3);
    // Keeps on_step() from advancing the text before init() has given it something to type.
    typing_ = true;
}

// The tool's fixed sequences are not the player's time: job 9's minute waits for them.
void obj_terminal_cryptonic::on_begin_step() { hold_job9_deadline(game()); }

void obj_terminal_cryptonic::on_step() {
    if (typing_) type.getvalue(game());
}

void obj_terminal_cryptonic::on_draw() {
    draw_self();
    game().renderer().text(x - 220, y - 110, type.displaystr,
                           black_text(fnt::fn_digital_text, engine::HAlign::Left, engine::VAlign::Top));
}

void obj_terminal_cryptonic::on_draw_gui() {
    engine::Game& g = game();
    // Nothing extra is drawn until the first timer sets `glitch`. The surface is still kept ready
    // here and made again if it no longer exists.
    if (glitch <= 0) {
        if (surface_ == 0 || !g.renderer().surface_exists(surface_)) {
            free_glitch_surface(g, surface_);
            surface_ = g.renderer().create_surface(g.renderer().application_width(),
                                                   g.renderer().application_height());
        }
        return;
    }
    draw_glitch(g, surface_, glitch == 2 ? GlitchLook::GlitchFrame : GlitchLook::HackingTerminal);
}

void obj_terminal_cryptonic::on_timer(int n) {
    engine::Game& g = game();
    // A chain in which each timer sets the next: 4 to 6 seconds before the first glitch, 0.3 to
    // 0.5 of the mild one and 0.5 of the glitch frame, so 4.8 to 7 seconds in all. It does not
    // wait for the listing to be finished.
    switch (n) {
        case kTimerMild:
            glitch = 1;
            g.audio().play(snd::glitch_background_sound, 1, false);
            set_timer(kTimerFrame, seconds(g.random().random_range(0.3, 0.5)));
            break;
        case kTimerFrame:
            glitch = 2;
            set_timer(kTimerLeave, seconds(0.5));
            break;
        case kTimerLeave:
            g.goto_room(isHack == 1 ? "hack_initialize" : "decrypt_initialize");
            g.audio().stop(snd::digital_text_sound);
            break;
        default: break;
    }
}

void obj_terminal_cryptonic::on_room_end() {
    // Covers a room change that did not come from the leave timer; otherwise the loop could play
    // on in the next room.
    if (game().audio().is_playing(snd::digital_text_sound)) game().audio().stop(snd::digital_text_sound);
    free_glitch_surface(game(), surface_);
}

// ---------------------------------------------------------------- hack start-up words

void obj_initializer_txt::on_create() {
    game().audio().play(snd::glitch_screen, 1, false);
    // Timer numbers double as word numbers, so 0 brings the first word after half a second to a
    // second.
    set_timer(0, seconds(game().random().random_range(0.5, 1)));
}

void obj_initializer_txt::on_begin_step() { hold_job9_deadline(game()); }

void obj_initializer_txt::on_timer(int n) {
    engine::Game& g = game();
    // Tested first, because this number leads to the board and must not set another timer.
    if (n == kTimerBoard) {
        g.goto_room("cryptonic");
        return;
    }
    // Each number makes its word, and the line after the switch sets the next number a tenth of a
    // second later, so word 7 follows word 0 by 0.7 seconds. Numbers without a word return before
    // that and end the chain.
    switch (n) {
        case 0: g.create<obj_obtain_ip_txt>(x, y, depth); break;
        case 1: g.create<obj_success_1_txt>(x, y, depth); break;
        case 2: g.create<obj_connect_internet_txt>(x, y, depth); break;
        case 3: g.create<obj_success_2_txt>(x, y + 100, depth); break;
        case 4: g.create<obj_connect_url>(x, y, depth); break;
        case 5: g.create<obj_success_3_txt>(x, y + 200, depth); break;
        case 6: g.create<obj_send_bugs_txt>(x, y, depth); break;
        case 7: g.create<obj_bug_library_txt>(x, y, depth); break;
        default: return;
    }
    set_timer(n + 1, seconds(0.1));
}

// Writes on_create() for a word that only shows a still picture. A new word needs a line below, an
// ENGINE_REGISTER entry and a case in obj_initializer_txt::on_timer().
#define QUENVIK_STARTUP_WORD_LOOK(name, look) \
    void name::on_create() {                   \
        sprite = &spr::look;                   \
        image_speed = 0;                       \
    }
QUENVIK_STARTUP_WORD_LOOK(obj_obtain_ip_txt, spr_obtain_ip_txt)
QUENVIK_STARTUP_WORD_LOOK(obj_success_1_txt, spr_success_1_txt)
QUENVIK_STARTUP_WORD_LOOK(obj_connect_internet_txt, spr_connect_internet_txt)
QUENVIK_STARTUP_WORD_LOOK(obj_success_2_txt, spr_success_2_txt)
QUENVIK_STARTUP_WORD_LOOK(obj_connect_url, spr_connect_url)
QUENVIK_STARTUP_WORD_LOOK(obj_success_3_txt, spr_success_3_txt)
QUENVIK_STARTUP_WORD_LOOK(obj_send_bugs_txt, spr_send_bugs_txt)
QUENVIK_STARTUP_WORD_LOOK(obj_bug_library_txt, spr_bug_library_txt)
#undef QUENVIK_STARTUP_WORD_LOOK

}  // namespace quenvik
