// Formal radiogram traffic.
#pragma once

namespace zelt {

struct Station;

// The list a received radiogram is read from.
enum class RadiogramSource { Bulletins, Incoming };

// Alt-N: compose and queue a radiogram.
void sendRadiogram(Station& st);
// "N" on the bulletin or message page: the radiogram form filled from that
// page's lines.
void showNtsTraffic(Station& st);
// The radiogram form filled from the list, reading back from line newest.
void showRadiogram(Station& st, RadiogramSource source, int newest);

}  // namespace zelt
