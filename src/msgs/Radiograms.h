// Formal radiogram traffic.
#pragma once

namespace zelt {

struct Station;

// Alt-N: compose and queue a radiogram.
void sendRadiogram(Station& st);
// "N" on the bulletin or message page: the radiogram form filled from that
// page's lines.
void showNtsTraffic(Station& st);

}  // namespace zelt
