// The FILE menu with its Print submenu and the command shell.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "files/BackupFiles.h"
#include "files/TrackReplay.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "stations/ListPages.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr const char* kShellNotice =
    "To return to ZELT, be sure you are in ZELT directory and type EXIT...";

// Runs the operator's shell on the terminal the station was started from and
// waits for it to end. False when there is no terminal to run it on.
bool runShell() {
    // Both ends must be a terminal, since the shell reads from one and writes to the other.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    const char* shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
    std::printf("\n%s\n", kShellNotice);
    // The buffer is flushed before the fork: the child either replaces its image or leaves through
    // _exit, and neither writes out buffered text, so the notice has to reach the terminal before
    // the shell starts.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // execl returns only when it fails. The child must then leave with _exit, so that it does
        // not run the station's exit handlers or carry on as a second station. The parent does not
        // look at the status and still returns true.
        execl(shell, shell, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the shell is still running, so EINTR repeats it. Other
    // errors end the wait.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    return true;
}

}  // namespace

// The terminal is checked before the display is touched, so a refusal leaves the graphics screen
// as it was. After the shell the steps run in reverse: leave text mode, reopen the graphics mode,
// restore the row layout, then redraw the status bar and mark the map as changed.
void dosShell(Station& st) {
    ExecState& e = st.exec;
    Display& d = st.platform.display;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        double unused = 0;
        askLine(st, "No terminal to run a command shell on: the station was not started from one.",
                unused, "X");
        return;
    }
    d.enterTextMode();
    d.locate(25, 1);
    d.print(kShellNotice);
    st.platform.wait(0);  // the notice is seen before the shell takes over
    runShell();

    d.leaveTextMode();
    if (d.setMode(e.graphicsMode) != 0) trapError(st, doserr::kIllegalCall);
    if (e.graphicsMode == 9) d.setPalette(6, 6);
    e.dozing = false;
    e.textRows = 25;
    e.rowHeight = static_cast<int>(14 * e.yAspect);
    setTextRows(st);
    drawStatusBar(st);
    markMapChanged(st);
}

// autoPrint is a bit mask held in a float. A letter's place in the order string gives its bit: B
// 1, M 2, O 4, S 8, T 16, W 32, P 64. "A" stores 23 = 1 + 2 + 4 + 16, which is B, M, O and T. "W"
// stores 35 = 32 + 2 + 1, which is W with M and B. Both replace the old mask instead of adding to
// it.
void printMenu(Station& st) {
    float& bits = st.settings.autoPrint;
    const std::string k =
        askKey(st, "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None");
    if (k.empty()) return;
    const std::string order = "BMOSTWP";
    const int pos = instr(order, k);
    if (k == "A") {
        bits = 23;
    } else if (k == "W") {
        bits = 35;
    } else if (k == "N") {
        bits = 0;
        showRow2(st, "", 0);
    } else if (pos > 0) {
        // The exclusive-or toggles one kind and keeps the rest: with 23 stored, "M" is at position
        // 2, its bit is 2, and the result is 21. A second "M" brings 23 back.
        bits = static_cast<float>(static_cast<int>(bits) ^ (1 << (pos - 1)));
    }
}

void fileMenu(Station& st) {
    ExecState& e = st.exec;
    if (!e.demo.answer.empty() && e.demo.answer[0] == 'L') e.lastKey.assign(1, 'L');
    const std::string k =
        askKey(st, "FILE CMDs: Append DOS Load OrderLists Print> Replay Save Zero");
    if (k == "A" || k == "L") {
        // The reload appends unless the last command key is "L".
        st.files.lastCommandKey = k;
        BkLoad(st);
    } else if (k == "D") {
        dosShell(st);
    } else if (k == "O") {
        orderLists(st);
    } else if (k == "P") {
        printMenu(st);
    } else if (k == "R") {
        replayFile(st);
    } else if (k == "S") {
        BkSave(st, bkDefaultName(st), true);
    } else if (k == "Z") {
        // The tables are emptied before the page is shown, so the page is built from the cleared
        // tables.
        clearTables(st);
        markMapChanged(st);
        showLatestPage(st);
    }
}

}  // namespace zelt
