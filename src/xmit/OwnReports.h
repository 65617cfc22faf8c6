// The own reports' schedule as other subsystems move it.
#pragma once

namespace zelt {

struct Station;

// Sets the next own position report time (seconds since midnight).
void setNextPositTime(Station& st, double seconds);
// Sets the next own status report time (seconds since midnight).
void setNextStatusTime(Station& st, double seconds);

}  // namespace zelt
