// The NMEA reader's apply step: one parsed sentence into the station table.
#include "instruments/GpsInput.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/PositionDecode.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsClock.h"
#include "instruments/GpsCommands.h"
#include "instruments/NmeaReport.h"
#include "platform/Display.h"
#include "platform/SerialPort.h"
#include "stations/StationTable.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

// Seconds that a held RMC record waits for the VTG sentence with its course and speed.
constexpr double kHoldWindow = 2.2;
constexpr double kFixPause = 0.2;
// Knots the own station must exceed before its course is taken as its heading.
constexpr double kHeadingSpeed = 2;
constexpr int kAltitudeColumn = 63;

// Where a sentence came from and whose entry it feeds.
struct FixSource {
    bool own = false;   // the own GPS
    bool raw = false;   // inside another station's packet
    std::string name;   // the callsign, 9 characters
    int index = -1;     // the P-list entry, -1 until found
};

// The sentence setting binds the own GPS alone: negative takes RMC, positive GGA, and 0 both.
// Sentences from other stations pass either way.
bool ggaTaken(const Station& st, const FixSource& src) {
    return !src.own || st.settings.nmeaSentence >= 0;
}
bool rmcTaken(const Station& st, const FixSource& src) {
    return !src.own || st.settings.nmeaSentence <= 0;
}

// Text before the "$" means that the sentence came inside a packet, so the packet's callsign names
// the station. Otherwise the entry given by stationIndex does, and an index outside the list falls
// back to the own station in entry 0.
FixSource sourceOf(Station& st, std::size_t dollar, int stationIndex) {
    FixSource src;
    const StationTables& t = st.tables;
    src.raw = dollar > 0;
    src.own = !src.raw && stationIndex == 0;
    if (src.raw) {
        src.name = fit(st.decode.pkt.name, 9);
    } else if (stationIndex >= 0 && stationIndex <= t.plistCount) {
        src.name = cols(t.plist[static_cast<std::size_t>(stationIndex)], 1, 9);
        src.index = stationIndex;
    } else {
        src.name = cols(t.plist[0], 1, 9);
        src.own = true;
        src.index = 0;
    }
    // For a packet, the index passed in is trusted only if its entry bears the packet's callsign;
    // else the entry stays open for entryOf to find.
    if (src.index < 0 && stationIndex >= 0 && stationIndex <= t.plistCount &&
        cols(t.plist[static_cast<std::size_t>(stationIndex)], 1, 9) == src.name)
        src.index = stationIndex;
    return src;
}

// The sentences that place a station, whose entry they find or create.
bool createsEntry(NmeaKind kind) {
    return kind == NmeaKind::Gga || kind == NmeaKind::Gll || kind == NmeaKind::Rmc ||
           kind == NmeaKind::Altitude;
}

// Finds the callsign's entry, creating it when missing.
int entryOf(Station& st, FixSource& src) {
    if (src.index >= 0) return src.index;
    src.index = findStation(st, src.name);
    if (src.index < 0) {
        addStation(st, src.name);
        // addStation leaves the new entry's index in tables.current. Storing it in src makes later
        // calls return at once.
        src.index = st.tables.current;
    }
    return src.index;
}

std::string symbolOf(Station& st, const FixSource& src) {
    if (src.own) {
        const std::string& own = st.tables.plist[0];
        // The two symbol characters sit in column 27, between latitude and longitude, and in
        // column 37, after the longitude.
        return std::string(1, colChar(own, 27)) + colChar(own, 37);
    }
    return defaultSymbol(st, src.index, st.tables.currentL);
}

// The pending-fix flag holds only within the line that set it.
bool pendingFix(const Station& st) {
    const GpsState& g = st.instruments.gps;
    // Comparing the line count makes a flag left from an earlier line read as unset, with no reset
    // between lines.
    return g.pendingFix && g.pendingFixLine == st.decode.packetCount;
}
void setPendingFix(Station& st, bool set) {
    st.instruments.gps.pendingFix = set;
    st.instruments.gps.pendingFixLine = st.decode.packetCount;
}

// Gives the entry that the held record belongs to, or -1 for none. Entry 0 is the own station; for
// another one the current value of tables.gpsFollowed decides, not the index stored with the hold.
int heldIndex(const Station& st) {
    const RmcHold& h = st.instruments.gps.hold;
    if (h.index == 0) return 0;
    return h.index > 0 ? st.tables.gpsFollowed : -1;
}

