/*
 * Reads, writes and pads text by columns counted from 1, turning each column into a zero-based
 * offset after checking it against the text. Reads past the end give an empty or shorter text, or
 * a blank for a single column, and writes first lengthen the record with blanks. The readers and
 * trimmers return new strings; setCols, setColChar and cutLine change the string they are given.
 */
#include "core/Record.h"

#include <algorithm>

namespace zelt {

std::string mid(std::string_view s, int start, int length) {
    // A start below 1 moves to 1 without shortening the length, so mid("ABCDE", -1, 3) gives
    // "ABC".
    if (start < 1) start = 1;
    std::size_t from = static_cast<std::size_t>(start - 1);
    if (from >= s.size() || length == 0) return {};
    // A negative length, the default, means up to the end of the text.
    std::size_t n = length < 0 ? s.size() - from : std::min<std::size_t>(length, s.size() - from);
    return std::string(s.substr(from, n));
}

std::string left(std::string_view s, int n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, std::min<std::size_t>(n, s.size())));
}

std::string right(std::string_view s, int n) {
    if (n <= 0) return {};
    std::size_t k = std::min<std::size_t>(n, s.size());
    return std::string(s.substr(s.size() - k));
}

int instr(std::string_view s, std::string_view find, int start) {
    if (start < 1) start = 1;
    std::size_t from = static_cast<std::size_t>(start - 1);
    if (from > s.size()) return 0;
    // An empty search text is found at the start position itself, as long as that lies inside the
    // text.
    if (find.empty()) return from < s.size() ? start : 0;
    std::size_t at = s.find(find, from);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string cols(std::string_view rec, int from, int to) {
    if (to < from) return {};
    return mid(rec, from, to - from + 1);
}

char colChar(std::string_view rec, int c) {
    if (c < 1 || static_cast<std::size_t>(c) > rec.size()) return ' ';
    return rec[static_cast<std::size_t>(c - 1)];
}

void setCols(std::string& rec, int from, int to, std::string_view text) {
    if (from < 1 || to < from) return;
    // This may move the record's storage, so text must not be a view into the same record.
    if (rec.size() < static_cast<std::size_t>(to)) rec.resize(static_cast<std::size_t>(to), ' ');
    // In place, without a temporary: the receive pass writes columns of
    // every line it decodes.
    const std::size_t at = static_cast<std::size_t>(from - 1);
    const std::size_t width = static_cast<std::size_t>(to - from + 1);
    const std::size_t n = std::min(width, text.size());
    // Replaces n characters by n, so nothing after them shifts. Writing "7" to columns 42 to 44
    // puts it in column 42, and the fill below blanks 43 and 44.
    rec.replace(at, n, text.data(), n);
    std::fill_n(rec.begin() + static_cast<std::ptrdiff_t>(at + n), width - n, ' ');
}

void setColChar(std::string& rec, int c, char ch) {
    if (c < 1) return;
    if (rec.size() < static_cast<std::size_t>(c)) rec.resize(static_cast<std::size_t>(c), ' ');
    rec[static_cast<std::size_t>(c - 1)] = ch;
}

std::string fit(std::string_view s, int width) {
    if (width <= 0) return {};
    // Cut first, then padded, so the result has exactly the asked width whatever the input length.
    std::string out(s.substr(0, std::min<std::size_t>(width, s.size())));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

std::string padRight(std::string_view s, int width) {
    std::string out(s);
    if (width > 0 && out.size() < static_cast<std::size_t>(width)) out.resize(width, ' ');
    return out;
}

std::string padLeft(std::string_view s, int width) {
    std::string out(s);
    if (width > 0 && out.size() < static_cast<std::size_t>(width))
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

std::string rtrim(std::string_view s) {
    // Only blanks go; tabs and line ends stay.
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

// A negative width gives an empty record instead of a huge size after the cast.
std::string blankRecord(int width) { return std::string(static_cast<std::size_t>(std::max(width, 0)), ' '); }

bool cutLine(std::string& pending, std::string& line) {
    const std::size_t end = pending.find_first_of("\r\n");
    // Neither string is touched here, so the caller can append more input to pending and try
    // again.
    if (end == std::string::npos) return false;
    line = pending.substr(0, end);
    // Removes one line-end character. After CR LF the LF stays in pending, and the next call
    // returns an empty line for it.
    pending.erase(0, end + 1);
    return true;
}

}  // namespace zelt
