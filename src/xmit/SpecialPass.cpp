// The special operating modes as the scheduler pass runs them: the channel
// load estimate, the SPACE and AUTOSPACE rules, the meteor-scatter bursts of
// the station's quarter-minute sector, and the digipeat check of the status
// displays.
#include "xmit/SpecialPass.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "msgs/Messages.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

// ---- channel load ----

constexpr double kLoadSampleLimit = 600;  // an older sample says nothing about the channel now
constexpr double kAirTimePercent = 200;   // each packet counts as 2 seconds of air time
constexpr int kLoadShown = 30;
constexpr int kLoadBusy = 60;
constexpr int kLoadFull = 90;
constexpr int kLoadColumn = 56;
constexpr int kLoadWidth = 24;
constexpr double kLoadBoxLeft = 440;

int loadColour(int load) {
    if (load > kLoadFull) return 12;
    if (load > kLoadBusy) return 14;
    return 10;
}

void showChannelLoad(Station& st, int load) {
    if (load <= kLoadShown || st.exec.dozing) return;
    const ScreenGeometry& g = st.exec.geo;
    printAt(st, g.bottomRow, kLoadColumn, left(" Channel Load is at" + strNum(load) + "%   ", kLoadWidth));
    frameArea(st, kLoadBoxLeft, g.bottom.y1, 639, g.bottom.y2, loadColour(load));
}

// ---- space rules ----

constexpr double kSpaceSuccessHold = 600;  // the station keeps off the satellite this long
constexpr double kSpaceHeardFresh = 9;
constexpr double kAutospaceStatusPeriod = 4;
constexpr double kAutospaceSpread = 15;

void expireSpaceSuccess(Station& st) {
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    if (x.spaceSuccess && now > kSpaceSuccessHold &&
        elapsedSince(st, x.spaceSuccessTime) > kSpaceSuccessHold)
        x.spaceSuccess = false;
}

// AUTOSPACE: the satellite was just heard, so a status burst starts.
void autospaceBurst(Station& st) {
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    if (x.spaceSuccess || !on(st.settings.autospace) || !(now > 10)) return;
    const double age = elapsedSince(st, x.lastSpaceHeard);
    if (!(age >= 0 && age < kSpaceHeardFresh)) return;
    x.lastSpaceHeard = 0;
    x.statusPeriod = kAutospaceStatusPeriod;
    x.nextStatusTime = now + st.random.below(kAutospaceSpread);
}

// ---- meteor scatter ----

constexpr double kSectorSeconds = 15;
constexpr double kLowestBurstOdds = 3;  // at most one pass in three bursts at a low duty cycle
constexpr int kBurstRepeats = 8;
constexpr int kMessageTextColumn = 14;

int sectorNow(Station& st) {
    const int second = static_cast<int>(st.platform.clock.now().second);
    return std::clamp(static_cast<int>(second / kSectorSeconds) + 1, 1, 4);
}

double dutyCycle(const Station& st) { return std::clamp(st.xmit.msDutyCycle, 0.0, 100.0); }

// A burst goes in the own sector, by a chance growing with the duty cycle:
// one pass in 3 below a duty cycle of 33 %, one in 2 below 50 %, every
// pass from 50 %.
bool burstDue(Station& st) {
    if (sectorNow(st) != static_cast<int>(st.xmit.msSector)) return false;
    const double odds = std::min(std::trunc(100 / (dutyCycle(st) + 1)), kLowestBurstOdds);
    return std::trunc(st.random.next() * odds) == 0;
}

// The one waiting message line (without its identifier), or else the status
// in the compact form.
std::string burstText(const Station& st) {
    const MsgState& m = st.msgs;
    if (m.outCount == 1 && !isAcked(m.out[1])) {
        const std::string_view text = fromCol(m.out[1], kMessageTextColumn);
        return rtrim(left(text, static_cast<int>(text.size()) - 2));
    }
    return rtrim("]" + std::string(1, colChar(st.tables.plist[0], 37)) + "[" +
                 cols(st.tables.llist[0], 26, 80));
}

// ---- digipeat check ----

constexpr double kCheckAfterTransmit = 13;
constexpr double kDigipeatLate = 23;
constexpr int kShortestDigiPath = 8;

bool digipeatCheckDue(Station& st) {
    const XmitState& x = st.xmit;
    const double sent = st.tnc.lastTransmit;
    if (x.digipeatChecked && x.digipeatCheckedFor == sent) return false;
    if (!(elapsedSince(st, sent) > kCheckAfterTransmit) || !st.exec.transmitEnabled || !tncSerial(st))
        return false;
    const std::string& path = pathInForce(st);
    return static_cast<int>(path.size()) >= kShortestDigiPath && mid(path, 6, 4) != "GATE";
}

}  // namespace

void ChanLoad(Station& st) {
    XmitState& x = st.xmit;
    const double t = elapsedSince(st, x.chanLoadSampleTime);
    if (t > 0 && t < kLoadSampleLimit)
        showChannelLoad(st, static_cast<int>(std::trunc(x.chanLoadCount * kAirTimePercent / t)));
    x.chanLoadSampleTime = st.platform.clock.seconds();
    x.chanLoadCount = 0;
}

void spaceRules(Station& st) {
    expireSpaceSuccess(st);
    autospaceBurst(st);
}

void meteorBurst(Station& st) {
    if (!burstDue(st)) return;
    showRow2(st, " TRANSMITTING MSCATTER", 14);
    toneSignal(st, kToneRefusal);
    const std::string text = burstText(st);
    const int repeats = kBurstRepeats + static_cast<int>(dutyCycle(st) / 8);
    for (int i = 1; i <= repeats; ++i) tncCommand(st, text);
}

void digipeatCheck(Station& st) {
    if (st.exec.dozing || !digipeatCheckDue(st)) return;
    XmitState& x = st.xmit;
    x.digipeatChecked = true;
    x.digipeatCheckedFor = st.tnc.lastTransmit;
    if (!(elapsedSince(st, x.digipeatSeenTime) > kDigipeatLate) || st.exec.sw.meteorScatter) return;
    const ScreenGeometry& g = st.exec.geo;
    printAt(st, g.bottomRow, 1, " ZELT did not see a DIGIpeat of your last packet...  ");
    frameArea(st, g.bottom.x1, g.bottom.y1, g.bottom.x2, g.bottom.y2, 12);
}

}  // namespace zelt
