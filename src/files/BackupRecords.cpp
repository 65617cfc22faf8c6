// The records of a backup file, written and read one tagged line each.
#include "files/BackupRecords.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "files/TrackHistory.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

// Loading limits.
constexpr int kMaxHeard = kLListCapacity - 1;     // 78
constexpr int kMaxPaths = 79;
constexpr int kMaxStations = kPListCapacity - 1;  // 142
constexpr int kMaxAll = 48;
constexpr int kMaxOut = 9;
constexpr int kMaxIn = 22;

// A text record as it is stored from a file: control characters (from a file
// written before they were blanked) become blanks.
std::string record(std::string_view text) { return fit(fileText(text), kRecordWidth); }

// A text as the file holds it: control characters blanked, trailing blanks removed.
std::string written(std::string_view text) { return rtrim(fileText(text)); }

// Every record of the tables, in the order of the file.
std::vector<std::string> bkLines(const Station& st) {
    const StationTables& t = st.tables;
    const MsgState& m = st.msgs;
    const AllPageState& a = st.allPage;
    std::vector<std::string> out;
    out.push_back("c," + printNum(st.settings.centreLat) + "," + printNum(st.settings.centreLon) +
                  "," + printNum(st.settings.range));
    int heard = std::clamp(t.llistCount, 0, kLListLines - 1);
    for (int i = 0; i <= heard; ++i) out.push_back("l," + written(t.llist[i]));
    for (int i = 1; i <= heard; ++i) out.push_back("d," + written(t.pathLines[i]));
    for (int i = 1; i <= std::min(m.outCount, 14); ++i) out.push_back("s," + fileText(m.out[i]));
    for (int i = 1; i <= std::min(m.inCount, 22); ++i) out.push_back("t," + fileText(m.in[i]));
    for (int i = 1; i <= std::min(t.plistCount, kPListCapacity - 1); ++i)
        out.push_back("p," + written(t.plist[i]));
    for (int i = 1; i <= std::min(a.count, kAllLines - 1); ++i)
        out.push_back("a," + written(a.lines[i]));
    int start = std::clamp(m.mailIndex, 0, kMailLines);
    for (int j = 1; j <= kMailLines; ++j) {
        int i = (start + j - 1) % kMailLines + 1;
        out.push_back("r," + fileText(m.mail[i]));
    }
    // The counters are character codes 32 to 127, never a line end: only
    // the name before them is a text.
    for (int i = 0; i <= heard; ++i)
        out.push_back("n," + fileText(fit(left(t.llist[i], 9), 9)) + rtrim(t.heard[i]));
    return out;
}

// The comma-separated items of a text.
std::vector<std::string> items(std::string_view text) {
    std::vector<std::string> v;
    std::size_t start = 0;
    for (;;) {
        std::size_t c = text.find(',', start);
        v.emplace_back(text.substr(start, c == std::string_view::npos ? std::string_view::npos
                                                                      : c - start));
        if (c == std::string_view::npos) break;
        start = c + 1;
    }
    return v;
}

// What a backup being read carries from one record to the next.
struct BkReading {
    Station& st;
    bool load;                  // Load replaces the tables; Append adds to them
    bool firstHeard = true;     // the next "l," record is the file's first
    bool currentFormat = false; // the file's own line is the running station's
    int shift = 0;              // 1 when the file's own line became a heard line
    int counterRecord = 0;      // next "n," record
    bool oldHeardData = false;  // "h," records: the heard counters' old format
    int heardRecords = 0;       // "l," records in the file
    int pathRecords = 0;        // "d," records in the file
    int firstPath = 0;          // index of the file's first path line
    int firstAll = 0;           // index of the file's first ALL line
};

// Empties the tables a loaded backup replaces.
void clearForLoad(Station& st) {
    StationTables& t = st.tables;
    MsgState& m = st.msgs;
    for (auto& p : t.pathLines) p = blankRecord();
    // A file with fewer MAIL lines leaves none of the old ones behind.
    for (auto& mail : m.mail) mail = blankRecord();
    for (int i = 1; i < kQueryCounter; ++i) t.heard[i] = std::string(kHeardWidth, ' ');
    t.llistCount = 0;
    t.plistCount = 0;
    st.allPage.count = 0;
    t.pathCount = 0;
    m.mailIndex = 0;
    m.outCount = 0;
    m.inCount = 0;
    st.exec.selectedStation = -1;
    t.alarm = -1;
    t.gpsFollowed = -1;
    t.current = -1;
    t.currentL = -1;
}

// "c,": the map view.
void readView(Station& st, std::string_view rest) {
    std::vector<std::string> v = items(rest);
    v.resize(3);
    st.settings.centreLat = single(val(v[0]));
    st.settings.centreLon = single(val(v[1]));
    st.settings.range = single(val(v[2]));
}

