#include "exec/Dispatch.h"

#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "files/BackupRecords.h"
#include "platform/DosFiles.h"
#include "xmit/TncLink.h"

namespace zelt {

void quitCommand(Station& st) {
    std::string answer =
        askKey(st, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
    if (answer == "\x1b") throw EndProgram{0};
    if (answer != "Q" && answer != "X") return;
    restoreTnc(st, answer);
    OutFile out;
    st.trap.fileName = answer == "Q" ? "BACKUP.BK" : "BAKS\\BACKUP.BK";
    int err = out.open(st.platform.files, st.trap.fileName);
    if (err == 0) {
        BkWrite(st, out);
        err = out.close();
    }
    if (err != 0) trapError(st, err);
    throw EndProgram{0};
}

// The command table comes with the dispatcher; for now the quit command, the
// status bar refresh and the F7 row switch are served.
void dispatchKey(Station& st, std::string& key) {
    if (key == "Q") {
        quitCommand(st);
    } else if (key == "\t") {
        if (!st.exec.dozing) drawStatusBar(st);
    } else if (key.size() == 2 && key[0] == '\0' && key[1] == 'A') {
        // F7: 25 rows or the screen rows setting.
        if (st.settings.screenRows == 43) {
            st.exec.textRows = st.exec.textRows == 25 ? 43 : 25;
            st.exec.rowHeight = static_cast<int>((st.exec.textRows == 25 ? 14 : 8) * st.exec.yAspect);
            setTextRows(st);
            drawStatusBar(st);
        }
    }
}

}  // namespace zelt
