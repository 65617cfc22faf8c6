// SimTool.h: what the simulators under tools/ (tnc-sim, instr-sim,
// channel-sim) share: their command-line reading, the stop on SIGINT/SIGTERM,
// the clock their loops run on, the raw pseudo-terminal they offer the
// station, the escapes of their feed files and the announcement of where they
// can be reached. Header only, so that each tool still builds alone.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace simtool {

// Set by SIGINT or SIGTERM; a signal handler can only reach a flag like this.
inline volatile sig_atomic_t stopFlag = 0;

inline void onStopSignal(int) { stopFlag = 1; }

// SIGINT and SIGTERM end the tool's loop; a peer that goes away (SIGPIPE)
// does not end the tool.
inline void catchStopSignals() {
    struct sigaction sa{};
    sa.sa_handler = onStopSignal;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

inline bool stopRequested() { return stopFlag != 0; }

// Seconds on the monotonic clock, for the tools' pacing.
inline double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Walks the command line one argument at a time; an option's value is the
// argument after it.
class Args {
public:
    Args(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // Steps to the next argument; false when there is none.
    bool next() {
        if (++i_ >= argc_) return false;
        arg_ = argv_[i_];
        return true;
    }

    const std::string& arg() const { return arg_; }

    bool isHelp() const { return arg_ == "--help" || arg_ == "-h"; }

    // Takes the argument after the current one; false when there is none.
    bool value(std::string& out) {
        if (i_ + 1 >= argc_) return false;
        out = argv_[++i_];
        return true;
    }

private:
    int argc_;
    char** argv_;
    int i_ = 0;
    std::string arg_;
};

// Opens a pseudo-terminal for the station. The slave side stays open so that
// the station closing its port does not hang up the master, and is raw so
// that the line discipline echoes nothing before the station opens it. The
// master is non-blocking.
inline bool openRawPty(int& master, int& slave, std::string& path) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
    const char* name = ::ptsname(master);
    if (!name) return false;
    path = name;
    slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) return false;
    termios t{};
    if (::tcgetattr(slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes a feed line with escapes stands for: \xHH, \r, \n and \\; any
// other backslash, and one at the end, stays as written.
inline std::string decodeEscapes(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i];
            continue;
        }
        const char n = line[++i];
        if (n == 'r') out += '\r';
        else if (n == 'n') out += '\n';
        else if (n == '\\') out += '\\';
        else if (n == 'x' && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 &&
                 hexValue(line[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2]));
            i += 2;
        } else {
            out += '\\';
            out += n;
        }
    }
    return out;
}

// Tells where the tool can be reached (its pty path or TCP port): on
// standard output at once, and in FILE too unless that is empty.
inline void announce(const std::string& where, const std::string& file) {
    std::cout << where << std::endl;
    if (!file.empty()) {
        std::ofstream f(file);
        f << where << "\n";
    }
}

}  // namespace simtool
