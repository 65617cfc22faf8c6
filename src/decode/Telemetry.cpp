#include "decode/Telemetry.h"

namespace zelt {

// Will redraw the telemetry page; there is none without the telemetry decoder.
void refreshTelemetryPage(Station&) {}

// Will draw the telemetry page of the stations heard.
void showTelemetryPage(Station&) {}

}  // namespace zelt
