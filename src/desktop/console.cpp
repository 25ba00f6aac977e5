/*
 * Runs a one-line terminal: each step copies the game's typed text into the input line, and Enter
 * passes that line to the command table and shows the text that comes back. Commands act at once
 * or arm one of the console's timers, whose handler then finishes the story event, often by
 * leaving the room. While the notes hold the keyboard, neither the copy nor Enter happens here.
 */
#include "desktop/console.hpp"

#include <SDL_keycode.h>

#include "assets/asset_ids.hpp"
#include "desktop/console_commands.hpp"
#include "desktop/documents.hpp"
#include "desktop/remote_connect.hpp"
#include "shell/fades.hpp"
#include "shell/mouse_cursor.hpp"
#include "shell/room_order.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_console);
ENGINE_REGISTER(obj_console_background);

namespace {

constexpr engine::Color kTextTop = engine::Color::hex(0x00FF00);
constexpr engine::Color kTextBottom = engine::Color::hex(0x008000);
constexpr std::string_view kPrompt = "EXE:Console> ";

// The close button of the program windows; it belongs to the browser.
constexpr std::string_view kCloseButton = "obj_x_butrton";

// Back to the desk after a system restore: everything the AI left goes first.
void restore_to_desk(engine::Game& g) {
    g.destroy_named("obj_AI_glitch");
    g.audio().stop_all();
    g.destroy_named("obj_notes_icon");
    globals(g).next_room = room_number("HackerRoom");
    g.create<obj_fade_cutscene>(0, 0, -1);
}

}  // namespace

// Empty text gives one empty piece, so callers can read piece 0 without checking. "a  b" split at
// spaces gives "a", "" and "b".
std::vector<std::string> StringSplit(std::string_view text, char delim) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delim, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// True means the Enter steps ran, even if the line was empty or named no command.
bool console_enter(engine::Game& g) {
    auto* c = g.find<obj_console>();
    if (!c || notes_capture_typing(g)) return false;
    c->enter();
    return true;
}

double obj_console::line_height() const { return game().renderer().text_height(fnt::fn_console, ">"); }

// Leaves the game's typed buffer alone, so a caller that wants an empty prompt has to clear that
// too, or the next step copies the old text back.
void obj_console::initTextInput() {
    userInput.clear();
    commandString.clear();
    commandResult.clear();
    startX = 10;
    startY = 60;
    lineHeight = line_height();
}

void obj_console::on_create() {
    initTextInput();
    // Until the first command, the console says where its command list is.
    commandResult = story::console_help_hint(globals(game()).lang);
    // The buffer belongs to the game, not to this room; text typed before the visit would
    // otherwise show up at the prompt.
    game().input().typed().clear();
    mission_8 = ip_connected = system_check = connect_server = 0;
    blinking = 1;
    set_timer(kTimerBlink, seconds(0.5));
}

void obj_console::clearUserInput() {
    game().input().typed().clear();
    userInput.clear();
}

void obj_console::enter() {
    // Set before the command runs, because some commands blank this line and a later assignment
    // would undo that.
    commandString = userInput;
    // The command may clear the input itself; run it on a copy.
    const std::string line = userInput;
    runCommand(line);
    clearUserInput();
}

void obj_console::runCommand(const std::string& line) {
    // "/add 2 3" becomes "/add", "2", "3"; the slash is cut and "addExecute" is looked up. A
    // doubled space adds an empty piece and so changes the count that the twin checks. A line
    // without a leading slash leaves the old result standing.
    Pieces pieces = StringSplit(line, ' ');
    if (pieces[0].empty() || pieces[0][0] != '/') return;
    pieces[0].erase(0, 1);
    std::string name = pieces[0];
    name += "Execute";
    ExecuteFn script = find_console_script(name);
    if (!script) {
        commandResult = "Unknown command.";
        return;
    }
    // No value keeps the previous result on screen, while an empty string replaces it with a
    // blank.
    if (CommandResult r = script(*this, pieces)) commandResult = std::move(*r);
}

// The copy comes before the Enter check, so letters typed in the same step still belong to the
// line that runs.
void obj_console::updateTextInput() {
    const bool notes = notes_capture_typing(game());
    if (!notes) userInput = game().input().typed();
    const auto& in = game().input();
    if (!notes && (in.key_pressed(SDLK_RETURN) || in.key_pressed(SDLK_KP_ENTER))) enter();
}

void obj_console::on_step() { updateTextInput(); }

