// The operator's transmit commands: XMT, the own status entry and the query.
#pragma once

namespace zelt {

struct Station;

// XMT: "XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects",
// refused within 9 whole seconds of the last accepted one.
void XmtCommand(Station& st);
// INPUTS, MYdata, Status: "Enter your STATUS text (or NONE)" (not while LOCKED).
void ownStatusEntry(Station& st);
// OPERATIONS, Query: a radius or callsign query, sent by the next pass.
void queryCommand(Station& st);

}  // namespace zelt
