// The P-list and L-list operations: find, add, remove, commit, clear, count.
#include "stations/StationTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "files/TrackHistory.h"
#include "instruments/GpsRelay.h"
#include "maps/MapRender.h"
#include "maps/StationPlot.h"
#include "platform/Printer.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

StationTables& T(Station& st) { return st.tables; }

// Shifts entries first+1..last down by one index with their per-entry
// values; entry `first` goes to index `last` (the caller rewrites or blanks
// it). The records are swapped, not copied.
void rotateEntries(StationTables& t, int first, int last) {
    if (last <= first) return;
    std::rotate(t.plist.begin() + first, t.plist.begin() + first + 1, t.plist.begin() + last + 1);
    int valuesLast = std::min(last, kPListValues - 1);
    if (valuesLast > first) {
        std::rotate(t.nextObjectTime.begin() + first, t.nextObjectTime.begin() + first + 1,
                    t.nextObjectTime.begin() + valuesLast + 1);
        std::rotate(t.objectPeriod.begin() + first, t.objectPeriod.begin() + first + 1,
                    t.objectPeriod.begin() + valuesLast + 1);
    }
}

// Shifts L-list lines first+1..last down by one index with their path lines
// (unless in DX-cluster mode, where the path lines hold the DX mail) and
// heard counters; line `first` goes to index `last`.
void rotateLines(Station& st, int first, int last) {
    StationTables& t = T(st);
    if (last <= first) return;
    std::rotate(t.llist.begin() + first, t.llist.begin() + first + 1, t.llist.begin() + last + 1);
    if (st.settings.dxMode == 0)
        std::rotate(t.pathLines.begin() + first, t.pathLines.begin() + first + 1,
                    t.pathLines.begin() + last + 1);
    std::rotate(t.heard.begin() + first, t.heard.begin() + first + 1, t.heard.begin() + last + 1);
}

void blankInPlace(std::string& s, int width) { s.assign(static_cast<std::size_t>(width), ' '); }

// The value of a field, exactly as val() reads it. The fixed-format fields
// (blanks, a sign, up to 15 digits with one decimal point) are read here
// without building a string: the digits form an exact whole number, and one
// division by an exact power of ten rounds the same way as reading the
// decimal text does. Any other form (an exponent, more digits) goes to val().
double fieldVal(std::string_view s) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (digits == 15) return val(s);
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) return val(s);
    double v = static_cast<double>(whole) / kPow10[decimals];
    return negative ? -v : v;
}

// The minutes "mm.hh" of a position, where a sender blanks the digits it
// leaves open (position ambiguity): each blank counts as 0, so that the
// station sits at the corner of the area its sender means.
double ambiguousMinutes(std::string_view minutes) {
    char text[5];
    const std::size_t n = std::min(minutes.size(), sizeof text);
    for (std::size_t i = 0; i < n; ++i) text[i] = minutes[i] == ' ' ? '0' : minutes[i];
    return fieldVal(std::string_view(text, n));
}

// The difference of two ddmm.hh texts, held to the hundredths of a minute
// that the texts carry, so that a difference of exactly the threshold is not
// read as a little more or less than it.
double textDifference(std::string_view a, std::string_view b) {
    double d = std::fabs(fieldVal(a) - fieldVal(b));
    return std::round(d * 10000.0) / 10000.0;
}

void takeOwnReference(StationTables& t, const EntryPosition& p) {
    t.ownRefLat = p.lat;
    t.ownRefLon = p.lon;
    t.ownRefSet = true;
}

}  // namespace

std::string tableName(std::string_view name) { return fit(name, 9); }

void ownReferenceFromEntry(Station& st) {
    StationTables& t = T(st);
    if (colsView(t.plist[0], 19, 22) == "0000" || rtrimView(colsView(t.plist[0], 19, 36)).empty())
        return;
    takeOwnReference(t, entryPosition(t.plist[0]));
}

EntryPosition entryPosition(std::string_view e) {
    EntryPosition p;
    p.lat = fieldVal(colsView(e, 19, 20)) + ambiguousMinutes(colsView(e, 21, 25)) / 60.0;
    char ns = colChar(e, 26);
    if (ns == 'S' || ns == 's') p.lat = -p.lat;
    p.lon = fieldVal(colsView(e, 28, 30)) + ambiguousMinutes(colsView(e, 31, 35)) / 60.0;
    char ew = colChar(e, 36);
    if (ew == 'E' || ew == 'e') p.lon = -p.lon;
    p.reportType = colChar(e, 11);
    p.symbol = std::string(1, colChar(e, 27)) + colChar(e, 37);
    return p;
}

