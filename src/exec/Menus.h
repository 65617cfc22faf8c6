// The command menus: each asks its one-key question on the bottom row and
// carries out the answer. A menu answer is one upper-case key; ESC, ENTER, an
// unlisted key or 30 seconds without a key leave the menu without action.
// Menus that hand a follow-up key back to the dispatcher rewrite `key`.
#pragma once
#include <string>

namespace zelt {

struct Station;

// ---- INPUTS ("I") ----
// "INPUTS:  AddOBJ, DF, Groups, MYdata>, PwrHtGain, Save-pos, Up-pos".
void inputsMenu(Station& st);
// "INPUT MY:  Heading,  Posit,  Status".
void inputMyMenu(Station& st);
// Save-pos ("*") and Up-pos ("+"): an object at the own position, named like
// the DF fixes, which becomes the auto-tracked station.
void objectAtOwnPosition(Station& st, char objectState);
// The name of the next DF fix or own-position object: three characters of
// the own callsign and the DF-fix counter (increased first), 9 characters.
std::string dfFixName(Station& st);

// ---- OPERATIONS ("O") ----
// "OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks, SetRadar".
void operationsMenu(Station& st);
// "COMMunicate with GPS, WX, DF or TNC port" (only with lockMode off).
void communicateMenu(Station& st);
// "Set Proximity radar range in miles".
void setProximityRadar(Station& st);

// ---- CONTROLS ("C") with BANDS, CW and FILTERS ----
// "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks".
// key receives the final answer key ("D", "F", "P" ... for the dispatcher's
// after-action).
void controlsMenu(Station& st, std::string& key);
// "BANDS:  2PORT,  HF,  VHF"; returns the answer.
std::string bandsMenu(Station& st);
// "FILTERS:  Direct, Fade-gray, !Fixed, HFgate, Junk, PosFltr, Other/BCNS, dX";
// returns the final answer key ("P" after "!": show the positions page).
std::string filtersMenu(Station& st);
// Switching the fixed-station filter, the Other filter and the DX spot filter.
void toggleOtherFilter(Station& st);

// ---- SETUP (Alt-S) with DF, FORMATS, GPS, GPS MODES, MODES and OTHER ----
// "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC"; returns
// "SAVE" when the CFIG file is to be saved, else the answer key.
std::string setupMenu(Station& st);
void dfSetupMenu(Station& st);
void formatsMenu(Station& st);
void gpsMenu(Station& st);
void gpsModesMenu(Station& st);
void modesMenu(Station& st);
void otherMenu(Station& st);
// SETUP, POSrate: the instrument refresh and transmit periods.
void instrumentPeriods(Station& st);
// MODES, DX: switches the DX-cluster mode on or off with its companions.
void toggleDxMode(Station& st);
// GPS MODES, NMEAlog: opens or closes the NMEA log file on channel 4;
// returns the notice ("OPENING NMEA FILE: " or "CLOSING FILE " + name).
std::string toggleNmeaLog(Station& st);

// ---- FILE ("F") with Print ----
// "FILE CMDs: Append DOS Load OrderLists Print> Replay Save Zero".
void fileMenu(Station& st);
// "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None".
void printMenu(Station& st);
// FILE, DOS: the command shell on the terminal the station was started from.
void dosShell(Station& st);

// ---- WX ("W"), JUST ("J"), HELP ("?", F1) ----
// "WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow".
// Returns true when the map is to be redrawn.
bool WxMenu(Station& st);
// "WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds"; true to redraw.
bool wxDisplaysMenu(Station& st);
// "JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX".
void justMenu(Station& st);
// "HELPs:  Digi, Files, Help, NEW, Symbols".
void helpMenu(Station& st);
// HELP, Files: the README listing and the file chosen from it.
void readmeFiles(Station& st);

}  // namespace zelt
