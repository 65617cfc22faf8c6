// Building and splitting the tagged lines of a radiogram.
#include "msgs/RadiogramLines.h"

#include "core/BasicNum.h"
#include "core/Record.h"

namespace zelt {

namespace {

constexpr std::string_view kHeaderNames =
    "N#\\Number\\Precedence\\Hndlng\\Origin-Stn\\Check\\Place-of-Origin\\Time\\Date\\";
// The blanks matter: the append step compares all nine addressee columns with "LOG" padded to 9,
// and only then logs the line instead of queueing it.
constexpr std::string_view kLogPrefix = "To LOG      :";

bool isTag(std::string_view tag) {
    for (std::string_view t : {kTagHeader, kTagAddress, kTagPhone, kTagText, kTagSignature,
                               kTagReceipt})
        if (tag == t) return true;
    return false;
}

// Each field followed by a backslash.
template <class Fields>
std::string joined(const Fields& fields) {
    std::string out;
    for (const std::string& f : fields) out += f + "\\";
    return out;
}

std::string line(const std::string& prefix, std::string_view tag, std::string_view body) {
    // The limit covers the tag but not the prefix, so 64 characters of body remain after a
    // three-character tag.
    return prefix + left(std::string(tag) + std::string(body), kRadiogramText);
}

}  // namespace

// For "NS\AB\" the first call returns "AB" and moves to column 7, past the length of 6, so the
// closing backslash adds no empty field. Two adjacent backslashes do give an empty one, which
// keeps later fields in place. The reader only views the line, so its characters must outlive it.
std::string RadiogramFields::next() {
    const int length = static_cast<int>(line_.size());
    if (pos_ > length) return {};
    const int end = instr(line_, "\\", pos_);
    std::string field = end == 0 ? mid(line_, pos_) : mid(line_, pos_, end - pos_);
    pos_ = end == 0 ? length + 1 : end + 1;
    return field;
}

const std::array<std::string, kHeaderFields>& headerFieldNames() {
    static const std::array<std::string, kHeaderFields> names = [] {
        std::array<std::string, kHeaderFields> n{};
        RadiogramFields reader(kHeaderNames);
        for (std::string& name : n) name = reader.next();
        return n;
    }();
    return names;
}

std::optional<RadiogramLine> parseRadiogramLine(std::string_view text) {
    RadiogramLine r;
    r.tag = left(text, 3);
    if (!isTag(r.tag)) return std::nullopt;
    r.text = std::string(fromCol(text, 4));
    // The reader gets the whole text, not the part after the tag, because it skips the first three
    // characters itself.
    RadiogramFields reader(text);
    while (!reader.atEnd()) r.fields.push_back(reader.next());
    return r;
}

// Typing "abc/xy" gives "XY ABC      :", while "abc" gives "To ABC      :".
std::optional<std::string> radiogramPrefix(std::string_view typed) {
    std::string answer = upper(typed);
    if (answer.starts_with(' ')) answer.erase(0, 1);
    std::string start = "To ";
    const int slash = instr(answer, "/");
    if (slash > 0) {
        const std::string path = mid(answer, slash + 1, 2);
        // A suffix shorter than two characters leaves "To " in force, yet is still cut from the
        // addressee.
        if (path.size() == 2) start = path + " ";
        answer = left(answer, slash - 1);
    }
    answer = rtrim(answer);
    // Tested after the suffix is gone, so "/XY" alone counts as no addressee.
    if (answer.empty()) return std::nullopt;
    return start + fit(answer, 9) + ":";
}

// Order counts, since the delivery pass sends one addressee's lines oldest first. A phone and four
// text lines without "BT" make eight lines to queue, plus the receipt.
std::vector<std::string> radiogramLines(const RadiogramDraft& d) {
    std::vector<std::string> out;
    out.push_back(line(d.prefix, kTagHeader, joined(d.header)));
    out.push_back(line(d.prefix, kTagAddress, joined(d.address)));
    if (!d.phone.empty()) out.push_back(line(d.prefix, kTagPhone, d.phone));
    for (const std::string& t : d.text) out.push_back(line(d.prefix, kTagText, t));
    const std::string signature = line(d.prefix, kTagSignature, d.signature + "\\");
    // The signature closes the text in the place of its "BT" line.
    if (!d.text.empty() && d.text.back() == "BT")
        out.back() = signature;
    else
        out.push_back(signature);
    // The third field records the radiogram's own prefix, so the log shows where it was sent.
    out.push_back(line(std::string(kLogPrefix), kTagReceipt,
                       d.receivedFrom + "\\" + d.receivedWhen + "\\" + d.prefix + "\\"));
    return out;
}

}  // namespace zelt
