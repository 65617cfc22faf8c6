// Program start: the start-up sequence, then the main loop until the program ends.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Runs the start-up sequence and the main loop. configExtension is the command
// line as given ("/HF", "/B", "" ...). Returns the exit status: 0 after a quit,
// non-zero when the station cannot start (the reason also goes to stderr).
int startUp(Station& st, const std::string& configExtension);

// The start-up steps before the main loop, for tests: returns 0, or the exit
// status when the program must end (no demonstration script).
int startUpSequence(Station& st, const std::string& commandLine);

// Steps up to the character names: display, defaults, command line, text
// geometry and the suspended-processing notice.
void startUpDisplay(Station& st, const std::string& commandLine);

// Display probing of the start-up: graphics mode 9, 8 or 2, the 43-row test,
// the second page, the mouse.
void probeDisplay(Station& st);
// Draws and captures the marker image (yellow circle of radius 4).
void makeMarkerImage(Station& st);
// Fills the character-name table from the first 37 lines of SYSTEM\CHARS.SYS.
void loadCharNames(Station& st);

}  // namespace zelt
