// The command dispatcher: every key of a main-loop pass reaches its action here.
#pragma once
#include <string>

#include "exec/QuitCommand.h"

namespace zelt {

struct Station;

// Runs the action of the upper-cased key (which a handler may rewrite).
// One-character keys: the digit view recall, the early keys, then the main
// command table. Two-character keys (code 0 and a scan character): the page
// keys first, then the extended-key table.
void dispatchKey(Station& st, std::string& key);

// Back to the map (blank or "="): the JUST selection off, labelDetailRange
// set to the range, the doze left; the map kept on display page 1 is shown at
// once when it is still current, otherwise the map is redrawn.
void showMapPage(Station& st);
// Notes that the map kept on page 1 no longer matches the view or the tables,
// so the next return to the map redraws it.
void markMapChanged(Station& st);

// The page keys (PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn, Home by scan character):
// true when the scan character is one of them, after the map zoomed or the
// list paged and the page was shown again.
bool pageKey(Station& st, char scan);
// Shows the page named by the key the page keys leave: "L" latest, "D"
// digipeaters, "H" heard, "P" positions, "A" ALL, "C" the map re-centred on
// the cursor; otherwise the map is re-centred and redrawn.
void showPageForKey(Station& st, const std::string& key);

// "G": the last station marked as tracked (or the own entry) becomes the
// current station and the map is centred on it.
void goToTracked(Station& st);
// F9: a view that takes in every station with a position.
void viewAllStations(Station& st);
// "N" off the bulletin and message pages: the next weather station.
void nextWeatherStation(Station& st);

}  // namespace zelt
