// The error trap: every failing operation reports its error number here. The
// trap records it, shows its one-line note and tells the caller how to go on.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Which of the dedicated start-up handlers is in force (display probing).
enum class StartupHandler { None, PageOne, TextRows43, Mode9, Mode8 };

struct ErrorTrapState {
    int code = 0;                       // last trapped error number; 0 when none
    std::string location;               // error location ("in Xval", "TNCcomms", ...)
    std::string fileName = "COMM";      // current file name
    StartupHandler startup = StartupHandler::None;
};

// How the failing step goes on. Restart and end never return to the caller:
// restart throws RestartPass (caught by the main loop), end throws EndProgram
// (caught by main, which closes the ports and returns).
enum class Continuation { Retry, Next };

struct RestartPass {};
struct EndProgram {
    int status = 0;
};

// Carries out the error trap for error number n.
Continuation trapError(Station& st, int n);

}  // namespace zelt