int findStation(Station& st, std::string_view name) {
    StationTables& t = T(st);
    char padded[9];
    std::size_t n = std::min<std::size_t>(name.size(), 9);
    std::memcpy(padded, name.data(), n);
    std::memset(padded + n, ' ', 9 - n);
    const std::string_view key(padded, 9);
    t.current = -1;
    int last = std::min(t.plistCount, kPListCapacity - 1);
    for (int i = 0; i <= last; ++i) {
        if (t.plist[i].starts_with(key)) {
            t.current = i;
            break;
        }
    }
    return t.current;
}

void dropEntry(Station& st, int k) {
    StationTables& t = T(st);
    if (k < 1 || k > t.plistCount) return;
    int old = t.plistCount;
    t.plistCount -= 1;
    if (old < kPListCapacity) {
        rotateEntries(t, k, old);
        // The slot behind the last entry keeps no stale station.
        blankInPlace(t.plist[old], kRecordWidth);
        t.nextObjectTime[old] = 0;
        t.objectPeriod[old] = 8;
    } else {
        // A full table while a station is added: the last entry takes a copy
        // of the drawing slot, which the new entry then overwrites.
        rotateEntries(t, k, kPListCapacity - 1);
        t.plist[kPListCapacity - 1] = t.plist[kDrawingSlot];
        t.nextObjectTime[kPListCapacity - 1] = t.nextObjectTime[kDrawingSlot];
        t.objectPeriod[kPListCapacity - 1] = t.objectPeriod[kDrawingSlot];
    }
    if (t.gpsFollowed == k) t.gpsFollowed = -1;
    else if (t.gpsFollowed > k) t.gpsFollowed -= 1;
    if (t.alarm == k) t.alarm = -1;
    else if (t.alarm > k) t.alarm -= 1;
    int& browse = st.hook.browseIndex;
    if (browse == k) browse = -1;
    else if (browse > k) browse -= 1;
    st.exec.selectedStation = -1;
}

void addStation(Station& st, std::string_view name) {
    StationTables& t = T(st);
    st.decode.tag = "Add:";
    t.plistCount += 1;
    if (t.plistCount >= kPListCapacity) {
        t.plistCount = kPListCapacity;
        bool trackedSecond = colChar(t.plist[2], 10) == 'T';
        dropEntry(st, 1);
        if (trackedSecond) {
            // The auto-tracked entry, now the oldest, goes behind all the
            // others so that it is not the next one evicted.
            int last = t.plistCount - 1;  // the slot before the new entry
            rotateEntries(t, 1, last);
            if (t.alarm == 1) t.alarm = last;
            else if (t.alarm > 1 && t.alarm <= last) t.alarm -= 1;
            if (t.gpsFollowed == 1) t.gpsFollowed = last;
            else if (t.gpsFollowed > 1 && t.gpsFollowed <= last) t.gpsFollowed -= 1;
        }
    } else if (st.settings.dxMode == 0) {
        sendMorse(st, "N");
    }
    int k = t.plistCount;
    t.current = k;
    t.plist[k] = fit(tableName(name) + " @" + fit(st.exec.utcStamp, 7) + kNoPositionText,
                     kRecordWidth);
    t.nextObjectTime[k] = 0;
    t.objectPeriod[k] = 8;
}

void removeStation(Station& st, int k) {
    StationTables& t = T(st);
    if (k == 999) {
        dropEntry(st, 1);
        return;
    }
    if (k < 1 || k > t.plistCount) return;
    if (colChar(t.plist[k], 11) == '+') {
        std::string a = askLine(st, "KILL from everyone elses screen too (Y/N) [N]");
        if (left(a, 1) == "Y") {
            setColChar(t.plist[k], 11, '_');
            t.objectPeriod[k] = 8;
            t.nextObjectTime[k] = st.platform.clock.seconds();
            return;
        }
    }
    dropEntry(st, k);
}

