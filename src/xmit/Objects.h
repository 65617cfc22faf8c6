// Objects and area objects: the object pass that repeats the station's own
// objects on the air, and the operator's commands that make and edit them.
#pragma once
#include <string>

namespace zelt {

struct Station;

// The growth of an object's period between sends.
constexpr double kObjectFactor = 1.7;
// The period of a newly committed record: it goes out at once, then after
// 10.5 seconds and on by the growth rule.
constexpr int kCommittedPeriod = 5;

// INPUTS, AddOBJ: "Enter callsign or object name to add" (on the map page).
// A name already in the table edits that entry instead of adding a second.
void ObjAdd(Station& st);
// Insert with a station or object hooked: it moves to the map cursor.
void ObjMove(Station& st, int index);
// The Edit command of a list page for P-list entry index: the entry's record
// edited field by field; stored only after "Y" and never while LOCKED. Any
// entry but the own one becomes an own object ("+").
void ObjEdit(Station& st, int index);
// INPUT MY, Posit: the own latitude and longitude prompts.
void ownPositionEntry(Station& st);
// The object pass of the scheduler: every own object that is due goes out.
void ObjPass(Station& st);
// One own object ("+" or "_") when due: name + "*" or "_" + the record from
// column 12; the period then grows by the factor 1.7 (whole seconds).
void ObjSend(Station& st, int index);
// Stores an edited record into entry index and schedules it: object period 5
// and due now (for the own entry the position report too); the hooked
// station is released.
void commitEdited(Station& st, int index, const std::string& record);

}  // namespace zelt
