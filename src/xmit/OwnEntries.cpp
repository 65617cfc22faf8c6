#include "xmit/OwnEntries.h"

namespace zelt {

// Will ask for the heading and write it into the own entry.
void headingEntry(Station&) {}
// Will ask for power, height, gain and direction and write the PHG field.
void phgEntry(Station&) {}
// Will ask for a bearing and write the bearing or DFS report.
void dfEntry(Station&) {}
// Will cancel an old DF bearing in the own entry; without the DF entry there
// is no bearing to cancel.
void expireBeamHeading(Station&) {}

}  // namespace zelt
