// Reception of message-like packets: messages and queries to the station,
// acknowledgements and refusals of its own lines, bulletins, and traffic
// between other stations.
#include "msgs/MessageReceive.h"

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/ObjectDecode.h"
#include "msgs/Bulletins.h"
#include "msgs/IncomingMessages.h"
#include "msgs/Mail.h"
#include "msgs/MessageParse.h"
#include "msgs/Messages.h"
#include "platform/Display.h"
#include "xmit/SendToTnc.h"

namespace zelt {

namespace {

constexpr int kStoredText = 67;

bool isSlave(const Station& st) { return st.settings.masterSlave == -1; }

std::string ownName(const Station& st) { return rtrim(cols(st.tables.plist[0], 1, 9)); }

// Every line built from received text goes out without control characters.
void sendReply(Station& st, std::string_view line) {
    SendToTnc(st, kSendPlain, printableOnly(line));
}

// Traffic not addressed to the station: bulletins are filed, every such
// message goes to the MAIL page, and the VIEW display frames it.
void otherTraffic(Station& st, const Packet& p, const MessageReport& m) {
    if (fromCol(p.line, p.K + 1).starts_with("BLN"))
        fileBulletin(st, p.name, m.addressee, m.body);
    MailEntry(st, m.body, p.name, m.addressee);
    if (st.exec.currentPage == page::kView) {
        const ScreenGeometry& g = st.exec.geo;
        st.platform.display.line(0, g.status2.y1, 639, g.bottom.y2, 5, LineForm::Box);
    }
}

// The automatic reply: outgoing line 1 addressed to REPLY answers every new
// message with its text.
void autoReply(Station& st, std::string_view name) {
    const MsgState& m = st.msgs;
    if (m.outCount < 1 || cols(m.out[1], 4, 8) != "REPLY" || isSlave(st)) return;
    sendReply(st, fit(name, 9) + ":" + std::string(fromCol(m.out[1], 14)));
}

// A message to the station: filed, then answered at once with its
// acknowledgement or refusal.
void messageToUser(Station& st, std::string_view name, const MessageReport& m) {
    const std::string line = fit(name, 9) + left(m.body, kStoredText);
    const IncomingResult r = fileIncoming(st, line, m.number);
    if (!isSlave(st) && !r.answer.ends_with(':')) sendReply(st, fit(name, 9) + r.answer);
    if (r.isNew) autoReply(st, name);
}

}  // namespace

void receiveMessage(Station& st) {
    const Packet& p = st.decode.pkt;
    st.decode.tag = "Msg:";
    const std::optional<MessageReport> m = parseMessage(fromCol(p.line, p.K + 1));
    if (!m) return;
    if (m->addressee != ownName(st)) {
        otherTraffic(st, p, *m);
        return;
    }
    if (m->word == "?ZE") {
        answerQuery(st, false);
    } else if (m->word == "ACK") {
        MsgAcked(st, p.name, m->ackId, "ACK");
    } else if (m->word == "REJ") {
        sendMorse(st, "NAK");
    } else {
        messageToUser(st, p.name, *m);
    }
}

void receiveAddressedMessage(Station& st, std::string_view name, std::string_view text) {
    fileIncoming(st, fit(name, 9) + left(text, kStoredText), std::nullopt);
    // No acknowledgement goes out for this form.
    st.xmit.replyLine.clear();
}

}  // namespace zelt
