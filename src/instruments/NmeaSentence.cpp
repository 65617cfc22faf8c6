/*
 * Cuts a sentence into talker, type and fields after checking its form and checksum, and frames
 * outgoing ones. parseNmeaSentence trims the line end first, then verifies the checksum, and only
 * then splits at the commas, so a damaged sentence yields no fields.
 */
#include "instruments/NmeaSentence.h"

#include <cctype>

namespace zelt {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
    return s;
}

bool printable(std::string_view s) {
    // The unsigned cast keeps bytes above 127 from looking negative and failing as control
    // characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32) return false;
    return true;
}

std::vector<std::string> splitFields(std::string_view s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = s.find(',', from);
        // Empty fields are kept so that numbering holds: "a,,b" gives three parts, and a trailing
        // comma gives a last empty one.
        out.emplace_back(s.substr(from, comma == std::string_view::npos ? s.npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return out;
}

}  // namespace

const std::string& NmeaSentence::field(int n) const {
    // The result is a reference, so a missing field needs an object that outlives the call.
    static const std::string kMissing;
    if (n < 1 || n > static_cast<int>(fields.size())) return kMissing;
    return fields[static_cast<std::size_t>(n - 1)];
}

std::string nmeaChecksum(std::string_view body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    static const char kHex[] = "0123456789ABCDEF";
    return {kHex[(sum >> 4) & 15], kHex[sum & 15]};
}

std::string nmeaFrame(std::string_view body) {
    return "$" + std::string(body) + "*" + nmeaChecksum(body) + "\r\n";
}

std::optional<NmeaSentence> parseNmeaSentence(std::string_view text) {
    text = trimEnd(text);
    if (text.size() < 6 || text[0] != '$' || !printable(text)) return std::nullopt;
    std::string_view body = text.substr(1);
    const std::size_t star = body.rfind('*');
    if (star != std::string_view::npos) {
        const std::string_view sum = body.substr(star + 1);
        // A "*" must be followed by exactly two hexadecimal digits, in either case.
        if (sum.size() != 2 || hexDigit(sum[0]) < 0 || hexDigit(sum[1]) < 0) return std::nullopt;
        body = body.substr(0, star);
        const unsigned want = static_cast<unsigned>(hexDigit(sum[0]) * 16 + hexDigit(sum[1]));
        unsigned got = 0;
        for (char c : body) got ^= static_cast<unsigned char>(c);
        if (got != want) return std::nullopt;
    }
    std::vector<std::string> parts = splitFields(body);
    // splitFields gives at least one part even for empty text, so front() is valid.
    const std::string& word = parts.front();
    if (word.size() < 5) return std::nullopt;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    NmeaSentence s;
    s.talker = word.substr(0, 2);
    // Fixed positions: "PGRMZ" gives talker "PG" and type "RMZ".
    s.type = word.substr(2, 3);
    s.fields.assign(parts.begin() + 1, parts.end());
    // star counts within body, one less than in text, so star + 4 spans the "$", the body, the "*"
    // and two digits.
    s.text = std::string(text.substr(0, star == std::string_view::npos ? text.size() : star + 4));
    return s;
}

}  // namespace zelt
