#include "xmit/SpecialModes.h"

namespace zelt {

// Will set the digipeat-seen time of the digipeat check.
void noteOwnPacketHeard(Station&) {}

// Will set the space-success flag and stretch the own report periods.
void noteSpaceSuccess(Station&) {}

// Will set the last space-heard time of AUTOSPACE.
void noteSpaceHeard(Station&) {}

// Will ask the beam heading, power, beacon text, duty cycle and sector.
void meteorScatterSetup(Station&) {}

}  // namespace zelt
