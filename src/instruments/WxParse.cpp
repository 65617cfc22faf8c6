// Weather-station records into weather report texts.
#include "instruments/WxParse.h"

#include <cmath>
#include <cstdlib>

#include "core/BasicNum.h"
#include "core/Record.h"

namespace zelt {

namespace {

constexpr int kShortRecord = 15;
constexpr double kDegreesPerShortStep = 22.5;
constexpr double kDegreesPerLoggerStep = 1.40625;
constexpr double kShortTempOffset = 56;
constexpr double kLoggerSpeedDivisor = 16;   // tenths of km/h to mph

bool isLoggerLength(std::size_t n) { return n == 43 || n == 47 || n == 51 || n == 55; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex(n, k): the k hexadecimal digits from position n; any other character
// counts 0. Empty when none of them is a digit (an absent sensor sends "----",
// and a field past the end of the record holds nothing).
std::optional<double> hexField(std::string_view record, int n, int k) {
    const std::string_view field = colsView(record, n, n + k - 1);
    double value = 0;
    bool any = false;
    for (char c : field) {
        const int d = hexDigit(c);
        any = any || d >= 0;
        value = value * 16 + (d >= 0 ? d : 0);
    }
    for (std::size_t i = field.size(); i < static_cast<std::size_t>(k); ++i) value *= 16;
    if (!any) return std::nullopt;
    return value;
}

// A 16-bit value read as signed: FF9C is -100.
double signed16(double value) { return value >= 32768 ? value - 65536 : value; }

// Applies f to a value that is there.
template <typename F>
std::optional<double> mapped(std::optional<double> v, F f) {
    if (!v) return std::nullopt;
    return f(*v);
}

// ULTIMETER II: direction digit at 3, speed at 4-5, temperature at 6-7, the
// rain counter at 12-15.
WxReading shortRecord(std::string_view q, int formatCode) {
    WxReading r;
    r.windDir = mapped(hexField(q, 3, 1), [](double h) { return basicInt(h * kDegreesPerShortStep); });
    const bool kmh = colChar(q, 2) == '#';
    // "#" records count km/h: h / 1.6, written h * 5 / 8 so that it is exact.
    r.windSpeed = mapped(hexField(q, 4, 2), [kmh](double h) { return kmh ? basicInt(h * 5 / 8) : h; });
    r.temperature = mapped(hexField(q, 6, 2), [](double h) { return h - kShortTempOffset; });
    r.rainCounter = hexField(q, 12, 4);
    if (r.rainCounter && *r.rainCounter != 0) r.rainForm = RainForm::Counter;
    r.tag = formatCode == kWxRelayedShort ? "dUIIr" : "dUII";
    return r;
}

// The packet mode's further fields: the gust is the peak speed read first,
// the speed the one-minute average at 52, the rain since midnight at 48.
void packetModeFields(std::string_view q, WxReading& r) {
    r.gust = r.windSpeed;
    r.windSpeed = mapped(hexField(q, 52, 4),
                         [](double h) { return static_cast<double>(roundHalfEven(h / kLoggerSpeedDivisor)); });
    r.rain = hexField(q, 48, 4);
    r.rainForm = RainForm::SinceMidnight;
    r.tag = "dUpkm";
}

// ULTIMETER 2000: speed at 4, direction at 10, temperature at 12, the rain
// counter at 16, pressure at 20 and humidity at 28 (36 in the packet mode).
WxReading loggerRecord(std::string_view q, int formatCode) {
    WxReading r;
    auto rounded = [](double v) { return static_cast<double>(roundHalfEven(v)); };
    r.windSpeed = mapped(hexField(q, 4, 4), [&](double h) { return rounded(h / kLoggerSpeedDivisor); });
    r.windDir = mapped(hexField(q, 10, 2), [](double h) { return basicInt(h * kDegreesPerLoggerStep); });
    r.temperature = mapped(hexField(q, 12, 4), [&](double h) { return rounded(signed16(h) / 10); });
    r.rainCounter = hexField(q, 16, 4);
    r.pressure = hexField(q, 20, 4);
    const int humidityAt = formatCode == kWxRelayedPacketMode ? 36 : 28;
    r.humidity = mapped(hexField(q, humidityAt, 4), [&](double h) { return rounded(h / 10); });
    r.tag = "dU2k";
    if (formatCode == kWxOwnInstrument) return r;
    // Relayed: the other station's counter stands in the "p" field.
    r.rainForm = RainForm::Dropped;
    r.rain24h = r.rainCounter;
    r.rain24hForm = r.rainCounter ? RainForm::Counter : RainForm::Missing;
    r.tag = "dU2kr";
    if (formatCode == kWxRelayedPacketMode) packetModeFields(q, r);
    return r;
}

std::string digitsOrDots(const std::optional<double>& v, int n) {
    return v ? wxDigits(*v, n) : std::string(static_cast<std::size_t>(n), '.');
}

std::string rainField(char letter, RainForm form, const std::optional<double>& value,
                      const std::optional<double>& counter) {
    switch (form) {
        case RainForm::Hundredths: return letter + digitsOrDots(value, 3);
        case RainForm::Counter: return "#" + digitsOrDots(counter, 4);
        case RainForm::SinceMidnight: return "P" + digitsOrDots(value, 3);
        case RainForm::Dropped: return {};
        case RainForm::Missing: break;
    }
    return std::string(1, letter) + "...";
}

}  // namespace

std::string wxDigits(double value, int n) {
    if (!std::isfinite(value)) value = 0;
    const long v = roundHalfEven(value);
    std::string digits = std::to_string(std::labs(v));
    if (static_cast<int>(digits.size()) < n) digits.insert(0, static_cast<std::size_t>(n) - digits.size(), '0');
    digits = right(digits, n);
    if (v < 0 && !digits.empty()) digits[0] = '-';
    return digits;
}

std::optional<WxReading> parseWxRecord(std::string_view record, int formatCode) {
    if (record.size() == kShortRecord) return shortRecord(record, formatCode);
    if (isLoggerLength(record.size())) return loggerRecord(record, formatCode);
    return std::nullopt;
}

std::string formatWxReport(const WxReading& r) {
    std::string text = "_";
    // North is written 360.
    text += r.windDir && *r.windDir == 0 ? "360" : digitsOrDots(r.windDir, 3);
    text += "/" + digitsOrDots(r.windSpeed, 3);
    text += "g" + digitsOrDots(r.gust, 3);
    text += "t" + digitsOrDots(r.temperature, 3);
    text += rainField('r', r.rainForm, r.rain, r.rainCounter);
    text += rainField('p', r.rain24hForm, r.rain24h, r.rainCounter);
    text += "....";
    if (r.humidity) text += "h" + wxDigits(*r.humidity, 2);
    if (r.pressure) text += "b" + padLeft(std::to_string(roundHalfEven(*r.pressure)), 5);
    text += r.tag;
    return text;
}

std::string WxParse(std::string_view record, int formatCode) {
    const std::optional<WxReading> reading = parseWxRecord(record, formatCode);
    return reading ? formatWxReport(*reading) : std::string(kBadWxReading);
}

}  // namespace zelt
