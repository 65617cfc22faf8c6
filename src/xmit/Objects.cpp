#include "xmit/Objects.h"

namespace zelt {

// Will ask for the name and edit the new object's record.
void ObjAdd(Station&) {}
// Will write the cursor position into the entry and schedule the object.
void ObjMove(Station&, int) {}
// Will edit the entry's record with the record editor.
void ObjEdit(Station&, int) {}
// Will ask for the own latitude and longitude and store them in the own entry.
void ownPositionEntry(Station&) {}
// Will send every own object that is due and keep the shown next object
// time; without own objects there is nothing to send.
void ObjPass(Station&) {}

}  // namespace zelt
