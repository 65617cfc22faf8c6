#include "platform/Platform.h"

#include <cmath>

namespace zelt {

namespace {

// Seconds the clock has moved from start to now, across midnight.
double elapsedSince(double start, double now) {
    double d = now - start;
    if (d < 0) d += 86400;
    return d;
}

// How long one pump may wait while a longer wait goes on, so that the window
// stays alive and a quit request is seen promptly.
constexpr double kPumpSlice = 0.05;

// The idle wait of the main loop: returns early on input.
constexpr double kIdleWait = 0.01;

}  // namespace

void Platform::wait(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // negative and NaN waits pump once
    if (seconds > 86399) seconds = 86399;  // the elapsed time is counted within a day
    const double start = clock.seconds();
    double done = 0;
    do {
        double left = seconds - done;
        pump.pump(left < kPumpSlice ? left : kPumpSlice);
        if (pump.quitRequested()) return;
        done = elapsedSince(start, clock.seconds());
    } while (done < seconds);
}

void Platform::idle() { pump.pump(kIdleWait); }

}  // namespace zelt
