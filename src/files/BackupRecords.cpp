// The records of a backup file, written and read one tagged line each.
#include "files/BackupRecords.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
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

std::string record(std::string_view text) { return fit(text, kRecordWidth); }

// Every record of the tables, in the order of the file.
std::vector<std::string> bkLines(const Station& st) {
    const StationTables& t = st.tables;
    const MsgState& m = st.msgs;
    const AllPageState& a = st.allPage;
    std::vector<std::string> out;
    out.push_back("c," + printNum(st.settings.centreLat) + "," + printNum(st.settings.centreLon) +
                  "," + printNum(st.settings.range));
    int heard = std::clamp(t.llistCount, 0, kLListLines - 1);
    for (int i = 0; i <= heard; ++i) out.push_back("l," + rtrim(t.llist[i]));
    for (int i = 1; i <= heard; ++i) out.push_back("d," + rtrim(t.pathLines[i]));
    for (int i = 1; i <= std::min(m.outCount, 14); ++i) out.push_back("s," + m.out[i]);
    for (int i = 1; i <= std::min(m.inCount, 22); ++i) out.push_back("t," + m.in[i]);
    for (int i = 1; i <= std::min(t.plistCount, kPListCapacity - 1); ++i)
        out.push_back("p," + rtrim(t.plist[i]));
    for (int i = 1; i <= std::min(a.count, kAllLines - 1); ++i)
        out.push_back("a," + rtrim(a.lines[i]));
    int start = std::clamp(m.mailIndex, 0, kMailLines);
    for (int j = 1; j <= kMailLines; ++j) {
        int i = (start + j - 1) % kMailLines + 1;
        out.push_back("r," + m.mail[i]);
    }
    for (int i = 0; i <= heard; ++i)
        out.push_back("n," + fit(left(t.llist[i], 9), 9) + rtrim(t.heard[i]));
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

void BkRead(Station& st, InFile& in, BkMode mode) {
    StationTables& t = st.tables;
    MsgState& m = st.msgs;
    AllPageState& a = st.allPage;
    const bool load = mode == BkMode::Load;

    if (load) {
        for (auto& p : t.pathLines) p = blankRecord();
        for (int i = 1; i < kQueryCounter; ++i) t.heard[i] = std::string(kHeardWidth, ' ');
        t.llistCount = 0;
        t.plistCount = 0;
        a.count = 0;
        t.pathCount = 0;
        m.mailIndex = 0;
        m.outCount = 0;
        m.inCount = 0;
        st.exec.selectedStation = -1;
        t.alarm = -1;
        t.gpsFollowed = -1;
        t.current = -1;
        t.currentL = -1;
    } else {
        // Appended path lines go beside the appended heard lines.
        t.pathCount = t.llistCount;
    }

    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_real_distribution<double> within(0.0, 60.0);

    bool firstHeard = true;
    bool currentFormat = false;
    int shift = 0;           // 1 when the file's own line became a heard line
    int counterRecord = 0;   // next "n," record
    int hourRecord = 0;      // "h," records read
    bool oldHeardData = false;

    while (in.isOpen() && !in.eof()) {
        int err = 0;
        std::string line = in.readLine(err);
        if (err != 0) break;
        std::size_t comma = line.find(',');
        std::string tag = line.substr(0, comma);
        std::string rest = comma == std::string::npos ? std::string() : line.substr(comma + 1);

        if (tag == "c") {
            std::vector<std::string> v = items(rest);
            v.resize(3);
            st.settings.centreLat = single(val(v[0]));
            st.settings.centreLon = single(val(v[1]));
            st.settings.range = single(val(v[2]));
        } else if (tag == "l") {
            bool stored = false;
            if (t.llistCount < kMaxHeard) {
                t.llistCount += 1;
                t.llist[t.llistCount] = record(rest);
                stored = true;
            }
            if (firstHeard) {
                firstHeard = false;
                if (fit(left(rest, 9), 9) == fit(left(t.llist[0], 9), 9)) {
                    // The file's own line: the running station keeps its own.
                    currentFormat = true;
                    if (stored) {
                        t.llist[t.llistCount] = blankRecord();
                        t.llistCount = load ? 0 : t.llistCount - 1;
                    }
                } else if (stored) {
                    // Another station's own line, now a heard station: the
                    // file's paths and counters go one index further down.
                    shift = 1;
                    t.pathCount += 1;
                    t.pathLines[t.pathCount] = blankRecord();
                    t.heard[t.llistCount] = std::string(kHeardWidth, ' ');
                }
            }
        } else if (tag == "d") {
            if (t.pathCount < kMaxPaths) {
                t.pathCount += 1;
                t.pathLines[t.pathCount] = record(rest);
            }
        } else if (tag == "p") {
            if (t.plistCount < kMaxStations) {
                std::string p = rest;
                if (colChar(p, 30) == '.') p = left(p, 10) + mid(p, 18);  // old layout
                p = record(p);
                if (colChar(p, 11) == '+') setColChar(p, 11, '*');
                t.plistCount += 1;
                t.plist[t.plistCount] = p;
                t.nextObjectTime[t.plistCount] = 0;
                t.objectPeriod[t.plistCount] = 8;
            }
        } else if (tag == "a") {
            if (a.count < kMaxAll) {
                a.count += 1;
                a.lines[a.count] = record(rest);
            }
        } else if (tag == "r" && load) {
            if (m.mailIndex < kMailLines) {
                m.mailIndex += 1;
                m.mail[m.mailIndex] = record(rest);
            }
        } else if (tag == "s" && load && currentFormat) {
            if (m.outCount < kMaxOut) m.outCount += 1;
            m.out[m.outCount] = rest;
            m.outNextTime[m.outCount] = st.platform.clock.seconds() + within(random);
            m.outPeriod[m.outCount] = 120;
        } else if (tag == "t" && load && currentFormat) {
            if (m.inCount < kMaxIn) {
                m.inCount += 1;
                m.in[m.inCount] = rest;
                m.inDuplicates[m.inCount] = 0;
            }
        } else if (tag == "h" && load) {
            oldHeardData = true;
            hourRecord += 1;
            int k = hourRecord + shift;
            if (k > t.llistCount || k >= kQueryCounter) continue;
            std::vector<std::string> v = items(rest);
            std::string& h = t.heard[k];
            for (std::size_t i = 1; i < v.size() && i <= 25; ++i) {
                double n = val(v[i]);
                if (n >= 990) break;
                int count = static_cast<int>(std::clamp(n, 0.0, 95.0));
                h = fit(std::string(1, static_cast<char>(32 + count)) + h, kHeardWidth);
            }
        } else if (tag == "n" && load) {
            int k = counterRecord == 0 ? 0 : counterRecord + shift;
            counterRecord += 1;
            if (k > t.llistCount || k >= kQueryCounter) continue;
            t.heard[k] = fit(mid(rest, 10), kHeardWidth);
        }
        // Any other tag, and the Load-only tags while appending: skipped.
    }

    if (oldHeardData) {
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
}

}  // namespace zelt
