/*
 * Shows what the current package holds and, for package 5, lets the player run the program in it.
 * The background and the texts each read the package value once, as they are created, so it has to
 * be set before the room is entered. The text object then paints the matching block every frame.
 * The execute button runs a one-way chain: user event 0 starts the listing and its sound, timer 0
 * brings on the glitch, and timer 1 ends it and hands over the log.
 */
#include "hacking/package_viewer.hpp"

#include "assets/asset_ids.hpp"
#include "desktop/documents.hpp"
#include "shell/glitch.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_package_background);
ENGINE_REGISTER(obj_texts);
ENGINE_REGISTER(obj_package_execute);

const std::string_view kPackageListing =
    "Initliazing Package...\n"
    "Preparing IDE...\n"
    "Resorting to GPU for extensive proccess\n"
    "Initializing Scripts...\n"
    "Compiling Code...\n"
    "...\n"
    "...Done\n"
    "Error\n"
    "Error\n"
    "Error\n"
    "Could not Initialize.";

const std::string_view kDeveloperLog =
    "Log 69:\n"
    "The program has recreated its own neuron stages. The project is going well, but it still needs "
    "work before we can show it.\n"
    "\n"
    "Log 70:\n"
    "The program has broken out of its test environment. It acts strangely and no longer wants to "
    "delete the virus we placed in it for testing.\n"
    "\n"
    "Log 80:\n"
    "DO NOT ENTER THE DEVELOPMENT ROOM. THE PROGRAM HAS GONE ROGUE. IF YOU READ THIS, DELETE "
    "WHATEVER IS LEFT OF IT.";

namespace {

// obj_texts adds 10 to its x, so most lines begin at x 50.
constexpr double kTextsX = 40, kTextsY = 60;
constexpr double kCloseX = 990, kCloseY = 22;

// The agency's notice (package 2).
constexpr std::string_view kNoticeTitle = "PAYMENT NOTICE";
constexpr std::string_view kNoticeCertifies =
    "This Document certifies that the person who holds this document has payed:";
constexpr std::string_view kNoticeWhat = "Online Taxes/Employee Wages";
// The breaks are set by hand because obj_texts::line gives the renderer no wrap width; reworded
// text has to be broken again at a similar length.
constexpr std::string_view kNoticeParagraph =
    "The RUV can check this document at any time for missing or falsified\n"
    "information. Our AI project also checks every document for vulnerabilities,\n"
    "and the code below is checked by our automated system. Do not lose\n"
    "this document. If it is lost, or if any of its information is\n"
    "missing or falsified, the owner of the business will pay a fine\n"
    "and will be sent to prison.";
constexpr std::string_view kNoticeBelow = "Below is the code our automated system checks:";
// "remember u?" in ASCII.
constexpr std::string_view kNoticeCode =
    "01110010 01100101 01101101 01100101 01101101 01100010 01100101\n"
    "01110010 00100000 01110101 00111111";
constexpr std::string_view kNoticeClosing =
    "Thank you for choosing the right side of the law.\n"
    "RUV - making the internet a safer place, one document at a time.";

// The disk restore's log (package 4).
constexpr std::string_view kRestoreDeleted = "usr_records_0417.dat";
constexpr std::string_view kRestoreLines =
    "Corrupted image img_cache_2291.png -File Deleted -Restored\n"
    "Display adapter display_vx2.sys -Deprecated\n"
    "Hard disk file hdd_sector_7f.bin -File Deleted\n"
    "System image sysimg_base.iso -Applied";

}  // namespace

// The comparison is exact, so a half step such as 2.5 or 5.5 does not take the page of 2 or 5 but
// falls through to frame 0.
int package_page_frame(double package) {
    if (package == 2) return 1;
    if (package == 5) return 2;
    return 0;
}

void obj_package_background::on_create() {
    sprite = &spr::spr_package_background;
    image_speed = 0;
    const double package = global().package;
    image_index = package_page_frame(package);
    // The button is missing from the room's instance list because only package 5 has one.
    if (package == 5)
        game().create<obj_package_execute>(game().room_width() / 2.0, game().room_height() - 100.0, 0);
}

// The value and the two saved strings are copied here, so a later change to them does not reach
// the open page. A string that was never saved reads as empty, which leaves its label standing
// alone.
void obj_texts::on_create() {
    text = global().package;
    username = read_string(game(), "username", "");
    password = read_string(game(), "password", "");
    if (text == 2) game().create_by_name("obj_RUV_logo", 832, 608, depth);
}

// The scale asked for is cut to 0.8 of itself: the default 1.5 is drawn at 1.2, the notice's
// heading of 2 at 1.6 and its closing lines of 1 at 0.8.
void obj_texts::line(double lx, double ly, std::string_view s, double scale) {
    engine::TextStyle st;
    st.font = &fnt::fn_normal;
    st.top = st.bottom = engine::colors::black;
    st.xscale = st.yscale = scale * kTextScale;
    game().renderer().text(lx, ly, s, st);
}

