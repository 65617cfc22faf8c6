#include "platform/Printer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "support/FakePlatform.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(Printer, Lpt1AppendsToTheFileInTheStationDirectory) {
    TempDir dir;
    Printer lpt1(dir.path());
    EXPECT_EQ(lpt1.print("N0CALL    >APZ:first"), 0);
    EXPECT_EQ(lpt1.print("no end ", true), 0);
    EXPECT_EQ(lpt1.print("second"), 0);
    EXPECT_EQ(dir.read("LPT1.TXT"), "N0CALL    >APZ:first\r\nno end second\r\n");

    Printer nowhere(dir.path() / "missing");
    EXPECT_EQ(nowhere.print("x"), 25);  // the printer is off
}

TEST(Printer, PipesToThePrinterCommand) {
    TempDir dir;
    fs::path out = dir.path() / "printed";
    Printer lpr(dir.path(), "cat >> '" + out.string() + "'");
    EXPECT_EQ(lpr.print("line one"), 0);
    EXPECT_EQ(lpr.print("line two"), 0);
    EXPECT_EQ(dir.read("printed"), "line one\r\nline two\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "LPT1.TXT"));

    EXPECT_EQ(Printer(dir.path(), "exit 3").print("x"), 25);
    // A command that reads nothing must not end the station with SIGPIPE.
    EXPECT_EQ(Printer(dir.path(), "true").print(std::string(1 << 20, 'x')), 25);
}

// Runs body in a child process that has its own session (no controlling
// terminal unless body opens one) and returns the child's exit status.
template <class Body>
int inNewSession(Body body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(RunShell, WithoutATerminalGivesAReason) {
    EXPECT_EQ(inNewSession([] {
                  std::string reason;
                  if (runShell(reason)) return 1;
                  return reason.find("terminal") != std::string::npos ? 0 : 2;
              }),
              0);
    TempDir dir;
    EXPECT_EQ(inNewSession([&] {
                  ::setenv("SHELL", (dir.path() / "noshell").c_str(), 1);
                  std::string reason;
                  if (runShell(reason)) return 1;
                  return reason.find("shell") != std::string::npos ? 0 : 2;
              }),
              0);
}

// The shell runs on the station's terminal in line mode; the station's raw
// mode comes back afterwards.
TEST(RunShell, RunsTheShellOnTheTerminal) {
    TempDir dir;
    fs::path script = dir.path() / "shell.sh";
    fs::path report = dir.path() / "report";
    dir.write("shell.sh", "#!/bin/sh\nstty -a > '" + report.string() + "'\necho done >> '" + report.string() +
                              "'\n");
    fs::permissions(script, fs::perms::owner_all);

    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string slave = ::ptsname(master);
    int result = inNewSession([&] {
        int tty = ::open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
        if (tty < 0) return 3;
        termios raw{};
        ::tcgetattr(tty, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(tty, TCSANOW, &raw);
        ::setenv("SHELL", script.c_str(), 1);
        std::string reason;
        if (!runShell(reason)) return 4;
        termios after{};
        ::tcgetattr(tty, &after);
        return (after.c_lflag & ICANON) ? 5 : 0;
    });
    ::close(master);
    EXPECT_EQ(result, 0);
    std::string text = dir.read("report");
    EXPECT_NE(text.find("done"), std::string::npos);
    EXPECT_NE(text.find(" icanon"), std::string::npos) << text;  // line mode for the shell
}

}  // namespace
}  // namespace zelt
