#include "files/TrackHistory.h"

#include <limits>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"

namespace zelt {

namespace {

// A red note on the prompt line when a file could not be written.
void writeFailed(Station& st, const std::string& name, int err) {
    std::string why = err == 61 ? "disk full" : err == 76 ? "no such folder" : err == 64
                          ? "bad name" : "error" + strNum(err);
    const ScreenGeometry& g = st.exec.geo;
    Display& d = st.platform.display;
    d.locate(g.promptRow, 1);
    d.print(fit(" NOT SAVED: " + name + "  (" + why + ")", 80));
    d.line(g.prompt.x1, g.prompt.y1, g.prompt.x2, g.prompt.y2, 12, LineForm::Box);
}

}  // namespace

int saveLinesFile(Station& st, const std::string& name, const std::vector<std::string>& lines,
                  int column) {
    Display& d = st.platform.display;
    d.locate(st.exec.geo.promptRow, column);
    d.print(" Saving " + name);

    const std::string keepName = st.trap.fileName;
    st.trap.fileName = name;
    // What an earlier save of the same minute wrote stays at the front.
    std::string earlier;
    {
        InFile old;
        if (st.platform.files.exists(name) && old.open(st.platform.files, name) == 0) {
            earlier = old.readBytes(std::numeric_limits<std::size_t>::max());
            old.close();
            if (!earlier.empty() && earlier.back() != '\n' && earlier.back() != '\r')
                earlier += "\r\n";
        }
    }

    OutFile out;
    int err = 0;
    for (;;) {
        err = out.open(st.platform.files, name);
        if (err == 0) break;
        // Path not found and bad names get the trap's note; a device error
        // is retried a few times.
        if (err == 57 || err == 64 || err == 76) {
            if (trapError(st, err) == Continuation::Retry) continue;
        } else {
            st.trap.code = err;
        }
        writeFailed(st, name, err);
        st.trap.fileName = keepName;
        return err;
    }
    out.write(earlier);
    for (const std::string& line : lines) out.writeLine(rtrim(line));
    err = out.close();
    if (err != 0) {
        st.trap.code = err;
        writeFailed(st, name, err);
    }
    st.trap.fileName = keepName;
    return err;
}

void HstSave(Station& st) { HstSave(st, false); }

void HstSave(Station& st, bool force) {
    StationTables& t = st.tables;
    if (t.trackCount < 1) return;
    if (force || st.settings.logEnabled != 0) {
        makeTimeStamps(st);
        const int n = std::min(t.trackCount, kTrackRecords);
        std::vector<std::string> lines(t.track.begin(), t.track.begin() + n);
        saveLinesFile(st, "HSTS\\TK" + left(st.exec.localStamp, 6) + ".HST", lines, 25);
    }
    t.trackCount = 0;
    toneSignal(st, kToneNotice);
}

}  // namespace zelt
