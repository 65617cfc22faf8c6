// Fuzzing the instrument readers: any bytes, cut into lines, as NMEA
// sentences from a GPS (the sentence parser, then the fix reader for the own
// station), as weather records (own instrument and the three relayed forms),
// as what the station's own weather station sends (text records, or the
// binary records of a console polled with LOOP, read with the rain history
// and wind smoothing they go through), or as the lines of a downloaded METAR
// file. A sentence the parser takes must give back its own text, and a
// weather report is empty (a record of no known length), the bad-reading
// text, or begins with "_".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Record.h"
#include "core/Station.h"
#include "fuzz/FuzzStation.h"
#include "instruments/GpsInput.h"
#include "instruments/MetarImport.h"
#include "instruments/NmeaSentence.h"
#include "instruments/WxOwnStation.h"
#include "instruments/WxParse.h"

using namespace zelt;

namespace {

void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "%s: [%.*s]\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

// Each line of the bytes, cut at CR or LF.
template <class Line>
void forEachLine(std::string_view rest, Line line) {
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        line(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void nmeaLine(Station& st, std::string_view line, bool own) {
    if (const auto s = parseNmeaSentence(line)) {
        if (s->text.empty() || s->text[0] != '$') fail("sentence text lost its $", line);
        if (s->type.size() != 3) fail("sentence type not 3 characters", line);
    }
    std::string text(line);
    if (own) {
        st.tables.current = 0;
        readNmea(st, text, 0);
    }
}

void checkReport(const std::string& report, std::string_view line) {
    if (!report.empty() && report != kBadWxReading && report[0] != '_') fail("weather report", line);
}

void weatherLine(std::string_view line, int code) {
    checkReport(WxParse(line, code), line);
    if (const auto r = parseWxRecord(line, code)) formatWxReport(*r);
}

void metarLine(std::string_view line) {
    if (const auto r = parseMetarLine(line)) {
        if (r->identifier.size() > 4) fail("METAR identifier", line);
        metarEntryText(*r);
    }
}

// The own weather station: a console polled with LOOP sends binary records
// of a fixed length, read one after the other; the others send text lines.
void ownWeather(Station& st, std::string_view rest, uint8_t how) {
    st.settings.wxStationType = (how & 4) ? ((how & 8) ? -4 : -5) : -1;
    st.settings.wxPollMode = (how & 16) ? 100 : 1;
    if (isDavisStation(st)) {
        for (; rest.size() >= kDavisRecordLength; rest.remove_prefix(kDavisRecordLength)) {
            const std::string_view record = rest.substr(0, kDavisRecordLength);
            checkReport(WxParseOwn(st, record), record);
        }
        return;
    }
    forEachLine(rest, [&](std::string_view line) { checkReport(WxParseOwn(st, line), line); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzStation station;
    fuzz::FuzzInput input{data, size};
    const uint8_t how = input.take();
    Station& st = station.fresh();
    st.exec.ownCall = "N0CALL   ";
    st.tables.plist[0] = fit("N0CALL    @301200z4000.00N/07500.00W-Own", 80);
    st.settings.gpsEnabled = -1;
    const int codes[] = {kWxOwnInstrument, kWxRelayedShort, kWxRelayedLogger, kWxRelayedPacketMode};
    const std::string_view rest = input.rest();
    switch (how & 3) {
    case 0: forEachLine(rest, [&](std::string_view line) { nmeaLine(st, line, how & 4); }); break;
    case 1: forEachLine(rest, [&](std::string_view line) { weatherLine(line, codes[(how >> 2) & 3]); }); break;
    case 2: ownWeather(st, rest, how); break;
    default: forEachLine(rest, metarLine); break;
    }
    return 0;
}
