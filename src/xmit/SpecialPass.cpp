#include "xmit/SpecialPass.h"

#include "core/Station.h"

namespace zelt {

// Will estimate the channel load; for now the sample restarts.
void ChanLoad(Station& st) {
    st.xmit.chanLoadCount = 0;
    st.xmit.chanLoadSampleTime = st.platform.clock.seconds();
}

// Will apply the SPACE and AUTOSPACE rules; without them nothing changes.
void spaceRules(Station&) {}

// Will send the meteor-scatter burst of the sector's time slot; none yet.
void meteorBurst(Station&) {}

// Will warn when the own packets are no longer heard digipeated; no warning yet.
void digipeatCheck(Station&) {}

}  // namespace zelt
