#pragma once
#include <string_view>

namespace engine {

// One line to the game's log (stderr, and a capture hook for tests).
void log_info(std::string_view msg);
void log_error(std::string_view msg);
using LogHook = void (*)(bool error, std::string_view msg);
void set_log_hook(LogHook hook);

}  // namespace engine
