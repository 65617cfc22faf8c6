#include "instruments/WeatherText.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Settings.h"
#include "core/Station.h"
#include "instruments/WxParse.h"

namespace zelt {

namespace {

constexpr char kDegree = '\xF8';
constexpr int kFieldsFrom = 9;  // the fields after the wind
constexpr int kRainBefore = 18, kCounterBefore = 20, kDayRainBefore = 27;
constexpr int kDewBefore = 30, kPressureBefore = 33;

// The position of a field letter in the report (from position 9), 0 when
// none is found before the limit.
int field(const std::string& upperReport, char letter, int before) {
    const int at = instr(upperReport, std::string(1, letter), kFieldsFrom);
    return at > 0 && at < before ? at : 0;
}

// A temperature in the display's unit: degrees F as written, or in
// metric mode the whole Celsius number; a missing value stays as written.
std::string temperatureNumber(const Station& st, const std::string& f) {
    if (!on(st.settings.metric) || instr(f, ".") > 0) return f;
    return std::to_string(static_cast<long>(basicInt(val(f) * 0.555 - 17.26)));
}

std::string windText(const Station& st, std::string_view r, const std::string& u) {
    if (colChar(r, 5) != '/') return {};
    const int g = field(u, 'G', static_cast<int>(r.size()) + 1);
    const std::string gust = g > 0 ? mid(r, g, 4) : "g...";
    std::string speed = mid(r, 6, 3);
    std::string unit = "mph ";
    if (on(st.settings.metric) && allDigits(speed)) {
        speed = wxDigits(val(speed) * 1.61 + 0.5, 3);
        unit = "kph ";
    }
    return mid(r, 2, 3) + ":" + speed + gust + unit;
}

std::string temperatureText(const Station& st, std::string_view r, const std::string& u) {
    const int t = field(u, 'T', static_cast<int>(r.size()) + 1);
    if (t == 0) return {};
    const std::string f = mid(r, t + 1, 3);
    if (on(st.settings.metric)) return temperatureNumber(st, f) + kDegree + "C  ";
    return f + kDegree + "F ";
}

// Inches as the field's digits d1 d2 d3 give them: d1 "." d2 d3.
std::string inches(const std::string& digits) { return mid(digits, 1, 1) + "." + mid(digits, 2, 2); }

std::string rainText(const Station& st, std::string_view r, const std::string& u) {
    if (const int at = field(u, 'R', kRainBefore); at > 0) {
        const std::string d = mid(r, at + 1, 3);
        if (d != "000" && allDigits(d)) return "R0" + inches(d) + "\"";
    }
    if (const int at = field(u, '#', kCounterBefore); at > 0) {
        const std::string d = mid(r, at + 1, 4);
        return "#" + mid(d, 1, 2) + "." + mid(d, 3, 2) + "\"";
    }
    if (const int at = field(u, 'P', kDayRainBefore); at > 0) {
        const std::string d = mid(r, at + 1, 3);
        if (allDigits(d)) return mid(r, at, 1) + "0" + inches(d) + "\"";
    }
    if (const int at = field(u, 'D', kDewBefore); at > 0)
        return "Dew" + temperatureNumber(st, mid(r, at + 1, 3)) + kDegree;
    return std::string(8, ' ');
}

std::string pressureText(std::string_view r, const std::string& u) {
    const int b = field(u, 'B', kPressureBefore);
    if (b == 0) return {};
    const std::string p = mid(r, b + 1, 5);
    const char fifth = colChar(p, 5), fourth = colChar(p, 4);
    const bool fourDigits = fifth == 'h' || fifth == 'g';
    const bool threeDigits = fourth == '/';
    if (!fourDigits && !threeDigits) return mid(p, 1, 4) + "." + mid(p, 5, 1);
    // A short field leaves out the leading "1" of pressures from 1000 mb.
    const std::string lead = colChar(p, 1) == '0' || colChar(p, 1) == '1' ? "1" : " ";
    if (fourDigits) return lead + mid(p, 1, 3) + "." + mid(p, 4, 1);
    return lead + mid(p, 1, 3) + ".0";
}

}  // namespace

WxTexts WxText(Station& st, std::string_view report) {
    const std::string u = upper(report);
    WxTexts t;
    t.wind = windText(st, report, u);
    t.temperature = temperatureText(st, report, u);
    t.rain = rainText(st, report, u);
    t.pressure = pressureText(report, u);
    return t;
}

}  // namespace zelt
