// The operator's message commands: composing, erasing, the K key.
#include "msgs/MessageCommands.h"

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "msgs/MessageParse.h"
#include "msgs/Messages.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr int kTextWidth = 67;
constexpr int kAddresseeCol = 4;
constexpr int kTextCol = 14;

bool isSlave(const Station& st) { return st.settings.masterSlave == -1; }
bool locked(const Station& st) { return on(st.settings.lockMode); }

// Who a new line goes to: the path prefix and the 9-character addressee.
struct Addressing {
    std::string prefix = "To ";
    std::string addressee = std::string(9, ' ');
};

// The line being composed holds a place in the buffer (and a row on the
// page) until it is finished; a prompt left by an error or the end of the
// program gives the place back.
class ComposingPlace {
public:
    explicit ComposingPlace(MsgState& m) : m_(m) {
        m_.outCount += 1;
        m_.out[static_cast<std::size_t>(m_.outCount)].clear();
    }
    ~ComposingPlace() { release(); }
    ComposingPlace(const ComposingPlace&) = delete;
    ComposingPlace& operator=(const ComposingPlace&) = delete;
    void release() {
        if (held_) m_.outCount -= 1;
        held_ = false;
    }

private:
    MsgState& m_;
    bool held_ = true;
};

void bufferFull(Station& st) {
    toneSignal(st, kToneRefusal);
    showRow2Status(st, " *** Outgoing MSG buffer full!   ", 12);
}

bool full(const MsgState& m) {
    return m.outCount >= kMaxOutgoing || m.outCount + m.inCount > kMaxInUse;
}

// A full buffer first loses its oldest acknowledged line; without one the
// new line is refused.
bool roomForLine(Station& st, bool composing) {
    const MsgState& m = st.msgs;
    if (!full(m)) return true;
    const bool removed = eraseOutgoing(st, composing);
    return removed && !full(m);
}

// Bulletin numbering: a default to "BLN" + c becomes "BLN" + the next
// character; past "Z" it wraps to "0".
void nextBulletin(std::string& addressee) {
    if (!addressee.starts_with("BLN")) return;
    char c = static_cast<char>(colChar(addressee, 4) + 1);
    if (c > 'Z') c = '0';
    setColChar(addressee, 4, c);
}

// The default: the hooked station (the hook is released), then with "S" the
// previous line's addressee and path, then the sender of the newest message.
Addressing defaultAddressing(Station& st, bool sendKey) {
    const MsgState& m = st.msgs;
    Addressing a;
    const int sel = st.exec.selectedStation;
    if (sel >= 0 && sel <= st.tables.plistCount && sel < kPListRecords) {
        a.addressee = cols(st.tables.plist[static_cast<std::size_t>(sel)], 1, 9);
        st.exec.selectedStation = -1;
    } else if (sendKey && m.outCount >= 2) {
        const std::string& previous = m.out[static_cast<std::size_t>(m.outCount - 1)];
        a.prefix = outPrefix(previous);
        a.addressee = outAddressee(previous);
    } else if (m.inCount >= 1) {
        a.addressee = cols(m.in[static_cast<std::size_t>(m.inCount)], 1, 9);
    }
    a.addressee = fit(a.addressee, 9);
    nextBulletin(a.addressee);
    return a;
}

// The typed addressee: "CALL/XX" names the path XX; fewer than two
// characters after "/" address the text as typed; an empty part before "/"
// keeps the default; an empty answer keeps default and path.
void applyAnswer(std::string answer, Addressing& a) {
    if (answer.starts_with(' ')) answer.erase(0, 1);
    answer = upper(answer);
    if (answer.empty()) return;
    const int slash = instr(answer, "/");
    if (slash == 0) {
        a = {"To ", fit(answer, 9)};
        return;
    }
    const std::string before = left(answer, slash - 1);
    const std::string path = mid(answer, slash + 1, 2);
    if (path.size() < 2) {
        if (!before.empty()) a = {"To ", fit(answer, 9)};
        return;
    }
    a.prefix = path + " ";
    if (!before.empty()) a.addressee = fit(before, 9);
}

