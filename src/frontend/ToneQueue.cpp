#include "frontend/ToneQueue.h"

#include <algorithm>

namespace zelt {

bool isRest(double frequency) {
    return !(frequency >= 37.0) || frequency >= 20000.0;  // NaN is a rest too
}

ScheduledTone ToneQueue::add(double frequency, double ticks, double now) {
    ScheduledTone t;
    t.frequency = frequency;
    double seconds = ticks / kTicksPerSecond;
    if (!(seconds > 0)) return t;  // no length (or NaN): nothing to play
    double start = std::max(end_, now);
    double room = cap_ - (start - now);
    if (room <= 0) return t;
    t.start = start;
    t.duration = std::min(seconds, room);
    end_ = start + t.duration;
    return t;
}

}  // namespace zelt
