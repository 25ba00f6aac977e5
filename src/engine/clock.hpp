#pragma once
#include <cstdint>

namespace engine {

struct LocalTime {
    int year, month, day, hour, minute, second, weekday;  // month 1-12, weekday 0 = Sunday
};

// Time source of the game. The real clock reads the system; tests inject a fake one.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, monotonic.
    virtual double now_ms() = 0;
    // Wall-clock time in whole seconds, for seeding.
    virtual uint64_t epoch_seconds() = 0;
    virtual LocalTime local_time() = 0;
    // Called once per frame by the game so a fake clock can advance.
    virtual void on_frame(double /*frame_ms*/) {}
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double now_ms() override;
    uint64_t epoch_seconds() override;
    LocalTime local_time() override;

private:
    uint64_t start_ns_;
};

// Advances exactly one frame time per frame.
class FakeClock final : public Clock {
public:
    double now_ms() override { return ms_; }
    uint64_t epoch_seconds() override { return epoch_ + static_cast<uint64_t>(ms_ / 1000); }
    LocalTime local_time() override;
    void on_frame(double frame_ms) override { ms_ += frame_ms; }

    void advance(double ms) { ms_ += ms; }
    void set_epoch(uint64_t e) { epoch_ = e; }
    LocalTime local{2026, 10, 31, 23, 0, 0, 6};

private:
    double ms_ = 0;
    uint64_t epoch_ = 1'800'000'000;
};

}  // namespace engine
