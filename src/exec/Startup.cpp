#include "exec/Startup.h"

#include <iostream>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/RemoteControl.h"
#include "exec/Config.h"
#include "exec/DemoScript.h"
#include "exec/ErrorTrap.h"
#include "exec/MainLoop.h"
#include "exec/Screen.h"
#include "files/BackupRecords.h"
#include "maps/MapList.h"
#include "maps/Projection.h"
#include "stations/StationTable.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "platform/DosFiles.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

int scriptMissing(Station& st) {
    Display& d = st.platform.display;
    clearScreen(st);
    const std::string first = "Cant find Demo Script SYSTEM\\DEMO-SYS." + st.exec.configExt;
    const char* rest[] = {"VADAROZO.exe must be run from within a working ZELT directory",
                          "which already has ZELT800 or later already installed so that",
                          "it can find all the maps and system files..."};
    d.locate(1, 1);
    d.printLine(first);
    d.printLine("");
    d.printLine("");
    std::cerr << first << "\n\n\n";
    for (const char* line : rest) {
        d.printLine(line);
        std::cerr << line << "\n";
    }
    std::cerr.flush();
    return 2;
}

}  // namespace

void probeDisplay(Station& st) {
    Display& d = st.platform.display;
    ExecState& e = st.exec;

    // Graphics mode 9; else 8 (640 x 200) with its constants; else 2.
    e.graphicsMode = 9;
    st.trap.startup = StartupHandler::Mode9;
    if (d.setMode(9) != 0) {
        trapError(st, doserr::kIllegalCall);
        e.yCentre = 100;
        e.yAspect = 0.5714286;
        e.rowHeight = 8;
        e.graphicsMode = 8;
        st.trap.startup = StartupHandler::Mode8;
        if (d.setMode(8) != 0) {
            trapError(st, doserr::kIllegalCall);
            e.graphicsMode = 2;
            st.trap.startup = StartupHandler::None;
            d.setMode(2);
        }
    } else {
        d.setPalette(6, 6);
    }

    // The 43-row layout, then back to 25 rows.
    st.settings.screenRows = 43;
    st.trap.startup = StartupHandler::TextRows43;
    if (d.setTextLayout(43) != 0) {
        trapError(st, doserr::kIllegalCall);
        st.settings.screenRows = 25;
    }
    d.setTextLayout(25);
    if (e.graphicsMode == 9) d.setPalette(6, 6);

    // The second display page.
    e.secondPageAvailable = true;
    st.trap.startup = StartupHandler::PageOne;
    if (d.setPages(1, 1) != 0) {
        trapError(st, doserr::kIllegalCall);
        e.secondPageAvailable = false;
    }
    d.setPages(0, 0);
    e.visiblePage = 0;
    st.trap.startup = StartupHandler::None;

    e.mousePresent = st.platform.mouse.reset();
}

void makeMarkerImage(Station& st) {
    Display& d = st.platform.display;
    d.circle(4, 3, 4, 14);
    st.exec.markerImage = d.get(0, 0, 8, 6);
}

void loadCharNames(Station& st) {
    constexpr std::string_view kCharNames = "SYSTEM\\CHARS.SYS";
    InFile& in = st.files.channel[kChannelCommand].in;
    in.close();
    TrappedFile named(st, kCharNames);
    if (openTrapped(st, in, kCharNames) == 0) {
        for (auto& name : st.exec.charNames) {
            int err = 0;
            std::string line = in.readLine(err);
            if (err != 0) {
                trapError(st, err);
                break;
            }
            name = line;
        }
    }
    in.close();
}

void startUpDisplay(Station& st, const std::string& commandLine) {
    ExecState& e = st.exec;
    Display& d = st.platform.display;

    // The tables are sized with the station; the screen starts on "OTHR".
    e.buildTag = "DM2";
    e.currentPage = page::kOther;
    e.textRows = 25;
    st.settings.screenRows = 25;
    e.yCentre = 175;
    e.yAspect = 1;
    e.rowHeight = 14;
    computeGeometry(st);
    d.clear();

    // Display mode, text rows, second page, mouse.
    probeDisplay(st);
    computeGeometry(st);

    // Projection constants and the marker image.
    initMapGeometry(st);
    makeMarkerImage(st);

    // Keyboard, heard counters, extension, defaults, text geometry, notice.
    st.platform.keyboard.flush();
    st.tables.heard.fill(std::string(kHeardWidth, ' '));
    e.configExt = "ZEL";
    applyCommandLine(st, commandLine);
    formCfigFileName(st);
    setDefaults(st);
    d.setColour(e.textFg, e.textBg);
    setTextRows(st);
    showBottom(st, " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**",
               12);
    // A step that fails with a restart of the error trap is abandoned and the
    // start-up goes on with the next step (there is no main-loop pass to restart yet).
    abandonOnRestart([&] { loadCharNames(st); });
}

int startUpSequence(Station& st, const std::string& commandLine) {
    ExecState& e = st.exec;
    startUpDisplay(st, commandLine);

    // The CFIG file, or the first-run set-up.
    abandonOnRestart([&] {
        st.trap.code = 0;
        if (!loadConfig(st)) {
            st.trap.code = 0;
            firstRunSetup(st);
        }
    });

    // The remote-control settings beside the port map.
    abandonOnRestart([&] { loadRemoteSettings(st); });

    // The map list; with no view in the CFIG file it takes the list's view.
    abandonOnRestart([&] {
        e.mapViewUnset = st.settings.centreLat == 0 && st.settings.centreLon == 0;
        loadMapList(st);
    });

    // The demonstration backup.
    abandonOnRestart([&] {
        InFile& in = st.files.channel[kChannelCommand].in;
        in.close();
        const std::string name = "BAKS\\DEMO-BK." + e.configExt;
        TrappedFile named(st, name);
        if (openTrapped(st, in, name) == 0) BkRead(st, in, BkMode::Load);
        in.close();
    });

    // The proximity ring's centre is known before any station is heard.
    abandonOnRestart([&] { ownReferenceFromEntry(st); });

    // The home view, the serial ports; what the TNC sent so far is dropped.
    abandonOnRestart([&] {
        e.homeView = {st.settings.centreLat, st.settings.centreLon, st.settings.range};
        openPorts(st);
    });
    abandonOnRestart([&] {
        if (st.settings.tncPortEnabled != 0) flushTnc(st);
    });

    // The demonstration script, under the configured or the default extension.
    if (openDemoScript(st) != 0) {
        e.configExt = "ZEL";
        if (openDemoScript(st) != 0) return scriptMissing(st);
    }

    // The script paces its steps; the trap's file is the serial line again.
    scriptSetPacing(st, 3);
    st.trap.fileName = "COMM";
    return 0;
}

int startUp(Station& st, const std::string& configExtension) {
    try {
        int status = startUpSequence(st, configExtension);
        if (status != 0) return status;
        mainLoop(st);
    } catch (const EndProgram& end) {
        return end.status;
    }
    return 0;
}

}  // namespace zelt
