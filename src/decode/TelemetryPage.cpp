// The telemetry page ("TLM"): the newest samples of the ALL page under the
// parameters heard, drawn anew from them each time.
#include "core/Record.h"
#include "core/Station.h"
#include "decode/Telemetry.h"
#include "exec/Screen.h"
#include "platform/Display.h"

namespace zelt {

namespace {

constexpr int kTitleRow = 2;
constexpr int kNameRow = 4;
constexpr int kFirstSampleRow = 7;
constexpr int kTableCol = 17;

// The page's name and its title band; the screen is cleared first unless the
// page is only redrawn.
void titleBand(Station& st, bool redrawOnly) {
    if (!redrawOnly) clearScreen(st);
    st.exec.currentPage = std::string(page::kTelemetry);
    Display& d = st.platform.display;
    const double h = st.exec.geo.h;
    d.line(0, 0, 639, 2.3 * h, 5, LineForm::BoxFill);
    d.line(5, 5, 634, 2.3 * h - 5, 14, LineForm::BoxFill);
}

void printHeads(Station& st, const TelemetryParams& p) {
    printAt(st, kTitleRow, 3, " ZELT TELEMETRY FOR " + p.title);
    printAt(st, kNameRow, 1, "CALL   SER TIME ");
    printAt(st, kNameRow + 2, 1, "------ --- ----");
    const std::array<std::string, 3> heads = telemetryHeads(p);
    for (int i = 0; i < 3; ++i) printAt(st, kNameRow + i, kTableCol, heads[static_cast<std::size_t>(i)]);
}

// The newest samples first, at most 16 rows.
void printSamples(Station& st, const TelemetryParams& p) {
    const AllPageState& all = st.allPage;
    int row = kFirstSampleRow;
    for (int i = std::min(all.count, kAllLines - 1); i >= 1 && row < kFirstSampleRow + kTlmRows; --i) {
        const std::optional<TelemetrySample> s = parseTelemetryLine(all.lines[static_cast<std::size_t>(i)]);
        if (!s) continue;
        printAt(st, row++, 1, fit(telemetryRow(*s, p), kRecordWidth));
    }
}

void drawTelemetryPage(Station& st, bool redrawOnly) {
    titleBand(st, redrawOnly);
    const TelemetryParams params = telemetryParams(telemetryTexts(st));
    printHeads(st, params);
    printSamples(st, params);
}

}  // namespace

void refreshTelemetryPage(Station& st) {
    if (st.exec.currentPage != page::kTelemetry || st.exec.dozing) return;
    drawTelemetryPage(st, true);
}

void showTelemetryPage(Station& st) { drawTelemetryPage(st, false); }

}  // namespace zelt