double holdAge(const Station& st) {
    return elapsedSince(st, st.instruments.gps.hold.time);
}

void clearHold(Station& st) {
    st.instruments.gps.hold = RmcHold{};
    st.tables.gpsFollowed = -1;
    setPendingFix(st, false);
}

// Commits a held record into its entry, when that entry still holds the
// same station.
void commitHeld(Station& st, int index, const std::string& record) {
    const StationTables& t = st.tables;
    if (index < 0 || index > t.plistCount) return;
    if (cols(t.plist[static_cast<std::size_t>(index)], 1, 9) != cols(record, 1, 9)) return;
    commitRecord(st, index, fit(record, kRecordWidth));
}

// The held record goes out as the second record of the line being decoded.
void holdAsSecond(Station& st) {
    // The index and the record must be taken before clearHold wipes both. With no entry to go to,
    // the record is dropped.
    const int index = heldIndex(st);
    if (index >= 0) {
        DecodeState& d = st.decode;
        d.secondRequest = true;
        d.secondIndex = index;
        d.secondRecord = fit(st.instruments.gps.hold.record, kRecordWidth);
    }
    clearHold(st);
}

void hold(Station& st, int index, const std::string& record) {
    // There is room for one held record, so an earlier one is sent on first. That also clears
    // gpsFollowed, which is why it is set at the end.
    if (heldIndex(st) >= 0) holdAsSecond(st);
    GpsState& g = st.instruments.gps;
    g.hold.index = index;
    g.hold.record = record;
    g.hold.time = st.platform.clock.seconds();
    st.tables.gpsFollowed = index > 0 ? index : -1;
}

void logSentence(Station& st, const FixSource& src, const NmeaReport& r) {
    if (!nmeaLogOn(st)) return;
    st.files.channel[kChannelNmea].out.writeLine(src.name + r.sentence);
}

void badPosition(Station& st, const FixSource& src, const NmeaReport& r) {
    // Taking the flag back lets another sentence of the same line still supply the position.
    setPendingFix(st, false);
    if (src.own) showTop(st, "BAD NMEA L/L: " + left(r.rawPosition, 19) + "    ", 11);
}

// The own speed at row 4 of the map: course, "@", speed and its unit.
void showOwnSpeed(Station& st, const NmeaReport& r) {
    if (r.speedKnots <= 0 || st.exec.dozing || st.exec.currentPage != page::kMap) return;
    // Knots are cut to a whole number before conversion: 10.7 becomes 10, then 11.51, shown as 11
    // MPH, or 18.5, shown as 18 KPH.
    double speed = basicInt(r.speedKnots) * 1.151;
    std::string unit = "MPH ";
    if (on(st.settings.metric)) {
        speed *= 1.609;
        unit = "KPH ";
    }
    // A speed below one knot has become 0 by now and is not shown.
    if (basicInt(speed) <= 0) return;
    const std::string text = left(r.courseSpeed, 3) + " @" + strNum(basicInt(speed)) + unit;
    printAt(st, 4, 2, text);
    const double h = st.exec.rowHeight;
    frameArea(st, 4, 3 * h - 1, 8.0 * (static_cast<double>(text.size()) + 1) + 4, 4 * h + 1, 14);
}

// An own RMC or VTG completes the fix of the shared line: back to the TNC.
void completeHsp(Station& st, const FixSource& src, const NmeaReport& r) {
    if (!src.own || !on(st.settings.hspMode)) return;
    hspSwitch(st, false);
    showTopRight(st, "Got complete " + r.type + " fix...", 10);
    // Input left over from the GPS is thrown away after the switch, so that it is not read as
    // coming from the TNC.
    if (SerialPort* port = tncSerial(st)) port->discard();
}

void afterCourse(Station& st, const FixSource& src, const NmeaReport& r) {
    if (!src.own) return;
    // A GPS course wanders when the station hardly moves, so at low speed the previous heading is
    // kept.
    if (r.speedKnots > kHeadingSpeed && r.course >= 0) st.instruments.gps.ownHeading = r.course;
    completeHsp(st, src, r);
    showOwnSpeed(st, r);
}

// While the QRT switch is on, the own course/speed says so.
std::string ownCourseSpeed(const Station& st, const FixSource& src, const std::string& field) {
    // Four characters and "QRT" make seven, as in "123/QRT", which fills columns 38 to 44 exactly.
    return src.own && st.exec.sw.qrt ? left(field, 4) + "QRT" : field;
}

