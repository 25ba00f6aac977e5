#pragma once
// The console program (room `console`): one typed command line, the last line entered and the
// last result. Lines starting with "/" run the command the first word names
// (desktop/console_commands.hpp). Nothing of it is saved: every visit starts with clear flags.
#include <string>
#include <string_view>
#include <vector>

#include "shell/globals.hpp"

namespace quenvik {

class obj_console : public Object {
    ENGINE_ENTITY(obj_console)
public:
    // Timers the commands arm (see on_timer).
    static constexpr int kTimerRestoreFirstPlay = 0;
    static constexpr int kTimerRestoreReplay = 1;
    static constexpr int kTimerBlink = 2;
    static constexpr int kTimerUploadDone = 3;
    static constexpr int kTimerBootOff = 4;
    static constexpr int kTimerOverride = 5;
    static constexpr int kTimerAssembly = 6;
    // The longest command line the buffer keeps.
    static constexpr size_t kMaxInput = 43;

    std::string userInput;
    std::string commandString;
    std::string commandResult;
    double startX = 10, startY = 60;
    double lineHeight = 0;
    int blinking = 1;
    int ip_connected = 0;
    int system_check = 0;
    int connect_server = 0;
    int mission_8 = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_timer(int n) override;
    // User event 0: the Enter steps, for callers that know the console only by name.
    void on_user(int n) override;

    void initTextInput();
    void updateTextInput();
    void text_input();
    void runCommand(const std::string& line);
    void clearUserInput();
    // What Enter does, physical or drawn: the line is shown, run, and the input emptied.
    void enter();
    double line_height() const;
};

// The touch backdrop behind the console text; on touch systems a tap opens the drawn keyboard.
class obj_console_background : public Object {
    ENGINE_ENTITY(obj_console_background)
public:
    static constexpr double kDepth = 11;
    void on_create() override;
    void on_left_release() override;
};

// Pieces of `text` between occurrences of `delim`, empty pieces kept: one more piece than
// there are delimiters.
std::vector<std::string> StringSplit(std::string_view text, char delim);

// Runs the console's Enter steps when the console is up and the notes do not hold the keyboard
// (the on-screen keyboards' Enter in room `console`). False when nothing ran.
bool console_enter(engine::Game& g);
// Deactivates (or brings back) the close button while a command holds the player in the console.
void console_hold_close_button(engine::Game& g, bool hold);

}  // namespace quenvik
