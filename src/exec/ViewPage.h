// The VIEW page: the received lines framed in the colour that tells how the
// decoders parsed them.
#pragma once

namespace zelt {

struct Station;

// Shows the VIEW page. With `full` (the "V" key itself) the raw-line ring is
// listed, oldest first, under its title; without it (the refresh after each
// command) only the notice and the text cursor are renewed.
void showViewPage(Station& st, bool full);

}  // namespace zelt
