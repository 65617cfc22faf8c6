// Meteor scatter, space mode, the channel load and the digipeat check, as the
// receive pass and the set-up menu meet them.
#pragma once

namespace zelt {

struct Station;

// The own packet was heard back: the digipeat-seen time becomes now.
void noteOwnPacketHeard(Station& st);
// The own packet was heard digipeated in the space format: the space-success
// flag and its time (the receive side stretches the report periods).
void noteSpaceSuccess(Station& st);
// A packet of the first digipeater of the path was heard (AUTOSPACE).
void noteSpaceHeard(Station& st);
// A line was read from the TNC: one more packet for the channel load.
void noteChannelPacket(Station& st);

// FORMATS, Mscatter (with the direct-only filter already on): the own status
// text becomes the beacon text (none for an empty answer) followed by "^",
// the beam heading and the transmitter power as one character each; then the
// duty cycle (held to 0-100 %), the direct path and the transmit sector,
// whose default the own position gives. An empty heading, power or duty
// cycle keeps what there was; an empty sector takes the default.
void meteorScatterSetup(Station& st);
// The characters of the meteor-scatter status: the beam heading in steps of
// 10 degrees as "0"-"9" then "A"-"Z" (taken round the circle), and the power
// as the whole square root of watts / 100 from "1" to "9" (a power of 0 or
// less gives "1").
char beamHeadingChar(double degrees);
char transmitPowerChar(double watts);
// The proposed sector of a station: NE 1, SE 2, SW 3, NW 4 from its
// longitude degrees (columns 28-30, against "095") and latitude degrees
// (columns 19-20, against "38").
int defaultSector(const Station& st);

}  // namespace zelt
