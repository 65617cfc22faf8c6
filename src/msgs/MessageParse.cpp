/*
 * Takes received message fields apart and builds the fixed-width keys and heads under which they
 * are filed. parseMessage splits a field by column into addressee, body and number; the other
 * functions work on such parts, cutting numbers off texts, testing groups and joining sender and
 * addressee. All of them work from their arguments alone and keep no state between calls.
 */
#include "msgs/MessageParse.h"

#include <algorithm>

#include "core/BasicNum.h"
#include "core/Record.h"

namespace zelt {

namespace {

constexpr int kAddresseeWidth = 9;
constexpr int kKeyWidth = 12;
constexpr int kMailHeadWidth = 11;

bool printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 33 && u <= 126;
}

// The addressee runs to the first blank from column 3 when that blank lies
// within the 9 columns; otherwise it is all 9 columns.
std::string addresseeOf(std::string_view field) {
    const int blank = instr(field, " ", 3);
    if (blank > 0 && blank <= kAddresseeWidth) return upper(left(field, blank - 1));
    return upper(cols(field, 1, kAddresseeWidth));
}

int senderLength(std::string_view sender) {
    return std::min<int>(static_cast<int>(rtrimView(sender).size()), kAddresseeWidth);
}

}  // namespace

std::optional<MessageReport> parseMessage(std::string_view field) {
    if (colChar(field, 10) != ':') return std::nullopt;
    MessageReport m;
    m.addressee = addresseeOf(field);
    m.body = std::string(fromCol(field, 10));
    m.word = upper(cols(field, 11, 13));
    // Word and ackId are filled for every message, so ackId means something only after the word
    // has been checked: ":ack5" gives "ACK" and '5'.
    m.ackId = colChar(field, 14);
    const std::size_t n = field.size();
    // A length of 12 puts the brace in column 11 or later, behind the colon, and keeps n - 2 from
    // wrapping on short fields. One character is accepted as a number here, so "{12" gives none.
    if (n >= 12 && field[n - 2] == '{' && printable(field[n - 1])) m.number = field[n - 1];
    return m;
}

std::string withoutNumber(std::string_view text) {
    const std::size_t brace = text.rfind('{');
    if (brace == std::string_view::npos) return std::string(text);
    const std::string_view number = text.substr(brace + 1);
    // One to five characters without a blank count as a number: "hi{12" becomes "hi", while "hi{"
    // and "hi{a b" stay whole.
    if (number.empty() || number.size() > 5 || number.find(' ') != std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, brace));
}

std::string bulletinKey(std::string_view sender, std::string_view addressee) {
    const int n = senderLength(sender);
    std::string id;
    if (addressee.size() > 4) {
        id = std::string(fromCol(addressee, 4));
    } else {
        // The end of the addressee is kept, so the identifier survives a long sender within 12
        // columns: N0CALL and BLN1 give "N0CALL> BLN1", N0CALL-1 gives "N0CALL-1>BN1".
        id = n > 6 ? "B" : " ";
        id += rightView(addressee, 10 - n);
    }
    return fit(std::string(rtrimView(sender)) + ">" + id, kKeyWidth);
}

bool groupAccepted(std::string_view addressee, std::string_view groupCalls) {
    if (addressee.size() <= 4 || trim(groupCalls).empty()) return true;
    const std::string_view group = fromCol(addressee, 5);
    std::size_t start = 0;
    while (start <= groupCalls.size()) {
        std::size_t comma = groupCalls.find(',', start);
        if (comma == std::string_view::npos) comma = groupCalls.size();
        const std::string item = upper(trim(groupCalls.substr(start, comma - start)));
        // A list item matches as a prefix, so WX accepts the group WXYZ. Empty items, as after a
        // trailing comma, are skipped because an empty prefix would match every group.
        if (!item.empty() && group.starts_with(item)) return true;
        start = comma + 1;
    }
    return false;
}

std::string bulletinText(std::string_view body) {
    // The cut is at the first brace, whatever follows it, so copies sent under different numbers
    // compare as equal when filed.
    const int brace = instr(body, "{");
    return brace > 0 ? left(body, brace - 1) : std::string(body);
}

std::string mailHead(std::string_view sender, std::string_view addressee) {
    const int n = senderLength(sender);
    std::string head(rtrimView(sender));
    head += ">";
    // Sender, ">" and the last 10 - n characters of the addressee make at most 11 columns, so the
    // text that follows starts in column 12.
    head += rightView(addressee, 10 - n);
    return fit(head, kMailHeadWidth);
}

std::string printableOnly(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Blanks and bytes from 128 up are kept; the unsigned value is needed because a signed
        // char would make those bytes negative and drop them.
        if (u >= 32 && u != 127) out += c;
    }
    return out;
}

}  // namespace zelt
