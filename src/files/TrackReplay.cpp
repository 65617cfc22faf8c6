// Track replay: each recorded position drawn on the map in turn from the
// drawing slot, with a pause between records; the station table is left as
// it was.
#include "files/TrackReplay.h"

#include <vector>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "files/BackupRecords.h"
#include "exec/Screen.h"
#include "instruments/NmeaTrack.h"
#include "maps/Cursor.h"
#include "maps/Grids.h"
#include "maps/MapRender.h"
#include "maps/StationPlot.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "stations/StationTable.h"
#include "xmit/Scheduler.h"

namespace zelt {

namespace {

constexpr double kFast = 0.1;
constexpr double kMedium = 0.4;
constexpr double kSlow = 1.6;
constexpr int kBannerCol = 51;
constexpr double kBannerFrameX = 404;
constexpr int kRecordShown = 79;

const char* const kChoiceHelp[] = {
    "History files are saved when you do a FILES-SAVE,  or automatically  when 100",
    "posit's have been logged and LOG is ON.  .HST filenames include the day, hour",
    "and minute when saved.  Join files together with an editor if needed.",
    "",
    "You may REPLAY backup files from the  BAKS  directory by adding the extension",
    ".BK or raw NMEA text files by adding .DOS.   Otherwise .HST is assumed.",
    "",
    "",
};

// Where the records come from: the track-history buffer or the file open on
// channel 4, and the replay's own switches.
struct ReplayRun {
    bool fromFile = false;
    TrackFileKind kind = TrackFileKind::History;
    std::string pending;       // a backup's first "p," line, read while looking for it
    bool hasPending = false;
    std::string filter;        // callsign (upper case) or empty for every station
    double delay = kMedium;
    bool paused = false;
    int index = 0;             // memory records taken, counted from 1
    double lat = 0, lon = 0;   // position of the last record drawn
    bool done = false;
};

// ---- choosing the file ----

// The names of a folder, five to a row, from a text row on.
void listFiles(Station& st, const std::string& pattern, int firstRow) {
    const std::vector<std::string> names = st.platform.files.list(pattern);
    const int lastRow = st.exec.geo.promptRow - 2;
    constexpr int perRow = 5;
    int shown = 0;
    for (const std::string& name : names) {
        const int row = firstRow + shown / perRow;
        if (row > lastRow) break;
        printAt(st, row, 1 + (shown % perRow) * 16, left(name, 15));
        ++shown;
    }
}

void showChoice(Station& st) {
    clearScreen(st);
    st.exec.currentPage = std::string(page::kOther);
    int row = 1;
    for (const char* line : kChoiceHelp) printAt(st, row++, 1, line);
    listFiles(st, "HSTS\\*.*", row);
}

// A one-line notice on the prompt line.
void notice(Station& st, std::string_view text) {
    double unused = 0;
    askLine(st, text, unused, "X");
}

bool nmeaLogOpen(const Station& st) {
    return st.files.channel[kChannelNmea].out.isOpen();
}

// A backup is read forward to its first "p," line, which is kept for the
// first step; without one the replay ends at once.
void findPositions(Station& st, ReplayRun& r) {
    InFile& in = st.files.channel[kChannelNmea].in;
    while (!in.eof()) {
        int err = 0;
        std::string line = in.readLine(err);
        if (err != 0) return;
        if (line.starts_with("p,")) {
            r.pending = std::move(line);
            r.hasPending = true;
            return;
        }
    }
}

bool openTrackFile(Station& st, const TrackFile& f) {
    FileChannel& ch = st.files.channel[kChannelNmea];
    ch.close();
    TrappedFile named(st, f.name);
    if (openTrapped(st, ch.in, f.name) != 0) {
        ch.close();
        notice(st, "FILE ERROR!");
        return false;
    }
    return true;
}

// ---- one step ----

void showBanner(Station& st) {
    printAt(st, 1, kBannerCol, " **** REPLAYING TRACKS *** ");
    const ScreenGeometry& g = st.exec.geo;
    frameArea(st, kBannerFrameX, 0, 639, g.h, 11);
    showRow2Status(
        st, " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Grid, Fast, Med, Slow, Pause, Quit ", 14);
}

// The next line of the file, or nothing at its end (tested before each read).
bool nextFileLine(Station& st, ReplayRun& r, std::string& line) {
    if (r.hasPending) {
        line = std::move(r.pending);
        r.hasPending = false;
        return true;
    }
    InFile& in = st.files.channel[kChannelNmea].in;
    if (!in.isOpen() || in.eof()) return false;
    int err = 0;
    line = in.readLine(err);
    return err == 0;
}

// The next record, empty when the line gives nothing to draw; sets done at
// the end of the records.
std::string takeRecord(Station& st, ReplayRun& r) {
    if (!r.fromFile) {
        const StationTables& t = st.tables;
        r.index += 1;
        if (r.index > t.trackCount || r.index > kTrackRecords) {
            r.done = true;
            return {};
        }
        return rtrim(t.track[static_cast<std::size_t>(r.index - 1)]);
    }
    std::string line;
    if (!nextFileLine(st, r, line)) {
        r.done = true;
        return {};
    }
    ReplayLine l = trackRecord(st, r.kind, line);
    if (l.ends) r.done = true;
    return l.record;
}

bool matchesFilter(const ReplayRun& r, std::string_view record) {
    const int n = static_cast<int>(r.filter.size());
    return upper(left(record, n)) == r.filter;
}

// A followed station keeps the map about it; then the record is shown on
// the bottom row (after a redraw, which would clear it) and on the map.
void drawRecord(Station& st, ReplayRun& r, const std::string& record) {
    const EntryPosition pos = entryPosition(record);
    r.lat = pos.lat;
    r.lon = pos.lon;
    if (r.filter.size() > 1 && autoTrack(st, pos.lat, pos.lon)) redrawMap(st);
    printAt(st, st.exec.geo.bottomRow, 1, left(record + std::string(24, ' '), kRecordShown));
    st.tables.plist[kDrawingSlot] = fit(record, kRecordWidth);
    DrwUnit(st, PlotLook::Replay, kDrawingSlot, st.tables.justFilter, 0, PlotMode::Plain);
}

// A key without waiting: one left by the map drawing first.
std::string replayKey(Station& st) {
    ExecState& e = st.exec;
    std::string k;
    if (!e.pendingKey.empty()) {
        k = e.pendingKey;
        e.pendingKey.clear();
    } else {
        k = st.platform.keyboard.readKey();
    }
    return upper(k);
}

// The zoom and Home keys act about the last record's position.
bool zoomAboutRecord(Station& st, const ReplayRun& r, const std::string& k) {
    double factor = 1;
    if (k.size() != 2 || k[0] != '\0' || !zoomKeyFactor(k[1], factor)) return false;
    if (r.lat != 0 || r.lon != 0) {
        st.maps.cursorLat = r.lat;
        st.maps.cursorLon = r.lon;
    }
    zoom(st, factor);
    return true;
}

void actOnKey(Station& st, ReplayRun& r, const std::string& k) {
    if (k == "Q") {
        r.done = true;
        return;
    }
    if (!zoomAboutRecord(st, r, k)) {
        if (k == "C") st.maps.showCalls = !st.maps.showCalls;
        else if (k == "F") r.delay = kFast;
        else if (k == "M") r.delay = kMedium;
        else if (k == "S") r.delay = kSlow;
        else if (k == "P") r.paused = !r.paused;
        else if (k == "G") drawCapGrids(st);
        else if (k == " ") redrawMap(st);
        else if (k == "D") st.plot.dotsMode = !st.plot.dotsMode;
    }
    showBanner(st);
}

void replayStep(Station& st, ReplayRun& r) {
    if (st.maps.mapFileMissing) printAt(st, st.exec.geo.bottomRow - 10, 40, "MAP not FOUND!");
    if (r.paused) {
        printAt(st, 1, kBannerCol, " PAUSE!  Hit (P) to continue ");
    } else {
        const std::string record = takeRecord(st, r);
        if (!record.empty() && matchesFilter(r, record)) drawRecord(st, r, record);
    }
    // Keys are read on every step, so that a pause can always be ended.
    if (const std::string k = replayKey(st); !k.empty()) actOnKey(st, r, k);
    if (!r.done) st.platform.wait(r.delay);
}

// ---- the replay ----

// The drawing slot is the replay's own while it runs.
class DrawingSlotKept {
public:
    explicit DrawingSlotKept(Station& st)
        : st_(st), saved_(st.tables.plist[kDrawingSlot]) {}
    ~DrawingSlotKept() { st_.tables.plist[kDrawingSlot] = saved_; }
    DrawingSlotKept(const DrawingSlotKept&) = delete;
    DrawingSlotKept& operator=(const DrawingSlotKept&) = delete;

private:
    Station& st_;
    std::string saved_;
};

void endReplay(Station& st) {
    st.files.channel[kChannelNmea].close();
    showRow2Status(st, "", st.exec.textBg);
    cursorToCentre(st);
    st.plot.dotsMode = false;
    // The map kept on page 1 now carries the replayed tracks.
    markMapChanged(st);
    // Whatever fell due during the replay goes out now.
    XmtCycle(st);
}

void runReplay(Station& st, ReplayRun& r) {
    r.filter = askLine(st, "Enter one callsign to AUTOTRACK, or hit ENTER to see all");
    showMapPage(st);
    {
        DrawingSlotKept slot(st);
        showBanner(st);
        while (!r.done) replayStep(st, r);
    }
    endReplay(st);
}

}  // namespace

TrackFile trackFileName(std::string_view typed) {
    TrackFile f;
    f.name = std::string(typed);
    std::string folder = "HSTS";
    std::string extension = "HST";
    if (right(f.name, 2) == "BK") {
        folder = "BAKS";
        extension = "BK";
        f.kind = TrackFileKind::Backup;
    } else if (right(f.name, 3) == "DOS") {
        folder.clear();
        extension = "DOS";
        f.kind = TrackFileKind::Nmea;
    }
    if (instr(f.name, ".", 3) == 0) f.name += "." + extension;
    const bool placed = mid(f.name, 2, 1) == ":" || left(f.name, 1) == "\\" || left(f.name, 2) == "..";
    if (!placed && !folder.empty()) f.name = folder + "\\" + f.name;
    return f;
}

ReplayLine trackRecord(Station& st, TrackFileKind kind, std::string_view line) {
    ReplayLine l;
    if (kind == TrackFileKind::Backup) {
        if (!line.starts_with("p,")) {
            l.ends = true;
            return l;
        }
        l.record = std::string(fromCol(line, 3));
    } else if (kind == TrackFileKind::Nmea) {
        l.record = NmeaTrack(st, line);
    } else {
        l.record = std::string(line);
    }
    l.record = rtrim(fromOldPListLayout(l.record));
    return l;
}

void replayFile(Station& st) {
    showChoice(st);
    FilesState& files = st.files;
    const std::string answer =
        askLine(st, "Enter Track File, or .BK or .DOS (" + files.replayFileName + ")");
    if (!answer.empty()) files.replayFileName = answer;
    if (files.replayFileName.empty()) return;
    const TrackFile f = trackFileName(files.replayFileName);
    if (nmeaLogOpen(st)) {
        notice(st, "Close NMEA LOG first.");
        return;
    }
    if (!openTrackFile(st, f)) return;
    ReplayRun r;
    r.fromFile = true;
    r.kind = f.kind;
    if (f.kind == TrackFileKind::Backup) findPositions(st, r);
    runReplay(st, r);
}

void replayMemory(Station& st) {
    ReplayRun r;
    runReplay(st, r);
}

}  // namespace zelt