bool isMove(const Station& st, std::string_view rec, std::string_view stored) {
    bool fine = st.exec.sw.positionFilter;
    double threshold = fine ? 0.005 : 0.04;
    if (textDifference(colsView(rec, 19, 25), colsView(stored, 19, 25)) > threshold) return true;
    if (textDifference(colsView(rec, 28, 35), colsView(stored, 28, 35)) > threshold) return true;
    char sym = colChar(rec, 37);
    if (fine && (sym == 'W' || sym == '_' || sym == '\\')) return true;
    if (rtrimView(colsView(rec, 45, kRecordWidth)) != rtrimView(colsView(stored, 45, kRecordWidth))) {
        if (!(sym == '_' && st.settings.wxLogging == 0)) return true;
    }
    return false;
}

void commitRecord(Station& st, int index, std::string_view record) {
    StationTables& t = T(st);
    const int k = index;
    if (k < 0 || k >= kPListCapacity) return;
    std::string rec = fit(record, kRecordWidth);

    // Records carrying "%" or "&" in their report columns are dropped.
    std::string_view body = colsView(rec, 11, 36);
    if (body.find('%') != std::string_view::npos || body.find('&') != std::string_view::npos) return;
    // Drawn below only on the map page itself: a map kept behind a text page
    // no longer shows the tables.
    if (st.exec.currentPage != page::kMap) markMapChanged(st);

    // Movement test, the alarm mark and automatic printing. The stored
    // entry is read before anything below changes it.
    if (static_cast<int>(t.plist[k].size()) != kRecordWidth) t.plist[k] = fit(t.plist[k], kRecordWidth);
    const char storedMark = colChar(t.plist[k], 10);
    const char storedType = colChar(t.plist[k], 11);
    bool move = isMove(st, rec, t.plist[k]);
    if (move) {
        if (storedMark == 'A') t.alarm = k;
        long bits = static_cast<long>(st.settings.autoPrint);
        bool print = (bits & 64) || ((bits & 32) && colChar(rec, 37) == '_') ||
                     ((bits & 4) && storedType == '*');
        if (print) {
            int err = st.platform.printer.print(rtrim(rec));
            if (err != 0) trapError(st, err);
        }
    }

    // Own reference position and the proximity alarm.
    EntryPosition pos = entryPosition(rec);
    if (k == 0) {
        takeOwnReference(t, pos);
    } else {
        if (!t.ownRefSet) ownReferenceFromEntry(st);
        double r = t.proximityRadius;
        if (r > 0 && t.ownRefSet && std::fabs(pos.lat - t.ownRefLat) < r &&
            std::fabs(pos.lon - t.ownRefLon) < r) {
            t.alarm = k;
            setColChar(t.plist[k], 10, 'A');
        }
    }

    // The old place drawn dark, the map following a tracked station, the
    // new report drawn from the drawing slot.
    if (st.exec.currentPage == page::kMap) {
        DrwUnit(st, PlotLook::Usual, k, t.justFilter, 0, PlotMode::OldPosition);
        if (colChar(t.plist[k], 10) == 'T' && autoTrack(st, pos.lat, pos.lon)) {
            redrawMap(st);
            showTop(st, "   AUTO-TRACK MODE IS ON", 14);
        }
        t.plist[kDrawingSlot] = rec;
        DrwUnit(st, PlotLook::Usual, kDrawingSlot, t.justFilter, 0, PlotMode::NewReport);
    }

    // Store. In the MASTER and SLAVE modes an own or killed object is not
    // overwritten by what others send.
    bool keep = st.settings.masterSlave != 0 && (storedType == '+' || storedType == '_');
    if (!keep) {
        std::string& e = t.plist[k];
        if (static_cast<int>(e.size()) < kRecordWidth) e = fit(e, kRecordWidth);
        // Both records are 80 columns wide here: columns are copied in place.
        e.replace(0, 9, rec, 0, 9);
        if (colChar(rec, 10) == '%') {
            e.replace(10, kRecordWidth - 10, rec, 10, kRecordWidth - 10);
        } else {
            int last = static_cast<int>(rtrimView(rec).size());
            if (last >= 11) e.replace(10, static_cast<std::size_t>(last - 10), rec, 10,
                                      static_cast<std::size_t>(last - 10));
        }
    }

    // Track history of the stations that moved.
    if (move) {
        if (t.trackCount >= kTrackSaveAt) {
            HstSave(st);
            if (t.trackCount >= kTrackSaveAt) t.trackCount = 0;
        }
        t.track[t.trackCount++] = t.plist[k];
    }

    // The position page shows the new line; then the GPS relay.
    if (st.exec.currentPage == page::kPositions) reprintPositionLine(st, k);
    gpsRelayEntry(st, k);
}