// Whole and half numbers are exact in a double, so == is reliable for them. A value with no branch
// draws no text; 5 is one, and its page has the button instead.
void obj_texts::on_draw() {
    const double lx = x + 10, c = game().room_width() / 2.0;
    // Calls share scratch_ to reuse its memory from frame to frame. The returned reference holds
    // its text only until the next call, so each result has to be drawn at once.
    auto joined = [&](std::string_view a, std::string_view b, std::string_view d = {}) -> const std::string& {
        scratch_.assign(a);
        scratch_.append(b);
        scratch_.append(d);
        return scratch_;
    };
    if (text == 1) {
        line(lx, y, "Username: rlxflsrkcjlurht2482");
        line(lx, y + 40, "Password: quirtpelvax2806");
    } else if (text == 2) {
        line(c - 140, y, kNoticeTitle, 2);
        line(lx, y + 30, kNoticeCertifies);
        line(c - 140, y + 70, kNoticeWhat);
        line(lx, y + 180, kNoticeParagraph);
        // The four parts above follow y, so with y at 60 the paragraph starts at 240. From here on
        // the heights are fixed, and moving kTextsY would shift the upper parts alone.
        line(200, 390, kNoticeBelow);
        line(lx, 440, kNoticeCode);
        line(lx, 639, kNoticeClosing, 1);
    } else if (text == 2.5) {
        line(lx, y, joined("Password:", password));
    } else if (text == 3.5) {
        line(lx, y, joined("Router Password: ", password));
    } else if (text == 4) {
        line(lx, y, joined("Disk Restore Log: ", kRestoreDeleted, "-File Deleted."));
        line(lx + 230, y + 82, kRestoreLines);
    } else if (text == 4.5) {
        line(lx, y, joined("Blackmail Username: ", username));
    } else if (text == 5.5) {
        line(lx, y, joined(story::kDiradaProjectAddress, " is now availble "));
    } else if (text == 6.5) {
        line(lx, y, joined("RA Vode Passsword: ", password));
    } else if (text == 7) {
        scratch_.assign("You are now succesfully connected to ");
        scratch_.append(story::kServerAddress);
        scratch_.append(" and\nhave admin privaledges");
        line(lx, y, scratch_);
    } else if (text == 8) {
        scratch_.assign(story::kServerAddress);
        scratch_.append(" IP address and hosting webserver has successfully\n");
        scratch_.append("been changed. You are now in full control of this website.");
        line(lx, y, scratch_);
    } else if (text == 9) {
        line(lx, y, joined("Files have successfully been downloaded from the web server:\n", story::kServerAddress));
    } else if (text == 9.5) {
        line(lx, y, joined("The website: ", story::kArchiveAddress, "\nis now available"));
    }
}

// The listing is loaded now but read only once click is 1. Nothing sets click back to 0 after a
// start, so one button gives at most one run.
void obj_package_execute::on_create() {
    sprite = &spr::spr_package_execute;
    image_speed = 0;
    click = 0;
    glitch = 0;
    typer.init(game(), std::string(kPackageListing), 0, 0, true, 3);
}

void obj_package_execute::on_step() {
    if (click == 1) shown = typer.getvalue(game());
}

// A release only passes the button to instance_depth; the run itself begins in user event 0.
void obj_package_execute::on_left_release() { instance_depth(*this); }
void obj_package_execute::on_pointer_enter() { cursor_hover(game(), true); }
void obj_package_execute::on_pointer_leave() { cursor_hover(game(), false); }

// click stops a second start during this visit, the saved key stops one on a later visit. The
// button is still drawn in both cases but does nothing.
void obj_package_execute::on_user(int n) {
    if (n != 0 || click != 0) return;
    // A save without this key reads as 0, which counts as not yet run. Mind the argument order:
    // read takes the key first, save takes the value first.
    if (read(game(), kHedgiesPackageKey, 0) != 0) return;
    click = 1;
    game().audio().play(snd::digital_text_sound, 1, true);
    // Saved at the start: leaving mid-run spends the program all the same.
    save(game(), 1, kHedgiesPackageKey);
    // The glitch comes after a fixed six seconds, not when the typing ends, so a longer listing
    // may need a longer kTypeSeconds.
    set_timer(0, seconds(kTypeSeconds));
}

// Timer 0 fires at 6 s and sets timer 1 for 1 to 2 s later, so the log arrives 7 to 8 s after the
// start.
void obj_package_execute::on_timer(int n) {
    engine::Game& g = game();
    if (n == 0) {
        glitch = 1;
        g.audio().play(snd::glitch_screen, 1, true);
        g.audio().stop(snd::digital_text_sound);
        set_timer(1, seconds(g.random().random_range(1, 2)));
    } else if (n == 1) {
        glitch = 0;
        g.audio().stop(snd::glitch_screen);
        download_document(g, kDeveloperLog);
    }
}

// click stays 1 after the run, so the listing is still drawn during the glitch and once it is
// over.
void obj_package_execute::on_draw() {
    draw_self();
    if (click != 1) return;
    engine::TextStyle st;
    st.font = &fnt::fn_clean;
    st.halign = engine::HAlign::Center;
    st.valign = engine::VAlign::Top;
    game().renderer().text(game().room_width() / 2.0, game().room_height() / 2.0 - 200, shown, st);
}

void obj_package_execute::on_draw_gui() {
    if (glitch == 1) draw_glitch(game(), surface_, GlitchLook::GlitchFrame);
}

// The player can leave in the middle of a run, before a timer has stopped the current sound, so
// both are checked here. The glitch surface is also released here, as no other handler does it.
void obj_package_execute::on_room_end() {
    engine::Audio& a = game().audio();
    if (a.is_playing(snd::digital_text_sound)) a.stop(snd::digital_text_sound);
    if (a.is_playing(snd::glitch_screen)) a.stop(snd::glitch_screen);
    free_glitch_surface(game(), surface_);
}

QUENVIK_ROOM("package_room") {
    room.background = engine::Color::hex(0x1b2433);
    // The page layer takes its depth from the class constant, so the two cannot drift apart.
    room.layers = {{"page", obj_package_background::kDepth}, {"contents", 0}, {"close", 1}};
    room.instances.push_back({"obj_package_background", 512, 384, "page", {}});
    room.instances.push_back({"obj_texts", kTextsX, kTextsY, "contents", {}});
    room.instances.push_back({"obj_x_butrton", kCloseX, kCloseY, "close", {}});
    room.creation_code = [](engine::Game& g) { ensure_cursor(g); };
}

}  // namespace quenvik
