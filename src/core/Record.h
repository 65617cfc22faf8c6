// Fixed-width text records: columns are counted from 1, as the station's
// 80-character records are laid out. Every column access goes through here.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

constexpr int kRecordWidth = 80;

// Columns from..to (inclusive, counted from 1); the part beyond the text is empty.
std::string cols(std::string_view rec, int from, int to);
// The single column c, or a blank when the record is shorter.
char colChar(std::string_view rec, int c);
// Writes text into columns from..to: cut or padded with blanks to the width;
// the record is first padded with blanks when it is shorter than column to.
void setCols(std::string& rec, int from, int to, std::string_view text);
void setColChar(std::string& rec, int c, char ch);

// The same column reads as views into the record, for the hot paths that
// read fields without building strings. A view is shorter (or empty) where
// the record is; it lives only as long as the record it looks into.
// Defined here so that the receive pass's field reads stay inline.
inline std::string_view colsView(std::string_view rec, int from, int to) {
    if (from < 1) from = 1;
    const std::size_t a = static_cast<std::size_t>(from - 1);
    if (a >= rec.size() || to < from) return {};
    const std::size_t n = static_cast<std::size_t>(to - from + 1);
    return rec.substr(a, n < rec.size() - a ? n : rec.size() - a);
}
// Column from to the end of the record.
inline std::string_view fromCol(std::string_view rec, int from) {
    if (from < 1) from = 1;
    const std::size_t a = static_cast<std::size_t>(from - 1);
    return a >= rec.size() ? std::string_view{} : rec.substr(a);
}
// The last n characters (all of them when the text is shorter).
inline std::string_view rightView(std::string_view s, int n) {
    if (n <= 0) return {};
    const std::size_t k = static_cast<std::size_t>(n) < s.size() ? static_cast<std::size_t>(n) : s.size();
    return s.substr(s.size() - k);
}
// Without trailing blanks.
inline std::string_view rtrimView(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// BASIC's string functions, safe for any arguments.
std::string mid(std::string_view s, int start, int length = -1);  // MID$, start from 1
std::string left(std::string_view s, int n);                      // LEFT$
std::string right(std::string_view s, int n);                     // RIGHT$
int instr(std::string_view s, std::string_view find, int start = 1);  // INSTR, 0 if none

// True when the character is one of the set (never for '\0').
inline bool oneOf(std::string_view set, char c) {
    return c != '\0' && set.find(c) != std::string_view::npos;
}

// True for a text of one or more of the digits 0 to 9.
inline bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Cuts the first line (up to a CR or an LF) out of text read from a port,
// without its line end; false while no line end has come.
bool cutLine(std::string& pending, std::string& line);

// Padding and trimming.
std::string fit(std::string_view s, int width);  // cut or pad with blanks to width
std::string padRight(std::string_view s, int width);  // pad only, never cut
std::string padLeft(std::string_view s, int width);   // right-align, never cut
std::string rtrim(std::string_view s);
std::string ltrim(std::string_view s);
std::string trim(std::string_view s);
std::string blankRecord(int width = kRecordWidth);

}  // namespace zelt
