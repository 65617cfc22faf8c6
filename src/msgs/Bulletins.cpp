// Filing bulletins, the bulletin page and its erase key.
#include "msgs/Bulletins.h"

#include <algorithm>

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/AllPage.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "msgs/MessageCommands.h"
#include "msgs/MessageParse.h"
#include "msgs/Radiograms.h"
#include "platform/Display.h"
#include "platform/Printer.h"

namespace zelt {

namespace {

constexpr int kKeyWidth = 12;
constexpr int kFirstRow = 4;
constexpr int kSpacedRows = 22;
// Tested as a bit mask against the autoPrint setting, so bulletins can be combined with other
// kinds of printing.
constexpr long kPrintBulletins = 1;

// Duplicate ends the filing, Replacement overwrites a line where it stands, and Insertion first
// needs a place opened.
enum class Placement { Duplicate, Replacement, Insertion };

struct BulletinPlace {
    Placement kind = Placement::Insertion;
    int line = 1;
};

// Where the new line goes among lines 1..count.
BulletinPlace placeOf(const MsgState& m, const std::string& line) {
    BulletinPlace place;
    for (int i = 1; i <= m.bulletinCount; ++i) {
        const std::string& old = m.bulletins[static_cast<std::size_t>(i)];
        if (old == line) return {Placement::Duplicate, i};
        if (old < line) place.line = i + 1;
        if (cols(old, 1, kKeyWidth) == cols(line, 1, kKeyWidth)) return {Placement::Replacement, i};
    }
    return place;
}

// A new bulletin opens a place at line: the lines from there move down one
// (the last one leaves when the page is full). False when it sorts after a
// full page.
bool openPlace(MsgState& m, int line) {
    if (line > kMaxBulletins) return false;
    m.bulletinCount = std::min(m.bulletinCount + 1, kMaxBulletins);
    for (int j = m.bulletinCount; j > line; --j)
        m.bulletins[static_cast<std::size_t>(j)] = m.bulletins[static_cast<std::size_t>(j - 1)];
    return true;
}

void printBulletin(Station& st, std::string_view line) {
    if (!(static_cast<long>(st.settings.autoPrint) & kPrintBulletins)) return;
    const int err = st.platform.printer.print(rtrim(line));
    if (err != 0) trapError(st, err);
}

// The text of a stored bulletin line starts after its key and colon.
bool isRadiogram(std::string_view line) { return cols(line, kKeyWidth + 2, kKeyWidth + 4) == "NS\\"; }

void titleBox(Station& st) {
    Display& d = st.platform.display;
    const double h = st.exec.geo.h;
    const bool filtered = !trim(st.settings.groupCalls).empty();
    d.line(0, 0, 639, 2.3 * h, 5, LineForm::BoxFill);
    d.line(5, 5, 634, 2.3 * h - 5, filtered ? 6 : 2, LineForm::BoxFill);
    printAt(st, 2, 3,
            filtered ? "BULLETINS ONLY TO " + st.settings.groupCalls
                     : std::string(" BULLETINS OF GENERAL INTEREST  "));
    printAt(st, 2, 47, " alt-E to ERASE, N for NTS ");
}

}  // namespace

void fileBulletin(Station& st, std::string_view sender, std::string_view addressee,
                  std::string_view body) {
    if (!groupAccepted(addressee, st.settings.groupCalls)) return;
    MsgState& m = st.msgs;
    const std::string key = bulletinKey(sender, addressee);
    const std::string text = bulletinText(body);
    std::string& scratch = m.bulletins[kBulletinScratch];
    // The line takes its stored form before placeOf compares it, because an exact copy is
    // recognised by whole-line equality. The scratch element must lie outside the numbered lines,
    // or openPlace could shift another bulletin over it.
    scratch = fit(key + text, kRecordWidth);

    const BulletinPlace place = placeOf(m, scratch);
    if (place.kind == Placement::Duplicate) return;
    st.exec.newBulletin = true;
    // The flag and the ALL page entry come before the place is opened, so a bulletin that sorts
    // after a full page still gets both, though it is neither stored nor printed.
    appendAllLine(st, key + "     " + text);
    if (place.kind == Placement::Insertion) {
        if (!openPlace(m, place.line)) return;
        sendMorse(st, "QST");
    }
    m.bulletins[static_cast<std::size_t>(place.line)] = scratch;
    // The form is given a line number, not the text, so the line must be stored first. A
    // replacement skips both the form and the Morse signal but is still printed.
    if (place.kind == Placement::Insertion && isRadiogram(scratch) && !st.exec.dozing)
        showRadiogram(st, RadiogramSource::Bulletins, place.line);
    printBulletin(st, scratch);
}

void BulletinPage(Station& st) {
    MsgState& m = st.msgs;
    ExecState& e = st.exec;
    showTop(st, "", 0);
    clearScreen(st);
    e.currentPage = std::string(page::kBulletins);
    titleBox(st);

    // Blank lines between groups while the page has room for them.
    const bool spacing = m.bulletinGaps + m.bulletinCount <= kSpacedRows || e.geo.rows == 43;
    // bulletinGaps still holds the blank rows of the last spaced drawing when the test above uses
    // it: 18 bulletins with 4 gaps make 22 and stay spaced, a 19th closes the page up. It is reset
    // here because the loop counts the gaps afresh; a closed-up drawing leaves it alone.
    if (spacing) m.bulletinGaps = 0;
    int row = kFirstRow;
    for (int i = 1; i <= m.bulletinCount; ++i) {
        const std::string& line = m.bulletins[static_cast<std::size_t>(i)];
        const std::string& before = m.bulletins[static_cast<std::size_t>(i - 1)];
        if (spacing && cols(line, 1, 4) != cols(before, 1, 4)) {
            ++row;
            ++m.bulletinGaps;
        }
        printAt(st, row++, 1, left(line, kRecordWidth));
    }
    e.newBulletin = false;
}

void eraseBulletins(Station& st) {
    MsgState& m = st.msgs;
    // Every line is blanked, not just those in use, and the gap count goes to zero with them so
    // that the redraw starts out spaced. That redraw also clears the new-bulletin flag.
    for (int i = 1; i <= kMaxBulletins; ++i) m.bulletins[static_cast<std::size_t>(i)] = blankRecord();
    m.bulletinCount = 0;
    m.bulletinGaps = 0;
    BulletinPage(st);
}

}  // namespace zelt
