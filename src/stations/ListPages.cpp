#include "stations/ListPages.h"

#include "core/Station.h"
#include "exec/Screen.h"
#include "maps/Symbols.h"

namespace zelt {

// Will reprint the entry's row of the position page.
void reprintPositionLine(Station&, int) {}

// Will draw the heard page (the L-list with its hourly counters).
void showHeardPage(Station&) {}

// Will draw the positions page.
void showPositsPage(Station&) {}
// Will draw the latest-packets page.
void showLatestPage(Station&) {}
// Will open the commands of the positions line under the list cursor.
void positsCommands(Station&) {}
// Will open the commands of the L-list line under the list cursor.
void lListCommands(Station&) {}
// Will page the list pages; without them no page is a list page.
std::string listPageKey(Station&, char) { return {}; }
// Will sort both tables by time, the latest last.
void orderLists(Station&) {}
// Will find a station by callsign or grid square.
void findCommand(Station&) {}
// Will list the entries that pass the JUST filter.
void listJust(Station&, const std::string&) {}

void justBanner(Station& st) {
    const std::string& filter = st.tables.justFilter;
    if (filter == "DoL") return showTop(st, "ONLY LATEST  (within 2 hrs)", 14);
    if (filter == "DoM") return showTop(st, "ONLY Mobiles", 14);
    if (filter == "DoW") return showTop(st, "ONLY WEATHER Symbols", 14);
    if (filter == "DoN") return showTop(st, "Only Mobiles and WX", 14);
    showTop(st, "Displaying Just     Symbols", 14);
    // The chosen symbol sits in the gap of the text.
    if (!filter.empty()) DrawSymbol(st, {.symbol = filter, .x = 276, .y = 8, .colour = 15});
}

// Will move the list cursor and turn the page at the ends of the list.
void listCursorMove(Station&, int) {}

}  // namespace zelt
