// Overlay plots: overlay files of points read from POS, the DF signal plot of
// the P-list's omni-directional DF reports and the traffic plot of the MAIL page.
#include "maps/Overlays.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "maps/Projection.h"
#include "maps/StationPlot.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

// ---- overlay files ----

struct OverlayKind {
    char key;
    std::string_view name;
    double callsThreshold;  // range (nautical miles) above which callsigns go off
    bool phgCircles;        // the items are drawn with their PHG circles
};

constexpr double kOtherCallsThreshold = 128;
constexpr std::array<OverlayKind, 8> kOverlays{{
    {'D', "DIGIS", 256, true},
    {'F', "FREQS", 1024, true},
    {'G', "GATES", 512, false},
    {'N', "NWSPOSNS", kOtherCallsThreshold, false},
    {'R', "RSHACKS", kOtherCallsThreshold, false},
    {'S', "STORES", kOtherCallsThreshold, false},
    {'W', "WRECKS", kOtherCallsThreshold, false},
    {'Z', "ZIPS", kOtherCallsThreshold, false},
}};

constexpr int kNameWidth = 9;       // an item name longer than this would run into column 10
constexpr int kLastKeptIndex = kPListCapacity - 1;  // 143 is the drawing slot

struct OverlayChoice {
    std::string name;
    bool phgCircles = false;
};

// The overlay file named by the operator for "Other": the directory listing
// of POS, then the name (an empty answer takes the remembered one).
std::optional<OverlayChoice> otherOverlay(Station& st) {
    clearScreen(st);
    st.exec.currentPage = page::kOther;
    Display& d = st.platform.display;
    int row = 2;
    int column = 0;
    for (const std::string& name : st.platform.files.list("POS\\*.*")) {
        if (row > st.exec.textRows - 3) break;
        d.locate(row, 1 + column * 16);
        d.print(left(name, 15));
        if (++column == 5) {
            column = 0;
            ++row;
        }
    }
    std::string& remembered = st.maps.overlayName;
    const std::string answer = trim(askLine(st, "Enter Other filename (" + remembered + ")"));
    if (!answer.empty()) remembered = answer;
    if (remembered.empty()) return std::nullopt;
    return OverlayChoice{remembered, false};
}

// The overlay question; nothing for a key that names no overlay.
std::optional<OverlayChoice> chooseOverlay(Station& st) {
    const std::string k = askKey(
        st, "OVERLAY FILES:  Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Wrecks, Zips");
    if (k.empty()) return std::nullopt;
    if (k[0] == 'O') return otherOverlay(st);
    for (const OverlayKind& o : kOverlays)
        if (o.key == k[0]) return OverlayChoice{std::string(o.name), o.phgCircles};
    return std::nullopt;
}

// The map under an overlay or a plot: the map page itself, shown again from
// page 1 or redrawn when another page is up.
void showMapUnderPlot(Station& st) {
    ExecState& e = st.exec;
    if (e.currentPage != page::kMap || e.dozing) {
        showMapPage(st);
        return;
    }
    if (e.secondPageAvailable) {
        st.platform.display.setPages(1, 1);
        e.visiblePage = 1;
    }
}

// While an overlay is drawn: its PHG circles on (DIGIS and FREQS) and the
// callsigns off above its range threshold; both as before afterwards.
class OverlayDrawing {
public:
    OverlayDrawing(Station& st, bool phgCircles) : st_(st), showCalls_(st.maps.showCalls) {
        if (phgCircles) setPhgMode(st, -1);
    }
    ~OverlayDrawing() {
        setPhgMode(st_, 0);
        st_.maps.showCalls = showCalls_;
    }
    OverlayDrawing(const OverlayDrawing&) = delete;
    OverlayDrawing& operator=(const OverlayDrawing&) = delete;

private:
    Station& st_;
    bool showCalls_;
};

// The index an item takes: a kept item of the same name (report type "*")
// is updated where it is; any other item goes just past the last entry.
int itemIndex(Station& st, const std::string& name) {
    StationTables& t = st.tables;
    const std::string key = tableName(name);
    const int last = std::min(t.plistCount, kLastKeptIndex);
    for (int i = 1; i <= last; ++i) {
        const std::string& e = t.plist[static_cast<std::size_t>(i)];
        if (colsView(e, 1, kNameWidth) == key && colChar(e, 11) == '*') return i;
    }
    return std::min(t.plistCount + 1, kDrawingSlot);
}

// A kept item past the last entry becomes an entry of its own.
void keepItem(Station& st, int index) {
    StationTables& t = st.tables;
    if (index != t.plistCount + 1 || index > kLastKeptIndex) return;
    t.plistCount = index;
    t.nextObjectTime[static_cast<std::size_t>(index)] = 0;
    t.objectPeriod[static_cast<std::size_t>(index)] = 8;
}

// One item line: the name before the first "!", the position report after it.
void overlayItem(Station& st, std::string_view line, int bang, bool keep) {
    const std::string name = rtrim(left(line, std::min(bang - 1, kNameWidth)));
    if (name.empty()) return;
    const int index = itemIndex(st, name);
    std::string entry = fit(name + std::string(10, ' '), kRecordWidth);
    setCols(entry, 11, kRecordWidth, "*" + st.exec.utcStamp + std::string(fromCol(line, bang + 1)));
    st.tables.plist[static_cast<std::size_t>(index)] = entry;
    DrwUnit(st, PlotLook::Replay, index, "", 0, PlotMode::Plain);
    if (keep && st.plot.drawnFlag == -1) keepItem(st, index);
}

