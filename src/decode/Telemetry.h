// Telemetry reports.
#pragma once

namespace zelt {

struct Station;

// Redraws the telemetry page when it is shown.
void refreshTelemetryPage(Station& st);

// "#" and Alt-T: the telemetry page ("TLM").
void showTelemetryPage(Station& st);

}  // namespace zelt
