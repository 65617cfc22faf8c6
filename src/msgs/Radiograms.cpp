// Radiograms: composing one on the form and queuing its tagged lines, and
// showing a received one on the form.
#include "msgs/Radiograms.h"

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "msgs/MessageCommands.h"
#include "msgs/MessageParse.h"
#include "msgs/Messages.h"
#include "msgs/RadiogramForm.h"
#include "msgs/RadiogramLines.h"

namespace zelt {

namespace {

// Outgoing lines at which the buffer first loses an acknowledged line, and
// the most lines on the message page that still leave room for a radiogram.
constexpr int kPurgeAt = 5;
constexpr int kRoomInUse = 16;

constexpr int kIncomingTextCol = 11;  // after the sender's 9 characters and ":"
constexpr int kBulletinTextCol = 14;  // after the 12-character key and ":"

void sendBufferFull(Station& st) {
    showRow2Status(st, " *** SEND buffer full!   ", 12);
    toneSignal(st, kToneRefusal);
}

// With 5 or more outgoing lines an acknowledged one must go first (or the
// operator names one); the page must keep room for the radiogram.
bool roomForRadiogram(Station& st) {
    const MsgState& m = st.msgs;
    if (m.outCount >= kPurgeAt && !eraseOutgoing(st, false)) return false;
    return m.outCount + m.inCount <= kRoomInUse;
}

// ---- composing ----

void askHeader(Station& st, RadiogramDraft& d) {
    std::vector<std::string> shown;
    for (int i = 0; i < kHeaderFields; ++i) {
        const auto k = static_cast<std::size_t>(i);
        d.header[k] = askLine(st, headerFieldNames()[k]);
        shown.push_back(d.header[k]);
        showHeaderFields(st, shown);
    }
}

void askAddress(Station& st, RadiogramDraft& d) {
    for (int i = 0; i < kAddressLines; ++i) {
        const auto k = static_cast<std::size_t>(i);
        d.address[k] = askLine(st, "TO Address (line " + std::to_string(i + 1) + ")");
        showAddressLine(st, i, d.address[k]);
    }
}

void askPhone(Station& st, RadiogramDraft& d) {
    d.phone = askLine(st, "Phone");
    showPhone(st, d.phone);
}

// Up to four lines; a line "BT" ends the text after it is taken.
void askText(Station& st, RadiogramDraft& d) {
    for (int i = 0; i < kTextLines; ++i) {
        std::string line = askLine(st, "Enter text (End with BT)");
        showTextLine(st, kComposingTextRow + i, line);
        d.text.push_back(line);
        if (line == "BT") return;
    }
}

void askSignatureAndReceipt(Station& st, RadiogramDraft& d) {
    d.signature = askLine(st, "Signature block:");
    showSignature(st, FormUse::Composing, d.signature);
    d.receivedFrom = askLine(st, "Received From:");
    d.receivedWhen = askLine(st, "Received Date and Time:");
    showReceiptFields(st, {d.receivedFrom, d.receivedWhen});
}

// The whole radiogram or nothing: every line to go on the air must fit in
// the outgoing buffer and on the message page.
bool queueRadiogram(Station& st, const std::vector<std::string>& lines) {
    const MsgState& m = st.msgs;
    int onAir = 0;
    for (const std::string& line : lines)
        if (outAddressee(line) != "LOG      ") ++onAir;
    if (m.outCount + onAir > kMaxOutgoing || m.outCount + onAir + m.inCount > kMaxInUse)
        return false;
    for (const std::string& line : lines) appendOutgoingLine(st, line);
    return true;
}

// ---- the received form ----

// The lines of a list, newest first from line newest, each from its tag on,
// of the sender of line newest.
struct ListLines {
    std::vector<std::string> texts;
};

std::string senderOf(RadiogramSource source, std::string_view line) {
    if (source == RadiogramSource::Incoming) return cols(line, 1, 9);
    const std::string key = cols(line, 1, kBulletinTextCol - 2);
    const int arrow = instr(key, ">");
    return arrow > 0 ? left(key, arrow - 1) : key;
}

ListLines linesFrom(const Station& st, RadiogramSource source, int newest) {
    const MsgState& m = st.msgs;
    const bool incoming = source == RadiogramSource::Incoming;
    const int count = incoming ? m.inCount : m.bulletinCount;
    const int textCol = incoming ? kIncomingTextCol : kBulletinTextCol;
    ListLines out;
    if (newest > count) newest = count;
    if (newest < 1) return out;
    auto at = [&](int i) -> const std::string& {
        return incoming ? m.in[static_cast<std::size_t>(i)] : m.bulletins[static_cast<std::size_t>(i)];
    };
    const std::string sender = senderOf(source, at(newest));
    for (int i = newest; i >= 1; --i)
        if (senderOf(source, at(i)) == sender) out.texts.push_back(std::string(fromCol(at(i), textCol)));
    return out;
}

// Each part placed by its tag, the newest of each kind; the text lines
// upwards from row 17, the newest four. Ends at the header line.
void fillForm(Station& st, const ListLines& lines) {
    bool address = false, signature = false, receipt = false;
    int textRow = kReceivedTextRow;
    for (const std::string& text : lines.texts) {
        // A message line still ends in its "{" and number.
        const auto r = parseRadiogramLine(rtrim(withoutNumber(text)));
        if (!r) continue;
        if (r->tag == kTagHeader) {
            showHeaderFields(st, r->fields);
            return;
        }
        if (r->tag == kTagAddress && !address) {
            for (std::size_t i = 0; i < r->fields.size(); ++i)
                showAddressLine(st, static_cast<int>(i), r->fields[i]);
            address = true;
        } else if (r->tag == kTagText && textRow > kReceivedTextRow - kTextLines) {
            showTextLine(st, textRow--, r->text);
        } else if (r->tag == kTagSignature && !signature) {
            showSignature(st, FormUse::Received, r->fields.empty() ? "" : r->fields[0]);
            signature = true;
        } else if (r->tag == kTagReceipt && !receipt) {
            showReceiptFields(st, r->fields);
            receipt = true;
        }
    }
}

}  // namespace

void sendRadiogram(Station& st) {
    if (!roomForRadiogram(st)) {
        sendBufferFull(st);
        return;
    }
    const auto prefix = radiogramPrefix(askLine(st, "Send NTS traffic to whom"));
    if (!prefix) return;
    RadiogramDraft draft;
    draft.prefix = *prefix;
    drawRadiogramForm(st);
    askHeader(st, draft);
    askAddress(st, draft);
    askPhone(st, draft);
    askText(st, draft);
    askSignatureAndReceipt(st, draft);
    if (!queueRadiogram(st, radiogramLines(draft))) {
        sendBufferFull(st);
        return;
    }
    MsgPass(st, "");
    MsgPage(st);
}

void showNtsTraffic(Station& st) {
    if (st.exec.currentPage == page::kBulletins)
        showRadiogram(st, RadiogramSource::Bulletins, st.msgs.bulletinCount);
    else
        showRadiogram(st, RadiogramSource::Incoming, st.msgs.inCount);
}

void showRadiogram(Station& st, RadiogramSource source, int newest) {
    const ListLines lines = linesFrom(st, source, newest);
    drawRadiogramForm(st);
    fillForm(st, lines);
}

}  // namespace zelt
