// Station hooking: selecting the station under the map cursor.
#pragma once

namespace zelt {

struct Station;

// Hooks (or unhooks) the station found under the map cursor; run after a
// redraw while a station is selected.
void hookAtCursor(Station& st);

}  // namespace zelt
