// The weather read-out of a station and the weather alarm limits.
#include "instruments/WeatherCommands.h"

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "instruments/WeatherText.h"

namespace zelt {

namespace {

constexpr int kShowColour = 9;
constexpr int kAlarmsColour = 11;

// The limits on the row above the bottom row: the first display puts the
// low temperature at column 25, the one after a change at column 28.
void showLimits(Station& st, std::initializer_list<int> columns, int blanks) {
    const Settings& s = st.settings;
    const ScreenGeometry& g = st.exec.geo;
    const int row = g.statusRow2;
    printAt(st, row, 1, std::string(80, ' '));
    printAt(st, row, 1, " WEATHER ALARMS: " + printNum(s.wxHighTempLimit));
    const float values[] = {s.wxLowTempLimit, s.wxRainLimit, s.wxWindLimit, s.alarmRangeMiles};
    int i = 0;
    for (const int c : columns) {
        std::string text = printNum(values[i]);
        if (++i == 4) text += std::string(static_cast<std::size_t>(blanks), ' ');
        printAt(st, row, c, text);
    }
    frameArea(st, g.status2.x1, g.status2.y1, g.status2.x2, g.status2.y2, kAlarmsColour);
}

// A limit asked for; an empty answer keeps it.
void askLimit(Station& st, std::string_view prompt, float& limit) {
    double value = 0;
    const std::string answer = askLine(st, prompt, value);
    if (!answer.empty()) limit = single(value);
}

// No station is alarmed any more: its mark in column 10 goes.
void clearAlarm(Station& st) {
    StationTables& t = st.tables;
    if (t.alarm >= 0 && t.alarm <= t.plistCount && t.alarm < kPListCapacity) {
        std::string& e = t.plist[static_cast<std::size_t>(t.alarm)];
        if (e.size() >= 10) setColChar(e, 10, ' ');
    }
    t.alarm = -1;
}

}  // namespace

void WxShow(Station& st, int index) {
    const StationTables& t = st.tables;
    if (index < 0 || index > t.plistCount || index >= kPListCapacity) return;
    const std::string& e = t.plist[static_cast<std::size_t>(index)];
    st.instruments.weather.shownStation = index;
    const WxTexts w = WxText(st, mid(e, 37));
    const std::string call = fit(cols(e, 1, 9), 9);
    if (w.wind.empty())
        showTop(st, call + "No WX reported", kShowColour);
    else
        showTop(st, call + w.wind + w.temperature + w.rain + w.pressure, kShowColour);
}

void WxAlarms(Station& st) {
    Settings& s = st.settings;
    showLimits(st, {25, 31, 37, 43}, 32);
    const std::string k = askKey(st, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
    if (k == "H") askLimit(st, "High TEMP limit", s.wxHighTempLimit);
    else if (k == "L") askLimit(st, "Low TEMP limit", s.wxLowTempLimit);
    else if (k == "R") askLimit(st, "Rain limit in TENTHS", s.wxRainLimit);
    else if (k == "W") askLimit(st, "Wind alarm threshold", s.wxWindLimit);
    else if (k == "A") askLimit(st, "Range in miles", s.alarmRangeMiles);
    else if (k == "Z") st.instruments.weather.rain.slot = kRainHistoryRestart;
    else clearAlarm(st);
    showLimits(st, {28, 37, 43, 49}, 26);
}

}  // namespace zelt
