#include "frontend/SignalPipe.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zelt {

namespace {

// A signal handler can reach nothing but process-wide state: the pipe's two
// ends and the number of SignalPipe objects using them.
std::atomic<int> gReadFd{-1};
std::atomic<int> gWriteFd{-1};
std::atomic<int> gUsers{0};
// Set by the handler, so that a pump with nothing pending needs no system call.
volatile std::sig_atomic_t gPending = 0;

void onSignal(int sig) {
    int saved = errno;
    char c = sig == SIGUSR1 ? 'S' : 'Q';
    int fd = gWriteFd.load();
    if (fd >= 0) {
        ssize_t n = ::write(fd, &c, 1);  // a full pipe already holds a request
        (void)n;
    }
    gPending = 1;  // after the byte: whoever sees the flag finds the byte
    errno = saved;
}

void install(int sig) {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

void uninstall(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

}  // namespace

SignalPipe::SignalPipe() {
    if (gUsers++ > 0) return;
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
    gReadFd = fds[0];
    gWriteFd = fds[1];
    install(SIGUSR1);
    install(SIGTERM);
    install(SIGINT);
}

SignalPipe::~SignalPipe() {
    if (--gUsers > 0) return;
    uninstall(SIGUSR1);
    uninstall(SIGTERM);
    uninstall(SIGINT);
    int r = gReadFd.exchange(-1);
    int w = gWriteFd.exchange(-1);
    if (r >= 0) ::close(r);
    if (w >= 0) ::close(w);
}

int SignalPipe::fd() const { return gReadFd.load(); }

SignalRequests SignalPipe::take(bool readable) {
    SignalRequests r;
    int fd = gReadFd.load();
    if (fd < 0 || (!gPending && !readable)) return r;
    gPending = 0;  // cleared before draining: a signal during the read is kept
    char buf[64];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == 'S') r.snapshot = true;
            else r.quit = true;
        }
    }
    return r;
}

}  // namespace zelt
