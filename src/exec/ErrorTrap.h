// The error trap: every failing operation reports its error number here. The
// trap records it, shows its one-line note and tells the caller how to go on.
#pragma once
#include <string>
#include <string_view>

#include "exec/ErrorTrapState.h"
#include "platform/DosFiles.h"

namespace zelt {

struct Station;

// How the failing step goes on. Restart and end never return to the caller:
// restart throws RestartPass (caught by the main loop), end throws EndProgram
// (caught by main, which closes the ports and returns).
enum class Continuation { Retry, Next };

struct RestartPass {};
struct EndProgram {
    int status = 0;
};
// The exit status of a fatal end (Q at the OOOPS question); a quit gives 0.
constexpr int kFatalEndStatus = 1;

// Carries out the error trap for error number n.
Continuation trapError(Station& st, int n);

// A malformed number on a line of the file the trap names: noted as the
// file's name and the line ("\CFIGdemo.ZEL-BadNum ln7") and kept as the
// trap's file note; the reading goes on with the next item.
void noteMalformedNumber(Station& st, int line);

// Names a file for the trap's notes while it is worked on; when the guard
// goes, the trap's file name is "COMM" again (the serial line), or, for a file
// worked on inside another one's work, the name it had before.
class TrappedFile {
public:
    enum class After { Comm, Previous };
    TrappedFile(Station& st, std::string_view name, After after = After::Comm);
    ~TrappedFile();
    TrappedFile(const TrappedFile&) = delete;
    TrappedFile& operator=(const TrappedFile&) = delete;

private:
    Station& st_;
    std::string restore_;
};

namespace detail {
// Records error number n as the trap's last error, with no note and no
// continuation (an error the caller reports in its own words).
void recordUntrapped(Station& st, int n);
}  // namespace detail

// The most attempts a file operation gets while the trap answers Retry
// (the trap itself gives up on a repeating device error sooner).
constexpr int kMaxTrappedAttempts = 5;

// Runs a file operation (returning 0 or a DOS error number) until it
// succeeds or the trap's answer to its error is not Retry, at most
// kMaxTrappedAttempts times. Returns 0 or the last error number.
template <class Operation>
int retryTrapped(Station& st, Operation operation) {
    return retryTrapped(st, operation, [](int) { return true; });
}

// The same for an operation whose errors go to the trap only where
// trapped(error) says so; any other error ends the attempts at once, recorded
// as the trap's error number without a note.
template <class Operation, class Trapped>
int retryTrapped(Station& st, Operation operation, Trapped trapped) {
    int err = 0;
    for (int attempt = 1; attempt <= kMaxTrappedAttempts; ++attempt) {
        err = operation();
        if (err == 0) break;
        if (!trapped(err)) {
            detail::recordUntrapped(st, err);
            break;
        }
        if (trapError(st, err) != Continuation::Retry) break;
    }
    return err;
}

// Runs a step of a longer piece of work outside the main loop: a restart of
// the error trap abandons that step only, and the work goes on after it.
template <class Step>
void abandonOnRestart(Step&& work) {
    try {
        work();
    } catch (const RestartPass&) {
    }
}

// Opens a file for reading, or for writing (replacing it, or appending),
// with every failure going to the trap and its retry answer followed.
// Returns 0 or the last error number.
int openTrapped(Station& st, InFile& in, std::string_view path);
int openTrapped(Station& st, OutFile& out, std::string_view path, bool append = false);

}  // namespace zelt
