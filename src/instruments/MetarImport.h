// Airport weather reports (METAR, SPECI and TAF lines of a text file) read
// into the entries of the airports in the station table.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// What the first line of a report says, as the entry shows it.
struct MetarReport {
    bool taf = false;
    std::string identifier;  // the 4-letter station identifier
    std::string dayTime;     // the 7 characters after it ("251651Z")
    std::string wind;        // "ddd/sss" in mph, "ddd/sssgGGG" with a gust, or "no wind"
    std::string temperature; // "t" + temperature + "d" + dew point, in degrees F
    std::string pressure;    // "b" + 5 digits of tenths of a millibar, or empty
    std::string remark;      // the text after the wind group (or the time)
    std::string head;        // the first 5 characters of the line
};

// Reads a line that starts a report ("METAR", "SPECI" or "TAF ", with an
// " AMD " after the word removed); empty for any other line.
std::optional<MetarReport> parseMetarLine(std::string_view line);

// The text the entry gets from column 38.
std::string metarEntryText(const MetarReport& r);

}  // namespace zelt
