// State of the own weather station: what the receive pass drained from its
// port, the wind smoothing, the rain history, the last report built and the
// time of the last manual report.
#pragma once
#include <array>
#include <string>

namespace zelt {

// The rain history restarts at the next reading when its slot index holds this.
inline constexpr int kRainHistoryRestart = 9;

struct RainHistory {
    std::array<double, 6> tenMinute{};  // the counter at each 10-minute slot
    int slot = kRainHistoryRestart;     // the current 10-minute slot (0-5)
    std::array<double, 25> hourly{};    // the counter at each hour
    int hour = 0;                       // the current hour slot (0-24)
};

struct WeatherState {
    // What waits from the instrument, as the receive pass found it (the
    // oldest bytes go first when it would grow past the port's buffer).
    std::string input;
    // Wind: the smoothed speed and the decaying gust; both start from the
    // first reading.
    double smoothedSpeed = 0;
    double gust = 0;
    bool windStarted = false;
    // The rain counter of the last reading; the first reading fills the
    // history without the jump test.
    double lastRainCounter = 0;
    bool rainStarted = false;
    RainHistory rain;
    // The last own report built (the change test of the trigger).
    std::string lastReport;
    // When the last poll ran (seconds since midnight; none yet while unset).
    double lastPollTime = 0;
    bool polled = false;
    // When the operator last typed a report; none while unset.
    double manualTime = 0;
    bool manualSet = false;
    // When the last good record came (-1 none yet): the activity flag.
    double lastRecordTime = -1;
    // The station whose weather the top message field shows (-1 none).
    int shownStation = -1;
};

}  // namespace zelt
