// One NMEA 0183 sentence cut into its parts: "$", a two-letter talker, the
// type, comma-separated fields and an optional "*hh" checksum. Also the
// framing of the sentences the station sends to a GPS.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct NmeaSentence {
    std::string talker;               // "GP", "GN", "GL", "LC", ...
    std::string type;                 // the 3 characters after the talker: "GGA", "RMC", ...
    std::vector<std::string> fields;  // the fields after the type, in order; "" when empty
    std::string text;                 // the sentence from "$" to its checksum (no line end)

    // Field n counted from 1 after the type; empty when missing.
    const std::string& field(int n) const;
};

// Cuts a sentence that starts with "$". Trailing line ends and blanks are
// dropped. Gives nothing when the text is not a sentence (no "$", a type
// word shorter than 5 characters, control characters) or when it carries a
// "*hh" checksum that does not match; a sentence without a checksum is taken.
std::optional<NmeaSentence> parseNmeaSentence(std::string_view text);

// The two upper-case hexadecimal digits of the XOR of every body character.
std::string nmeaChecksum(std::string_view body);
// "$" + body + "*" + checksum + CR LF: one sentence as it goes to a GPS.
std::string nmeaFrame(std::string_view body);

}  // namespace zelt
