// Position reports: every accepted text form turned into one station entry,
// the grid-square forms, the one formatter of positions, the default symbol,
// and the latest-line update that follows every report.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Decodes the position report of st.decode.pkt (line, name, K, the current
// station index of the station tables) and updates the latest line.
void decodePosition(Station& st);

// The common tail of every position form. The new-record buffer already
// holds the record; this commits it through the station tables.
struct ReportArgs {
    std::string_view line;     // the line L (its information field after the colon)
    char type = '@';           // the data type character D
    std::string prefix;        // prefix text (type and time stamp), empty for grids
    std::string name;          // 9 characters
    int commentStart = 0;      // K, or the source length for grids from the destination
    int commentOffset = 28;    // where the comment begins, relative to commentStart
    int alarmCode = 0;         // 12: the station becomes the alarm station
    bool object = false;       // an object: the L-list line is not touched
};
void finishReport(Station& st, const ReportArgs& args);

// The latest-line step after every report (L-list line, "BCN:", the traffic
// line to the ALL page with "New:").
void updateLatest(Station& st);

// Grid square to position text. The grid's 8 characters start at position
// start + 1 of line (with "[" or ">"); name9 spreads stations of one square.
// Returns the 18-character position text or empty when the grid is not valid.
std::string gridToPosition(Station& st, std::string_view line, int start,
                           std::string_view name9);

// The one formatter of positions: latitude north positive, longitude west
// positive, in degrees -> "ddmm.hhN/dddmm.hhW" (18 characters).
std::string positionText(double lat, double lon);

// The two-character symbol code (table, symbol) for a station whose report
// carries none.
std::string defaultSymbol(Station& st, int stationIndex, int llistIndex);
// The SSID rule alone, for a name that is not in the station table yet.
std::string defaultSymbolForName(Station& st, std::string_view name9);

}  // namespace zelt
