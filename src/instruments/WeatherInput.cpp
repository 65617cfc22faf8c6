#include "instruments/WeatherInput.h"

#include <cmath>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "instruments/GpsPort.h"
#include "instruments/WeatherCommands.h"
#include "instruments/WxOwnStation.h"
#include "platform/DosErrors.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr int kPollColour = 13;
constexpr std::size_t kBacklogLine = 20;   // a line's worth still waiting
constexpr int kDavisHeader = 1;
constexpr int kDavisSearchLimit = 1000;
constexpr double kReadWait = 1.0;
constexpr int kReportChangeFrom = 14;      // after the wind and gust

bool knownRecordLength(std::size_t n) { return n == 15 || n == 43 || n == 47 || n == 51; }

// Moves what waits on the port into the input buffer; false when the port
// failed. An instrument that talks faster than it is read only loses its
// oldest data: an overflow is no error here.
bool drainPort(Station& st, SerialPort& port) {
    if (const int err = port.poll(); err != 0 && err != doserr::kCommOverflow) {
        trapError(st, err);
        return false;
    }
    std::string& in = st.instruments.weather.input;
    if (port.waiting() > 0) in += port.read(static_cast<std::size_t>(port.waiting()));
    if (in.size() > kReceiveBufferSize) in.erase(0, in.size() - kReceiveBufferSize);
    return true;
}

// One byte from the instrument, waiting at most a second.
std::optional<unsigned char> readByte(Station& st, SerialPort& port) {
    std::string& in = st.instruments.weather.input;
    const double start = st.platform.clock.seconds();
    while (in.empty()) {
        if (!drainPort(st, port)) return std::nullopt;
        if (!in.empty()) break;
        if (elapsedSince(start, st.platform.clock.seconds()) >= kReadWait) return std::nullopt;
        st.platform.idle(secondsToLimit(st, start, kReadWait));  // or the next byte
    }
    const auto c = static_cast<unsigned char>(in.front());
    in.erase(0, 1);
    return c;
}

// The lines already waiting, then the next one: the latest whole line read.
// A line that does not end within a second is a short record, empty. The
// record keeps the line end in front of it, as the instrument sends it
// (CR LF): its fields stand at the positions the parser counts.
std::string readUltimeterRecord(Station& st, SerialPort& port) {
    std::string& in = st.instruments.weather.input;
    if (!drainPort(st, port)) return {};
    std::string line, record;
    while (in.size() >= kBacklogLine && cutLine(in, line))
        if (!line.empty()) record = "\n" + line;
    const double start = st.platform.clock.seconds();
    for (;;) {
        if (cutLine(in, line)) {
            if (!line.empty()) return "\n" + line;
            continue;  // the LF of a CR LF ending
        }
        if (elapsedSince(start, st.platform.clock.seconds()) >= kReadWait) return record;
        st.platform.idle(secondsToLimit(st, start, kReadWait));  // or the next byte
        if (!drainPort(st, port)) return {};
    }
}

// The LOOP request, the header byte and the 15 bytes of the record.
std::string readDavisRecord(Station& st, SerialPort& port) {
    st.instruments.weather.input.clear();
    port.discard();
    retryTrapped(st, [&] { return port.write(std::string("LOOP") + "\xFF\xFF" + "\r"); });
    tncPause(st, 1);
    int searched = 0;
    for (;;) {
        const std::optional<unsigned char> c = readByte(st, port);
        if (!c) return {};
        if (*c == kDavisHeader) break;
        if (++searched >= kDavisSearchLimit) return {};
    }
    std::string record;
    while (record.size() < kDavisRecordLength) {
        const std::optional<unsigned char> c = readByte(st, port);
        if (!c) return {};  // a short record counts as empty
        record += static_cast<char>(*c);
    }
    return record;
}

// The report goes out at once when it changed after the wind, or the wind
// passes its alarm threshold, and the next position report is far off.
void triggerReport(Station& st, const std::string& report) {
    WeatherState& w = st.instruments.weather;
    const bool changed = mid(report, kReportChangeFrom) != mid(w.lastReport, kReportChangeFrom);
    w.lastReport = report;
    if (!(changed || w.smoothedSpeed > st.settings.wxWindLimit)) return;
    const double now = st.platform.clock.seconds();
    if (st.xmit.nextPositTime - now > st.settings.instrumentXmitSecs) st.xmit.nextPositTime = now - 1;
}

}  // namespace

void readWeatherPort(Station& st) {
    SerialPort* port = secondSerial(st);
    if (port) drainPort(st, *port);
}

void refreshWeatherDisplay(Station& st, int stationIndex) {
    if (stationIndex < 0 || stationIndex != st.instruments.weather.shownStation) return;
    WxShow(st, stationIndex);
}

std::string readWeatherRecord(Station& st) {
    SerialPort* port = secondSerial(st);
    if (!port) return {};
    return isDavisStation(st) ? readDavisRecord(st, *port) : readUltimeterRecord(st, *port);
}

void applyOwnWeather(Station& st, std::string_view record) {
    if (!knownRecordLength(record.size())) {
        const std::size_t text = record.find_first_not_of("\r\n");
        const std::string shown = text == std::string_view::npos ? "" : trim(record.substr(text));
        if (!shown.empty()) showTop(st, shown, kPollColour);
        return;
    }
    const std::string report = WxParseOwn(st, record);
    if (report == kBadWxReading) {
        showTop(st, report, kPollColour);
        return;
    }
    st.instruments.weather.lastRecordTime = st.platform.clock.seconds();
    makeTimeStamps(st);
    std::string& own = st.tables.plist[0];
    if (own.size() < 80) own = padRight(own, 80);
    setCols(own, 12, 18, st.exec.utcStamp);
    setCols(own, 37, 80, report);
    triggerReport(st, report);
}

void WxPoll(Station& st) {
    showTop(st, "    Getting WX station data", kPollColour);
    applyOwnWeather(st, readWeatherRecord(st));
}

void weatherPass(Station& st) {
    if (st.settings.wxStationType == 0 || on(st.settings.gpsEnabled)) return;
    readWeatherPort(st);
    if (!instrumentRefreshDue(st) || !secondSerial(st)) return;
    setInstrumentRefreshTime(st, st.platform.clock.seconds());
    WxPoll(st);
    setInstrumentRefreshTime(st, st.platform.clock.seconds());
}

}  // namespace zelt
