// The transmit operation: the path warnings, the line, the dual-port repeat.
#include "xmit/SendToTnc.h"

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "platform/Display.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {


void showWarning(Station& st, const std::vector<std::string>& lines) {
    Display& d = st.platform.display;
    const double h = st.exec.geo.h;
    // The filled box goes first; drawn later it would cover the lines.
    d.line(120, 5.5 * h, 540, 9.5 * h, 12, LineForm::BoxFill);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        d.locate(7 + static_cast<int>(i), 17);
        d.print(lines[i]);
    }
    sendMorse(st, "?");
}

}  // namespace

// The first match returns, and HF returns before the VHF tests, so a path draws one warning at
// most. On HF, ECHO is reported ahead of GATE.
std::vector<std::string> pathWarningLines(const Station& st) {
    const Settings& s = st.settings;
    const std::string& path = s.unprotoPath;
    const int e = instr(path, "ECHO");
    const int g = instr(path, "GATE,");
    const int w = instr(path, "WIDE,WIDE,WIDE");
    const bool dualPort = s.dualPortMode != 0;
    if (on(s.hfMode)) {
        if (e > 0)
            return {" You have ECHO in your HF path!  Every packet from ",
                    " your station  will be  REPEATED by  ALL  stations ",
                    " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! "};
        // The limit is on where GATE stands: in "RELAY,GATE," it starts at column 7 and passes, in
        // "RELAY,WIDE,GATE," at column 12 and draws the warning.
        if (g > 9)
            return {" Do you really need to digipeat on HF?.  This cuts ",
                    " this very  precious  channel  capacity  in  HALF! "};
        return {};
    }
    if ((dualPort && g > 22) || (!dualPort && g > 9))
        return {" You have GATE in your VHF path!  This is bad!  HF ",
                " is 4 times slower and there are 200 TIMES more of ",
                " YOU. This will totally kill the HF net nationwide "};
    if (w > 0)
        return {" Please do not do W,W,W  unless it is very urgent! ",
                " You could be reducing chanel capacity by a factor ",
                " of 27 TIMES! If there are 3 or more W digis here. "};
    return {};
}

void SendToTnc(Station& st, int kind, std::string_view text) {
    const Settings& s = st.settings;
    if (!st.exec.dozing) {
        showTopRight(st, "Sending to TNC ", 14);
        toneSignal(st, kToneSending);
        if (kind == kSendSingle || kind == kSendOwnReport) {
            st.platform.wait(0.2);
            std::vector<std::string> lines = pathWarningLines(st);
            // The warning does not hold the line back; it is written below in either case.
            if (!lines.empty()) showWarning(st, lines);
        }
    }

    const std::string line = rtrim(text);
    tncWrite(st, line);
    tncPause(st, 0.05);

    // The repeat is framed by two switching strings. On VHF with dualPortMode 2 the writes are the
    // line, "|0", the line, "|A"; on HF "|A" comes before the repeat and `other` after it.
    if (kind == kSendOwnReport && on(s.twoPort)) {
        const std::string other = s.dualPortMode != 2 ? "~a" : "|0";
        const bool hf = on(s.hfMode);
        tncWrite(st, hf ? "|A" : other);
        tncWrite(st, line);
        tncPause(st, 0.05);
        tncWrite(st, hf ? other : "|A");
    }
    // Stored for every kind of line, dozing or not.
    st.tnc.lastTransmit = st.platform.clock.seconds();
}

}  // namespace zelt