// The first "l," record decides whose file it is. The station's own line
// stays the running station's own; another station's own line becomes a
// heard station, and the file's counters go one index down (its paths too,
// once the file proves to hold no path line for it: placePaths).
void placeFirstHeard(BkReading& r, std::string_view rest, bool stored) {
    StationTables& t = r.st.tables;
    r.firstHeard = false;
    if (fit(left(rest, 9), 9) == fit(left(t.llist[0], 9), 9)) {
        r.currentFormat = true;
        if (stored) {
            t.llist[t.llistCount] = blankRecord();
            t.llistCount = r.load ? 0 : t.llistCount - 1;
        }
    } else if (stored) {
        r.shift = 1;
        t.heard[t.llistCount] = std::string(kHeardWidth, ' ');
    }
}

// "l,": a heard-list line.
void readHeard(BkReading& r, std::string_view rest) {
    StationTables& t = r.st.tables;
    r.heardRecords += 1;
    bool stored = false;
    if (t.llistCount < kMaxHeard) {
        t.llistCount += 1;
        t.llist[t.llistCount] = record(rest);
        stored = true;
    }
    if (r.firstHeard) placeFirstHeard(r, rest, stored);
}

// "d,": a heard station's path line.
void readPath(BkReading& r, std::string_view rest) {
    StationTables& t = r.st.tables;
    r.pathRecords += 1;
    if (t.pathCount >= kMaxPaths) return;
    t.pathCount += 1;
    t.pathLines[t.pathCount] = record(rest);
}

// "p,": a P-list record, in the old layout brought to the current one; a
// "+" in column 11 becomes "*" and a "_" becomes "-".
void readStation(Station& st, std::string_view rest) {
    StationTables& t = st.tables;
    if (t.plistCount >= kMaxStations) return;
    std::string p = fromOldPListLayout(rest);
    p = record(p);
    if (colChar(p, 11) == '+') setColChar(p, 11, '*');
    // A killed object comes back as a heard kill, which the object pass
    // leaves alone: a loaded object is never sent as the station's own.
    if (colChar(p, 11) == '_') setColChar(p, 11, '-');
    t.plistCount += 1;
    t.plist[t.plistCount] = p;
    t.nextObjectTime[t.plistCount] = 0;
    t.objectPeriod[t.plistCount] = 8;
}

// "a,": a line of the ALL page. The file's lines are oldest first: when the
// page is full, the oldest line read from the file makes room for the new
// one, so the newest lines of the file are kept. Lines the page held before
// an Append stay.
void readAllLine(BkReading& r, std::string_view rest) {
    AllPageState& a = r.st.allPage;
    if (a.count >= kMaxAll) {
        if (a.count < r.firstAll) return;
        for (int i = r.firstAll; i < a.count; ++i) a.lines[i].swap(a.lines[i + 1]);
        a.lines[a.count] = record(rest);
        return;
    }
    a.count += 1;
    a.lines[a.count] = record(rest);
}

// "r,": a line of the MAIL page.
void readMail(Station& st, std::string_view rest) {
    MsgState& m = st.msgs;
    if (m.mailIndex >= kMailLines) return;
    m.mailIndex += 1;
    m.mail[m.mailIndex] = record(rest);
}

// "s,": an outgoing message; its first sending falls within the next minute.
void readOutMessage(Station& st, std::string_view rest) {
    MsgState& m = st.msgs;
    if (m.outCount < kMaxOut) m.outCount += 1;
    m.out[m.outCount] = fileText(rest);
    m.outNextTime[m.outCount] = st.platform.clock.seconds() + st.random.below(60.0);
    m.outPeriod[m.outCount] = 120;
}

// "t,": a received message.
void readInMessage(Station& st, std::string_view rest) {
    MsgState& m = st.msgs;
    if (m.inCount >= kMaxIn) return;
    m.inCount += 1;
    m.in[m.inCount] = fileText(rest);
    m.inDuplicates[m.inCount] = 0;
}

// The heard line of a name (its first 9 characters), from 1 on; 0 when the
// name is not in the heard list.
int heardIndex(const StationTables& t, std::string_view name) {
    const std::string wanted = fit(left(trim(name), 9), 9);
    const int last = std::min(t.llistCount, kQueryCounter - 1);
    for (int k = 1; k <= last; ++k)
        if (fit(left(t.llist[k], 9), 9) == wanted) return k;
    return 0;
}

// "h,": the hourly counters of a heard station in the old format: its name,
// then one number each, 990 or more ending the list. A name not heard is
// dropped.
void readOldCounters(BkReading& r, std::string_view rest) {
    StationTables& t = r.st.tables;
    r.oldHeardData = true;
    const std::vector<std::string> v = items(rest);
    const int k = heardIndex(t, v[0]);
    if (k == 0) return;
    std::string& h = t.heard[k];
    for (std::size_t i = 1; i < v.size() && i <= 25; ++i) {
        const double n = val(v[i]);
        if (n >= 990) break;
        const int count = static_cast<int>(std::clamp(n, 0.0, 95.0));
        h = fit(std::string(1, static_cast<char>(32 + count)) + h, kHeardWidth);
    }
}

