// The outgoing line buffer and its delivery pass.
#include "msgs/Messages.h"

#include <algorithm>
#include <vector>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/AllPage.h"
#include "msgs/Bulletins.h"
#include "msgs/MessageCommands.h"
#include "xmit/NextDue.h"
#include "xmit/Paths.h"
#include "xmit/SendToTnc.h"

namespace zelt {

namespace {

constexpr double kFirstPeriod = 8;
constexpr double kRetryFactor = 1.6;
constexpr int kShortLine = 20;

bool forcedNow(const Station& st) { return st.xmit.forcedMarker == "X"; }

bool isBulletin(std::string_view addressee) { return addressee.starts_with("BLN"); }

// Numbered bulletins (BLN0 .. BLN9 and the characters before "A") repeat
// without the ceiling; messages and announcements are capped.
bool capped(std::string_view addressee) {
    return !(isBulletin(addressee) && colChar(addressee, 4) < 'A');
}

// Lines the pass never sends: acknowledged ones, MSG and the REPLY line.
bool neverSent(std::string_view line) {
    const std::string a = outAddressee(line);
    return isAcked(line) || a.starts_with("MSG") || a.starts_with("REPLY");
}

// "B" sends only bulletins, "M" only the others.
bool heldBack(const std::string& key, std::string_view addressee) {
    return (key == "B" && !isBulletin(addressee)) || (key == "M" && isBulletin(addressee));
}

// The line's own path when it names one, else the path choice of every own
// report. A name with no saved path leaves the path in force.
void choosePath(Station& st, std::string_view line) {
    const std::string prefix = outPrefix(line);
    if (prefix != "To ")
        lookupPath(st, left(prefix, 2));
    else
        SetDigiPath(st, 1);
}

void sendLine(Station& st, int i, const std::string& addressee) {
    MsgState& m = st.msgs;
    const std::string& line = m.out[static_cast<std::size_t>(i)];
    choosePath(st, line);
    SendToTnc(st, kSendOwnReport, fromCol(line, 4));
    if (!forcedNow(st)) {
        NextDue(st, m.outPeriod[static_cast<std::size_t>(i)], kRetryFactor, 1, capped(addressee),
                m.outNextTime[static_cast<std::size_t>(i)]);
        st.xmit.nextMessageTime =
            std::min(st.xmit.nextMessageTime, m.outNextTime[static_cast<std::size_t>(i)]);
    }
    // An own bulletin is kept on the bulletin page as a received one would be.
    if (isBulletin(addressee)) {
        const std::string own = cols(st.tables.plist[0], 1, 9);
        fileBulletin(st, own, rtrim(addressee), fromCol(line, 13));
    }
}

// Line i waits: the messages-waiting flag and the next message time.
void noteWaiting(Station& st, int i, double now) {
    XmitState& x = st.xmit;
    x.messagesWaiting = true;
    const double next = st.msgs.outNextTime[static_cast<std::size_t>(i)];
    if (next > now && next < x.nextMessageTime) x.nextMessageTime = next;
}

// The ALL page line of a new outgoing line: ">" + addressee + ddhhmm + " " +
// the line from column 13.
void logOutgoing(Station& st, std::string_view line) {
    if (on(st.settings.dxMode)) return;
    appendAllLine(st, ">" + outAddressee(line) + left(st.exec.localStamp, 6) + " " +
                          std::string(fromCol(line, 13)));
}

// A line to LOG: "LOG NOTE: " + ddhhmm + " :" + text on the ALL page.
void logNote(Station& st, std::string_view text) {
    appendAllLine(st, "LOG NOTE: " + left(st.exec.localStamp, 6) + " " + ":" + std::string(text));
}

}  // namespace

std::string outPrefix(std::string_view line) { return cols(line, 1, 3); }
std::string outAddressee(std::string_view line) { return fit(cols(line, 4, 12), 9); }
bool isAcked(std::string_view line) { return upper(cols(line, 13, 18)) == "*ACK* "; }

char nextIdentifier(Station& st) {
    int& c = st.msgs.idCounter;
    c += 1;
    if (c > kMaxIdCounter) c = 0;
    return static_cast<char>(48 + c);
}

std::string finishedLine(std::string_view line, char id) {
    std::string out(line);
    if (static_cast<int>(out.size()) < kShortLine) out += "    ";
    out += '{';
    out += id;
    return out;
}

bool appendOutgoingLine(Station& st, std::string_view line) {
    MsgState& m = st.msgs;
    if (outAddressee(line) == "LOG      ") {
        logNote(st, fromCol(line, 14));
        return true;
    }
    if (m.outCount >= kMaxOutgoing) return false;
    const std::string finished = finishedLine(line, nextIdentifier(st));
    const auto i = static_cast<std::size_t>(m.outCount + 1);
    m.outNextTime[i] = st.platform.clock.seconds() - 1;
    m.outPeriod[i] = kFirstPeriod;
    logOutgoing(st, finished);
    m.out[i] = finished;
    m.outCount += 1;
    return true;
}

void MsgPass(Station& st, const std::string& key) {
    if (!st.exec.transmitEnabled && !forcedNow(st)) return;
    MsgState& m = st.msgs;
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    x.nextMessageTime = now + st.settings.maxPacketInterval;
    x.messagesWaiting = false;
    std::vector<std::string> served;

    const int count = std::min(m.outCount, kMaxOutgoing);
    for (int i = 1; i <= count; ++i) {
        const std::string& line = m.out[static_cast<std::size_t>(i)];
        const std::string addressee = outAddressee(line);
        if (neverSent(line)) continue;
        if (std::find(served.begin(), served.end(), addressee) != served.end()) continue;
        noteWaiting(st, i, now);
        const bool due = now > m.outNextTime[static_cast<std::size_t>(i)] || forcedNow(st);
        if (due && !heldBack(key, addressee)) sendLine(st, i, addressee);
        // Whether or not it went out, no later line to it is considered.
        served.push_back(addressee);
    }
}

void MsgAcked(Station& st, std::string_view sender, char id, std::string_view word) {
    MsgState& m = st.msgs;
    const std::string who = fit(sender, 9);
    const int count = std::min(m.outCount, kMaxOutgoing);
    int found = 0;
    for (int i = 1; i <= count && found == 0; ++i) {
        const std::string& line = m.out[static_cast<std::size_t>(i)];
        if (outAddressee(line) == who && !line.empty() && line.back() == id && !isAcked(line))
            found = i;
    }
    if (found == 0) return;

    setCols(m.out[static_cast<std::size_t>(found)], 13, 18, "*" + std::string(word) + "* ");
    const bool shown = st.exec.currentPage == page::kMessages || st.exec.graphicsMode == 2;
    if (shown && !st.exec.dozing) MsgPage(st);
    sendMorse(st, "R");

    // The next line of the conversation goes out at once.
    for (int j = found + 1; j <= count; ++j) {
        if (outAddressee(m.out[static_cast<std::size_t>(j)]) != who) continue;
        m.outNextTime[static_cast<std::size_t>(j)] = st.platform.clock.seconds() - 1;
        m.outPeriod[static_cast<std::size_t>(j)] = kFirstPeriod;
        MsgPass(st, "");
        return;
    }
}

void removeOutgoing(Station& st, int i) {
    MsgState& m = st.msgs;
    if (i < 1 || i > m.outCount) return;
    for (int j = i; j < m.outCount; ++j) {
        const auto a = static_cast<std::size_t>(j);
        m.out[a] = std::move(m.out[a + 1]);
        if (a + 1 < m.outNextTime.size()) {
            m.outNextTime[a] = m.outNextTime[a + 1];
            m.outPeriod[a] = m.outPeriod[a + 1];
        }
    }
    m.out[static_cast<std::size_t>(m.outCount)].clear();
    m.outCount -= 1;
}

bool removeFirstAcked(Station& st) {
    for (int i = 1; i <= st.msgs.outCount; ++i) {
        if (isAcked(st.msgs.out[static_cast<std::size_t>(i)])) {
            removeOutgoing(st, i);
            return true;
        }
    }
    return false;
}

}  // namespace zelt
