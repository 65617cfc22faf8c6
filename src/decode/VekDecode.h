// Vek-format compressed reports.
#pragma once

namespace zelt {

struct Station;

// Rewrites the Vek report of st.decode.pkt in place into a time-stamped
// position report, which the dispatch then decodes.
void decodeVek(Station& st);

}  // namespace zelt
