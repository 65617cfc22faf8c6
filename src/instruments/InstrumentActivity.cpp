#include "instruments/InstrumentActivity.h"

namespace zelt {

// The instrument readers set these flags as their data arrives; without them
// no instrument is active.
InstrumentActivity instrumentActivity(const Station&) { return {}; }

}  // namespace zelt
