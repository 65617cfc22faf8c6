// Position reports: every accepted text form turned into one station entry,
// the grid-square forms, the one formatter of positions, the default symbol,
// and the latest-line update that follows every report.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// What an uncompressed position report says: "!" or "=" and the position
// (stamped with the time of reception), or "@", "*", "-", "/" with a time
// stamp "ddhhmm" + z, h or "/". A "!" within the first 23 characters makes the
// report a "!" report from there on. The views look into the information
// field the report was parsed from and live only as long as it does.
struct PositionReport {
    char type = '!';              // the data type character D
    char sentType = '!';          // the field's first character as sent (the L-list keeps it)
    std::string_view stamp;       // the time stamp as sent; empty: stamped on receipt
    std::string_view latitude;    // "ddmm.hhN" (or "S")
    char table = '/';             // symbol table
    std::string_view longitude;   // "dddmm.hhW" (or "E")
    char symbol = ' ';            // symbol code, blank when the field ends before it
    std::string_view comment;     // course/speed and text as sent, may be empty

    // The free text of the comment: after a course/speed "ccc/sss" and the
    // character that follows it, else the whole comment.
    std::string_view freeText() const;
};

// Parses the information field of a monitor line (the text after the colon).
// No value when it is not an uncompressed position report (grid squares,
// status texts, a bad time stamp, a position cut short, ...).
std::optional<PositionReport> parsePosition(std::string_view info);

// Puts a parsed report of the sender of st.decode.pkt into the tables: builds
// its entry in the new-record buffer (the time of reception where the report
// has no stamp), runs the weather alarm test and raises the commit request.
void applyPosition(Station& st, const PositionReport& report);

// Decodes the position report of st.decode.pkt (line, name, K, the current
// station index of the station tables): the uncompressed form through
// parsePosition and applyPosition, else the grid-square forms; then the
// latest-line step.
void decodePosition(Station& st);

// The common tail of every position form. The new-record buffer already
// holds the record; this finds or adds the station and raises the commit request.
struct ReportArgs {
    char type = '@';              // the data type character D
    std::string prefix;           // type and time stamp for the L-list, empty for grids
    std::string_view name;        // the sender, 9 characters
    std::string_view comment;     // the text the L-list line compares and keeps
    int alarmCode = 0;            // 12: the station becomes the alarm station
    bool object = false;          // an object: the L-list line is not touched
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
