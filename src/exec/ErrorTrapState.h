// What the error trap remembers between errors: the last error number, where
// it happened, the file worked on and the start-up handler in force.
#pragma once
#include <string>

namespace zelt {

// Which of the dedicated start-up handlers is in force (display probing).
enum class StartupHandler { None, PageOne, TextRows43, Mode9, Mode8 };

struct ErrorTrapState {
    int code = 0;                       // last trapped error number; 0 when none
    std::string location;               // error location ("in Xval", "TNCcomms", ...)
    std::string fileName = "COMM";      // current file name
    StartupHandler startup = StartupHandler::None;
    std::string fileNote;               // the note of a malformed file, kept for the operator
};

}  // namespace zelt