// "n,": the hourly counters of a heard station, from column 10 on; the
// first record is the station's own.
void readCounters(BkReading& r, std::string_view rest) {
    StationTables& t = r.st.tables;
    const int k = r.counterRecord == 0 ? 0 : r.counterRecord + r.shift;
    r.counterRecord += 1;
    if (k > t.llistCount || k >= kQueryCounter) return;
    t.heard[k] = fit(fromCol(rest, 10), kHeardWidth);
}

// One record by its tag. Any other tag, and the Load-only tags (mail,
// messages, counters) while appending, are skipped; messages only come
// with the station's own file.
void readRecord(BkReading& r, std::string_view tag, std::string_view rest) {
    if (tag.size() != 1) return;
    Station& st = r.st;
    const bool ownFile = r.load && r.currentFormat;
    switch (tag[0]) {
    case 'c': readView(st, rest); break;
    case 'l': readHeard(r, rest); break;
    case 'd': readPath(r, rest); break;
    case 'p': readStation(st, rest); break;
    case 'a': readAllLine(r, rest); break;
    case 'r': if (r.load) readMail(st, rest); break;
    case 's': if (ownFile) readOutMessage(st, rest); break;
    case 't': if (ownFile) readInMessage(st, rest); break;
    case 'h': if (r.load) readOldCounters(r, rest); break;
    case 'n': if (r.load) readCounters(r, rest); break;
    default: break;
    }
}

// The note that the heard counters came in the old format.
void warnOldHeardData(Station& st) {
    showHeardPage(st);
    double none = 0;
    askLine(st, "BK File HEARD DATA is in old format.  Soon it will no longer be supported.",
            none, "X");
    st.platform.speaker.beep();
    showRow2Status(st,
                   "EVERYTHING but the HEARD data will continue to load OK.   If the HEARD data is",
                   14);
    st.platform.speaker.beep();
    askKey(st, "important to you, use FILE-SAVE to save the file in NEW format.  (Hit any key.)");
}

// The file's path lines are for its heard lines in order. When the file's
// first heard line is another station's own line and the file has no path
// line for it (a current-format file has one "d," fewer than "l,"), a blank
// path line stands for it, so that every path stays beside its station.
// An old-format file has a path line for each of its heard lines.
void placePaths(BkReading& r) {
    StationTables& t = r.st.tables;
    if (r.shift == 0 || r.pathRecords >= r.heardRecords) return;
    const int at = r.firstPath;
    if (at < 1 || at > kMaxPaths) return;
    t.pathCount = std::min(t.pathCount + 1, kMaxPaths);
    for (int i = t.pathCount; i > at; --i) t.pathLines[i].swap(t.pathLines[i - 1]);
    t.pathLines[at] = blankRecord();
}

void frameStatusRows(Station& st, int colour) {
    const ScreenGeometry& g = st.exec.geo;
    Display& d = st.platform.display;
    d.line(g.prompt.x1, g.prompt.y1, g.prompt.x2, g.prompt.y2, colour, LineForm::Box);
    d.line(g.status2.x1, g.status2.y1, g.status2.x2, g.status2.y2, colour, LineForm::Box);
}

}  // namespace

void writeBkRecords(Station& st, OutFile& out) {
    for (const std::string& line : bkLines(st)) out.writeLine(line);
}

void BkWrite(Station& st, OutFile& out) {
    writeBkRecords(st, out);
    toneSignal(st, 2);
    frameStatusRows(st, 14);
}

void writeSnapshotTables(Station& st, const std::string& path) {
    std::string text;
    for (const std::string& line : bkLines(st)) text += line + "\r\n";
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return;
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
}

BkMode bkReadMode(const Station& st) {
    bool append = st.files.lastCommandKey != "L" && st.tables.plistCount > 0 &&
                  st.tables.llistCount > 0;
    return append ? BkMode::Append : BkMode::Load;
}

std::string fromOldPListLayout(std::string_view record) {
    if (colChar(record, 30) != '.' || colChar(record, 23) == '.') return std::string(record);
    return left(record, 10) + std::string(fromCol(record, 18));
}

void BkRead(Station& st, InFile& in, BkMode mode) {
    BkReading r{st, mode == BkMode::Load};
    if (r.load)
        clearForLoad(st);
    else
        // Appended path lines go beside the appended heard lines.
        st.tables.pathCount = st.tables.llistCount;

    r.firstPath = st.tables.pathCount + 1;
    r.firstAll = st.allPage.count + 1;

    while (in.isOpen() && !in.eof()) {
        int err = 0;
        const std::string line = in.readLine(err);
        if (err != 0) break;
        const std::string_view text = line;
        const std::size_t comma = text.find(',');
        const std::string_view rest =
            comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        readRecord(r, text.substr(0, comma), rest);
    }
    placePaths(r);
    if (r.oldHeardData) warnOldHeardData(st);
}

}  // namespace zelt
