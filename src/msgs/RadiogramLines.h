// The tagged message lines a radiogram travels as: the field reader that
// splits them, the addressee prefix and the lines built from a filled form.
//
// A radiogram is a short series of message lines whose text begins with a
// three-character tag; fields inside a line end at a backslash:
//   "N#\" the eight header fields, each followed by "\"
//   "NA\" the four address lines, each followed by "\"
//   "NP\" the telephone number (only when one was given)
//   "NT\" one line of text; the text ends with a line "BT"
//   "NS\" the signature block followed by "\"
//   "NR\" the receipt: received-from, date and time, ... (to LOG only)
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

// The tags, each with its backslash.
inline constexpr std::string_view kTagHeader = "N#\\";
inline constexpr std::string_view kTagAddress = "NA\\";
inline constexpr std::string_view kTagPhone = "NP\\";
inline constexpr std::string_view kTagText = "NT\\";
inline constexpr std::string_view kTagSignature = "NS\\";
inline constexpr std::string_view kTagReceipt = "NR\\";

constexpr int kHeaderFields = 8;
constexpr int kAddressLines = 4;
constexpr int kTextLines = 4;
// The most characters of a line's text (after the addressee's colon).
constexpr int kRadiogramText = 67;

// Reads the fields of a tagged line in turn: the first starts after the
// three-character tag, each next one a character after the end of the one
// before, and each runs up to (not including) the next backslash or the end
// of the line. Past the end every field is empty.
class RadiogramFields {
public:
    explicit RadiogramFields(std::string_view line) : line_(line) {}
    std::string next();
    bool atEnd() const { return pos_ > static_cast<int>(line_.size()); }

private:
    std::string_view line_;
    int pos_ = 4;  // column of the next field, counted from 1
};

// The eight header field names, "Number" ... "Date", read from the header
// line of names with the same field reader.
const std::array<std::string, kHeaderFields>& headerFieldNames();

// One received tagged line: its tag (with the backslash), the text after the
// tag and that text split into fields.
struct RadiogramLine {
    std::string tag;
    std::string text;
    std::vector<std::string> fields;
};
// A line whose text begins with one of the six tags; nullopt for any other.
std::optional<RadiogramLine> parseRadiogramLine(std::string_view text);

// The outgoing prefix for the addressee typed: "To " + the addressee cut or
// padded to 9 characters + ":". A trailing "/XX" names the saved digipeater
// path XX: the prefix then begins "XX " and the suffix is no part of the
// addressee. nullopt when no addressee was typed.
std::optional<std::string> radiogramPrefix(std::string_view typed);

// What the operator filled in on the form.
struct RadiogramDraft {
    std::string prefix;  // from radiogramPrefix
    std::array<std::string, kHeaderFields> header{};
    std::array<std::string, kAddressLines> address{};
    std::string phone;
    std::vector<std::string> text;  // 1 to 4 lines, the last "BT" when typed
    std::string signature;
    std::string receivedFrom;
    std::string receivedWhen;
};

// The lines of a radiogram in the order they go into the outgoing buffer:
// header, address, the phone when given, the text lines, the signature (in
// the place of a closing "BT" line, after the text otherwise) and last the
// receipt line to LOG. Each line's text is cut to 67 characters.
std::vector<std::string> radiogramLines(const RadiogramDraft& draft);

}  // namespace zelt
