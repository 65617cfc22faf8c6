// The zelt command line: options for the station directory, the port map, the
// printer, the front end and snapshots, and the DOS-style "/XXX" switch that
// selects the configuration extension.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace zelt {

struct CommandLine {
    std::string dir;                                  // --dir DIR ("" = current directory)
    std::vector<std::pair<int, std::string>> ports;   // --port COMn=DEVICE, in order given
    std::string printer;                              // --printer CMD ("" = LPT1.TXT)
    bool headless = false;                            // --headless
    std::string snapshotDir;                          // --snapshot-dir DIR ("" = not given)
    // The DOS command tail: the arguments that are not options, joined by one
    // blank ("/HF", "/b", "" ...). Start-up takes the configuration extension
    // from it, so "--dir /home/x" is never read as a switch.
    std::string dosCommandLine;
    bool help = false;                                // --help, -h
    bool version = false;                             // --version
    std::string init;                                 // --init DIR: make a station directory
};

struct CommandLineResult {
    bool ok = true;
    std::string error;  // one line, without the program name, when !ok
    CommandLine options;
};

// Parses the arguments after the program name. Options take their value as the
// next argument or after "=" ("--dir=DIR"). "--" ends the options.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);
CommandLineResult parseCommandLine(int argc, const char* const* argv);

// The --help text (several lines, ending in a line end) and the --version line
// (the version and the source revision the program was built from).
std::string usageText();
std::string versionText();

}  // namespace zelt
