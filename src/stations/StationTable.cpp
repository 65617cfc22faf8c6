// The P-list and L-list operations: find, add, remove, commit, clear, count.
#include "stations/StationTable.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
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

// Moves entry `from` to index `to` with its per-entry values.
void copyEntry(StationTables& t, int from, int to) {
    t.plist[to] = t.plist[from];
    if (from < kPListValues && to < kPListValues) {
        t.nextObjectTime[to] = t.nextObjectTime[from];
        t.objectPeriod[to] = t.objectPeriod[from];
    }
}

// Moves an L-list line with its path line (unless in DX-cluster mode, where
// the path lines hold the DX mail) and its heard counters.
void copyLine(Station& st, int from, int to) {
    StationTables& t = T(st);
    t.llist[to] = t.llist[from];
    if (st.settings.dxMode == 0) t.pathLines[to] = t.pathLines[from];
    t.heard[to] = t.heard[from];
}

// The difference of two ddmm.hh texts, held to the hundredths of a minute
// that the texts carry, so that a difference of exactly the threshold is not
// read as a little more or less than it.
double textDifference(const std::string& a, const std::string& b) {
    double d = std::fabs(val(a) - val(b));
    return std::round(d * 10000.0) / 10000.0;
}

void takeOwnReference(StationTables& t, const EntryPosition& p) {
    t.ownRefLat = p.lat;
    t.ownRefLon = p.lon;
    t.ownRefSet = true;
}

}  // namespace

std::string tableName(std::string_view name) { return fit(name, 9); }

EntryPosition entryPosition(std::string_view e) {
    EntryPosition p;
    p.lat = val(cols(e, 19, 20)) + val(cols(e, 21, 25)) / 60.0;
    if (upper(std::string(1, colChar(e, 26))) == "S") p.lat = -p.lat;
    p.lon = val(cols(e, 28, 30)) + val(cols(e, 31, 35)) / 60.0;
    if (upper(std::string(1, colChar(e, 36))) == "E") p.lon = -p.lon;
    p.reportType = colChar(e, 11);
    p.symbol = std::string(1, colChar(e, 27)) + colChar(e, 37);
    return p;
}

int findStation(Station& st, std::string_view name) {
    StationTables& t = T(st);
    std::string n = tableName(name);
    t.current = -1;
    int last = std::min(t.plistCount, kPListCapacity - 1);
    for (int i = 0; i <= last; ++i) {
        if (std::string_view(t.plist[i]).substr(0, 9) == n) {
            t.current = i;
            break;
        }
    }
    return t.current;
}

void dropEntry(Station& st, int k) {
    StationTables& t = T(st);
    if (k < 1 || k > t.plistCount) return;
    t.plistCount -= 1;
    for (int i = k; i <= t.plistCount; ++i) copyEntry(t, i + 1, i);
    // The slot behind the last entry keeps no stale station.
    if (t.plistCount + 1 < kPListCapacity) {
        t.plist[t.plistCount + 1] = blankRecord();
        t.nextObjectTime[t.plistCount + 1] = 0;
        t.objectPeriod[t.plistCount + 1] = 8;
    }
    if (t.gpsFollowed == k) t.gpsFollowed = -1;
    else if (t.gpsFollowed > k) t.gpsFollowed -= 1;
    if (t.alarm == k) t.alarm = -1;
    else if (t.alarm > k) t.alarm -= 1;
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
            std::string rec = t.plist[1];
            double next = t.nextObjectTime[1];
            int16_t period = t.objectPeriod[1];
            for (int i = 1; i < last; ++i) copyEntry(t, i + 1, i);
            t.plist[last] = rec;
            t.nextObjectTime[last] = next;
            t.objectPeriod[last] = period;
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
    if (textDifference(cols(rec, 19, 25), cols(stored, 19, 25)) > threshold) return true;
    if (textDifference(cols(rec, 28, 35), cols(stored, 28, 35)) > threshold) return true;
    char sym = colChar(rec, 37);
    if (fine && (sym == 'W' || sym == '_' || sym == '\\')) return true;
    if (rtrim(mid(rec, 45)) != rtrim(mid(stored, 45))) {
        if (!(sym == '_' && st.settings.wxLogging == 0)) return true;
    }
    return false;
}

