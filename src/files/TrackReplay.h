// Track replay: recorded tracks drawn again over the map.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// FILE, Replay: a track file (history, backup or NMEA log) chosen and replayed.
void replayFile(Station& st);
// OPERATIONS, ReplayTrks: the tracks held in memory replayed
// ("Enter one callsign to AUTOTRACK, or hit ENTER to see all").
void replayMemory(Station& st);

// The kinds of track file.
enum class TrackFileKind {
    History,  // ".HST" in HSTS
    Backup,   // ".BK" in BAKS, from its first "p," line
    Nmea,     // ".DOS", a raw NMEA log in the station directory
};

struct TrackFile {
    std::string name;  // the DOS name to open
    TrackFileKind kind = TrackFileKind::History;
};

// The file of a typed name: one ending in "BK" is a backup in BAKS, one
// ending in "DOS" an NMEA log with no folder, any other a history in HSTS.
// The extension is appended when the name has no "." from its third
// character on; the folder is put in front unless the name has ":" as its
// second character or begins with "\" or "..".
TrackFile trackFileName(std::string_view typed);

// One line of a track file as the station record it replays.
struct ReplayLine {
    bool ends = false;   // a backup's position records are over
    std::string record;  // empty when the line gives nothing to draw
};
// A backup line must begin "p," (which is removed); an NMEA sentence is
// converted. A record whose character 30 is "." carries an extra 7-character
// field before the latitude: its characters 11 to 17 are removed.
ReplayLine trackRecord(Station& st, TrackFileKind kind, std::string_view line);

}  // namespace zelt
