// Compressed position reports: the symbol table, latitude and longitude in
// four base-91 characters each, the symbol code, two characters of course
// and speed, range or altitude and a compression-type character. The
// receive pass rewrites them into the plain position form, which every
// later step (the table, the map, the pages, the backup files) reads.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// What the "cs" characters say.
enum class CompressedExtra { None, CourseSpeed, Range, Altitude };

// What a compressed position says. Latitude north positive, longitude west
// positive, in degrees, as the station's entries count them.
struct CompressedReport {
    char table = '/';    // "/", "\", an overlay "A".."Z" or "0".."9"
    double lat = 0;
    double lon = 0;
    char symbol = ' ';
    CompressedExtra extra = CompressedExtra::None;
    int course = 0;        // degrees
    double speed = 0;      // knots
    double range = 0;      // miles
    double altitude = 0;   // feet
    std::string_view rest; // the text after the compression-type character
};

// The 1-based column of the information field where a compressed position
// starts: after "!" or "=", after "/" or "@" and their time stamp, after an
// object's name, state and time stamp (with its ";" or without), after an
// item's name and its "!" or "_". 0 when the field has no compressed
// position there (a plain position starts with a digit, a compressed one
// with its symbol table character).
int compressedStart(std::string_view info);

// Parses the 13 characters from the symbol table character on (and the text
// after them). No value when the field is cut short, the table character is
// none, or one of the eight position characters lies outside "!" to "{".
std::optional<CompressedReport> parseCompressed(std::string_view position);

// The plain form of the report: "DDMM.hhN" + table + "DDDMM.hhW" + symbol,
// then "CCC/SSS" (course and speed), "RNGrrrr" (a range in miles) or
// "/A=nnnnnn" (an altitude in feet), then the rest of the text (after a
// blank when it follows course and speed at once).
std::string plainPosition(const CompressedReport& report);

// The information field with its compressed position rewritten into the
// plain form; no value when it has none (the field is then left as sent).
std::optional<std::string> rewriteCompressedField(std::string_view info);

// Rewrites the compressed position of st.decode.pkt in place, before the
// dispatch reads the field. A report that fails its checks stays as sent.
void rewriteCompressed(Station& st);

}  // namespace zelt
