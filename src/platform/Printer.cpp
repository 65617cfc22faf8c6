#include "platform/Printer.h"
#include "platform/DosErrors.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace zelt {

namespace {


bool writeAll(int fd, std::string_view bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs the printer command with the text on its standard input. A command
// that stops reading must not end the station with SIGPIPE, so the signal is
// held back on this thread during the write and a pending one is dropped.
int pipeToCommand(const std::string& command, std::string_view text) {
    sigset_t pipeSet, oldSet;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    bool wasPending = sigismember(&pendingBefore, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);

    int result = 0;
    FILE* pipe = ::popen(command.c_str(), "we");
    if (!pipe) {
        result = doserr::kDeviceFault;
    } else {
        int err = 0;
        if (!writeAll(::fileno(pipe), text, err)) result = doserr::kDeviceFault;
        int status = ::pclose(pipe);
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) result = doserr::kDeviceFault;
    }

    if (!wasPending) {
        sigset_t pendingNow;
        sigpending(&pendingNow);
        if (sigismember(&pendingNow, SIGPIPE) == 1) {
            timespec zero{0, 0};
            sigtimedwait(&pipeSet, nullptr, &zero);
        }
    }
    pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    return result;
}

}  // namespace

Printer::Printer(std::filesystem::path stationDir, std::string command)
    : dir_(std::move(stationDir)), command_(std::move(command)) {}

int Printer::print(std::string_view text, bool noEnd) {
    std::string out(text);
    if (!noEnd) out += "\r\n";
    if (!command_.empty()) return pipeToCommand(command_, out);

    std::filesystem::path file = dir_ / "LPT1.TXT";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return (errno == ENOSPC || errno == EDQUOT) ? doserr::kOutOfPaper : doserr::kDeviceFault;
    int err = 0;
    bool ok = writeAll(fd, out, err);
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return 0;
    return (err == ENOSPC || err == EDQUOT) ? doserr::kOutOfPaper : doserr::kDeviceFault;
}

// ---------------------------------------------------------------------------

bool runShell(std::string& reason) {
    const char* envShell = std::getenv("SHELL");
    std::string shell = (envShell && *envShell) ? envShell : "/bin/sh";
    if (::access(shell.c_str(), X_OK) != 0) {
        reason = "No command shell: " + shell + " cannot be run";
        return false;
    }
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        reason = "No terminal: the station was not started from a terminal";
        return false;
    }

    // The shell gets the terminal in its ordinary line mode, whatever mode the
    // station left it in, and the station's mode comes back afterwards.
    termios saved{};
    bool haveSaved = ::tcgetattr(tty, &saved) == 0;
    if (haveSaved) {
        termios sane = saved;
        sane.c_iflag |= ICRNL | IXON;
        sane.c_oflag |= OPOST | ONLCR;
        sane.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
        sane.c_cc[VMIN] = 1;
        sane.c_cc[VTIME] = 0;
        ::tcsetattr(tty, TCSANOW, &sane);
    }

    // As system() does: the station ignores the terminal's interrupt keys while
    // the shell runs, so Ctrl-C in the shell does not end the station.
    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);

    pid_t foreground = ::tcgetpgrp(tty);
    pid_t child = ::fork();
    if (child == 0) {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(tty, 2);
        if (tty > 2) ::close(tty);
        const char* argv[] = {shell.c_str(), nullptr};
        ::execv(shell.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }

    bool ok = child > 0;
    int status = 0;
    if (child > 0) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            ok = false;
            reason = "The command shell " + shell + " could not be started";
        }
    } else {
        reason = "The command shell could not be started";
    }

    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);

    // An interactive shell may have moved the terminal to its own process
    // group; give it back to the group that had it (SIGTTOU held off).
    if (foreground >= 0 && ::tcgetpgrp(tty) != foreground) {
        struct sigaction ignTtou {}, oldTtou {};
        ignTtou.sa_handler = SIG_IGN;
        sigemptyset(&ignTtou.sa_mask);
        ::sigaction(SIGTTOU, &ignTtou, &oldTtou);
        ::tcsetpgrp(tty, foreground);
        ::sigaction(SIGTTOU, &oldTtou, nullptr);
    }
    if (haveSaved) ::tcsetattr(tty, TCSANOW, &saved);
    ::close(tty);
    return ok;
}

}  // namespace zelt
