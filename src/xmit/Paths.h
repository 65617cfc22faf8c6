// Digipeater paths: the path table, the alternate paths drawn by percentage,
// the path choice before every own report and the path menu.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;

// Path choice: mode 1 makes the standard path pending and lets each of the
// three alternate paths replace it by its percentage (one fresh draw each);
// mode 0 keeps the pending path. Either way the TNC's UNPROTO path is changed
// when the pending path differs from the path in force.
void SetDigiPath(Station& st, int mode);

// The pending path: the path chosen for the next transmission; the standard
// path until one is first chosen.
std::string& pendingPath(Station& st);

// The path change alone: when the pending path differs from the path in
// force, waits out the 5-second guard after the last transmission ("Pause,
// changing DIGI "), writes the UNPROTO command in command mode and returns
// to converse mode.
void changeTncPath(Station& st);

// The text (from column 3, trailing blanks removed) of the first path-table
// record named by the first two characters of the name; false when none.
bool findPath(const Station& st, std::string_view name, std::string& path);
// Path lookup: the found path becomes the pending path and the path change
// is made. False (nothing changed) when no record has the name.
bool lookupPath(Station& st, std::string_view name);

// The path menu prompt: "Enter/List/Save/Del/Alt," and the twelve names.
std::string digiPathPrompt(const Station& st);
// OPERATIONS, Digipath: asks the menu prompt and runs the answer.
void digiPathCommand(Station& st);
// Runs one answer of the path menu ("D", "S", "L", "A", "E", empty, or a
// two-letter path name).
void DigiPathMenu(Station& st, std::string_view answer);
// The DIGipath page: the path table with the alternate-path percentages.
void showPathTable(Station& st);
// The computed percentage of alternate entry 0 (100 minus entries 1 to 3).
float standardPathPercent(const Station& st);

// OPERATIONS, Ping: the path change with mode 0, then "Ping!" as a single send.
void pingCommand(Station& st);

}  // namespace zelt