void clearTables(Station& st) {
    StationTables& t = T(st);
    for (int i = 1; i <= t.llistCount && i < kLListLines; ++i) {
        t.llist[i] = blankRecord();
        t.heard[i] = std::string(kHeardWidth, ' ');
    }
    for (int i = 1; i <= t.plistCount && i < kPListCapacity; ++i) t.plist[i] = blankRecord();
    t.llistCount = 0;
    t.plistCount = 0;
    for (int i = 1; i <= kMailLines; ++i) st.msgs.mail[i] = blankRecord();
    st.msgs.mailIndex = 0;
    st.allPage.count = 0;
    // The indices into the emptied tables point at nothing now.
    t.current = -1;
    t.currentL = -1;
    t.alarm = -1;
    t.gpsFollowed = -1;
    st.exec.selectedStation = -1;
    st.files.lastCommandKey = "L";
}

int findInLList(Station& st, std::string_view name) {
    StationTables& t = T(st);
    t.currentL = -1;
    int last = std::min(t.llistCount, kLListLines - 1);
    for (int i = 0; i <= last; ++i) {
        if (t.llist[i].starts_with(name)) {
            t.currentL = i;
            break;
        }
    }
    return t.currentL;
}

void addToLList(Station& st, std::string_view name) {
    StationTables& t = T(st);
    st.decode.tag = "Add:";
    t.llistCount += 1;
    if (t.llistCount >= kLListCapacity) {
        t.llistCount = kLListCapacity - 1;
        // Line 1 goes; the last line is written anew below.
        rotateLines(st, 1, t.llistCount);
    }
    int k = t.llistCount;
    t.currentL = k;
    t.llist[k] = fit(tableName(name) + " " + fit(left(st.exec.localStamp, 6), 6) + " NEW",
                     kRecordWidth);
    blankInPlace(t.pathLines[k], kRecordWidth);
    blankInPlace(t.heard[k], kHeardWidth);
}

void removeFromLList(Station& st) {
    StationTables& t = T(st);
    int k = t.currentL;
    if (k < 1 || k > t.llistCount) return;
    t.llistCount -= 1;
    int gone = t.llistCount + 1;
    rotateLines(st, k, gone);
    blankInPlace(t.llist[gone], kRecordWidth);
    if (st.settings.dxMode == 0) blankInPlace(t.pathLines[gone], kRecordWidth);
    blankInPlace(t.heard[gone], kHeardWidth);
}

namespace {

// One more in the current hour of heard counter record k.
void countInHour(StationTables& t, int k) {
    std::string& h = t.heard[k];
    if (h.size() < static_cast<std::size_t>(kHeardWidth)) h = fit(h, kHeardWidth);
    int code = static_cast<unsigned char>(h[0]);
    if (code < 32) code = 32;
    code = std::min(code + 1, 127);
    h[0] = static_cast<char>(code);
}

}  // namespace

void countPacket(Station& st) {
    StationTables& t = T(st);
    int k = t.currentL;
    if (k <= 0 || k >= kHeardRecords) return;
    countInHour(t, k);
}

void countQuery(Station& st) { countInHour(T(st), kQueryCounter); }

void hourlyRoll(Station& st, int hour) {
    StationTables& t = T(st);
    char label = static_cast<char>(32 + std::clamp(hour, 0, 23));
    t.heard[0] = fit(std::string(1, label) + t.heard[0], kHeardWidth);
    for (int i = 1; i < kHeardRecords; ++i) t.heard[i] = fit(" " + t.heard[i], kHeardWidth);
    t.idCountThisHour = 0;
}

int firstHourLabel(const Station& st) {
    const std::string& labels = st.tables.heard[0];
    int code = labels.empty() ? 32 : static_cast<unsigned char>(labels[0]);
    return code - 32;
}

}  // namespace zelt
