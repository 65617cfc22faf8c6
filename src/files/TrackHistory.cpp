#include "files/TrackHistory.h"

#include "core/Station.h"

namespace zelt {

// Will write HSTS\TKddhhmm.HST and give tone signal 2 before emptying.
void HstSave(Station& st) { st.tables.trackCount = 0; }

}  // namespace zelt
