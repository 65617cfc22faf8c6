#include "files/TrackReplay.h"

namespace zelt {

// Will list the track files, open the chosen one on channel 4 and replay it.
void replayFile(Station&) {}
// Will replay the track-history buffer.
void replayMemory(Station&) {}

}  // namespace zelt
