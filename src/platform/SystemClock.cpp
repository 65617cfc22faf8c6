/*
 * Builds local date and time fields from the system's real-time clock plus a private offset, read
 * afresh on every now().
 */
#include "platform/SystemClock.h"

#include <cmath>
#include <ctime>

namespace zelt {

double SystemClock::systemTime() const {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

ClockReading SystemClock::now() const {
    double t = systemTime() + offset_;
    // Floor, unlike a cast, keeps the fraction from going negative before the epoch: -0.25 gives
    // -1 and 0.75.
    double whole = std::floor(t);
    double fraction = t - whole;
    std::time_t secs = static_cast<std::time_t>(whole);
    std::tm local{};
    ::localtime_r(&secs, &local);
    ClockReading r;
    r.year = local.tm_year + 1900;
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hour = local.tm_hour;
    r.minute = local.tm_min;
    r.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    r.secondsSinceMidnight = r.hour * 3600.0 + r.minute * 60.0 + r.second + fraction;
    return r;
}

// Adjustments add up; a NaN or infinity is ignored because it would spoil the sum for good.
void SystemClock::adjust(double deltaSeconds) {
    if (std::isfinite(deltaSeconds)) offset_ += deltaSeconds;
}

}  // namespace zelt
