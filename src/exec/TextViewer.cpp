// The text file viewer: prints a text file 23 lines at a time and waits for
// PgDn, ENTER or the space bar (the next 23 lines), the down arrow (one more
// line) or Q. It returns at the end of the file, on Q, or after 75 seconds
// without a key.
#include "exec/TextViewer.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"

namespace zelt {

namespace {

constexpr int kPageLines = 23;
constexpr double kIdleLimit = 75;


}  // namespace

std::string viewerPath(const std::string& fileName, int directoryMode) {
    std::string name = fileName;
    const int length = static_cast<int>(name.size());
    const int from = length - 4 < 1 ? 1 : length - 4;
    if (instr(name, ".", from) == 0) name += ".TXT";
    if (directoryMode == kViewSystem) return "SYSTEM\\" + name;
    if (directoryMode != kViewUnchanged) return "README\\" + name;
    return name;
}

void viewTextFile(Station& st, int directoryMode) {
    Display& d = st.platform.display;
    st.trap.fileName = viewerPath(st.trap.fileName, directoryMode);

    clearScreen(st);
    d.print("Loading " + st.trap.fileName + "...");
    FileChannel& channel = st.files.channel[kChannelCommand];
    channel.close();
    const int openError = channel.in.open(st.platform.files, st.trap.fileName);
    if (openError != 0) {
        // The trap notes the missing file; there is nothing to page through.
        trapError(st, openError);
        channel.close();
        return;
    }

    showBottom(st, " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.          ",
               11);
    // The file's first line takes the row of the loading note: blank it, so
    // that a short first line leaves none of the note behind.
    d.locate(1, 1);
    d.print(std::string(Display::columns, ' '));
    d.locate(1, 1);
    int linesOnPage = 0;
    double lastActivity = st.platform.clock.seconds();

    InFile& file = channel.in;
    while (file.isOpen() && !file.eof()) {
        bool printed = false;
        if (linesOnPage < kPageLines) {
            int error = 0;
            const std::string line = file.readLine(error);
            if (error != 0) break;
            d.printLine(line);
            st.trap.location = "Last line read:" + line;
            ++linesOnPage;
            printed = true;
        }

        const std::string key = doskey::upperKey(st.platform.keyboard.readKey());
        if (!key.empty()) lastActivity = st.platform.clock.seconds();
        if (key == doskey::extended(doskey::kPgDn) || key == "\r" || key == " ") linesOnPage = 0;
        if (key == doskey::extended(doskey::kDown)) linesOnPage = kPageLines - 1;
        if (key == "Q") break;
        if (std::fabs(elapsedSince(st, lastActivity)) > kIdleLimit) break;
        if (st.platform.pump.quitRequested()) {
            channel.close();
            throw EndProgram{0};
        }
        // A full page waits for the operator without using the processor.
        if (!printed && key.empty())
            st.platform.idle(kIdleLimit - std::fabs(elapsedSince(st, lastActivity)) + kPastThreshold);
    }

    channel.close();
    showBottom(st, "", 0);
}

void viewTextFile(Station& st, const std::string& fileName, int directoryMode) {
    st.trap.fileName = fileName;
    viewTextFile(st, directoryMode);
}

}  // namespace zelt
