// Track replay: recorded tracks drawn again over the map.
#pragma once

namespace zelt {

struct Station;

// FILE, Replay: a track file (history, backup or NMEA log) chosen and replayed.
void replayFile(Station& st);
// OPERATIONS, ReplayTrks: the tracks held in memory replayed
// ("Enter one callsign to AUTOTRACK, or hit ENTER to see all").
void replayMemory(Station& st);

}  // namespace zelt