// One line of an overlay file: a notice ("*" first), an item (with a "!") or
// anything else, which is passed over.
void overlayLine(Station& st, std::string line, bool keep) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('*')) {
        double unused = 0;
        askLine(st, line, unused, "X");
        return;
    }
    const int bang = instr(line, "!");
    if (bang > 0) overlayItem(st, line, bang, keep);
}

void drawOverlayFile(Station& st, InFile& in, bool keep) {
    while (in.isOpen() && !in.eof()) {
        int err = 0;
        std::string line = in.readLine(err);
        if (err != 0) {
            trapError(st, err);
            break;
        }
        overlayLine(st, std::move(line), keep);
    }
    in.close();
}

// ---- traffic plot ----

constexpr int kMailHeadWidth = 11;  // sender, ">" and the right-most part of the addressee
constexpr int kTrafficColour = 13;
constexpr double kLoneSenderRadius = 15;

struct MapPixel {
    double x = 0;
    double y = 0;
};

// The pixel of the last P-list entry (1 to the count) whose callsign the test
// accepts; nothing when none has a position.
template <class Accept>
std::optional<MapPixel> entryPixel(Station& st, Accept accept) {
    std::optional<MapPixel> found;
    const int last = std::min(st.tables.plistCount, kLastKeptIndex);
    for (int i = 1; i <= last; ++i) {
        const std::string& e = st.tables.plist[static_cast<std::size_t>(i)];
        if (!accept(rtrimView(colsView(e, 1, kNameWidth)))) continue;
        const EntryPosition pos = entryPosition(e);
        if (pos.lat == 0 && pos.lon == 0) continue;
        found = MapPixel{Xval(st, pos.lon), Yval(st, pos.lat)};
    }
    return found;
}

void trafficLine(Station& st, std::string_view line) {
    const int k = instr(colsView(line, 1, kMailHeadWidth), ">");
    if (k < 2) return;
    const std::string sender = trim(left(line, k - 1));
    const std::string addressee = trim(cols(line, k + 1, kMailHeadWidth));
    if (sender.empty()) return;
    // An addressee that fills its part of the head may have lost its start.
    const bool addresseeCut = static_cast<int>(addressee.size()) == kMailHeadWidth - k;

    const auto from = entryPixel(st, [&](std::string_view call) { return call == sender; });
    if (!from) return;
    const auto to = entryPixel(st, [&](std::string_view call) {
        return !addressee.empty() && (call == addressee || (addresseeCut && call.ends_with(addressee)));
    });
    Display& d = st.platform.display;
    if (to)
        d.line(from->x, from->y, to->x, to->y, kTrafficColour);
    else
        d.circle(from->x, from->y, kLoneSenderRadius, kTrafficColour);
}

// ---- DF signal plot ----

constexpr int kDfPlotMode = 2;     // the circles of the DF reports only
constexpr int kAfterDfPlot = 3;    // PHG circles for the stations drawn next

std::vector<int> strengthOrder(int choice) {
    if (choice == 0) return {0};
    std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
    if (choice != 1) order.push_back(0);
    return order;
}

}  // namespace

std::string overlayFilePath(std::string_view name) {
    std::string path(name);
    if (instr(path, ".", 3) == 0) path += ".POS";
    if (colChar(path, 2) != ':' && colChar(path, 1) != '\\' && left(path, 2) != "..")
        path = "POS\\" + path;
    return path;
}

double overlayCallsThreshold(std::string_view name) {
    for (const OverlayKind& o : kOverlays)
        if (o.name == name) return o.callsThreshold;
    return kOtherCallsThreshold;
}

void overlayFiles(Station& st) {
    const std::optional<OverlayChoice> choice = chooseOverlay(st);
    if (!choice) return;
    showMapUnderPlot(st);
    OverlayDrawing drawing(st, choice->phgCircles);

    const std::string path = overlayFilePath(choice->name);
    TrappedFile named(st, path);
    InFile in;
    if (openTrapped(st, in, path) != 0) return;
    const bool keep = askKey(st, "[A] Add to p-list or Onetime-Overlay [O]") == "A";
    if (st.settings.range > overlayCallsThreshold(upper(choice->name))) st.maps.showCalls = false;
    drawOverlayFile(st, in, keep);
}

void dfSignalPlot(Station& st, int choice) {
    setPhgMode(st, kDfPlotMode);
    const int last = std::min(st.tables.plistCount, kLastKeptIndex);
    for (int s : strengthOrder(choice)) {
        for (int i = 0; i <= last; ++i) {
            const std::string& e = st.tables.plist[static_cast<std::size_t>(i)];
            if (colsView(e, 38, 40) == "DFS" && val(cols(e, 41, 41)) == s)
                DrwUnit(st, PlotLook::Usual, i, "", s, PlotMode::Plain);
        }
    }
    setPhgMode(st, kAfterDfPlot);
}

bool endDfSignalPlot(Station& st) {
    const bool wasOn = st.maps.dfPlotActive;
    st.maps.dfPlotActive = false;
    return wasOn;
}

void trafficPlot(Station& st) {
    showMapUnderPlot(st);
    for (int i = 1; i <= kMailLines; ++i) trafficLine(st, st.msgs.mail[static_cast<std::size_t>(i)]);
}

}  // namespace zelt
