// The message page: the own outgoing lines and the incoming messages.
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "msgs/MessageCommands.h"
#include "msgs/MessageParse.h"
#include "platform/Display.h"

namespace zelt {

namespace {

constexpr int kHelpRow = 4;
constexpr int kIncomingWidth = 77;

const char* const kHelp[] = {
    " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.",
    " Then msgs will be REJected.   Use S to send, E to erase your lines or K to kill",
    " old msgs.  Use F2 to reply to last message.   Use /XX after TO call to indicate",
    " which of your OPS-DIGI paths to use. To copy a msg, enter a single digit line#.",
    " Send immediate Bulletins to BLN# and Announcements to BLNA.  All msgs are saved",
    " on the ALL page and to the LOGS directory if LOG is on.    Msgs to LOG are also",
    " saved there but not transmitted.  If 1st msg is  to REPLY  then it will be sent",
    " in response to all incoming messages (like when U are gone for a long time).",
    "",
    " ZELTdos assures sequential delivery by sending  one line at a time until acked.",
    " Mac/Win send lines in parallel so lines are often mixed in sequence on receipt.",
    "",
    " Hit N to see NTS traffic and ALT-N to send NTS traffic.",
    "",
    " To reduce QRM, please use the minimum UNPROTO/OPS-DIGI path for realtime chats.",
};

// A line without its last two characters (the "{" and the identifier).
std::string withoutId(std::string_view line) {
    return left(line, static_cast<int>(line.size()) - 2);
}

void frameAndHelp(Station& st) {
    Display& d = st.platform.display;
    const double h = st.exec.geo.h;
    d.line(0, 0, 639, 2.3 * h, 13, LineForm::BoxFill);
    d.line(5, 5, 634, 2.3 * h - 5, 5, LineForm::BoxFill);
    printAt(st, 2, 4, " ALL MESSAGES TO/FROM YOU ");
    int row = kHelpRow;
    for (const char* line : kHelp) printAt(st, row++, 1, line);
    showPageFooter(st, 13, true);
}

}  // namespace

// The lines end on the row above the prompt line: the first status row is
// redrawn before every own transmission and would hide the newest line.
int firstMessageRow(const Station& st) {
    return st.exec.geo.promptRow - st.msgs.inCount - st.msgs.outCount;
}

void MsgPage(Station& st) {
    ExecState& e = st.exec;
    const MsgState& m = st.msgs;
    const bool fallback = e.graphicsMode == 2;
    // Drawn whole every time, so that no line of an earlier, longer buffer
    // stays behind.
    if (!fallback) {
        clearScreen(st);
        e.currentPage = std::string(page::kMessages);
        frameAndHelp(st);
    }
    const int first = firstMessageRow(st);
    int row = first;
    for (int i = 1; i <= m.outCount; ++i)
        printAt(st, row++, 1, fit(withoutId(m.out[static_cast<std::size_t>(i)]), kRecordWidth));
    if (e.currentPage != page::kView) {
        for (int i = 1; i <= m.inCount; ++i)
            printAt(st, row++, 1,
                    fit("Fm " + withoutNumber(m.in[static_cast<std::size_t>(i)]), kIncomingWidth));
    }
    if (row > first) {
        const double h = e.geo.h;
        st.platform.display.line(0, h * (first - 1), 639, h * (row - 1), 13, LineForm::Box);
    }
}

}  // namespace zelt
