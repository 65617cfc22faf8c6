// The speaker's tone queue: tones of a frequency and a duration in ticks of
// 1/18.2 s play one after the other while the station goes on. The queue holds
// at most a few seconds of sound, so a burst of alerts never plays for minutes:
// a tone that does not fit is shortened to the room left, then tones are dropped.
#pragma once
#include <cstddef>
#include <deque>

#include "platform/Platform.h"

namespace zelt {

constexpr double kTicksPerSecond = 18.2;
// Frequencies of 20000 Hz and above (and below 37 Hz, as the PC speaker takes
// them) are rests: silence for the duration.
bool isRest(double frequency);

struct ScheduledTone {
    double frequency = 0;
    double start = 0;     // seconds on the queue's time base
    double duration = 0;  // seconds
};

class ToneQueue {
public:
    explicit ToneQueue(double capSeconds = 20.0) : cap_(capSeconds) {}
    // Queues a tone at time now (seconds, any steady time base). Returns the
    // tone as it will play (its duration possibly cut), or a duration of 0 when
    // it was dropped or had no length.
    ScheduledTone add(double frequency, double ticks, double now);
    // True while queued tones have not finished playing at time now.
    bool busy(double now) const { return end_ > now; }
    // Seconds of sound still queued at time now.
    double pending(double now) const { return end_ > now ? end_ - now : 0; }
    double capSeconds() const { return cap_; }
    // The time at which the last queued tone ends (0 before any tone).
    double endTime() const { return end_; }
    void clear() { end_ = 0; }

private:
    double cap_;
    double end_ = 0;
};

}  // namespace zelt
