// Meteor scatter, space mode and the digipeat check, as the receive pass meets them.
#pragma once

namespace zelt {

struct Station;

// The own packet was heard back: the digipeat-seen time becomes now.
void noteOwnPacketHeard(Station& st);
// The own packet was heard digipeated in the space format: the space-success
// flag and time, and the posit and status periods at their maximum.
void noteSpaceSuccess(Station& st);
// A packet of the first digipeater of the path was heard (AUTOSPACE).
void noteSpaceHeard(Station& st);

// FORMATS, Mscatter: the meteor-scatter set-up questions, with the
// direct-only filter on and the UNPROTO path cleared.
void meteorScatterSetup(Station& st);

}  // namespace zelt
