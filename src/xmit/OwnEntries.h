// The operator's own heading, power-height-gain and direction-finding entries.
#pragma once

namespace zelt {

struct Station;

// INPUT MY, Heading: "Your Vehicle heading (End with M for magnetic)".
void headingEntry(Station& st);
// INPUTS, PwrHtGain: "Enter your transmitter power in watts (10)" and the rest.
void phgEntry(Station& st);
// INPUTS, DF: "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)".
void dfEntry(Station& st);
// Hourly tick: a DF bearing entered more than 7200 seconds ago is cancelled.
void expireBeamHeading(Station& st);

}  // namespace zelt
