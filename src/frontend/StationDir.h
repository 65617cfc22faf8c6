// Where the station lives when it is installed like any other program: the
// station directory is --dir when given, else the current directory when it
// is a station directory, else the operator's own one under the XDG data home
// ($XDG_DATA_HOME/zelt, ~/.local/share/zelt), made from the installed template
// on first start. `zelt --init DIR` makes a station directory the same way.
#pragma once
#include <filesystem>
#include <string>

namespace zelt {

// What the choice reads from the environment (empty: not set).
struct StationEnvironment {
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME
};
StationEnvironment processEnvironment();

// A station directory holds the station's own files: a SYSTEM folder (any case).
bool isStationDirectory(const std::filesystem::path& dir);

// $XDG_DATA_HOME/zelt, or $HOME/.local/share/zelt when XDG_DATA_HOME is unset,
// empty or relative (as the XDG rules say); empty when neither gives a place.
std::filesystem::path userStationDirectory(const StationEnvironment& env);

// The installed template: share/zelt/station beside the program's bin folder,
// else the bundled station directory of the source tree the program was built
// from (a program run from its build folder). Empty when neither is there.
std::filesystem::path findStationTemplate(const std::filesystem::path& program);
// The running program's own path (/proc/self/exe), empty when unknown.
std::filesystem::path runningProgram();

struct StationDirResult {
    bool ok = false;
    std::string error;               // one line, when !ok
    std::filesystem::path dir;       // the station directory
    bool made = false;               // the directory was made from the template
    bool mustMake = false;           // chosen, but still to be made from the template
    int added = 0;                   // files copied in from the template
};

// Makes DIR a station directory from the template. A DIR that does not exist
// is copied whole under a temporary name beside it and renamed into place, so
// an interrupted copy never leaves half a station. An empty DIR, or one that
// already is a station directory, gets the template's files it lacks; a file
// already there is never replaced. Any other DIR is refused. The template's
// settings file (CFIG...) is left out, so the new station starts with the
// first-run set-up and asks for its callsign.
StationDirResult initStationDirectory(const std::filesystem::path& templateDir,
                                      const std::filesystem::path& dir);

// The station directory for a start, chosen without touching anything:
// `dirOption` when given (it must exist), else `currentDir` when it is a
// station directory, else the user's station directory, with `mustMake` set
// when it has yet to be made from the template (initStationDirectory).
StationDirResult chooseStationDirectory(const std::string& dirOption,
                                        const std::filesystem::path& currentDir,
                                        const StationEnvironment& env);

}  // namespace zelt