// Builds the record of a fix with its position.
std::string buildFix(Station& st, const FixSource& src, const NmeaReport& r,
                     const std::string& comment, const std::string& altitude) {
    // The clock is locked first so that the stamps and the fix time below come from the corrected
    // clock. A fix that is not valid leaves the request pending.
    if (st.instruments.gps.clockLockPending && r.valid && r.time) lockClockToGps(st, *r.time);
    makeTimeStamps(st);
    FixParts p;
    p.name = src.name;
    p.stamp = fixStamp(r.time, st.exec.utcStamp);
    if (src.raw) setColChar(p.stamp, 1, '/');
    p.position = r.position;
    p.symbol = symbolOf(st, src);
    p.courseSpeed = ownCourseSpeed(st, src, r.courseSpeed);
    p.sourceTag = src.raw ? "/raw*" : "/ZELT";
    p.comment = comment;
    p.altitude = altitude;
    showTopRight(st, "Got good " + r.type + " fix...", 10);
    // Fixes of other stations do not count here, because instrumentRefreshDue measures from this
    // time.
    if (src.own) st.instruments.gps.lastFixTime = st.platform.clock.seconds();
    return fixRecord(p);
}

// Puts the record in the table's single slot for a new record and raises the request to commit it.
// A held record uses the separate second slot in the decode state, so one line can bring both.
void raiseCommit(Station& st, int index, const std::string& record) {
    StationTables& t = st.tables;
    t.current = index;
    t.newRecord = fit(record, kRecordWidth);
    t.commitRequest = true;
}

void readGgaOrGll(Station& st, FixSource& src, const NmeaReport& r) {
    if (r.kind == NmeaKind::Gga && !ggaTaken(st, src)) return;
    // One GGA or GLL position is enough for a line; a further one is ignored while the flag
    // stands.
    if (pendingFix(st)) return;
    st.platform.wait(kFixPause);
    setPendingFix(st, true);
    if (r.position.empty()) {
        badPosition(st, src, r);
        return;
    }
    std::string comment = "/Last GLL fix";
    std::string altitude;
    if (r.kind == NmeaKind::Gga) {
        comment = r.quality == 1 ? "/good GGA FIX" : "/Last gps fix";
        // A truncated sentence gets a comment of its own, and its altitude is not used.
        if (r.truncated) comment = "/PACCOMM  3.1";
        else if (r.altitudeFeet) altitude = altitudeField(*r.altitudeFeet);
    } else if (r.talker == "LC") {
        comment = "/Last LOR fix";
        st.decode.tag = "LOR:";
    }
    const int index = entryOf(st, src);
    raiseCommit(st, index, buildFix(st, src, r, comment, altitude));
    if (src.own) {
        st.instruments.gps.ownGotPosition = true;
        // The new position still lacks its course, so the mark from the previous fix is taken
        // back.
        st.instruments.gps.ownGotCourse = false;
    }
    logSentence(st, src, r);
}

void readRmc(Station& st, FixSource& src, const NmeaReport& r) {
    if (!rmcTaken(st, src)) return;
    if (r.position.empty()) {
        badPosition(st, src, r);
        return;
    }
    const int index = entryOf(st, src);
    // The record is held, not committed, so that a VTG sentence soon after can put its course and
    // speed into it.
    hold(st, index, buildFix(st, src, r, r.valid ? "/good RMC Fix" : "/old RMC fix", ""));
    // When the own GPS is set to RMC alone, no VTG will be used, so the course counts as received
    // now.
    if (src.own && st.settings.nmeaSentence < 0) st.instruments.gps.ownGotCourse = true;
    logSentence(st, src, r);
    afterCourse(st, src, r);
}

void readVtg(Station& st, FixSource& src, const NmeaReport& r) {
    if (src.own && st.settings.nmeaSentence < 0) return;
    // A VTG has no position, so its station is looked up but never created.
    if (src.index < 0) src.index = findStation(st, src.name);
    const int index = heldIndex(st);
    // The course must belong to the station whose record is held and arrive within the window;
    // otherwise the sentence is ignored.
    if (index < 0 || index != src.index || holdAge(st) > kHoldWindow) return;
    // This must come before holdAsSecond, which copies the record and clears the hold.
    setCols(st.instruments.gps.hold.record, 38, 44, ownCourseSpeed(st, src, r.courseSpeed));
    holdAsSecond(st);
    if (src.own) st.instruments.gps.ownGotCourse = true;
    logSentence(st, src, r);
    afterCourse(st, src, r);
}

