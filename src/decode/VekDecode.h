// Vek-format compressed reports: the latitude, its hemisphere, the longitude
// offset and hemisphere and a three-bit status packed into the six
// destination characters; the longitude, speed, course and symbol packed
// into single characters of the information field, each offset by 28.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// What a Vek report says.
struct VekReport {
    std::string format;        // "Vek-E", "Old-E", "Vek-b" or "Old-b" (by the first character)
    bool hasPosition = false;  // every latitude character of the destination decoded
    std::string latitude;      // "ddmm.hhN"; a blanked digit stands as a blank
    std::string longitude;     // "dddmm.hhW"
    char table = '/';          // character 9 in the "E" formats, else "/"
    char symbol = ' ';         // character 8
    std::string courseSpeed;   // "ccc/sss"
    int statusCode = 0;        // 0..7, from the flags of destination characters 1-3
    bool customStatus = false; // a destination character 1-3 is "A" to "K"
    std::string statusText;    // "/" + format + "/M" + code + "/" + the 10-character message
    std::string telemetry;     // "T#VEK" and five fields, empty without telemetry
    std::string remaining;     // the text after the fixed part (and the telemetry)

    // Priority and emergency (codes 6 and 7 of the standard statuses).
    bool alarm() const { return !customStatus && statusCode >= 6; }
};

// Parses the report from the destination (its first 6 characters) and the
// information field. Empty when the field does not start with a Vek format
// character or is shorter than its fixed part (8 characters, 9 in the "E"
// formats). A destination that does not decode to latitude digits still
// gives a report, without a position.
std::optional<VekReport> parseVek(std::string_view destination, std::string_view info);

// The information field the report is rewritten into: "/", the time stamp,
// the position, course and speed (when the report has a position), the
// status text, the remaining text after a blank, and 24 blanks.
std::string vekInfoField(const VekReport& report, std::string_view stamp);

// Rewrites the Vek report of st.decode.pkt in place into a time-stamped
// position report, which the dispatch then decodes; codes 6 and 7 raise the
// alarm, and telemetry goes to the ALL page when it differs from the newest
// line there.
void decodeVek(Station& st);

}  // namespace zelt
