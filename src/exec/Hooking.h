// Station hooking: selecting the station under the map cursor.
#pragma once

namespace zelt {

struct Station;

// Hooks (or unhooks) the station found under the map cursor; run after a
// redraw while a station is selected.
void hookAtCursor(Station& st);

// "+" ">" "." (direction +1) and "-" "<" "," (-1): the next or previous
// station shown in the hooked-station display; with skipOffScreen the
// stations off the screen are passed over.
void browseStation(Station& st, int direction, bool skipOffScreen);

}  // namespace zelt
