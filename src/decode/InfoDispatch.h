// The information-field dispatch: hands a station report to its decoder.
#pragma once

namespace zelt {

struct Station;

// Runs for report class 1 or 99 on st.decode.pkt.
void dispatchInfo(Station& st);

}  // namespace zelt
