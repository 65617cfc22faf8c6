// The own status and position reports, their texts and the schedule as other
// subsystems move it.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Sets the next own position report time (seconds since midnight).
void setNextPositTime(Station& st, double seconds);
// Sets the next own status report time (seconds since midnight).
void setNextStatusTime(Station& st, double seconds);
// Sets the own position report's period (seconds).
void setPositPeriod(Station& st, double seconds);
// Sets the own status report's period (seconds).
void setStatusPeriod(Station& st, double seconds);
// At each TNC initialisation: status due at now + 8, position at now + 2.
void resetOwnReportTimes(Station& st);
// SETUP, instrument periods: a new sensor period makes the position report
// due now with half the answer (as typed, before the raise to 10) as period.
void sensorPeriodChanged(Station& st, double answer);

// The status report when due or forced (SLAVE stations send nothing).
void XmtStatus(Station& st);
// The position report when due or forced (SLAVE stations send nothing).
void XmtPosit(Station& st);

// The status text sent in the compact "]" form (SPACE or grid-in-TO format)
// or the normal form (own status record columns 18-80).
std::string statusReportText(const Station& st);
// The position text the next position report sends, from the own entry;
// restamps the own entry (plain form) or its time stamp (time-stamped form).
// q receives the change-test position (9 time-stamped, 2 plain).
std::string positReportText(Station& st, int& q);
// The beacon reload of the status report: command mode, MYCALL, D, the QRT
// beacon text, the UNPROTO path and conv, with the replies read.
void reloadBeaconText(Station& st);

// The own status record (L-list line 0) after the operator entered a text
// ("NONE" stores a single blank); the status report becomes due now.
void setOwnStatusText(Station& st, const std::string& text);

}  // namespace zelt
