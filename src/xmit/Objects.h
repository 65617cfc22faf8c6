// Objects and area objects as the operator's commands meet them.
#pragma once

namespace zelt {

struct Station;

// INPUTS, AddOBJ: "Enter callsign or object name to add" (on the map page).
void ObjAdd(Station& st);
// Insert with a station or object hooked: it moves to the map cursor.
void ObjMove(Station& st, int index);
// The Edit command of a list page for P-list entry index: the entry's record
// edited field by field.
void ObjEdit(Station& st, int index);
// INPUT MY, Posit: the own latitude and longitude prompts.
void ownPositionEntry(Station& st);
// The object pass of the scheduler: every own object that is due goes out.
void ObjPass(Station& st);

}  // namespace zelt
