/*
 * Converts a track log line by line, with course/speed and altitude kept in the station's track
 * state. VTG only updates that state; GGA and valid RMC lines with a position update their own
 * half and return text with both.
 */
#include "instruments/NmeaTrack.h"

#include "core/Record.h"
#include "core/Station.h"
#include "exec/TimeStamps.h"
#include "instruments/NmeaReport.h"

namespace zelt {

std::string NmeaTrack(Station& st, std::string_view line) {
    const std::size_t dollar = line.find('$');
    if (dollar == std::string_view::npos) return {};
    const auto r = parseNmea(line.substr(dollar));
    if (!r) return {};
    GpsState::TrackReplay& t = st.instruments.gps.track;
    if (r->kind == NmeaKind::Vtg) {
        t.courseSpeed = r->courseSpeed;
        return {};
    }
    if (r->kind == NmeaKind::Rmc && !r->valid) return {};
    if ((r->kind != NmeaKind::Gga && r->kind != NmeaKind::Rmc) || r->position.empty()) return {};
    // A GGA without an altitude clears the earlier one.
    if (r->kind == NmeaKind::Gga)
        t.altitude = r->altitudeFeet ? altitudeField(*r->altitudeFeet) : std::string();
    else
        t.courseSpeed = r->courseSpeed;
    // Must come before fixStamp, which takes the day from utcStamp.
    makeTimeStamps(st);
    return std::string(10, ' ') + fixStamp(r->time, st.exec.utcStamp) + r->position + "/" +
           fit(t.courseSpeed, 7) + t.altitude;
}

}  // namespace zelt
