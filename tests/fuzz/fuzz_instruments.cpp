// Fuzzing the instrument readers: any bytes, cut into lines, as NMEA
// sentences from a GPS (the sentence parser, then the fix reader for the own
// station) or as weather-station records (own instrument and the three relayed
// forms). A sentence the parser takes must give back its own text, and a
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
#include "instruments/NmeaSentence.h"
#include "instruments/WxParse.h"

using namespace zelt;

namespace {

void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "%s: [%.*s]\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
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

void weatherLine(std::string_view line, int code) {
    const std::string report = WxParse(line, code);
    if (!report.empty() && report != kBadWxReading && report[0] != '_') fail("weather report", line);
    if (const auto r = parseWxRecord(line, code)) formatWxReport(*r);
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
    std::string_view rest = input.rest();
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        if (how & 1) weatherLine(line, codes[(how >> 1) & 3]);
        else nmeaLine(st, line, how & 2);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
