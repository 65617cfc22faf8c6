// Devices for the benchmarks: a platform that never waits, reads no keys and
// makes no sound, so only the station's own work is timed.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace zelt::bench {

struct QuietKeyboard : Keyboard {
    std::string readKey() override { return {}; }
};
struct NoMouse : Mouse {
    bool reset() override { return false; }
    MouseState poll() override { return {}; }
    void setPosition(int, int) override {}
};
struct StillClock : Clock {
    ClockReading now() const override { return {}; }
    void adjust(double) override {}
};
struct SilentSpeaker : Speaker {
    void sound(double, double) override {}
};
struct IdlePump : EventPump {
    void pump(double) override {}
};

// A small repeatable random source for the benchmark data.
struct Lcg {
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t state;
    int next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(range));
    }
};

}  // namespace zelt::bench
