#include "xmit/OwnReports.h"

#include "core/Station.h"

namespace zelt {

void setNextPositTime(Station& st, double seconds) { st.xmit.nextPositTime = seconds; }
void setNextStatusTime(Station& st, double seconds) { st.xmit.nextStatusTime = seconds; }
void setPositPeriod(Station& st, double seconds) { st.xmit.positPeriod = seconds; }
void setStatusPeriod(Station& st, double seconds) { st.xmit.statusPeriod = seconds; }
void resetOwnReportTimes(Station& st) {
    const double now = st.platform.clock.seconds();
    st.xmit.nextStatusTime = now + 8;
    st.xmit.nextPositTime = now + 2;
}
void sensorPeriodChanged(Station&, double) {}
void XmtStatus(Station&) {}
void XmtPosit(Station&) {}
std::string statusReportText(const Station&) { return {}; }
std::string positReportText(Station&, int& q) { q = 2; return {}; }
void reloadBeaconText(Station&) {}
void setOwnStatusText(Station&, const std::string&) {}

}  // namespace zelt
