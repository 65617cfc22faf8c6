// The CFIG file: 54 lines of operator settings, read at start-up and written
// by SETUP, SAVE; and the first-run set-up that creates a new station identity.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Every setting and start-up default to its starting value.
void setDefaults(Station& st);
// The command line (taken without leading blanks, upper-cased): a "/" and up
// to three characters choose the configuration extension; "/B" is ignored.
void applyCommandLine(Station& st, std::string_view commandLine);
// "\CFIGdemo." + the configuration extension.
void formCfigFileName(Station& st);

// Reads the CFIG file into the settings. False when it could not be opened or
// a line was missing or malformed (the settings read so far keep their values).
bool loadConfig(Station& st);
// SETUP, SAVE: asks for an alternative extension and writes the 54 lines.
// Nothing is saved when an error was trapped in this pass of the main loop.
void saveConfig(Station& st);
// Writes the 54 lines to the CFIG file named now; returns 0 or an error number.
int writeConfigFile(Station& st);
// The 54 lines the CFIG file would hold now (without line ends).
std::string configText(Station& st);

// The dialogue that creates a new station identity.
void firstRunSetup(Station& st);

}  // namespace zelt
