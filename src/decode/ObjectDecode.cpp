#include "decode/ObjectDecode.h"

namespace zelt {

// Will reschedule the own reports for the query; without the query handling
// nothing is rescheduled.
void answerQuery(Station&, bool) {}

// Will apply the SSID symbol table and the remote silence; without them the
// packet goes on through the dispatch.
bool remoteControl(Station&) { return false; }

// Will store the object under its own name; without the object decoder the
// packet goes on as the sender's report.
void decodeObject(Station&) {}

}  // namespace zelt
