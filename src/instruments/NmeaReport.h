// What one NMEA sentence says about a station's fix, parsed without a
// Station, and the fix record the station table keeps for it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

enum class NmeaKind { Gga, Gll, Rmc, Vtg, Hdm, Altitude, Gsv, Other };

struct NmeaReport {
    NmeaKind kind = NmeaKind::Other;
    std::string talker;                  // "GP", "LC", ...
    std::string type;                    // "GGA", "RMC", ...
    std::string sentence;                // the sentence text from "$" (for the NMEA log)

    std::optional<std::string> time;     // "hhmmss" of a well-formed time field
    // "ddmm.hhN/dddmm.hhE": 18 characters, the "/" a placeholder for the
    // symbol table character; empty when a position field is missing or malformed.
    std::string position;
    std::string rawPosition;             // the position fields as they stand (same layout)
    int quality = -1;                    // GGA fix quality, -1 when missing
    bool valid = false;                  // RMC status "A", GGA quality 1 or more
    bool truncated = false;              // a GGA that ends before its altitude field
    std::optional<long> altitudeFeet;    // GGA, RMZ/GLB: the whole feet
    std::string courseSpeed;             // 7 characters: "084/022", "NUL/NUL", "VTG/ERR", "GGA/NUL"
    double speedKnots = -1;              // RMC, VTG; -1 when missing
    double course = -1;                  // RMC, VTG true course; -1 when missing
    std::string heading;                 // HDM: up to 3 characters of the heading
};

// Parses a sentence starting with "$". Nothing when it is not a sentence or
// its checksum is wrong; a sentence of another type gives kind Other.
std::optional<NmeaReport> parseNmea(std::string_view sentence);

// The time stamp of a fix: "@" + the UTC day of utcStamp ("ddhhmmz") + hhmm
// of the GPS time + "z"; without a time, "@" + utcStamp.
std::string fixStamp(const std::optional<std::string>& time, std::string_view utcStamp);

// "/A=" + six digits of whole feet ("/A=001789"); "-" and five digits below 0.
std::string altitudeField(long feet);

// The parts of a fix record.
struct FixParts {
    std::string name;           // callsign (cut or padded to 9)
    std::string stamp;          // "@ddhhmmz" (or "/ddhhmmz" for raw packets)
    std::string position;       // 18 characters from NmeaReport::position
    std::string symbol = "//";  // table character and symbol code
    std::string courseSpeed;    // 7 characters
    std::string sourceTag;      // "/ZELT" or "/raw*"
    std::string comment;        // "/good RMC Fix", ...
    std::string altitude;       // "/A=001789" or empty
};

// Callsign, blank, stamp, position with the table character, symbol code,
// course/speed, source tag, comment and altitude: 72 characters.
std::string fixRecord(const FixParts& parts);

}  // namespace zelt
