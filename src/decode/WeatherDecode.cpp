// Weather reports received: relayed weather station records, positionless
// weather reports and the weather alarm test.
#include "decode/WeatherDecode.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "instruments/WxParse.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr int kAlarmCode = 12;
constexpr double kMinutesPerDegree = 60;

// The entry columns of the weather layout.
constexpr int kSymbolCol = 37;
constexpr int kWindSlashCol = 41;
constexpr int kAfterWindCol = 45;  // the "t" field when there is no gust field
constexpr int kAfterGustCol = 49;  // the "t" field after the gust field
constexpr int kRainSearchCol = 49;
constexpr int kRainFirstCol = 50;
constexpr int kRainLastCol = 61;

// The number a field's text holds; empty when it holds no digit ("...").
std::optional<double> numberIn(std::string_view text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return val(text);
    return std::nullopt;
}

std::string_view infoField(const Packet& p) { return fromCol(p.line, p.K + 1); }

// The station's entry index: found by the dispatch, or a new entry.
int weatherStation(Station& st, std::string_view name) {
    if (st.tables.current < 0) addStation(st, name);
    return st.tables.current;
}

// A new record that crosses an alarm limit marks its station "A" and makes
// it the alarm station.
void markWeatherAlarm(Station& st, int k, const std::string& record) {
    StationTables& t = st.tables;
    if (weatherAlarmTest(st, record, 0) != kAlarmCode) return;
    setColChar(t.plist[static_cast<std::size_t>(k)], 10, 'A');
    t.alarm = k;
}

// Hands the record to the commit of the receive pass.
void commitWeather(Station& st, int k, std::string record) {
    StationTables& t = st.tables;
    markWeatherAlarm(st, k, record);
    t.current = k;
    t.newRecord = std::move(record);
    t.commitRequest = true;
    st.decode.tag = "WX:";
}

// The relayed record's entry: the stored entry with "%@" (the whole tail is
// replaced), the time of reception and the weather text from column 37.
std::string rawWeatherRecord(Station& st, int k, std::string_view text) {
    std::string& stored = st.tables.plist[static_cast<std::size_t>(k)];
    setColChar(stored, kSymbolCol, '_');
    std::string record = fit(stored, kRecordWidth);
    setCols(record, 10, 18, "%@" + st.exec.utcStamp);
    setCols(record, kSymbolCol, kRecordWidth, text);
    return record;
}

// The positionless report's entry: the stored name and position, "_", the
// wind direction, "/", the rest of the report; the report's day, hour and
// minute as the time stamp; "%" for a full replacement.
std::string positionlessRecord(const std::string& stored, const PositionlessWeather& w) {
    std::string record = cols(stored, 1, kSymbolCol - 1);
    record += '_';
    record += w.windDir;
    record += '/';
    record += w.fields;
    record = fit(record, kRecordWidth);
    setCols(record, 12, 17, w.dayTime);
    setColChar(record, 10, '%');
    return record;
}

// The temperature field: the first "T" from column 45, where the weather
// layouts put it (49 after the gust field, 45 without one).
std::optional<double> alarmTemperature(std::string_view upperEntry) {
    const int at = instr(upperEntry, "T", kAfterWindCol);
    if (at != kAfterGustCol && at != kAfterWindCol) return std::nullopt;
    return numberIn(colsView(upperEntry, at + 1, at + 3));
}

// The rain field: the first "R" from column 49, when it lies in 50-61; its
// first two digits are tenths of an inch.
std::optional<double> alarmRain(std::string_view upperEntry) {
    const int at = instr(upperEntry, "R", kRainSearchCol);
    if (at < kRainFirstCol || at > kRainLastCol) return std::nullopt;
    return numberIn(colsView(upperEntry, at + 1, at + 2));
}

bool withinAlarmRange(const Station& st, std::string_view entry) {
    const EntryPosition pos = entryPosition(entry);
    const double range = st.settings.alarmRangeMiles / kMinutesPerDegree;
    return std::fabs(pos.lat - st.settings.centreLat) < range &&
           std::fabs(pos.lon - st.settings.centreLon) < range;
}

bool crossesLimits(const Settings& s, const WxAlarmFields& f) {
    if (f.temperature && (*f.temperature >= s.wxHighTempLimit || *f.temperature < s.wxLowTempLimit))
        return true;
    if (f.windSpeed && s.wxWindLimit != 0 && *f.windSpeed >= s.wxWindLimit) return true;
    return f.rain && *f.rain >= s.wxRainLimit;
}

}  // namespace

int weatherFormatCode(std::string_view info) {
    int n = static_cast<int>(info.size());
    if (n == 46 || n == 50) n = kWxRelayedLogger;
    if (n == 53 || n == 57) n = kWxRelayedPacketMode;
    const char first = colChar(info, 1);
    if ((first == '#' || first == '*') && n == kWxRelayedShort) return n;
    if (info.starts_with("$ULT") && n == kWxRelayedPacketMode) return n;
    if (info.starts_with("!!") && n == kWxRelayedLogger) return n;
    return 0;
}

std::optional<RawWeatherPacket> parseRawWeather(std::string_view info) {
    const int code = weatherFormatCode(info);
    if (code == 0) return std::nullopt;
    RawWeatherPacket raw;
    raw.formatCode = code;
    if (code == kWxRelayedPacketMode) {
        raw.record = std::string(fromCol(info, 3));
    } else {
        raw.record = ":";
        raw.record += info;
    }
    return raw;
}

std::optional<PositionlessWeather> parsePositionlessWeather(std::string_view info) {
    // "_" MMDDHHMM "c" ddd "s" sss: the markers and the speed must be there.
    if (info.size() < 17 || colChar(info, 1) != '_' || colChar(info, 10) != 'c' ||
        colChar(info, 14) != 's')
        return std::nullopt;
    PositionlessWeather w;
    w.dayTime = cols(info, 4, 9);
    w.windDir = cols(info, 11, 13);
    w.fields = std::string(fromCol(info, 15));
    return w;
}

void decodeWeatherData(Station& st) {
    st.trap.location = "rawuii";
    Packet& p = st.decode.pkt;
    const std::optional<RawWeatherPacket> raw = parseRawWeather(infoField(p));
    if (!raw) return;
    // A record the parser rejects is stored with the parser's text.
    const std::string text = WxParse(raw->record, raw->formatCode);
    const int k = weatherStation(st, p.name);
    commitWeather(st, k, rawWeatherRecord(st, k, text));
    // Nothing else of the packet is decoded.
    p.reportClass = 0;
}

void decodePositionlessWeather(Station& st) {
    const int k = st.tables.current;
    st.decode.tag = "WX:";
    // No position is known for a station that is not in the P-list.
    if (k < 1 || k >= kPListRecords) return;
    const std::optional<PositionlessWeather> w = parsePositionlessWeather(infoField(st.decode.pkt));
    if (!w) return;
    commitWeather(st, k, positionlessRecord(st.tables.plist[static_cast<std::size_t>(k)], *w));
}

WxAlarmFields wxAlarmFields(std::string_view entry) {
    const std::string upperEntry = upper(entry);
    WxAlarmFields f;
    f.temperature = alarmTemperature(upperEntry);
    if (colChar(entry, kWindSlashCol) == '/') f.windSpeed = numberIn(colsView(entry, 42, 44));
    f.rain = alarmRain(upperEntry);
    return f;
}

int weatherAlarmTest(Station& st, const std::string& entry, int code) {
    if (!withinAlarmRange(st, entry)) return code;
    return crossesLimits(st.settings, wxAlarmFields(entry)) ? kAlarmCode : code;
}

}  // namespace zelt
