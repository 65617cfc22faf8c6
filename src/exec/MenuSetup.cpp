// The SETUP menu (Alt-S) with its DF, FORMATS, GPS, GPS MODES, MODES and
// OTHER submenus.
#include <algorithm>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsCommands.h"
#include "instruments/InstrumentActivity.h"
#include "maps/MapFile.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "xmit/OwnReports.h"
#include "xmit/SpecialModes.h"
#include "xmit/TncLink.h"
#include "xmit/XmtCommand.h"

namespace zelt {

namespace {


// A notice that outlasts the status-bar redraw that ends the menu: shown on
// the prompt line until something else is written there.
void showNotice(Station& st, const std::string& notice) {
    if (notice.empty()) return;
    double unused = 0;
    askLine(st, notice, unused, "X");
}

// A line question preset with the current value: an empty answer keeps it.
float askNumber(Station& st, const std::string& prompt, float current) {
    double v = current;
    askLine(st, prompt, v);
    return single(v);
}

// The notice is returned through the parameter instead of being shown here, because setupMenu
// still redraws the bottom line and the status bar, and shows the notice after that.
void dfSetup(Station& st, std::string& notice) {
    Settings& s = st.settings;
    const std::string k = askKey(st, "DF SETUP:   DFSP,  J-dfJr,  MAGvar");
    if (k == "D") {
        // One field holds the DF unit in use, so a unit already active is switched off first. With
        // 66 stored, "D" gives 0, and only a second "D" gives 55. "J" works the same way round.
        s.dfUnitType = on(s.dfUnitType) ? 0.0f : 55.0f;
    } else if (k == "J") {
        s.dfUnitType = on(s.dfUnitType) ? 0.0f : 66.0f;
    } else if (k == "M") {
        const float v =
            askNumber(st, "Enter your magnetic variation in degrees (W is -)", s.magVariation);
        // The variation is kept in whole degrees.
        s.magVariation = static_cast<float>(basicInt(v));
        notice = "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All ZELT is TRUE!";
    }
}

// Every recognised choice ends by initialising the TNC again, so that it follows the new format.
// Any other key returns before that and changes nothing.
void formats(Station& st) {
    Settings& s = st.settings;
    ExecSwitches& sw = st.exec.sw;
    const std::string k = askKey(st, "FORMATS:   Grid-in-to, Mscatter,  NORMALzelt,  Space");
    if (k == "G") {
        sw.gridFormat = !sw.gridFormat;
    } else if (k == "S") {
        flip(s.spaceFormat);
        // Autospace depends on the space format, so it goes off together with it.
        if (!on(s.spaceFormat)) s.autospace = 0;
    } else if (k == "N") {
        // NORMAL undoes the Space and Mscatter choices. It leaves the grid format alone and does
        // not bring back the unproto path that Mscatter cleared.
        s.spaceFormat = 0;
        s.autospace = 0;
        sw.meteorScatter = false;
        sw.directOnly = false;
        ownStatusEntry(st);
    } else if (k == "M") {
        sw.meteorScatter = true;
        sw.directOnly = true;
        meteorScatterSetup(st);
        s.unprotoPath.clear();
    } else {
        return;
    }
    initTnc(st, false);
    showRow2(st, "", 0);
}

// BothGGA/RMC, GGA and RMC share one field: 0 accepts both sentences, 7 selects GGA and -7 RMC.
// ARNAV, Klynas, HSP and SPM are only switched on here, while DGPS and the NMEA log are toggles.
void gpsModes(Station& st, std::string& notice) {
    Settings& s = st.settings;
    const std::string k = askKey(
        st, "GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM");
    if (k == "A") {
        s.arnavMode = -1;
    } else if (k == "B") {
        s.nmeaSentence = 0;
    } else if (k == "D") {
        flip(s.dgps);
    } else if (k == "G") {
        s.nmeaSentence = 7;
    } else if (k == "R") {
        s.nmeaSentence = -7;
    } else if (k == "K") {
        s.streetsMode = -1;
    } else if (k == "H") {
        // HSP sets spmMode as well, while SPM sets spmMode alone. setupMenu relies on this
        // difference: spmMode without hspMode means the single-port GPS, whose period of 180
        // seconds cannot be edited there. With HSP the same 180 is only a starting value.
        s.hspMode = -1;
        s.spmMode = -1;
        st.exec.sw.gpsInputOff = false;  // the GPS input switched on
        clearGpsActivity(st);
        s.instrumentXmitSecs = 180;
    } else if (k == "S") {
        s.spmMode = -1;
        clearGpsActivity(st);
        s.instrumentXmitSecs = 180;
    } else if (k == "N") {
        notice = toggleNmeaLog(st);
    }
}

void gps(Station& st, std::string& notice) {
    const std::string k = askKey(st, "GPS:  Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
    if (k == "M") {
        gpsModes(st, notice);
    } else if (k == "O") {
        st.exec.sw.gpsInputOff = !st.exec.sw.gpsInputOff;
    } else if (k == "P") {
        SatPlot(st, 0);
    } else if (k == "T") {
        requestGpsTimeSync(st);
    } else if (k == "W") {
        Waypoints(st);
        notice = "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?";
    }
}

void modes(Station& st) {
    Settings& s = st.settings;
    const std::string k =
        askKey(st, "MODES:  Autospace, altNet, DX, Master, OutNEWgga, Special, slaVe");
    if (k == "A") {
        // Switching on copies the space format setting, so autospace stays 0 while that format is
        // off.
        s.autospace = on(s.autospace) ? 0.0f : s.spaceFormat;
    } else if (k == "N") {
        const std::string a = askLine(st, "Enter AltNet TO address");
        if (!a.empty()) s.altNetTo = a;
        initTnc(st, false);
    } else if (k == "D") {
        toggleDxMode(st);
    } else if (k == "M") {
        // masterSlave is 1 for master, -1 for slave and 0 for neither. "M" turns a slave into a
        // master at once, but "V" on a master first gives 0 and needs a second press for -1.
        s.masterSlave = s.masterSlave == 1 ? 0.0f : 1.0f;
    } else if (k == "V") {
        s.masterSlave = s.masterSlave != 0 ? 0.0f : -1.0f;
    } else if (k == "O") {
        // The choice has an effect only while NMEA output is on.
        if (on(s.nmeaOutput)) flip(s.nmeaAllOut);
    } else if (k == "S") {
        ExecSwitches& sw = st.exec.sw;
        sw.specialMode = !sw.specialMode;
        // Special mode excludes DX mode and needs the other filter on. Leaving special mode does
        // not restore either setting.
        if (sw.specialMode) {
            s.dxMode = 0;
            s.otherFilter = -1;
        }
        initTnc(st, false);
        drawStatusBar(st);
    }
    showRow2(st, "", 0);
}

// OTHER, EGA: another graphics mode with the 25-row layout.
void tryScreenMode(Station& st) {
    ExecState& e = st.exec;
    Display& d = st.platform.display;
    double mode = e.graphicsMode;
    // The current mode is the preset value, but an empty answer is taken as a wish to abort, not
    // as a request to open that mode again.
    const std::string a =
        askLine(st, "Enter screen mode to try (2, 8, 9 or other; ENTER aborts)", mode);
    if (a.empty()) return;
    const int m = static_cast<int>(mode);
    markMapChanged(st);
    // A refused mode is reported and the earlier one reopened. graphicsMode changes only on
    // success, so it names the mode really open. The geometry below is worked out again in both
    // cases.
    if (d.setMode(m) != 0) {
        trapError(st, doserr::kIllegalCall);
        // The mode in use before stays open.
        d.setMode(e.graphicsMode);
    } else {
        e.graphicsMode = m;
    }
    // The map geometry follows the lines of the mode opened, and so do the
    // maps already in memory.
    const bool tall = d.height() >= 350;
    // The old aspect must be saved before it is overwritten, because refitHeldMaps needs it to
    // convert maps that were scaled with it.
    const double oldYAspect = e.yAspect;
    e.yCentre = tall ? 175 : 100;
    e.yAspect = tall ? 1 : 0.5714286;
    refitHeldMaps(st, oldYAspect);
    e.secondPageAvailable = d.pageCount() > 1;
    initMapGeometry(st);
    e.textRows = 25;
    // 25 rows fill the screen in both layouts: an aspect of 1 gives 14 lines a row, 350 in all,
    // and 0.5714286 gives 8 lines a row, 200 in all.
    e.rowHeight = static_cast<int>(14 * e.yAspect);
    setTextRows(st);
}

void other(Station& st) {
    Settings& s = st.settings;
    ExecSwitches& sw = st.exec.sw;
    const std::string k =
        askKey(st, "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Lock, Redraw, ScrnSavr, Zone");
    if (k == "A") {
        s.groundLevelFt = askNumber(
            st, "Enter your average ground level above sea level in Feet", s.groundLevelFt);
    } else if (k == "B") {
        flip(s.beepsOff);
    } else if (k == "E") {
        tryScreenMode(st);
    } else if (k == "G") {
        sw.gameMode = !sw.gameMode;
        // Both move counters start from 0 whenever the game is switched on. They keep their values
        // when it is switched off.
        if (sw.gameMode) {
            sw.gameOwnMoves = 0;
            sw.gameOtherMoves = 0;
        }
    } else if (k == "L") {
        flip(s.lockMode);
    } else if (k == "R") {
        flip(s.redraw);
        // The period is asked for only when the toggle has left redrawing on.
        if (on(s.redraw))
            s.redrawSecs = askNumber(st, "Enter Re-draw period in seconds", s.redrawSecs);
    } else if (k == "S") {
        flip(s.screenSaver);
    } else if (k == "Z") {
        s.timeZone = askNumber(st, "Enter new time zone (-5 = EST)", s.timeZone);
        // The stamps are made again at once, so that they follow the zone just entered.
        makeTimeStamps(st);
    }
}

}  // namespace

// DX mode and the other filter are kept opposite: entering clears the filter, leaving sets it.
// Entering moves the map to a wide view at latitude 15, longitude 0. Leaving returns to the home
// view, not to the view shown before DX mode. The map is marked as changed in both directions
// because its centre and range are new.
void toggleDxMode(Station& st) {
    Settings& s = st.settings;
    if (!on(s.dxMode)) {
        s.dxMode = -1;
        cwEnable(st);
        s.otherFilter = 0;
        s.centreLat = 15;
        s.centreLon = 0;
        s.range = 8192;
    } else {
        s.dxMode = 0;
        cwDisable(st);
        s.otherFilter = -1;
        s.centreLat = st.exec.homeView.lat;
        s.centreLon = st.exec.homeView.lon;
        s.range = st.exec.homeView.range;
        // The path lines gathered so far are replaced by blank 80-column lines, the width of a
        // record, rather than by empty strings.
        st.tables.pathLines.fill(std::string(80, ' '));
    }
    markMapChanged(st);
}

// Whether the log file is open decides the direction, so there is no separate switch to keep in
// step. Both directions return an empty string, which leaves gpsModes without a notice, since the
// messages are shown here on the top line.
std::string toggleNmeaLog(Station& st) {
    OutFile& log = st.files.channel[kChannelNmea].out;
    std::string& name = st.exec.nmeaLogName;
    if (log.isOpen()) {
        showTop(st, "CLOSING FILE " + name, 14);
        toneSignal(st, kToneNotice);
        // The log is closed and the function returns even when closing reports an error. The error
        // is trapped with the log's name attached.
        const int err = log.close();
        if (err != 0) {
            TrappedFile named(st, name);
            trapError(st, err);
        }
        return {};
    }
    makeTimeStamps(st);
    const std::string& stamp = st.exec.localStamp;
    // The name takes characters 3 to 6 of the stamp, and its first two become the extension: a
    // stamp starting "041530" gives NMEA1530.04 in the logs directory.
    name = "logs\\NMEA" + mid(stamp, 3, 4) + "." + left(stamp, 2);
    showTop(st, "OPENING NMEA FILE: " + name, 14);
    toneSignal(st, kToneNotice);
    // A log reopened in the same minute goes on at its end; a failed open
    // leaves the log off.
    TrappedFile named(st, name);
    openTrapped(st, log, name, true);
    return {};
}

// Both questions are preset with the present value. The lower limits are applied to whatever
// results, so a stored value below the limit is raised even when the operator just presses ENTER.
void instrumentPeriods(Station& st) {
    Settings& s = st.settings;
    double refresh = s.instrumentRefreshSecs;
    askLine(st,
            "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" +
                strNum(s.instrumentRefreshSecs) + ")",
            refresh);
    if (on(s.dfUnitType) && refresh < 1) refresh = 1;
    // The stricter limit is applied last and wins: 0.5 becomes 1 with only a DF unit, but 5 as
    // soon as a weather station, GPS or streets mode is in use.
    if ((s.wxStationType != 0 || on(s.gpsEnabled) || on(s.streetsMode)) && refresh < 5) refresh = 5;
    s.instrumentRefreshSecs = single(refresh);

    double xmit = s.instrumentXmitSecs;
    const std::string a = askLine(st,
                                  "Enter transmit period for your GPS/WX/DF packet in secs (" +
                                      strNum(s.instrumentXmitSecs) + ")",
                                  xmit);
    // The value is saved before the limit is applied, because sensorPeriodChanged gets what was
    // typed: for an answer of 3 the setting becomes 10 and the call receives 3. An empty answer
    // makes no call.
    const double typed = xmit;
    if (xmit < 10) xmit = 10;
    s.instrumentXmitSecs = single(xmit);
    if (!a.empty()) sensorPeriodChanged(st, typed);
}

// The order at the end matters: the bottom line is cleared, the status bar redrawn, and the notice
// shown last so that neither wipes it out. The key is returned for the caller to act on.
std::string setupMenu(Station& st) {
    const Settings& s = st.settings;
    std::string notice;
    std::string k = askKey(st, "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC");
    if (k == "D") {
        dfSetup(st, notice);
    } else if (k == "F") {
        formats(st);
    } else if (k == "G") {
        gps(st, notice);
    } else if (k == "M") {
        modes(st);
    } else if (k == "O") {
        other(st);
    } else if (k == "P") {
        // Not with the single-port GPS alone: its period is fixed.
        if (!(on(s.spmMode) && !on(s.hspMode))) instrumentPeriods(st);
    } else if (k == "S") {
        // Nothing is saved here. The key is widened to "SAVE" so that the caller can tell this
        // request from a plain "S".
        k = "SAVE";
    } else if (k == "T") {
        initTnc(st, true);
    }
    showBottom(st, "", 0);
    drawStatusBar(st);
    showNotice(st, notice);
    return k;
}

// Enters the submenu directly, without the SETUP question and the redraw that follows it. The
// notice still has to be shown here, as dfSetup only hands it back.
void dfSetupMenu(Station& st) {
    std::string notice;
    dfSetup(st, notice);
    showNotice(st, notice);
}

// Needs no notice handling, since formats reports nothing back.
void formatsMenu(Station& st) { formats(st); }

void gpsMenu(Station& st) {
    std::string notice;
    gps(st, notice);
    showNotice(st, notice);
}

// Reaches the modes without going through the GPS menu, and shows the notice that gps would
// otherwise have passed up to its own caller.
void gpsModesMenu(Station& st) {
    std::string notice;
    gpsModes(st, notice);
    showNotice(st, notice);
}

void modesMenu(Station& st) { modes(st); }

void otherMenu(Station& st) { other(st); }

}  // namespace zelt
