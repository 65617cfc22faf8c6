// The receive side's notes for the special modes, and the meteor-scatter set-up.
#include "xmit/SpecialModes.h"

#include <algorithm>
#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "xmit/Paths.h"

namespace zelt {

namespace {

constexpr int kStatusTextColumn = 26;  // the first text character in meteor-scatter mode
constexpr int kHeadingSteps = 36;

// The heading and power characters at the end of the own status ("^" and
// two characters), or "0" and "1" when it has none.
void currentCodes(const Station& st, char& heading, char& power) {
    const std::string text = rtrim(cols(st.tables.llist[0], kStatusTextColumn, 80));
    heading = '0';
    power = '1';
    if (text.size() >= 3 && text[text.size() - 3] == '^') {
        heading = text[text.size() - 2];
        power = text[text.size() - 1];
    }
}

// A line question whose empty answer keeps the character it had.
template <class Convert>
char askCode(Station& st, std::string_view prompt, char current, Convert convert) {
    double value = 0;
    const std::string answer = askLine(st, prompt, value);
    return answer.empty() ? current : convert(value);
}

// The own status record of the meteor-scatter format: the callsign and the
// time stamp, then from column 26 the beacon text and the two codes.
void writeMeteorStatus(Station& st, const std::string& btext, char heading, char power) {
    makeTimeStamps(st);
    std::string& status = st.tables.llist[0];
    setCols(status, 1, 17, fit(st.exec.ownCall, 9) + " " + left(st.exec.localStamp, 6) + " ");
    setCols(status, kStatusTextColumn, 80, btext + "^" + heading + power);
}

void askDutyCycle(Station& st) {
    XmitState& x = st.xmit;
    double value = x.msDutyCycle;
    const std::string answer =
        askLine(st, "Enter XMT duty cycle in percent (" + strNum(x.msDutyCycle) + ")", value);
    if (!answer.empty()) x.msDutyCycle = std::clamp(value, 0.0, 100.0);
}

// Bursts go direct: the standard and pending paths are emptied and the TNC
// told at once.
void directPath(Station& st) {
    st.settings.unprotoPath.clear();
    pendingPath(st).clear();
    SetDigiPath(st, 0);
}

void askSector(Station& st) {
    const int proposal = defaultSector(st);
    double value = proposal;
    const std::string answer = askLine(
        st, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector (" + strNum(proposal) + ")", value);
    const double sector = std::trunc(value);
    st.xmit.msSector = !answer.empty() && sector >= 1 && sector <= 4 ? sector : proposal;
}

}  // namespace

void noteOwnPacketHeard(Station& st) { st.xmit.digipeatSeenTime = st.platform.clock.seconds(); }

void noteSpaceSuccess(Station& st) {
    st.xmit.spaceSuccess = true;
    st.xmit.spaceSuccessTime = st.platform.clock.seconds();
}

void noteSpaceHeard(Station& st) { st.xmit.lastSpaceHeard = st.platform.clock.seconds(); }

void noteChannelPacket(Station& st) { st.xmit.chanLoadCount += 1; }

char beamHeadingChar(double degrees) {
    if (!std::isfinite(degrees)) degrees = 0;
    const double step = std::fmod(std::trunc(degrees / 10), kHeadingSteps);
    const int n = static_cast<int>(step < 0 ? step + kHeadingSteps : step);
    return static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
}

char transmitPowerChar(double watts) {
    if (!(watts > 0)) return '1';
    const double code = std::trunc(std::sqrt(watts / 100));
    return static_cast<char>('0' + std::clamp(static_cast<int>(std::min(code, 9.0)), 1, 9));
}

int defaultSector(const Station& st) {
    const std::string& own = st.tables.plist[0];
    const std::string lon = cols(own, 28, 30);
    const std::string lat = cols(own, 19, 20);
    if (lon <= "095") return lat <= "38" ? 2 : 1;
    return lat > "38" ? 4 : 3;
}

void meteorScatterSetup(Station& st) {
    char heading = '0', power = '1';
    currentCodes(st, heading, power);
    heading = askCode(st, "Enter beam heading", heading, beamHeadingChar);
    power = askCode(st, "Enter transmitter power", power, transmitPowerChar);
    const std::string btext = askLine(st, "Enter any BText if any");
    writeMeteorStatus(st, btext, heading, power);
    askDutyCycle(st);
    directPath(st);
    askSector(st);
}

}  // namespace zelt
