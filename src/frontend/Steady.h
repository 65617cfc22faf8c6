// Seconds on the steady clock, for tone timing, key waits and frame pacing
// (never for the station's own time, which is the platform Clock's).
#pragma once

namespace zelt {

double steadySeconds();

}  // namespace zelt
