// The transmit scheduler pass: own status, position, objects and messages at
// their self-adjusting rates, with the timers that ride along.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// One scheduler pass; renews the transmit mark to now plus a random fraction
// of a second, so passes come about every 5 seconds.
void XmtCycle(Station& st);
// The report pass over status, position, objects and messages.
void ReportPass(Station& st);
// The hourly tick: heard counters, beam-heading expiry, the MAIL page line.
void HourTick(Station& st);
// The status displays of the pass: clock, ToGo, page stamps, mode notice.
void statusDisplays(Station& st);

// The ToGo text ("ToGo:" or "OFF! " and the time codes).
std::string toGoText(Station& st);
// Time code of a time t at now: "45", "5m", "'3", "\"3", ... (ToGo display).
std::string timeCode(double t, double now);
// The mode notice (label + text), empty when no mode applies.
std::string modeNotice(Station& st);

// Transmitting in the sense of the queued lines and answers: enabled, not
// QRT, not SLAVE.
bool transmittingOn(const Station& st);

// The receive side hands in a reply line (acknowledgement, answer); it goes
// out on the seventh pass.
void queueReplyLine(Station& st, std::string_view line);
// A remote silence command: transmitting off until the silence expires.
void remoteSilence(Station& st);
// The operator switched transmitting on: the silence is lifted.
void clearSilence(Station& st);
// True while a silence holds the net minimized.
bool netMinimized(const Station& st);

}  // namespace zelt
