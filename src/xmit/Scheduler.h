// The transmit scheduler pass: own status, position, objects and messages at
// their self-adjusting rates.
#pragma once

namespace zelt {

struct Station;

// One scheduler pass; renews the transmit mark to now plus a random fraction
// of a second, so passes come about every 5 seconds.
void XmtCycle(Station& st);

}  // namespace zelt
