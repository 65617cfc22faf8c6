// The MAIL page: traffic between other stations.
#include "msgs/Mail.h"

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "msgs/MessageCommands.h"
#include "msgs/MessageParse.h"
#include "platform/Display.h"
#include "platform/Printer.h"

namespace zelt {

namespace {

// The width of columns 12-79, the part of a stored line that onPage compares; texts that differ
// only beyond it count as the same.
constexpr int kCompared = 68;
constexpr int kTextWidth = 71;
constexpr long kPrintTraffic = 16;

// The same text is on the page already (columns 12-79 of a line).
bool onPage(const MsgState& m, std::string_view body) {
    // Sender and addressee play no part in the comparison. A blank body equals any blank line of
    // the page and so is not filed while there is one.
    const std::string text = rtrim(left(body, kCompared));
    for (int i = 1; i <= kMailLines; ++i)
        if (rtrim(cols(m.mail[static_cast<std::size_t>(i)], 12, 79)) == text) return true;
    return false;
}

void printMail(Station& st, std::string_view line) {
    if (!(static_cast<long>(st.settings.autoPrint) & kPrintTraffic)) return;
    const int err = st.platform.printer.print(rtrim(line));
    if (err != 0) trapError(st, err);
}

}  // namespace

void MailEntry(Station& st, std::string_view body, std::string_view sender,
               std::string_view addressee) {
    MsgState& m = st.msgs;
    // The comparison is in upper case, so ":ack5" is dropped as well as ":ACK5".
    if (upper(left(body, 4)) == ":ACK" || onPage(m, body)) return;
    // The index names the newest line and runs in a ring: 7 goes to 8, the last line goes to 1,
    // and a value below 1 also starts at 1.
    m.mailIndex = m.mailIndex >= kMailLines || m.mailIndex < 1 ? 1 : m.mailIndex + 1;
    std::string& line = m.mail[static_cast<std::size_t>(m.mailIndex)];
    line = fit(mailHead(sender, addressee) + left(body, kTextWidth), kRecordWidth);
    if (st.exec.currentPage == page::kMail) MailPage(st);
    printMail(st, line);
}

void MailPage(Station& st) {
    MsgState& m = st.msgs;
    ExecState& e = st.exec;
    Display& d = st.platform.display;
    // A page already on display is written over without clearing, so each row below is filled to
    // the full record width to cover the old text.
    if (e.currentPage == page::kMail && !e.dozing) {
        d.locate(1, 1);
    } else {
        clearScreen(st);
        e.currentPage = std::string(page::kMail);
    }
    // Oldest first: from the line after the current one round to it.
    const int start = m.mailIndex >= 1 && m.mailIndex <= kMailLines ? m.mailIndex : 0;
    for (int j = 1; j <= kMailLines; ++j) {
        const int i = (start + j - 1) % kMailLines + 1;
        printAt(st, j, 1, fit(rtrim(m.mail[static_cast<std::size_t>(i)]), kRecordWidth));
    }
    showPageFooter(st, 13, true);
    showRow2Status(st, " You may also use the MAPS-PLOTS-TRAFFIC command to see QSO's", 13);
}

}  // namespace zelt
