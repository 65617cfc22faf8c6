// The special operating modes as the scheduler pass runs them: channel load,
// space rules, meteor-scatter bursts and the digipeat check.
#pragma once

namespace zelt {

struct Station;

// The channel-load estimate from the packets counted since the sample time.
void ChanLoad(Station& st);
// The SPACE and AUTOSPACE rules.
void spaceRules(Station& st);
// One meteor-scatter burst (the pass calls it while MSCATTER format is on and
// transmitting is enabled).
void meteorBurst(Station& st);
// The digipeat check of the status displays.
void digipeatCheck(Station& st);

}  // namespace zelt
