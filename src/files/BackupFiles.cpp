// Saving and reloading backup files, and the log of the ALL page.
#include "files/BackupFiles.h"

#include <vector>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "files/BackupRecords.h"
#include "files/TrackHistory.h"
#include "maps/MapRender.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "platform/DosFiles.h"

namespace zelt {

namespace {

constexpr const char* kNoSave = "BAKS\\NONE.BK";

// The current ddhhmm of the local time stamp.
std::string ddhhmm(Station& st) {
    makeTimeStamps(st);
    return left(st.exec.localStamp, 6);
}

// The red note on the prompt line when the backup could not be written.
void saveFailed(Station& st, const std::string& name, int err) {
    std::string why = err == doserr::kDiskFull       ? "the disk is full"
                      : err == doserr::kPathNotFound ? "its folder is missing"
                      : err == doserr::kBadFileName  ? "the name is not a valid file name"
                                                     : "error" + strNum(err);
    const ScreenGeometry& g = st.exec.geo;
    Display& d = st.platform.display;
    d.locate(g.promptRow, 1);
    d.print(fit(" BACKUP NOT SAVED: " + name + " - " + why, 80));
    d.line(g.prompt.x1, g.prompt.y1, g.prompt.x2, g.prompt.y2, 12, LineForm::Box);
    toneSignal(st, kToneRefusal);
}

// The OTHR page with the names of the backup folder, five to a row.
void listBackups(Station& st) {
    Display& d = st.platform.display;
    clearScreen(st);
    st.exec.currentPage = page::kOther;
    d.locate(1, 1);
    d.print(" Backup files in BAKS\\*.*");
    const std::vector<std::string> names = st.platform.files.list("BAKS\\*.*");
    const int lastRow = st.exec.geo.promptRow - 2;
    const int perRow = 5;
    const int room = (lastRow - 3 + 1) * perRow;
    int shown = 0;
    for (const std::string& name : names) {
        if (shown == room - 1 && static_cast<int>(names.size()) > room) break;
        d.locate(3 + shown / perRow, 1 + (shown % perRow) * 16);
        d.print(left(name, 15));
        ++shown;
    }
    d.locate(std::min(lastRow + 1, 3 + (shown + perRow - 1) / perRow + 1), 1);
    if (shown < static_cast<int>(names.size()))
        d.print(" ... and" + strNum(static_cast<double>(names.size() - shown)) + " more");
    else
        d.print(" " + std::to_string(names.size()) + " File(s)");
}

}  // namespace

std::string bkFileName(std::string_view typed) {
    std::string name(typed);
    if (instr(name, ".", 3) == 0) name += ".BK";
    bool placed = left(name, 1) == "\\" || left(name, 2) == ".." || mid(name, 2, 1) == ":";
    if (!placed) name = "BAKS\\" + name;
    return name;
}

std::string bkDefaultName(Station& st) { return "BK" + ddhhmm(st) + ".BK"; }

BkSaveResult BkSave(Station& st, const std::string& defaultName, bool ask) {
    std::string name = defaultName;
    if (ask) {
        double unused = 0;
        std::string answer = askLine(
            st, "Enter (N)ONE or filename if other than (" + defaultName + ")", unused);
        if (!answer.empty()) name = answer == "N" ? "NONE" : answer;
        name = bkFileName(name);
    }
    if (name == kNoSave) return BkSaveResult::NotSaved;

    const ScreenGeometry& g = st.exec.geo;
    Display& d = st.platform.display;
    d.locate(g.promptRow, 1);
    d.print(" SAVING " + name);

    FileChannel& ch = st.files.channel[kChannelCommand];
    ch.close();
    OutFile& out = ch.out;
    int err = 0;
    {
        TrappedFile named(st, name);
        // A missing BAKS folder is the trap's "check your subdirectories".
        err = openSaveFile(st, out, name);
        if (err == 0) {
            BkWrite(st, out);
            err = out.close();
            // On a failed close the old file of that name is still as it was.
            if (err != 0) st.trap.code = err;
        }
    }
    if (err != 0) {
        saveFailed(st, name, err);
        return BkSaveResult::Failed;
    }

    // A backup under its own name takes the track history and the log with
    // it; the automatic BACKUP.BK and *DAT files only with the LOG switch on.
    const bool named = !name.ends_with("BACKUP.BK") && !name.ends_with("DAT");
    if (named || st.settings.logEnabled != 0) {
        HstSave(st, true);
        LogSave(st, true);
    }

    FileChannel& nmea = st.files.channel[kChannelNmea];
    if (nmea.out.isOpen()) nmea.out.close();
    return BkSaveResult::Saved;
}

bool BkLoad(Station& st, const std::string& name) {
    std::string file;
    if (name.empty()) {
        listBackups(st);
        double unused = 0;
        std::string answer =
            askLine(st, "Enter file for reload (B for BACKUP or CR for none):", unused);
        if (answer.empty()) return false;
        if (answer == "B") answer = "BACKUP.BK";
        file = bkFileName(answer);
    } else {
        file = bkFileName(name);
    }

    FileChannel& ch = st.files.channel[kChannelCommand];
    ch.close();
    InFile& in = ch.in;
    {
        TrappedFile named(st, file);
        // A text heard on the channel may hold a Ctrl-Z: in the station's
        // own backup it is part of a record, not the end of the file.
        const auto open = [&] {
            return in.open(st.platform.files, file, InFile::CtrlZ::Kept);
        };
        if (retryTrapped(st, open) != 0) {
            in.close();
            return false;
        }
        BkRead(st, in, bkReadMode(st));
        in.close();
    }
    redrawMap(st);
    return true;
}

void LogSave(Station& st, bool force) {
    AllPageState& a = st.allPage;
    if (a.count < 1) return;
    if (force || st.settings.logEnabled != 0) {
        const int n = std::min(a.count, kAllLines - 1);
        std::vector<std::string> lines(a.lines.begin() + 1, a.lines.begin() + n + 1);
        const std::string prefix = st.settings.dxMode != 0 ? "DX" : "BL";
        saveLinesFile(st, "LOGS\\" + prefix + ddhhmm(st) + ".LOG", lines, 50,
                      SameMinute::AddNew);
    }
    a.lastSavedMarker = a.lines[static_cast<std::size_t>(std::max(a.count - 1, 0))];
    toneSignal(st, kToneNotice);
}

}  // namespace zelt
