/*
 * Holds the console's slash commands and the fixed table that finds them. The console looks up a
 * twin by name; the twin checks the number of pieces, drops the command word and calls the
 * command, whose returned text becomes the result line. Commands also change flags on the console
 * object, shared progress values, the save and the console's timers. Some need an earlier one in
 * the same visit: getUser needs ipConnect, systemRestore needs systemCheck, and diskUpload needs
 * connectServer.
 */
#include "desktop/console_commands.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "assets/asset_ids.hpp"
#include "desktop/console.hpp"
#include "engine/number_text.hpp"
#include "shell/save.hpp"
#include "story/ai_scares.hpp"
#include "story/level_check.hpp"
#include "story/scare_timer.hpp"
#include "story/story_content.hpp"

namespace quenvik {

// Display text only: the lookup never reads it, so a new command needs its line here or in the
// second list as well as its row in kCommands.
const std::vector<std::string_view> kConsoleHelp = {
    "/add 'num1' 'num2': Adds two numbers",
    "/clear: Clears the console",
    "/getUser 'IP Address': Gets Username from IP",
    "/ipConnect 'IP Address': connects to network",
    "/systemCheck: Checks For Threats",
    "/systemRestore: Restores The System To Previous State",
    "/jitClone 'Address': Downloads Jit Depository",
    "/help2: Access More Commands",
};

const std::vector<std::string_view> kConsoleHelp2 = {
    "/getInfo: Get the Username/Password for Computer",
    "/connectServer: Connect to the closest internet server",
    "/diskUpload 'TRUE/FALSE': Upload the system to server",
    "/locationChange 'OVERRIDE': Change location at will.",
};

namespace {

using Args = std::span<const std::string>;

// "/help2" writes the words these commands take in single quotes; typed as shown, they count.
std::string_view unquoted(std::string_view word) {
    // The length test keeps a single quote mark from serving as both the opening and the closing
    // one. 'TRUE' in quotes gives TRUE; a word quoted on one side is returned unchanged.
    if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') return word.substr(1, word.size() - 2);
    return word;
}

// Tells whole progress values from half steps: true for 5, false for 5.5.
bool whole(double v) { return std::floor(v) == v; }
bool on_stage(const Globals& gl, double s) { return stage(gl) == s; }

std::string join_lines(const std::vector<std::string_view>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

// Leading number of the text ("3x" reads 3); anything else reads 0.
double read_number(const std::string& s) {
    // strtod also takes exponents, so "1e3" reads 1000. It accepts "inf" and "nan" too, and
    // "1e999" overflows to infinity; the finite check turns those into 0.
    const double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// Reads both arguments without a check, relying on exact_count<3>. Whoever calls it through
// find_console_command has to pass two.
CommandResult add(obj_console&, Args a) { return engine::shown_number(read_number(a[0]) + read_number(a[1])); }

CommandResult clear(obj_console& c, Args) {
    // Needed besides initTextInput, which does not empty the game's typed buffer.
    c.clearUserInput();
    c.initTextInput();
    // An empty string rather than no value, so that the old result is replaced.
    return std::string();
}

// With the entered line blanked, the row under the prompt stays empty and the list begins below
// it.
CommandResult help(obj_console& c, Args) {
    c.commandString.clear();
    c.lineHeight = c.line_height();
    return join_lines(kConsoleHelp);
}

CommandResult help2(obj_console& c, Args) {
    c.commandString.clear();
    c.lineHeight = c.line_height();
    return join_lines(kConsoleHelp2);
}

CommandResult ipConnect(obj_console& c, Args a) {
    const auto& gl = c.global();
    // Only stage 3 has the router's address as its network; all other stages expect the
    // placeholder. A wrong address leaves an earlier connection standing.
    const std::string_view expected = on_stage(gl, 3) ? story::kRouterAddress : story::kPlaceholderNetwork;
    if (a[0] != expected) return std::string("No Network Was Found");
    c.ip_connected = 1;
    return std::string("You are now succesfully connected to the network");
}

CommandResult getUser(obj_console& c, Args a) {
    engine::Game& g = c.game();
    auto& gl = c.global();
    // The saved name is the answer for stage 3 only; on other stages both the answer and the
    // expected word are replaced below.
    std::string answer = read_string(g, "username", "");
    std::string_view expected = story::kRouterAddress;
    if (!on_stage(gl, 3)) {
        expected = story::kMoneyWord;
        answer = "1000 Dizozevu!";
        // Paid before any check: the word only decides what the line says.
        gl.dizozevu += 1000;
        save(g, gl.dizozevu, "dizozevu");
        g.audio().play(snd::cash_recieved, 1, false);
    }
    // Tested before the address, so without ipConnect even the right word gets this hint.
    if (c.ip_connected == 0) return std::string("Invalid parameters, did you try connecting\nto the ip address?");
    if (a[0] == expected) return "The Username for this current network is " + answer;
    return std::string("Address is not valid");
}

// One check pays for one restore: systemRestore clears the flag again.
CommandResult systemCheck(obj_console& c, Args) {
    c.system_check = 1;
    return std::string("Checking System... System Checked");
}

// The AI is driven out after job 3's takeover.
void remove_ai(obj_console& c) {
    engine::Game& g = c.game();
    auto& gl = c.global();
    // Stored as 0 here; the desktop deletes the key the next time it reads it.
    save(g, 0, "glitch");
    gl.vpn_on = 1;
    save(g, gl.vpn_on, "vpn");
    // Kept in a local because activate is reset below, while the end of the function still has to
    // know whether a job was running.
    const bool job_running = gl.activate == 1;
    if (job_running) {
        const double wait = c.seconds(double(g.random().irandom_range(5, 10)));
        // A replayed job only returns to the desk. The first play takes the timer that also brings
        // the call and the next contact, and it earns the achievement.
        if (gl.call == 1) {
            gl.call = 0;
            gl.replay = 0;
            c.set_timer(obj_console::kTimerRestoreReplay, wait);
        } else {
            c.set_timer(obj_console::kTimerRestoreFirstPlay, wait);
            post_achievement(g, "MISSION_3_PASS");
        }
        gl.package = 0;
        gl.activate = 0;
        // Opened after package and activate are reset, so write_job_closed is handed the closed
        // state.
        SaveBatch b(g);
        write_job_closed(b, gl);
    }
    {
        SaveBatch b(g);
        b.remove("erase");
        // The desktop reads a missing "access" as 0 and can then be left again; diskUpload
        // likewise refuses TRUE without it.
        b.remove("access");
    }
    g.destroy_named("obj_AI_face");
    g.destroy_named("obj_system_stopped");
    // The agency site's summons of the face goes with the AI: frozen, it would strike the
    // moment the bank's escape wakes the scare timer again, and wipe the save.
    // The face itself freezes the scare timer, so look among the frozen ones too.
    if (auto* t = dynamic_cast<obj_scare_timer*>(g.find_named("obj_scare_timer", true)))
        t->set_timer(obj_scare_timer::kTimerSummonFace, -1);
    g.set_active_named("obj_scare_timer", false);
    // With no job running no timer leads out, so the player keeps the way out.
    if (job_running) console_hold_close_button(g, true);
}

CommandResult systemRestore(obj_console& c, Args) {
    if (c.system_check == 0) return std::string("System Is Not Checked");
    // Spent whatever the outcome, so each further attempt needs a new systemCheck.
    c.system_check = 0;
    const double links = c.global().links;
    // Exact comparison works here because halves are exact in a double. At 3.5 the glitch entity
    // must also still exist, so a second restore after remove_ai finds no threat.
    if (links == 3.5) {
        if (!c.game().exists_named("obj_AI_glitch")) return std::string("No Threats Found");
        remove_ai(c);
        return std::string("System84 has been deleted, restoring to previous version");
    }
    if (links == 6) return "Error: Could not restore " + glitched_computer_word(c);
    return std::string("No Threats Found");
}

CommandResult jitClone(obj_console& c, Args a) {
    engine::Game& g = c.game();
    auto& gl = c.global();
    // This default can never match from the console: it contains spaces, and the line was split at
    // spaces. Away from stage 5 each address is therefore refused.
    std::string expected = "no depository on this network";
    if (on_stage(gl, 5)) {
        expected = story::kCloneAddressPrefix;
        expected += read_string(g, "url", "");
    }
    // Only a half value in package lets the download through; 0 or a finished whole number is
    // refused. With package at 4.5 and contacts at 5 on a first play, package becomes 5, and
    // repeating the command then fails here.
    if (a[0] != expected || whole(gl.package)) return std::string("Not a valid address, is your depository correct?");
    // A replay takes its package number from replay, a first play from contacts. If that value is
    // 0 or a half step, package stays as it was.
    if (gl.call == 1) {
        if (whole(gl.replay) && gl.replay != 0) gl.package = gl.replay;
    } else if (whole(gl.contacts) && gl.contacts != 0) {
        gl.package = gl.contacts;
    }
    // Moves 5 to 5.5 but leaves 5.5 alone, so the half step is never added twice.
    if (whole(gl.links)) gl.links += 0.5;
    {
        SaveBatch b(g);
        b.write("links", gl.links);
        b.write("package", gl.package);
    }
    return std::string("Your depository is downloading...\nDownload Complete");
}

CommandResult getInfo(obj_console&, Args) {
    std::string out = "USERNAME: ";
    out += story::kComputerUserName;
    out += "\nPASSWORD: ";
    out += story::kComputerPassword;
    return out;
}

CommandResult connectServer(obj_console& c, Args) {
    c.connect_server = 1;
    return std::string("Connecting to nearest server...Connected");
}

CommandResult diskUpload(obj_console& c, Args a) {
    if (c.connect_server == 0) return std::string("Not Connected to any network, have you tried connecting?");
    // Any attempt uses up the connection, even one with an invalid word, so connectServer has to
    // be run again before the next.
    c.connect_server = 0;
    engine::Game& g = c.game();
    const std::string_view word = unquoted(a[0]);
    if (word == "TRUE") {
        // Both conditions count: progress exactly at 6 and a nonzero "access" in the save.
        if (c.global().links != 6 || read(g, "access", 0) == 0) return std::string("UPLOAD FAILED. Try again later.");
        // Keeps the player in the room until the timer fires, because that handler finishes the
        // upload and brings the button back.
        console_hold_close_button(g, true);
        c.set_timer(obj_console::kTimerUploadDone, c.seconds(g.random().random_range(4, 6)));
        return std::string("Uploading Information...this might take a while.");
    }
    if (word == "FALSE") {
        post_achievement(g, "USELESS_UPLOAD");
        return std::string("Uploading [NOTHING] to the internet");
    }
    return std::string("INVALID STATEMENT");
}

CommandResult locationChange(obj_console& c, Args a) {
    // The word is checked before the progress, so a wrong word gets the same answer at any point
    // of the story.
    if (unquoted(a[0]) != "OVERRIDE") return std::string("OVERRIDE NOT SPECIFIED...\nCOULD NOT CONTINUE");
    if (c.global().links != 8.5) return std::string("OVERRIDING NOT NECESSARY...\nVPN Working Correctly");
    // First link of a chain: after 3 seconds the override handler blackens the screen, and 2
    // seconds later the assembly room opens.
    c.set_timer(obj_console::kTimerOverride, c.seconds(3));
    return std::string(
        "OVERRIDING LOCATION...\n"
        "function nonzero_return(){\n"
        "\tRETVAL = $\n"
        "[ $RETVAL -ne 0 ] && echo \"$RETVAL\"\n"
        "}\n"
        "\n"
        "OVERWRITTEN...Location at:\n"
        "Quito, ECUADOR");
}

// Twins: a command without arguments ignores the pieces; one with arguments wants exactly
// that many pieces and answers its own text otherwise.
template <CommandFn Fn>
CommandResult any_count(obj_console& c, const Pieces&) {
    // The command gets an empty span and must not index it.
    return Fn(c, {});
}

// N counts the command word too: "/add 2 3" has three pieces, and the command receives "2" and
// "3". A trailing space counts as well, so "/getUser " passes with an empty argument. Wrong is a
// reference parameter, which needs an object with static storage, hence the named constants below
// instead of literals.
template <size_t N, const std::string_view& Wrong, CommandFn Fn>
CommandResult exact_count(obj_console& c, const Pieces& p) {
    if (p.size() != N) return std::string(Wrong);
    return Fn(c, Args(p).subspan(1));
}

constexpr std::string_view kBadCount = "Invalid parameter count.";
constexpr std::string_view kBadAddress = "Address is not valid";
constexpr std::string_view kNoNetwork = "No Network Was Found";
constexpr std::string_view kBadParameters = "Invalid Parameters";

// The second column has to be the word plus "Execute", exactly as the console builds it, or the
// command is never found. The number in exact_count is the arguments plus one; the array takes its
// size from the rows.
constexpr std::array kCommands = {
    ConsoleCommand{"add", "addExecute", add, exact_count<3, kBadCount, add>},
    ConsoleCommand{"clear", "clearExecute", clear, any_count<clear>},
    ConsoleCommand{"help", "helpExecute", help, any_count<help>},
    ConsoleCommand{"getUser", "getUserExecute", getUser, exact_count<2, kBadAddress, getUser>},
    ConsoleCommand{"ipConnect", "ipConnectExecute", ipConnect, exact_count<2, kNoNetwork, ipConnect>},
    ConsoleCommand{"systemCheck", "systemCheckExecute", systemCheck, any_count<systemCheck>},
    ConsoleCommand{"systemRestore", "systemRestoreExecute", systemRestore, any_count<systemRestore>},
    ConsoleCommand{"jitClone", "jitCloneExecute", jitClone, exact_count<2, kBadParameters, jitClone>},
    ConsoleCommand{"help2", "help2Execute", help2, any_count<help2>},
    ConsoleCommand{"getInfo", "getInfoExecute", getInfo, any_count<getInfo>},
    ConsoleCommand{"connectServer", "connectServerExecute", connectServer, any_count<connectServer>},
    ConsoleCommand{"diskUpload", "diskUploadExecute", diskUpload, exact_count<2, kBadParameters, diskUpload>},
    ConsoleCommand{"locationChange", "locationChangeExecute", locationChange,
                   exact_count<2, kBadParameters, locationChange>},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const ConsoleCommand> console_commands() { return kCommands; }

CommandFn find_console_command(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.word == name) return c.command;
    return nullptr;
}

// The caller adds the suffix itself: typing "/addExecute" looks for "addExecuteExecute" and finds
// nothing.
ExecuteFn find_console_script(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.execute == name) return c.twin;
    return nullptr;
}

// Each of the 8 letters gets 10 to 24 marks of two UTF-8 bytes each, so the word takes 168 to 392
// bytes. Anything that cuts or measures it by bytes has to allow for that.
std::string glitched_computer_word(obj_console& c) {
    engine::Random& rnd = c.game().random();
    std::string out;
    for (char letter : std::string_view("computer")) {
        out += letter;
        const long long marks = rnd.irandom_range(10, 24);
        for (long long i = 0; i < marks; ++i) {
            // Alternate marks above (U+0300-U+0314) and below (U+0316-U+0333) the letter.
            const char32_t mark = (i % 2 == 0) ? char32_t(0x0300 + rnd.irandom_range(0, 0x14))
                                               : char32_t(0x0316 + rnd.irandom_range(0, 0x1D));
            out += engine::utf8_encode(mark);
        }
    }
    return out;
}

}  // namespace quenvik
