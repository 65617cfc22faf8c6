// The operations on the P-list and the L-list.
//
// Station entry (80 columns, counted from 1):
//   1-9 name, 10 station mark (" ", "A" alarm, "S" special, "T" auto-tracked),
//   11 report type, 12-18 time stamp DDHHMMz, 19-26 latitude ddmm.hhN,
//   27 symbol table, 28-36 longitude dddmm.hhW, 37 symbol,
//   38-44 course/speed (ccc/sss) or the start of the text, 45-80 report text.
// L-list line: 1-9 name, 10 blank, 11-17 time of the latest packet,
//   18-80 its information field ("NEW" for a station just added).
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Position of an entry in degrees (north and west positive), its report type
// (column 11) and its two-character symbol code (columns 27 and 37).
struct EntryPosition {
    double lat = 0;
    double lon = 0;
    char reportType = ' ';
    std::string symbol;
};
EntryPosition entryPosition(std::string_view entry);

// The name as the tables compare it: cut or padded with blanks to 9 characters.
std::string tableName(std::string_view name);

// The own reference position (the proximity ring's centre and the alarm's
// reference) taken from the own entry, when that holds a position (start-up,
// and the first commit while none is set).
void ownReferenceFromEntry(Station& st);

// Sets the current station index to the lowest index 0..count whose columns
// 1-9 equal the name (case-sensitive), or -1; returns it.
int findStation(Station& st, std::string_view name);
// Appends a new entry (evicting the oldest when full) and makes it current.
void addStation(Station& st, std::string_view name);
// Removes entry k (999 = the oldest, without asking); an own object ("+")
// is offered for killing instead. Indices outside 1..count do nothing.
void removeStation(Station& st, int k);
// Shifts entries k+1..count down over k (no question); keeps the selected,
// alarm and GPS indices pointing at their entries.
void dropEntry(Station& st, int k);
// Stores record into entry index (1-based P-list index, 0 the own entry),
// with the movement and proximity tests, the redraws and the track history.
// An index outside the table does nothing.
void commitRecord(Station& st, int index, std::string_view record);
// Empties both tables (and the channel-fed pages); keeps the own entry, L-list
// line 0 and the hour labels.
void clearTables(Station& st);

// Sets the current L-list index to the lowest index 0..count whose line starts
// with the name, or -1; returns it.
int findInLList(Station& st, std::string_view name);
// Appends a line for the name (the oldest goes when full) and makes it current.
void addToLList(Station& st, std::string_view name);
// Deletes the line at the current L-list index.
void removeFromLList(Station& st);
// Adds one to the current hour's heard counter of the current L-list line.
void countPacket(Station& st);
// Adds one to the current hour's query counter (heard counter record 81).
void countQuery(Station& st);
// Shifts the heard counters by one hour; the new hour labels "hour".
void hourlyRoll(Station& st, int hour);
// The hour that the first heard-counter column counts (its label's code - 32);
// the hourly tick rolls when the local hour differs from it.
int firstHourLabel(const Station& st);

// The movement test of a commit: true when the new record counts as a move
// against the stored entry.
bool isMove(const Station& st, std::string_view newRecord, std::string_view stored);

}  // namespace zelt
