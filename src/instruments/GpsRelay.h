// The GPS relay mode: moved stations handed on to the GPS port.
#pragma once

namespace zelt {

struct Station;

// Hands a moved P-list entry to the GPS relay when the relay mode is on.
// The relay is not built yet: nothing is handed on.
void gpsRelayEntry(Station& st, int index);

}  // namespace zelt
