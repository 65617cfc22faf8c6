// The own weather station's readings into the own report text.
#include "instruments/WxOwnStation.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"

namespace zelt {

namespace {

// A raw barometer word of 29921 divided by this gives 10129, that is 1012.9 mb.
constexpr double kInchesToTenthsMb = 2.954;      // thousandths of inHg per tenth of a mb
constexpr double kPressurePerFoot = 0.00004017;  // station pressure to sea level
constexpr double kDavisAbsentWord = 32767;
constexpr double kDavisAbsentSpeed = 255;
constexpr double kMaxRainJump = 10;
constexpr double kSmoothKeep = 0.6, kSmoothNew = 0.4;
constexpr double kGustKeep = 0.9, kGustNew = 0.1;
constexpr double kGustSpikeLimit = 1.6;

unsigned char byteAt(std::string_view q, int n) { return static_cast<unsigned char>(colChar(q, n)); }

// Word(n): the signed 16-bit value with its low byte at n.
double word(std::string_view q, int n) {
    // byteAt returns unsigned bytes, so a low byte of 128 or more cannot spread its sign into the
    // high byte. Bytes 9C FF make 65436, which the next line turns into -100.
    const int v = byteAt(q, n) | (byteAt(q, n + 1) << 8);
    return v >= 32768 ? v - 65536 : v;
}

std::optional<double> present(double v, double absent) {
    if (v == absent) return std::nullopt;
    return v;
}

double rounded(double v) { return static_cast<double>(roundHalfEven(v)); }

// The Davis record's own steps: the barometer to sea level.
void correctPressure(const Station& st, WxReading& r) {
    if (r.pressure) *r.pressure *= 1 + st.settings.groundLevelFt * kPressurePerFoot;
}

// Counts of the gauge into hundredths of an inch (Davis and ULTIMETER II).
void applyGaugeFactor(const Station& st, std::string_view tag, WxReading& r) {
    const double f = rainGaugeFactor(st);
    // A zero factor must leave here, before it becomes a divisor.
    if (f == 0 || !r.rainCounter || !(tag == "dDvs" || tag == "dUII")) return;
    r.rainCounter = basicInt(100 / f * *r.rainCounter);
}

// The rain history's fields in the reading; false for a rejected reading.
bool applyRainHistory(Station& st, WxReading& r) {
    // Without a factor or a counter the rain fields keep the form the parser gave them, and the
    // history stays untouched.
    if (rainGaugeFactor(st) == 0 || !r.rainCounter) return true;
    const ClockReading now = st.platform.clock.now();
    const RainStep step = rainHistoryStep(st.instruments.weather, *r.rainCounter, now.minute / 10, now.hour);
    if (step.bad) return false;
    r.rain = step.lastHour;
    r.rainForm = step.lastHour ? RainForm::Hundredths : RainForm::Missing;
    r.rain24h = step.lastDay;
    r.rain24hForm = step.lastDay ? RainForm::Hundredths : RainForm::Missing;
    return true;
}

// With the same counter in every slot, both totals start at 0 and count only rain from this
// reading on.
void fillHistory(RainHistory& h, double counter, int m, int hour) {
    h.tenMinute.fill(counter);
    h.slot = m;
    h.hourly.fill(counter);
    h.hour = hour;
}

}  // namespace

std::optional<WxReading> parseDavisRecord(std::string_view q, bool barometer) {
    if (q.size() != kDavisRecordLength) return std::nullopt;
    WxReading r;
    r.temperature = present(word(q, 3), kDavisAbsentWord);
    // Halves go to even: a raw 725 is 72.5 and becomes 72.
    if (r.temperature) r.temperature = rounded(*r.temperature / 10);
    r.windSpeed = present(byteAt(q, 5), kDavisAbsentSpeed);
    r.windDir = present(word(q, 6), kDavisAbsentWord);
    if (r.windDir && (*r.windDir < 0 || *r.windDir > 360)) r.windDir.reset();
    if (barometer) {
        const std::optional<double> p = present(word(q, 8), kDavisAbsentWord);
        if (p && *p > 0) r.pressure = rounded(*p / kInchesToTenthsMb);
    }
    if (byteAt(q, 11) < 101) r.humidity = byteAt(q, 11);
    r.rainCounter = present(word(q, 12), kDavisAbsentWord);
    r.tag = "dDvs";
    return r;
}

bool isDavisStation(const Station& st) { return st.settings.wxStationType < -3; }

// The second number of the weather station's CFIG line holds the gauge factor.
double rainGaugeFactor(const Station& st) { return st.settings.wxPollMode; }

// A slot is written when the clock leaves it, so it holds the counter at the first reading after
// it. Going from slot 2 to 3 at 10:30 stores that counter in slot 2; a reading at 11:25 subtracts
// it and gets the rain since 10:30. The hour slots work likewise over a day.
RainStep rainHistoryStep(WeatherState& w, double counter, int m, int hour) {
    RainHistory& h = w.rain;
    RainStep step;
    const bool first = !w.rainStarted;
    const double last = w.lastRainCounter;
    w.rainStarted = true;
    // Stored before the jump test, so a rejected counter is still the base of the next one: after
    // 100, a 150 is rejected, but a second 150 passes.
    w.lastRainCounter = counter;
    // The refill also sets the slot to m, so the restart value 9 never indexes the six-element
    // array below.
    if (counter == 0 || h.slot == kRainHistoryRestart || first) fillHistory(h, counter, m, hour);
    else if (counter - last > kMaxRainJump) {
        step.bad = true;
        return step;
    }
    const std::size_t mi = static_cast<std::size_t>(m), hi = static_cast<std::size_t>(hour);
    // A counter below the slot's value leaves both totals empty, and they are reported as missing.
    if (counter - h.tenMinute[mi] >= 0) {
        step.lastHour = counter - h.tenMinute[mi];
        step.lastDay = counter - h.hourly[hi];
    }
    if (m != h.slot) {
        h.tenMinute[static_cast<std::size_t>(h.slot)] = counter;
        h.slot = m;
    }
    if (hour != h.hour) {
        h.hourly[static_cast<std::size_t>(h.hour)] = counter;
        h.hour = hour;
    }
    return step;
}

void smoothWind(WeatherState& w, WxReading& r) {
    if (!r.windSpeed) return;
    const double s = *r.windSpeed;
    if (!w.windStarted) {
        w.smoothedSpeed = s;
        w.gust = s;
        w.windStarted = true;
    } else {
        // From a smoothed speed of 10 and a gust of 12, a reading of 15 gives 12 and 12.3; since
        // 15 lies below 1.6 * 12.3, the gust becomes 15. A reading of 30 gives 18 and 13.8 and is
        // too high to be taken as the gust.
        w.smoothedSpeed = kSmoothKeep * w.smoothedSpeed + kSmoothNew * s;
        w.gust = kGustKeep * w.gust + kGustNew * s;
        // A sudden rise far beyond the gust is a spike, not a gust.
        if (s > w.gust && s < kGustSpikeLimit * w.gust) w.gust = s;
    }
    // The reported gust is at least the reported speed; in the spike case above it rises from 13.8
    // to 18.
    if (w.gust < w.smoothedSpeed) w.gust = w.smoothedSpeed;
    r.windSpeed = w.smoothedSpeed;
    r.gust = w.gust;
}

std::string WxParseOwn(Station& st, std::string_view record) {
    // Davis and ULTIMETER II records are both 15 characters long, so the station type has to tell
    // them apart.
    std::optional<WxReading> r = isDavisStation(st) && record.size() == kDavisRecordLength
                                     ? parseDavisRecord(record, st.settings.wxStationType == -4)
                                     : parseWxRecord(record, kWxOwnInstrument);
    if (!r) return std::string(kBadWxReading);
    if (r->tag == "dDvs") correctPressure(st, *r);
    applyGaugeFactor(st, r->tag, *r);
    // The history follows the gauge factor because it counts in hundredths, and precedes the
    // smoothing so that a rejected reading leaves the wind state as it was.
    if (!applyRainHistory(st, *r)) return std::string(kBadWxReading);
    smoothWind(st.instruments.weather, *r);
    return formatWxReport(*r);
}

}  // namespace zelt
