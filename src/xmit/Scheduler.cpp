#include "xmit/Scheduler.h"

#include <random>

#include "core/Station.h"
#include "exec/TimeStamps.h"

namespace zelt {

void XmtCycle(Station& st) {
    st.exec.transmitMark = st.platform.clock.seconds() + st.xmit.random.next();
    makeTimeStamps(st);
}
void ReportPass(Station&) {}
void HourTick(Station&) {}
void statusDisplays(Station&) {}
std::string toGoText(Station&) { return {}; }
std::string timeCode(double, double) { return {}; }
std::string modeNotice(Station&) { return {}; }
void queueReplyLine(Station& st, std::string_view line) { st.xmit.replyLine = std::string(line); }
void remoteSilence(Station& st) {
    st.exec.transmitEnabled = false;
    st.xmit.silenceStart = st.platform.clock.seconds();
}
void clearSilence(Station& st) { st.xmit.silenceStart = 0; }
bool netMinimized(const Station& st) { return st.xmit.silenceStart != 0; }

}  // namespace zelt
