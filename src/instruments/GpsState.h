// State of the GPS input: the held RMC record, the pending-fix flag, the
// refresh timer shared by the instrument screens and the HSP switch, the
// clock-lock request, the own heading and the satellite display.
#pragma once
#include <string>

namespace zelt {

// The record built from the last RMC sentence, waiting up to 2.2 seconds for
// a VTG sentence of the same station that may refine its course and speed.
struct RmcHold {
    int index = -1;          // P-list index of the station; -1 when nothing is held
    std::string record;      // the fix record (72 characters)
    double time = 0;         // seconds since midnight when it was built
};

struct GpsState {
    // What the track replay's NMEA lines carry over to the next line.
    struct TrackReplay {
        std::string courseSpeed = "NUL/NUL";
        std::string altitude;
    };

    RmcHold hold;
    // Set by each GGA or GLL handled: a further GGA or GLL of the same line is
    // skipped. Only the line whose packet count is pendingFixLine has it set.
    bool pendingFix = false;
    double pendingFixLine = -1;

    // The last fix time: when the last good fix was built, the base of the
    // instrument refresh and of the HSP time-out (seconds since midnight).
    double lastFixTime = 0;
    // When the shared line was last switched to the GPS.
    double hspSwitchTime = 0;

    // SETUP, GPS, Timesync: the clock is set from the next valid GPS time.
    bool clockLockPending = false;

    // For the own station moving faster than 2 knots: the course of the last fix.
    double ownHeading = 0;

    // What the own GPS has given since the refresh began: a GGA or GLL fix,
    // and a course (an RMC completed by its VTG, or an RMC with RMC alone)
    // taken after it.
    bool ownGotPosition = false;
    bool ownGotCourse = false;

    // When a sentence of the own GPS was last taken (-1 never): the activity flag.
    double lastSentenceTime = -1;

    // Text of the own GPS port not yet ended by a line end (satellite display).
    std::string portText;

    TrackReplay track;

    // The satellite display: the GSV rows alternate.
    bool satToggle = false;
};

}  // namespace zelt