// A single digit names an unacknowledged earlier line, whose text is offered
// for editing.
std::string copyOfLine(Station& st, const std::string& text, int row) {
    const MsgState& m = st.msgs;
    if (text.size() != 1) return text;
    const int n = static_cast<int>(val(text));
    if (n < 1 || n > m.outCount - 1) return text;
    const std::string& line = m.out[static_cast<std::size_t>(n)];
    if (cols(line, 14, 16) == "ACK") return text;
    const std::string copied = left(fromCol(line, kTextCol), static_cast<int>(line.size()) - 15);
    printAt(st, row, kTextCol, copied);
    return askLineAt(st, row, kTextCol, copied);
}

// In the meteor-scatter format the newest line becomes line 1, which the
// TNC's TO address follows.
void meteorScatterLine(Station& st) {
    MsgState& m = st.msgs;
    if (!st.exec.sw.meteorScatter) return;
    if (m.outCount > 1) {
        const auto last = static_cast<std::size_t>(m.outCount);
        m.out[1] = m.out[last];
        m.outNextTime[1] = m.outNextTime[last];
        m.outPeriod[1] = m.outPeriod[last];
        m.outCount = 1;
    }
    initTnc(st, false);
}

}  // namespace

bool eraseOutgoing(Station& st, bool composing) {
    if (locked(st)) return false;
    ExecState& e = st.exec;
    MsgState& m = st.msgs;
    bool removed = false;
    if (e.currentPage == page::kMessages || composing || e.graphicsMode == 2) {
        removed = removeFirstAcked(st);
        if (!removed && m.outCount > 0 && !composing) {
            const std::string k = askKey(st, "Enter which OUTGOING line number to Erase [or ENTER to cancel]");
            const int n = k.size() == 1 && k[0] >= '1' && k[0] <= '9' ? k[0] - '0' : 0;
            if (n >= 1 && n <= m.outCount) {
                removeOutgoing(st, n);
                removed = true;
                MsgPass(st, "");
            }
        }
        if (e.sw.meteorScatter) initTnc(st, false);
    }
    MsgPage(st);
    return removed;
}

void MsgErase(Station& st) { eraseOutgoing(st, false); }

void MsgCompose(Station& st) {
    const bool sendKey = st.exec.lastKey == "S";
    if (!roomForLine(st, true)) {
        bufferFull(st);
        return;
    }
    if (locked(st)) return;
    MsgState& m = st.msgs;
    ComposingPlace place(m);
    MsgPage(st);
    const int row = firstMessageRow(st) + m.outCount - 1;

    Addressing a = defaultAddressing(st, sendKey);
    printAt(st, row, 1, "To:" + a.addressee + std::string(68, ' '));
    if (sendKey || rtrim(a.addressee).empty()) applyAnswer(askLineAt(st, row, kAddresseeCol), a);

    printAt(st, row, 1, "Entr MsgText:           ");
    std::string text = copyOfLine(st, askLineAt(st, row, kTextCol), row);
    place.release();

    if (a.addressee == "LOG      ") {
        if (!text.empty()) appendOutgoingLine(st, "To LOG      :" + text);
        text.clear();
    }
    const bool dropped = text.empty() || (isSlave(st) && !a.addressee.starts_with("BLN"));
    if (!dropped && appendOutgoingLine(st, a.prefix + a.addressee + ":" + left(text, kTextWidth))) {
        meteorScatterLine(st);
        MsgPass(st, "");
    }
    MsgPage(st);
}

void deleteFirstIncoming(Station& st) {
    MsgState& m = st.msgs;
    if (m.inCount < 1) return;
    for (int i = 1; i < m.inCount; ++i) {
        m.in[static_cast<std::size_t>(i)] = std::move(m.in[static_cast<std::size_t>(i + 1)]);
        m.inDuplicates[static_cast<std::size_t>(i)] = m.inDuplicates[static_cast<std::size_t>(i + 1)];
    }
    m.in[static_cast<std::size_t>(m.inCount)].clear();
    m.inCount -= 1;
}

}  // namespace zelt
