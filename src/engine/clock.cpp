/*
 * Reads the steady clock for frame times and the wall clock for the epoch and local time; the fake
 * clock derives its time of day from the milliseconds it has been advanced by.
 */
#include "engine/clock.hpp"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
uint64_t steady_ns() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}
}  // namespace

SystemClock::SystemClock() : start_ns_(steady_ns()) {}

double SystemClock::now_ms() { return static_cast<double>(steady_ns() - start_ns_) / 1e6; }

uint64_t SystemClock::epoch_seconds() { return static_cast<uint64_t>(std::time(nullptr)); }

LocalTime SystemClock::local_time() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, while its weekday already has Sunday as 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

LocalTime FakeClock::local_time() {
    LocalTime t = local;
    // Let the fake clock's minutes and seconds move with the frames so clocks on screen tick.
    long long secs = static_cast<long long>(ms_ / 1000) + t.second + 60LL * (t.minute + 60LL * t.hour);
    // From 23:00:00 with ms_ at 61500, secs is 82861, which gives 23:01:01; an hour past 23 wraps
    // to 0.
    t.second = static_cast<int>(secs % 60);
    t.minute = static_cast<int>((secs / 60) % 60);
    t.hour = static_cast<int>((secs / 3600) % 24);
    return t;
}

}  // namespace engine