void readHeading(Station& st, const FixSource& src, const NmeaReport& r) {
    if (!src.own || r.heading.empty()) return;
    // The heading goes straight into the own entry without a commit; three digits cover columns 38
    // to 40.
    setCols(st.tables.plist[0], 38, 37 + static_cast<int>(r.heading.size()), r.heading);
    st.instruments.gps.ownHeading = val(r.heading);
}

void readAltitude(Station& st, FixSource& src, const NmeaReport& r) {
    if (!r.altitudeFeet) return;
    const int index = entryOf(st, src);
    const std::string field = altitudeField(*r.altitudeFeet);
    // Written in place, with the last column taken from the field's length: nine characters would
    // cover columns 63 to 71.
    setCols(st.tables.plist[static_cast<std::size_t>(index)], kAltitudeColumn,
            kAltitudeColumn + static_cast<int>(field.size()) - 1, field);
}

}  // namespace

// Reads the sentence from the first "$" on, works out whose it is, and hands it to the reader for
// its kind. GGA and GLL raise a commit at once, RMC is held, VTG completes a held record, and
// heading and altitude are written directly into an entry.
void readNmea(Station& st, std::string& line, int stationIndex) {
    const std::size_t dollar = line.find('$');
    if (dollar == std::string::npos) return;
    const auto report = parseNmea(std::string_view(line).substr(dollar));
    if (!report) {
        // A sentence that cannot be parsed changes nothing but the tag.
        st.decode.tag = "Chk?";
        return;
    }
    FixSource src = sourceOf(st, dollar, stationIndex);
    // The entry is settled before the readers run because the symbol of another station is looked
    // up by its index.
    if (createsEntry(report->kind)) entryOf(st, src);
    if (st.decode.tag != "LN2:") st.decode.tag = report->type + ":";
    // Noted for any parsed sentence of the own GPS, even one that the setting then refuses.
    if (src.own) st.instruments.gps.lastSentenceTime = st.platform.clock.seconds();
    switch (report->kind) {
        case NmeaKind::Gga:
        case NmeaKind::Gll: readGgaOrGll(st, src, *report); break;
        case NmeaKind::Rmc: readRmc(st, src, *report); break;
        case NmeaKind::Vtg: readVtg(st, src, *report); break;
        case NmeaKind::Hdm: readHeading(st, src, *report); break;
        case NmeaKind::Altitude: readAltitude(st, src, *report); break;
        case NmeaKind::Gsv:
        case NmeaKind::Other: break;
    }
}

void showSatsLine(Station& st, const std::string& line) { satPlotLine(st, line); }

bool followedGpsPending(const Station& st) {
    // True while another station's record may still get its course; a hold for the own station
    // does not count.
    return st.instruments.gps.hold.index > 0 && heldIndex(st) > 0 && holdAge(st) <= kHoldWindow;
}

void commitFollowedGps(Station& st) {
    if (st.instruments.gps.hold.index < 0) return;
    // Within the window the record goes on waiting. Once the window is over it is committed, and
    // if the followed entry is gone it is discarded.
    if (holdAge(st) > kHoldWindow || heldIndex(st) < 0) commitHeldFix(st);
}

void commitHeldFix(Station& st) {
    // Both values are copied first because clearHold erases them.
    const int index = heldIndex(st);
    const std::string record = st.instruments.gps.hold.record;
    clearHold(st);
    if (index >= 0) commitHeld(st, index, record);
}

void setInstrumentRefreshTime(Station& st, double seconds) {
    // Shares its field with the own fix time, so a fix also restarts the refresh interval.
    st.instruments.gps.lastFixTime = seconds;
}

bool instrumentRefreshDue(const Station& st) {
    // The plain difference: a time of 0 is due at once, and a time taken
    // before midnight is long past after it.
    const double now = st.platform.clock.seconds();
    // For a time of 86390 and a clock at 20 the difference is 86370, far beyond a short refresh
    // interval.
    return std::fabs(now - st.instruments.gps.lastFixTime) > st.settings.instrumentRefreshSecs;
}

}  // namespace zelt
