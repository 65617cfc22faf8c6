// The JUST listing of the positions page and the JUST notice of the map.
#include <string>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "maps/StationPlot.h"
#include "maps/SymbolClass.h"
#include "maps/Symbols.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Printer.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

constexpr int kListed = 17;      // matches shown on rows 6 to 22
constexpr int kFadedClass = 8;   // the colour of a faded report
constexpr double kFadeHours = 2;

// Where the listing goes besides the screen: nowhere, the printer, or a file
// of the station directory.
class JustPrintTarget {
public:
    JustPrintTarget(Station& st, const std::string& target) : st_(st), target_(target) {
        if (target_ == "O" || isPrinter()) return;
        TrappedFile named(st_, target_);
        if (openTrapped(st_, file_, target_) != 0) file_.abandon();
    }
    ~JustPrintTarget() {
        if (file_.isOpen()) {
            TrappedFile named(st_, target_);
            const int err = file_.close();
            if (err != 0) trapError(st_, err);
        }
    }
    JustPrintTarget(const JustPrintTarget&) = delete;
    JustPrintTarget& operator=(const JustPrintTarget&) = delete;

    void write(std::string_view entry) {
        if (target_ == "O") return;
        const std::string line = rtrim(entry);
        if (isPrinter()) {
            const int err = st_.platform.printer.print(line);
            if (err != 0) trapError(st_, err);
        } else if (file_.isOpen()) {
            file_.writeLine(line);
        }
    }

private:
    bool isPrinter() const { return target_ == "LPT1" || target_ == "LPT1:" || target_ == "PRN"; }
    Station& st_;
    std::string target_;
    OutFile file_;
};

// The age class the Latest filter reads: faded for a report older than two
// hours that is not an object, as the map fades it.
int ageClass(Station& st, const std::string& entry) {
    const char type = colChar(entry, 11);
    if (type == '*' || type == '+') return 0;
    return stationAge(st, cols(entry, 11, 18)) > kFadeHours ? kFadedClass : 0;
}

bool passesJust(Station& st, const std::string& entry) {
    const std::string symbol = std::string(1, colChar(entry, 27)) + colChar(entry, 37);
    const std::string& filter = st.tables.justFilter;
    return classifySymbol(symbol, filter, filter == "DoL" ? ageClass(st, entry) : 0);
}

void justTitles(Station& st) {
    ExecState& e = st.exec;
    clearScreen(st);
    e.currentPage = page::kPositionsJust;
    makeTimeStamps(st);
    st.platform.display.line(0, 0, 639, 2.3 * e.geo.h, 14, LineForm::BoxFill);
    printAt(st, 1, 1, "KEY=" + e.lastKey);
    printAt(st, 2, 52, e.sw.fixedFilter ? "Use J cmd for symbol groups" : "*** !Fixed Filter is off ***");
    printAt(st, 4, 1, "CALL/NAME @" + e.utcStamp + "  LAT      LONG    CSE SPD Comments ");
    printAt(st, 5, 1, "--------- -------z--------T---------$--- --- -----------------------------------");
    showPageFooter(st, 14, false);
}

}  // namespace

void listJust(Station& st, const std::string& printTarget) {
    StationTables& t = st.tables;
    ListPageState& l = st.lists;
    Display& d = st.platform.display;
    st.exec.lastKey = "J";
    l.printTarget = printTarget;
    justTitles(st);
    d.locate(6, 1);
    bool complete = true;
    {
        JustPrintTarget out(st, printTarget);
        int n = 0;
        const int last = std::min(t.plistCount, kPListCapacity - 1);
        for (int i = std::max(0, l.justResume); i <= last; ++i) {
            const std::string entry = fit(t.plist[static_cast<std::size_t>(i)], kRecordWidth);
            if (!passesJust(st, entry)) continue;
            d.printLine(entry);
            out.write(entry);
            if (++n >= kListed) {
                // The next listing starts again with the last entry shown.
                l.justResume = i;
                complete = false;
                break;
            }
        }
    }
    if (complete) l.justResume = 0;
    printAt(st, 2, 3,
            " JUST SELECTED STATIONS through page" + printNum(basicInt(l.justResume / 17.0) + 1) +
                ".  Hit JUST command again for more...");
}

void justBanner(Station& st) {
    const std::string& filter = st.tables.justFilter;
    if (filter == "DoL") return showTop(st, "ONLY LATEST  (within 2 hrs)", 14);
    if (filter == "DoM") return showTop(st, "ONLY Mobiles", 14);
    if (filter == "DoW") return showTop(st, "ONLY WEATHER Symbols", 14);
    if (filter == "DoN") return showTop(st, "Only Mobiles and WX", 14);
    showTop(st, "Displaying Just     Symbols", 14);
    // A chosen symbol is drawn in the gap of the text.
    if (filter.size() == 2) DrawSymbol(st, {.symbol = filter, .x = 276, .y = 8, .colour = 15});
}

}  // namespace zelt