void obj_console::on_user(int n) {
    if (n == 0 && !notes_capture_typing(game())) enter();
}

void obj_console::text_input() {
    engine::TextStyle style;
    style.font = &fnt::fn_console;
    style.top = kTextTop;
    style.bottom = kTextBottom;
    auto& r = game().renderer();
    std::string prompt(kPrompt);
    prompt += userInput;
    if (blinking == 1) prompt += '|';
    r.text(startX, startY, prompt, style);
    r.text(startX, startY + lineHeight, commandString, style);
    r.text(startX, startY + 2 * lineHeight, commandResult, style);
}

void obj_console::on_draw() {
    text_input();
    std::string& typed = game().input().typed();
    // The cut is made in the game's buffer and counts UTF-8 characters, not bytes. It follows the
    // drawing, so userInput gets the shortened text at the next step.
    if (engine::utf8_length(typed) > kMaxInput) typed = engine::utf8_substr(typed, 0, kMaxInput);
    // Drawn last so that it covers the text until the room changes.
    if (mission_8 == 1)
        game().renderer().rect(0, 0, engine::kCanvasWidth, engine::kCanvasHeight, engine::colors::black, 1);
}

void obj_console::on_timer(int n) {
    engine::Game& g = game();
    switch (n) {
    // The timer is armed anew on each blink to keep the cursor going.
    case kTimerBlink:
        blinking = 1 - blinking;
        set_timer(kTimerBlink, seconds(0.5));
        break;
    case kTimerRestoreFirstPlay: {
        restore_to_desk(g);
        // The call comes first, then the next contact.
        obj_level_check& lc = level_check(g);
        lc.audio = &snd::call_sound;
        // The ranges do not overlap: the sound waits at most 6 seconds, while the contact is given
        // at least 7.
        lc.set_timer(obj_level_check::kTimerCallSound, seconds(double(g.random().irandom_range(3, 6))));
        expect_next_contact(g, double(g.random().irandom_range(7, 10)));
        break;
    }
    case kTimerRestoreReplay:
        restore_to_desk(g);
        break;
    case kTimerUploadDone:
        commandResult = "Upload Complete. Booting off computer...";
        g.destroy_named("obj_glitch_qdbank");
        g.destroy_named("obj_notes_icon");
        g.destroy_named("obj_incoming_message");
        g.destroy_named("obj_notification_commputer");
        g.audio().play(snd::ai_beep, 1, false);
        // The desktop refuses to be left while "access" is not zero, so this opens that way again.
        save(g, 0, "access");
        // Ends the hold that diskUpload put on the button.
        g.set_active_named(kCloseButton, true);
        set_timer(kTimerBootOff, seconds(3));
        break;
    case kTimerBootOff:
        // Silence first, or the boot sound would be stopped along with the rest.
        g.audio().stop_all();
        g.audio().play(snd::boot_off_sound, 1, false);
        g.goto_room("Black_Screen_Good");
        break;
    case kTimerOverride:
        if (auto* glitch = g.find<obj_glitch_remoconnect>()) glitch->intensity = 2;
        g.audio().play(snd::boot_off_sound, 1, false);
        mission_8 = 1;
        set_timer(kTimerAssembly, seconds(2));
        break;
    case kTimerAssembly:
        g.goto_room("assembly_console");
        break;
    default:
        break;
    }
}

void obj_console_background::on_create() {
    sprite = &spr::spr_console_background;
    image_speed = 0;
}

void obj_console_background::on_left_release() {
    engine::Game& g = game();
    if (!g.platform().touch() || g.exists_named("obj_onscreen_keyboard")) return;
    g.create_by_name("obj_onscreen_keyboard", 15, g.room_height() / 2.0 + 80, 1);
}

// Deactivates the close button while a command holds the player in the console.
void console_hold_close_button(engine::Game& g, bool hold) { g.set_active_named(kCloseButton, !hold); }

}  // namespace quenvik

QUENVIK_ROOM("console") {
    room.background = engine::colors::black;
    room.instances.push_back({"obj_console_background", 0, 0, "", [](engine::Entity& e) { e.depth = quenvik::obj_console_background::kDepth; }});
    room.instances.push_back({"obj_console", 0, 0, "", {}});
    // Where the browser's rooms have their close button.
    room.instances.push_back({"obj_x_butrton", 975, 26, "", [](engine::Entity& e) { e.depth = 1; }});
    room.creation_code = [](engine::Game& g) { quenvik::ensure_cursor(g); };
}