void commitRecord(Station& st) {
    StationTables& t = T(st);
    int k = t.current;
    if (k < 0 || k >= kPListCapacity) return;
    std::string rec = fit(t.newRecord, kRecordWidth);

    // 1. Records carrying "%" or "&" in their report columns are dropped.
    std::string body = cols(rec, 11, 36);
    if (body.find('%') != std::string::npos || body.find('&') != std::string::npos) return;

    // 2. Movement test, the alarm mark and automatic printing.
    std::string stored = fit(t.plist[k], kRecordWidth);
    bool move = isMove(st, rec, stored);
    if (move) {
        if (colChar(stored, 10) == 'A') t.alarm = k;
        long bits = static_cast<long>(st.settings.autoPrint);
        bool print = (bits & 64) || ((bits & 32) && colChar(rec, 37) == '_') ||
                     ((bits & 4) && colChar(stored, 11) == '*');
        if (print) {
            int err = st.platform.printer.print(rtrim(rec));
            if (err != 0) trapError(st, err);
        }
    }

    // 3. Own reference position and the proximity alarm.
    EntryPosition pos = entryPosition(rec);
    if (k == 0) {
        takeOwnReference(t, pos);
    } else {
        if (!t.ownRefSet && cols(t.plist[0], 19, 22) != "0000" &&
            !rtrim(cols(t.plist[0], 19, 36)).empty())
            takeOwnReference(t, entryPosition(t.plist[0]));
        double r = t.proximityRadius;
        if (r > 0 && t.ownRefSet && std::fabs(pos.lat - t.ownRefLat) < r &&
            std::fabs(pos.lon - t.ownRefLon) < r) {
            t.alarm = k;
            setColChar(t.plist[k], 10, 'A');
        }
    }

    // 4. The old place drawn dark, the map following a tracked station, the
    // new report drawn from the drawing slot.
    if (st.exec.currentPage == "MAP") {
        DrwUnit(st, 0, k, t.justFilter, 0, 2);
        if (colChar(t.plist[k], 10) == 'T' && autoTrack(st, pos.lat, pos.lon)) {
            redrawMap(st);
            showTop(st, "   AUTO-TRACK MODE IS ON", 14);
        }
        t.plist[kDrawingSlot] = rec;
        DrwUnit(st, 0, kDrawingSlot, t.justFilter, 0, 1);
    }

    // 5. Store. In the MASTER and SLAVE modes an own or killed object is not
    // overwritten by what others send.
    char storedType = colChar(stored, 11);
    bool keep = st.settings.masterSlave != 0 && (storedType == '+' || storedType == '_');
    if (!keep) {
        std::string& e = t.plist[k];
        if (static_cast<int>(e.size()) < kRecordWidth) e = fit(e, kRecordWidth);
        setCols(e, 1, 9, left(rec, 9));
        if (colChar(rec, 10) == '%') {
            setCols(e, 11, 80, cols(rec, 11, 80));
        } else {
            int last = static_cast<int>(rtrim(rec).size());
            if (last >= 11) setCols(e, 11, last, cols(rec, 11, last));
        }
    }

    // 6. Track history of the stations that moved.
    if (move) {
        if (t.trackCount >= kTrackSaveAt) {
            HstSave(st);
            if (t.trackCount >= kTrackSaveAt) t.trackCount = 0;
        }
        t.track[t.trackCount++] = t.plist[k];
    }

    // 7. The position page shows the new line; 8. the GPS relay.
    if (st.exec.currentPage == "POSITS") reprintPositionLine(st, k);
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
        if (std::string_view(t.llist[i]).substr(0, name.size()) == name) {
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
        for (int i = 1; i < kLListCapacity; ++i) copyLine(st, i + 1, i);
    }
    int k = t.llistCount;
    t.currentL = k;
    t.llist[k] = fit(tableName(name) + " " + fit(left(st.exec.localStamp, 6), 6) + " NEW",
                     kRecordWidth);
    t.pathLines[k] = blankRecord();
    t.heard[k] = std::string(kHeardWidth, ' ');
}

void removeFromLList(Station& st) {
    StationTables& t = T(st);
    int k = t.currentL;
    if (k < 1 || k > t.llistCount) return;
    t.llistCount -= 1;
    for (int i = k; i <= t.llistCount; ++i) copyLine(st, i + 1, i);
    int gone = t.llistCount + 1;
    t.llist[gone] = blankRecord();
    if (st.settings.dxMode == 0) t.pathLines[gone] = blankRecord();
    t.heard[gone] = std::string(kHeardWidth, ' ');
}

void countPacket(Station& st) {
    StationTables& t = T(st);
    int k = t.currentL;
    if (k <= 0 || k >= kHeardRecords) return;
    std::string& h = t.heard[k];
    if (h.size() < static_cast<std::size_t>(kHeardWidth)) h = fit(h, kHeardWidth);
    int code = static_cast<unsigned char>(h[0]);
    if (code < 32) code = 32;
    code = std::min(code + 1, 127);
    h[0] = static_cast<char>(code);
}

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
