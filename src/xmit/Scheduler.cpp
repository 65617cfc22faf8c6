#include "xmit/Scheduler.h"

#include <random>

#include "core/Station.h"
#include "exec/TimeStamps.h"

namespace zelt {

void XmtCycle(Station& st) {
    // The report pass over own status, position, objects and messages runs here
    // once the scheduler is built; for now the pass renews its mark and the
    // station's time stamps.
    std::minstd_rand rng(static_cast<unsigned>(st.platform.clock.seconds() * 1000.0));
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    st.exec.transmitMark = st.platform.clock.seconds() + fraction(rng);
    makeTimeStamps(st);
}

}  // namespace zelt
