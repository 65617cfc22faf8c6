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

}  // namespace

void Platform::wait(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // negative and NaN waits pump once
    if (seconds > 86399) seconds = 86399;  // the elapsed time is counted within a day
    const double start = clock.seconds();
    double done = 0;
    do {
        // The pump keeps the window alive and sees a quit request by itself;
        // input ends one pump early, and the wait goes on for what is left.
        double left = seconds - done;
        pump.pump(left < kLongestIdle ? left : kLongestIdle);
        if (pump.quitRequested()) return;
        done = elapsedSince(start, clock.seconds());
    } while (done < seconds);
}

void Platform::idle(double maxSeconds) {
    if (!(maxSeconds > 0)) maxSeconds = 0;  // NaN and past deadlines: no sleep
    pump.pump(maxSeconds < kLongestIdle ? maxSeconds : kLongestIdle);
}

}  // namespace zelt
