// The track-history (HST) file of the moved stations' records.
#pragma once

namespace zelt {

struct Station;

// Writes the track-history buffer to its file when saving is enabled, then
// empties it. The file writer is not built yet: the buffer is only emptied,
// so it never overruns.
void HstSave(Station& st);

}  // namespace zelt
