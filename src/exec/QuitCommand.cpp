#include "exec/QuitCommand.h"

#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "files/BackupFiles.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr const char* kRestoreFile = "SYSTEM\\RESTORE.TNC";
constexpr const char* kRestoreMissing = "File SYSTEM\\RESTORE.TNC not found!...";

}  // namespace

void quitCommand(Station& st) {
    const std::string answer =
        askKey(st, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
    if (answer == "\x1b") throw EndProgram{0};
    if (answer != "Q" && answer != "X") return;

    InFile probe;
    const bool restoreFound = probe.open(st.platform.files, kRestoreFile) == 0;
    probe.close();
    restoreTnc(st, answer, kRestoreFile);
    // The restore clears the screen: the note comes after it so that it is seen.
    if (!restoreFound) {
        Display& d = st.platform.display;
        d.locate(st.exec.geo.rows - 4, 2);
        d.print(kRestoreMissing);
    }

    const BkSaveResult saved = answer == "Q" ? BkSave(st, "BACKUP.BK", true)
                                             : BkSave(st, "BAKS\\BACKUP.BK", false);
    if (saved != BkSaveResult::Failed) throw EndProgram{0};

    // The tables could not be saved: rather than end with them lost, the
    // station sets the TNC up again and keeps running.
    initTnc(st, true);
    showMapPage(st);
    double unused = 0;
    askLine(st,
            "BACKUP NOT SAVED!  ZELT keeps running.  Check BAKS and the disk.",
            unused, "X");
    st.platform.speaker.beep();
}

}  // namespace zelt
