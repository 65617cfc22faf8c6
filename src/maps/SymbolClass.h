// Symbol classes for the station filters and the default symbols by SSID.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// True when the symbol (table and code character) passes the symbol test of
// the filter: "DoD" digipeaters, "DoW" weather, "DoM" mobiles, "DoN" weather
// or mobiles, "DoL" latest (ageClass, the colour the caller gave the
// station, is not 8), "DoT" and "spcl" every symbol, a two-character symbol
// only that symbol, "" every symbol.
bool classifySymbol(std::string_view symbol, std::string_view filter, int ageClass = 0);

// The symbol given to a station with the SSID whose report names no symbol:
// "/" and character ssid (1..15) of the default table, "//" without an SSID.
std::string ssidDefaultSymbol(const Station& st, int ssid);
// Replaces the default table (15 characters; a shorter text keeps the rest).
void setSsidSymbols(Station& st, std::string_view symbols);

}  // namespace zelt
