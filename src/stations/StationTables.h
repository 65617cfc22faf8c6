// The P-list (station entries) and the L-list (heard list) with their per-entry
// values, the track-history buffer and the indices shared by the decoders, the
// commands and the map.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zelt {

// P-list: entries 0 (own station) .. count (at most 142 after an add); the
// capacity constant 143 is also the index of the drawing slot.
constexpr int kPListCapacity = 143;
constexpr int kDrawingSlot = kPListCapacity;
constexpr int kPListRecords = 145;       // indices 0..144
constexpr int kPListValues = 144;        // next object time, object period: 0..143
// L-list: lines 0 (own station) .. count (at most 78).
constexpr int kLListCapacity = 79;
constexpr int kLListLines = 81;          // lines and path lines 0..80
constexpr int kHeardRecords = 82;        // heard counters 0..81
constexpr int kQueryCounter = 81;        // heard counter record that counts queries
constexpr int kHeardWidth = 23;          // hours per heard counter record
constexpr int kTrackRecords = 200;       // track-history buffer 0..199
constexpr int kTrackSaveAt = 198;        // the buffer is saved and emptied at this many

// The text of a new station entry from column 19 on.
inline constexpr const char* kNoPositionText = "0000.00N/00000.00W/000/000";

struct StationTables {
    StationTables() {
        plist.fill(std::string(80, ' '));
        llist.fill(std::string(80, ' '));
        pathLines.fill(std::string(80, ' '));
        heard.fill(std::string(kHeardWidth, ' '));
        objectPeriod.fill(8);
    }

    // P-list records, 80 characters each (columns as laid out in StationTable.h).
    std::array<std::string, kPListRecords> plist;
    int plistCount = 0;
    // Per-entry values, moved together with their record.
    std::array<double, kPListValues> nextObjectTime{};   // seconds since midnight
    std::array<int16_t, kPListValues> objectPeriod{};    // whole seconds

    // L-list lines and their path lines (heard-direct mark, packet header).
    std::array<std::string, kLListLines> llist;
    std::array<std::string, kLListLines> pathLines;
    int llistCount = 0;
    int pathCount = 0;  // last-path lines in use (grows while a backup loads)
    // Heard counters: record 0 holds the hour labels, 1..80 the stations,
    // 81 the queries; character k is the k-th most recent hour, code - 32.
    std::array<std::string, kHeardRecords> heard;

    // Track-history buffer: records of stations that moved, oldest first.
    std::array<std::string, kTrackRecords> track;
    int trackCount = 0;

    // The report being processed.
    int current = -1;    // current station index (P-list), -1 for none
    int currentL = -1;   // current L-list index, -1 for none
    // A decoder hands its record over here, sets `current` and raises the
    // request; the receive pass then commits it into entry `current`.
    std::string newRecord = std::string(80, ' ');
    bool commitRequest = false;

    // The selected station is exec.selectedStation; the position filter is
    // exec.sw.positionFilter (80-yard filter off, 30-ft filter on).
    int alarm = -1;      // alarm station index, -1 for none
    int gpsFollowed = -1;  // station whose raw GPS data are followed, -1 for none

    // Proximity radius in degrees (miles / 70); 0 switches the alarm off.
    double proximityRadius = 0;
    // Own reference position: the own entry as last committed (west positive).
    double ownRefLat = 0;
    double ownRefLon = 0;
    bool ownRefSet = false;  // taken from the own entry once it has a position
    // Station identification packets heard this hour.
    int idCountThisHour = 0;
    // The JUST filter of the list pages: the symbol test used when stations
    // are drawn (empty for none).
    std::string justFilter;
};

}  // namespace zelt
