// The station's 80-character records as tests build them: every field goes
// into its own 1-based columns, the way the station tables read them.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zelt::test {

// The text as a whole record: cut or padded with blanks to the record width.
std::string record(std::string_view text);

// A table line: the name in columns 1-9, column 10 blank, the rest from
// column 11 (the P-list entries and the L-list status lines).
std::string entry(std::string_view name, std::string_view rest);

// Every field of a position entry, in the columns the station reads.
struct EntryFields {
    std::string name{};             // 1-9
    char mark = ' ';                // 10
    char type = '@';                // 11, the report type
    std::string stamp = "221200z";  // 12-18
    std::string lat = "4000.00N";   // 19-26
    char table = '/';               // 27, the symbol table
    std::string lon = "07500.00W";  // 28-36
    char code = '>';                // 37, the symbol code
    std::string field = "000/000";  // 38-44, course/speed or PHG
    std::string text{};             // 45 on
};
std::string entry(const EntryFields& f);

// Puts a table line at P-list index i; the count grows to i when it is less.
void putEntry(Station& st, int i, std::string_view name, std::string_view rest);

}  // namespace zelt::test
