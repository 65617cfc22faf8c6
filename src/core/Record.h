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

// BASIC's string functions, safe for any arguments.
std::string mid(std::string_view s, int start, int length = -1);  // MID$, start from 1
std::string left(std::string_view s, int n);                      // LEFT$
std::string right(std::string_view s, int n);                     // RIGHT$
int instr(std::string_view s, std::string_view find, int start = 1);  // INSTR, 0 if none

// Padding and trimming.
std::string fit(std::string_view s, int width);  // cut or pad with blanks to width
std::string padRight(std::string_view s, int width);  // pad only, never cut
std::string padLeft(std::string_view s, int width);   // right-align, never cut
std::string rtrim(std::string_view s);
std::string ltrim(std::string_view s);
std::string trim(std::string_view s);
std::string blankRecord(int width = kRecordWidth);

}  // namespace zelt
