// Choosing a symbol by its name, and the chart of both symbol tables.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Loads the symbol name list from "system\Symbols.sys" unless it is loaded.
void loadSymbolNames(Station& st);
// Asks for a symbol by the first letter of its name; returns the table and
// code characters, or an empty text when no symbol was chosen.
std::string chooseSymbolByName(Station& st);
// Draws the chart of the primary and the alternate table on the active page.
void showSymbolChart(Station& st);

}  // namespace zelt
