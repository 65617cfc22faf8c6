// The two help screens: the main help screen, the help file framed into its
// areas with the memory read-out, and the simplified help for new users.
#include "exec/Help.h"

#include <fstream>
#include <sstream>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TextViewer.h"
#include "platform/Display.h"

namespace zelt {

namespace {

// A "Name:   12345 kB" figure of a /proc file, in kilobytes; -1 when absent.
long procFigure(const char* path, const std::string& name) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        long kilobytes = -1;
        fields >> kilobytes;
        return kilobytes;
    }
    return -1;
}

std::string megabytes(long kilobytes) {
    return kilobytes < 0 ? std::string(" ?") : strNum(static_cast<double>(kilobytes / 1024));
}

// Prints text in black on the yellow title boxes, keeping the page colours.
void printOnYellow(Display& d, int row, int col, const std::string& text) {
    const int fg = d.foreground();
    const int bg = d.background();
    d.setColour(0, 14);
    d.locate(row, col);
    d.print(text);
    d.setColour(fg, bg);
}

}  // namespace

std::string memoryReadout() {
    // What the system can still give (available memory) and what the station
    // itself holds (its resident set), in megabytes.
    const long available = procFigure("/proc/meminfo", "MemAvailable");
    const long used = procFigure("/proc/self/status", "VmRSS");
    return fit(" Memory:" + megabytes(available) + "M free" + megabytes(used) + "M used", 29);
}

void showHelp(Station& st) {
    Display& d = st.platform.display;
    const double h = st.exec.geo.h;
    st.exec.currentPage = page::kHelp;
    viewTextFile(st, "ZELTHLP.sys", kViewSystem);

    d.line(0, 0, 639, 1.3 * h, 14, LineForm::Box);
    d.line(120, 0, 639, 1.3 * h, 14, LineForm::BoxFill);
    d.line(0, 10 * h, 639, 10 * h, 15);
    d.line(0, 17 * h, 639, 17 * h, 15);
    d.line(330, h, 330, 17 * h, 15);
    printOnYellow(d, 1, 52, memoryReadout());
    d.line(0, 0, 639, 23 * h, 15, LineForm::Box);
    if (st.settings.dxMode != 0) {
        d.locate(4, 2);
        d.print("A - ALL DX spots");
        d.locate(6, 2);
        d.print("D - DX Message List");
        d.locate(16, 44);
        d.print("alt-F Filter DX spots");
    }
}

void showNewUserHelp(Station& st) {
    Display& d = st.platform.display;
    const double h = st.exec.geo.h;
    viewTextFile(st, "HELPNEW.sys", kViewSystem);
    d.line(0, 0, 639, 2.6 * h, 14, LineForm::BoxFill);
    printOnYellow(d, 2, 3, " SIMPLIFIED HELP FOR NEW USERS ");
    d.locate(4, 1);
    st.exec.currentPage = page::kHelpNew;
    d.line(0, 0, 639, 23 * h, 15, LineForm::Box);
    askKey(st, "H");
}

}  // namespace zelt
