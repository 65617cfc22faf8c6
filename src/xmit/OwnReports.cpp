#include "xmit/OwnReports.h"

namespace zelt {

// Will move the own position report's due time.
void setNextPositTime(Station&, double) {}

// Will move the own status report's due time.
void setNextStatusTime(Station&, double) {}

}  // namespace zelt
