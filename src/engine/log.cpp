/*
 * Sends each message to the installed hook, or to stderr when there is none.
 */
#include "engine/log.hpp"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<LogHook> g_hook{nullptr};

void emit(bool error, std::string_view msg) {
    // Loaded once, so the pointer tested is the pointer called even if another thread swaps the
    // hook.
    if (auto h = g_hook.load()) {
        h(error, msg);
        return;
    }
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(msg.size()), msg.data());
}
}  // namespace

void log_info(std::string_view msg) { emit(false, msg); }
void log_error(std::string_view msg) { emit(true, msg); }
void set_log_hook(LogHook hook) { g_hook = hook; }

}  // namespace engine
