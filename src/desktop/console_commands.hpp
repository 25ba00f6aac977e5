#pragma once
// The console's commands. Each word has two functions: the command itself, taking its
// arguments, and its twin "<word>Execute", which the console calls with the whole piece list
// (piece 0 the word without "/") and which checks the count of pieces first. Both are found
// by exact name, letter case included, in one fixed table.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

class obj_console;

using Pieces = std::vector<std::string>;
// A command's result text; empty optional when it answers nothing (the line keeps its text).
using CommandResult = std::optional<std::string>;
using CommandFn = CommandResult (*)(obj_console&, std::span<const std::string> args);
using ExecuteFn = CommandResult (*)(obj_console&, const Pieces& pieces);

struct ConsoleCommand {
    std::string_view word;     // typed after "/"
    std::string_view execute;  // the twin's name: word + "Execute"
    CommandFn command;
    ExecuteFn twin;
};

// All commands, in the order "/help" and "/help2" list them.
std::span<const ConsoleCommand> console_commands();
// The command or twin function of that exact name, or nullptr.
CommandFn find_console_command(std::string_view name);
ExecuteFn find_console_script(std::string_view name);

// The help lists.
extern const std::vector<std::string_view> kConsoleHelp;
extern const std::vector<std::string_view> kConsoleHelp2;
// "computer" with a heap of combining marks above and below each letter.
std::string glitched_computer_word(obj_console& c);

}  // namespace quenvik
