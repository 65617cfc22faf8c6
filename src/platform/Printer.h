// The printer LPT1: appends to LPT1.TXT in the station directory, or pipes to
// the command given with --printer.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zelt {

class Printer {
public:
    Printer(std::filesystem::path stationDir, std::string command = {});
    // LPRINT text (with a line end unless noEnd). Returns 0 or 25/27/57.
    int print(std::string_view text, bool noEnd = false);

private:
    std::filesystem::path dir_;
    std::string command_;
};

// FILE, DOS: runs $SHELL on the terminal the station was started from.
// Returns false (and a reason) when there is no terminal or no shell.
bool runShell(std::string& reason);

}  // namespace zelt
