// Filing messages to the station.
#include "msgs/IncomingMessages.h"

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/AllPage.h"
#include "exec/Screen.h"
#include "msgs/MessageCommands.h"
#include "msgs/MessageParse.h"
#include "msgs/Radiograms.h"
#include "xmit/Scheduler.h"

namespace zelt {

namespace {

constexpr int kIncomingLines = 22;   // incoming lines 1..22
constexpr int kRoutingWarning = 3;   // more duplicates than this warn
constexpr int kTagText = 70;

bool isSlave(const Station& st) { return st.settings.masterSlave == -1; }

// The colon belongs to the answer because it follows the nine-character name directly: "ack" with
// number 5 gives ":ack5", without a number ":ack".
std::string answerOf(std::string_view word, std::optional<char> number) {
    std::string text = ":" + std::string(word);
    if (number) text += *number;
    return text;
}

// The newest stored line equal to line, or 0.
int duplicateOf(const MsgState& m, std::string_view line) {
    // The whole line is compared, message number included, so the same text sent under another
    // number is a new message.
    for (int i = m.inCount; i >= 1; --i)
        if (m.in[static_cast<std::size_t>(i)] == line) return i;
    return 0;
}

void duplicate(Station& st, int i, std::string_view line, const std::string& answer) {
    double& copies = st.msgs.inDuplicates[static_cast<std::size_t>(i)];
    copies += 1;
    // The first stored copy counts as 0, so n is the number of repeats; the routing warning starts
    // with the fourth.
    const int n = static_cast<int>(copies);
    st.decode.tag = "DUPE[" + std::to_string(n) + "] " + left(line, kTagText);
    const std::string name = cols(line, 1, 9);
    // The name is brought to nine columns so that the colon of the answer falls in column 10. A
    // slave station counts and tags the copy but sends nothing.
    if (!isSlave(st)) queueReplyLine(st, printableOnly(fit(name, 9) + answer));
    if (n > kRoutingWarning && !st.exec.sw.meteorScatter) {
        showRow2Status(st,
                       " Your ACKS to " + rtrim(name) +
                           " may not be routed correctly.  Check your digipeater path",
                       12);
        sendMorse(st, "?");
    }
}

// The ALL page line: the name, the time, the text to its end without the
// message number.
void logIncoming(Station& st, std::string_view line) {
    if (on(st.settings.dxMode)) return;
    appendAllLine(st, cols(line, 1, 9) + " " + left(st.exec.localStamp, 6) + " " +
                          withoutNumber(fromCol(line, 10)));
}

// A radiogram's signature line: its receipt goes into the list as well, then
// the form shows it.
void radiogramReceipt(Station& st, std::string_view line) {
    MsgState& m = st.msgs;
    if (m.inCount < kIncomingLines) {
        const AllPageState& a = st.allPage;
        const std::string newest = a.count >= 1 && a.count < kAllLines ? a.lines[a.count] : "";
        // The receipt keeps the sender's name and colon, then takes 17 columns from the ALL page
        // line at its count, which is why store logs the message before coming here. Without room
        // for a receipt, the form is shown from the signature line itself.
        m.inCount += 1;
        m.in[static_cast<std::size_t>(m.inCount)] =
            left(line, 10) + "NR\\" + left(newest, 17) + std::string(50, ' ');
        m.inDuplicates[static_cast<std::size_t>(m.inCount)] = 0;
    }
    showRadiogram(st, RadiogramSource::Incoming, m.inCount);
}

void store(Station& st, std::string_view line) {
    MsgState& m = st.msgs;
    // There is no check for room here; fileIncoming has to make it first. The duplicate count is
    // set to zero because the element may still hold that of an earlier message.
    m.inCount += 1;
    m.in[static_cast<std::size_t>(m.inCount)] = std::string(line);
    m.inDuplicates[static_cast<std::size_t>(m.inCount)] = 0;
    logIncoming(st, line);
    // While dozing, no page is drawn, and a radiogram signature gets no receipt line either.
    if (!st.exec.dozing) {
        if (cols(line, 11, 13) == "NS\\")
            radiogramReceipt(st, line);
        else
            MsgPage(st);
    }
    if (!on(st.settings.dxMode)) cwReadAllLine(st);
}

}  // namespace

IncomingResult fileIncoming(Station& st, std::string_view line, std::optional<char> number) {
    MsgState& m = st.msgs;
    IncomingResult r;
    r.answer = answerOf("ack", number);
    // Copies are looked for before room is checked, so a message already stored is acknowledged
    // again even when the list is full. This path queues its own answer; for a new message the
    // answer is just returned to the caller.
    if (const int i = duplicateOf(m, line); i > 0) {
        duplicate(st, i, line, r.answer);
        return r;
    }
    r.isNew = true;
    // Incoming and outgoing lines share one limit: at a limit of 21 with 10 outgoing, the 11th
    // incoming message is stored and the 12th refused. A refused line is not kept, so its repeat
    // counts as new again.
    if (m.inCount + 1 > kMaxInUse - m.outCount || m.inCount >= kIncomingLines) {
        r.refused = true;
        r.answer = answerOf("rej", number);
    } else {
        store(st, line);
    }
    sendMorse(st, "K");
    return r;
}

}  // namespace zelt
