// ARNAV receiver data and DF unit bearing lines.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;

// What one ARNAV block says; empty texts where its records said nothing.
struct ArnavBlock {
    std::string latitude = "0000.00N";  // ddmm.hhN, from a first "A" record
    std::string longitude;              // dddmm.hhW
    std::string course;                 // 3 characters ("-" counts as "000")
    std::string speed;
    std::string altitude;               // "/A=0" + 5 characters
    std::string waypoint;               // the waypoint report, or empty
};

// Reads the records of a block (one record a line, a leading line feed
// dropped); a latitude counts only when the first record is "A".
ArnavBlock parseArnavBlock(const std::vector<std::string>& records);
// The position report of a block: "@" + stamp + latitude on the template
// "/00000.00W/000/000/ARNAV", with the longitude (or the kept one) from
// position 17 and symbol, course, "/", speed, altitude from position 27.
std::string arnavReport(const ArnavBlock& b, std::string_view stamp, std::string_view longitude,
                        char symbol);

// A dfJr bearing line: "%BBB/Q" with the "%" in position 1 or 2, at most 11
// characters.
struct DfJrReading {
    int bearing = 0;
    int quality = 0;
};
std::optional<DfJrReading> parseDfJr(std::string_view line);
// The DF field over a record from column 45 ("/" + bearing + "/" + hits,
// range digit, quality + tag) with "\" in column 37. The bearing is relative
// to the vehicle heading (a result of 0 is 1). Returns the three digits.
std::string writeDfField(Station& st, std::string& record, int bearing, int hits, int quality,
                         std::string_view tag);

// Reads ARNAV data for the station at stationIndex from st.decode.pkt (line
// and colon position); rewrites the line into a time-stamped position report
// and may leave a further report in st.decode.pkt.continuation. With the
// colon position 0 the line is the own receiver's block on the TNC port.
void readArnavData(Station& st, int stationIndex);
// A bearing line of the DF unit.
void readDfBearing(Station& st, const std::string& line);

}  // namespace zelt
