// The own weather typed by the operator, and its expiry.
#include "instruments/WeatherManual.h"

#include <optional>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ExecState.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/WeatherCommands.h"
#include "instruments/WxParse.h"
#include "maps/StationPlot.h"

namespace zelt {

namespace {

// Both times are in seconds: manual weather lasts half an hour, with a report every 15 seconds.
constexpr double kManualLifetime = 1800;
constexpr double kManualPeriod = 15;
constexpr double kMphPerKph = 1.61;
constexpr double kMinPressure = 900;

// A number asked for; nothing for an empty answer.
std::optional<double> askNumber(Station& st, std::string_view prompt) {
    double value = 0;
    // The typed text decides, not the value, so a typed "0" is an answer and differs from just
    // Enter.
    if (askLine(st, prompt, value).empty()) return std::nullopt;
    return value;
}

// Unknown values become three dots, which keeps the later fields in their columns.
std::string threeDigits(const std::optional<double>& v) { return v ? wxDigits(*v, 3) : "..."; }

// The extra half makes taking the whole part round: 21 gives 70.3 and so 70, for an exact 69.8.
double toFahrenheit(double v) { return basicInt(v * 1.8 + 32.5); }

// The answers on their way to the entry. An empty member was not given or was refused; with metric
// settings, speeds and temperatures are converted before writeOwnEntry sees them. rainField is 4
// characters in every case.
struct ManualReport {
    std::optional<double> dir, speed, gust, temperature, dewPoint, pressure;
    std::string rainField = "r...";
};

void askWind(Station& st, ManualReport& m) {
    const bool metric = on(st.settings.metric);
    m.dir = askNumber(st, "Enter Wind direction");
    if (m.dir && *m.dir > 360) m.dir = 0;
    m.speed = askNumber(st, "Enter sustained Wind speed");
    m.gust = askNumber(st, "Enter GUST Wind speed in last 5 mins");
    // Converted only after the questions, from km/h to mph: a gust of 80 becomes 49.7.
    if (metric && m.speed) *m.speed /= kMphPerKph;
    if (metric && m.gust) *m.gust /= kMphPerKph;
}

// The dew point counts only below the temperature, both as typed.
void askTemperatures(Station& st, ManualReport& m) {
    const bool metric = on(st.settings.metric);
    m.temperature = askNumber(st, "Enter Temperature");
    m.dewPoint = askNumber(st, "Enter DewPoint");
    // Without a temperature the dew point goes too. The test comes before the conversion because
    // rounding could make close values equal: 20.2 and 20.1 both become 68.
    if (m.dewPoint && !(m.temperature && *m.dewPoint < *m.temperature)) m.dewPoint.reset();
    if (metric && m.temperature) m.temperature = toFahrenheit(*m.temperature);
    if (metric && m.dewPoint) m.dewPoint = toFahrenheit(*m.dewPoint);
}

// The rain as typed, "0"-filled to 3 characters; a snow depth ends in "S".
void askRain(Station& st, ManualReport& m) {
    std::string rain = trim(askLine(st, "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)"));
    char letter = 'r';
    if (!rain.empty() && rain.back() == 'S') {
        letter = 's';
        rain.pop_back();
    }
    // An empty answer or a lone "S" leaves the "r..." of an unknown rain.
    if (rain.empty()) return;
    if (rain.size() < 3) rain.insert(0, 3 - rain.size(), '0');
    // The letter and three digits: "5" gives "r005", "12S" gives "s012".
    m.rainField = letter + right(rain, 3);
}

void askPressure(Station& st, ManualReport& m) {
    m.pressure = askNumber(st, "Barometric Pressure in tenths of Millibars ");
    // Values of 900 or less are dropped as if not answered; 10132 stands for 1013.2 millibars.
    if (m.pressure && !(*m.pressure > kMinPressure)) m.pressure.reset();
}

// The conditions text becomes the own status, sent at once.
void askConditions(Station& st) {
    const std::string text = askLine(st, "Enter any other WX conditions: ");
    if (text.empty()) return;
    makeTimeStamps(st);
    std::string& status = st.tables.llist[0];
    // The first 10 characters of the status are kept and padded if short, so the local stamp
    // starts in column 11.
    status = left(status, 10);
    if (status.size() < 10) status = padRight(status, 10);
    status += st.exec.localStamp + ">" + st.exec.utcStamp + "/" + text;
}

void writeOwnEntry(Station& st, const ManualReport& m) {
    makeTimeStamps(st);
    std::string& own = st.tables.plist[0];
    if (own.size() < 80) own = padRight(own, 80);
    setCols(own, 11, 18, "@" + st.exec.utcStamp);
    // Four 3-character values and four marks fill the 16 columns exactly; the "_" in column 37 is
    // what expireManualWeather later replaces.
    setCols(own, 37, 52,
            "_" + threeDigits(m.dir) + "/" + threeDigits(m.speed) + "g" + threeDigits(m.gust) + "t" +
                threeDigits(m.temperature));
    std::string tail;
    if (m.dewPoint) tail += "d" + wxDigits(*m.dewPoint, 3);
    tail += m.rainField;
    if (m.pressure) tail += "b" + wxDigits(*m.pressure, 5);
    // With dew point and pressure given, the tail is 4 + 4 + 6 + 14 = 28 characters, just the
    // width of columns 53 to 80.
    tail += "/dos Manual   ";
    setCols(own, 53, 80, tail);
}

// Both own reports go out at once and then often.
void sendSoon(Station& st) {
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    x.statusPeriod = kManualPeriod;
    x.positPeriod = kManualPeriod;
    // Setting both next times to now makes the reports due at once; the shorter periods alone
    // would not move a time already set.
    x.nextStatusTime = now;
    x.nextPositTime = now;
    st.instruments.weather.manualTime = now;
    st.instruments.weather.manualSet = true;
}

}  // namespace

void WxManual(Station& st) {
    ManualReport m;
    askWind(st, m);
    askTemperatures(st, m);
    askRain(st, m);
    askPressure(st, m);
    askConditions(st);
    // Written before sendSoon makes the report due and before WxShow, which reads the weather back
    // from this entry.
    writeOwnEntry(st, m);
    sendSoon(st);
    WxShow(st, 0);
    if (st.exec.currentPage == page::kMap)
        DrwUnit(st, PlotLook::Usual, 0, st.tables.justFilter, 0, PlotMode::Plain);
}

void expireManualWeather(Station& st) {
    WeatherState& w = st.instruments.weather;
    // manualSet ensures that weather not typed by hand is left alone and that an expiry is handled
    // once.
    if (!w.manualSet || !(elapsedSince(st, w.manualTime) > kManualLifetime)) return;
    std::string& own = st.tables.plist[0];
    if (own.size() < 80) own = padRight(own, 80);
    // Only the symbol code changes; the weather text after it stays in the entry.
    setColChar(own, 37, '/');
    w.manualSet = false;
}

}  // namespace zelt
