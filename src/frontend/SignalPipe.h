// Signals as bytes on a pipe, so the event pumps can wait for them with poll(2)
// beside their other inputs: SIGUSR1 asks for a snapshot, SIGTERM and SIGINT
// ask the program to end.
#pragma once

namespace zelt {

struct SignalRequests {
    bool snapshot = false;
    bool quit = false;
};

class SignalPipe {
public:
    // Installs the handlers (once per process; later instances share them).
    SignalPipe();
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    int fd() const;             // readable when a signal has arrived
    // What arrived since the last call. Without a signal pending this costs no
    // system call; readable (the pipe polled readable) drains it in any case.
    SignalRequests take(bool readable = false);
};

}  // namespace zelt
