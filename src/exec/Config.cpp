/*
 * Turns the operator settings into a text file and back, and builds a fresh station identity by
 * dialogue. The file has no field names: configLines writes the items in a fixed order and
 * readLines takes them back by position, so the two must change together. At start-up setDefaults
 * has to come before loadConfig, because an item that cannot be read keeps the value it had.
 * applyCommandLine and then formCfigFileName settle the file name that loadConfig and
 * writeConfigFile share. loadConfig and firstRunSetup also fill the station's own entry in slot 0
 * of the P-list and L-list.
 */
#include "exec/Config.h"

#include <cmath>
#include <functional>
#include <vector>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/InstrumentActivity.h"
#include "maps/Cursor.h"
#include "platform/DosFiles.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr int kCfigLines = 54;
constexpr const char* kLine8Text = ", Maximum seconds between packets";

// ---- writing ----

// A text item of a list line. A double quote inside would end the item early
// when read back, so it becomes a single quote.
std::string textItem(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '"') c = '\'';
    return "\"" + s + "\"";
}

std::string num(double v) { return numText(v); }

// Joins the items with commas and does no quoting itself. A text that may hold a comma has to go
// through textItem first, or it would be read back as two items and shift those that follow.
std::string list(std::initializer_list<std::string> items) {
    std::string out;
    bool first = true;
    for (const auto& it : items) {
        if (!first) out += ",";
        out += it;
        first = false;
    }
    return out;
}

std::vector<std::string> configLines(Station& st) {
    const Settings& s = st.settings;
    const InstrumentActivity act = instrumentActivity(st);
    std::vector<std::string> l;
    l.reserve(kCfigLines);
    l.push_back(rtrim(st.tables.plist[0]));                                        // 1
    l.push_back(rtrim(st.tables.llist[0]));                                        // 2
    l.push_back(s.mapListName);                                                    // 3
    l.push_back(list({textItem(s.tncPortName), textItem(s.tncPortRole)}));             // 4
    l.push_back(list({num(s.tncType), num(s.dualPortMode)}));                      // 5
    l.push_back(list({num(s.tncPortEnabled), textItem(s.tncBaud), textItem(s.hfAlias)}));  // 6
    l.push_back(list({num(s.centreLat), num(s.centreLon), num(s.range)}));         // 7
    l.push_back(printNum(s.maxPacketInterval) + kLine8Text);                       // 8
    l.push_back(s.unprotoPath);                                                    // 9
    l.push_back(list({textItem(s.cfigLine10Text), num(s.hfMode)}));                  // 10
    l.push_back(list({num(s.gpsEnabled), textItem(s.secondPortName)}));              // 11
    l.push_back(list({num(s.spmMode), num(s.hspMode), textItem(s.secondPortBaud)}));  // 12
    l.push_back(list({num(s.wxStationType), num(s.wxPollMode), num(s.wxLogging)}));  // 13
    l.push_back(list({num(s.dfEnabled), num(s.dfUnitType)}));                      // 14
    l.push_back(list({num(s.streetsMode), num(s.nmeaOutput)}));                    // 15
    l.push_back(list({num(s.autospace), num(s.spaceFormat)}));                     // 16
    l.push_back(list({num(s.instrumentRefreshSecs), num(s.instrumentXmitSecs)}));  // 17
    l.push_back(list({num(s.dgps), num(s.arnavMode)}));                            // 18
    // These five flags describe the running instruments and are not settings. They are written for
    // the record and passed over on loading.
    l.push_back(list({num(act.gps), num(act.df), num(act.wx), num(act.streets),
                      num(act.arnav)}));                                           // 19
    l.push_back(list({num(s.timeZone), num(s.clockIsUtc), num(s.otherFilter)}));   // 20
    l.push_back(list({num(s.beepsOff), num(s.screenSaver)}));                      // 21
    l.push_back(list({num(s.dxMode), num(s.cwSpeedWpm), num(s.logEnabled)}));      // 22
    l.push_back(list({num(s.dxFreq), num(s.dxSpotFilter)}));                       // 23
    l.push_back(list({num(s.redrawSecs), num(s.magVariation), num(s.groundLevelFt)}));  // 24
    l.push_back(list({num(s.wxHighTempLimit), num(s.wxLowTempLimit), num(s.wxRainLimit),
                      num(s.wxWindLimit), num(s.metric), num(s.alarmRangeMiles)}));  // 25
    l.push_back(list({textItem(s.vhfAlias), num(s.screenRows), textItem(s.altNetTo)}));  // 26
    l.push_back(list({num(s.lockMode), num(s.redraw), num(s.wxLabelMode),
                      num(s.justWxAlways)}));                                      // 27
    l.push_back(list({num(s.masterSlave), num(s.cfigLine28Number),
                      textItem(s.cfigLine28Text)}));                                 // 28
    l.push_back(list({num(s.mapOffsetUpYards), num(s.mapOffsetLeftYards)}));       // 29
    // The empty first item only holds a place; readLines skips one item here before it reads
    // nmeaAllOut.
    l.push_back(list({textItem(""), num(s.nmeaAllOut), num(s.deadReckoning), num(s.junkFilter),
                      num(s.twoPort), num(s.hfGate)}));                            // 30
    l.push_back(list({num(s.nmeaSentence), num(s.autoPrint)}));                    // 31
    l.push_back(s.personalInfo);                                                   // 32
    l.push_back(s.groupCalls);                                                     // 33
    l.push_back("0,0,0");                                                          // 34
    // digiPaths is used from index 1 to 12 here and in readLines, while altPathKeys below starts
    // at 0.
    for (int i = 1; i <= 12; ++i) l.push_back(rtrim(s.digiPaths[i]));              // 35-46
    for (int i = 0; i < 4; ++i)
        l.push_back(list({textItem(s.altPathKeys[i]), num(s.altPathPercent[i])}));   // 47-50
    for (const SavedView& v : s.savedViews)
        l.push_back(list({num(v.lat), num(v.lon), num(v.range)}));                 // 51-54
    // An optional last line: the map label colour, written only when it is
    // not the default, so a new CFIG file keeps its 54 lines.
    if (st.maps.labelColour != kDefaultLabelColour) l.push_back(num(st.maps.labelColour));  // 55
    return l;
}

// ---- reading ----

// A number item as the CFIG file holds it: an optional sign, digits with at
// most one point, an optional exponent; blanks around it. An empty item is 0.
bool parseNumber(std::string_view item, float& out) {
    std::string t = trim(item);
    if (t.empty()) {
        out = 0;
        return true;
    }
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        bool expDigits = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            ++j;
            expDigits = true;
        }
        if (!expDigits) return false;
        i = j;
    }
    if (i != t.size()) return false;
    out = single(val(t));
    return true;
}

// Reads the items of the CFIG file one by one. The end of the file is reported
// to the error trap once; after it every item keeps its value.
class CfigReader {
public:
    CfigReader(Station& st, InFile& in) : st_(st), in_(in) {}

    bool failed() const { return failed_; }

    // Takes a whole line, commas and quotes included, for settings that are free text. out is
    // assigned only after a good read.
    bool line(std::string& out) {
        if (ended_) return false;
        int err = 0;
        std::string s = in_.readLine(err);
        if (err != 0) return fail(err);
        out = s;
        return true;
    }
    void record(std::string& out) {
        std::string s;
        if (line(s)) out = fit(s, kRecordWidth);
    }
    void text(std::string& out) {
        std::string s;
        if (item(s)) out = s;
    }
    void number(float& out) {
        std::string s;
        // The line number is taken before the read, because reading the last item of a line may
        // move the file on to the next one.
        const int line = in_.lineNumber();
        if (!item(s)) return;
        float v = 0;
        if (parseNumber(s, v)) {
            out = v;
        } else {
            // A malformed number keeps the value it had; the first one is
            // noted with its line, so the operator learns why the set-up runs.
            if (!failed_) noteMalformedNumber(st_, line);
            failed_ = true;
        }
    }
    // The skipped items still have to be read, since that is what moves the file on to the next
    // wanted item.
    void skip(int items) {
        std::string s;
        for (int i = 0; i < items; ++i) item(s);
    }
    // The optional line after the last one: a colour 0 to 7 replaces the
    // label colour; no line, an empty one or another value keeps it.
    void optionalLabelColour(int& colour) {
        // The test for the end of the file must come before line(). Reading past the end would go
        // through fail(), trap an error and make loadConfig return false for an ordinary file of
        // 54 lines.
        if (ended_ || in_.eof()) return;
        std::string s;
        if (!line(s) || trim(s).empty()) return;
        float v = 0;
        if (parseNumber(s, v) && v >= 0 && v <= 7) colour = static_cast<int>(basicInt(v));
    }

private:
    bool item(std::string& out) {
        if (ended_) return false;
        int err = 0;
        std::string s = in_.readItem(err);
        if (err != 0) return fail(err);
        out = s;
        return true;
    }
    bool fail(int err) {
        failed_ = true;
        ended_ = true;
        trapError(st_, err);
        return false;
    }

    Station& st_;
    InFile& in_;
    bool failed_ = false;
    bool ended_ = false;
};

// Reads the CFIG file in its order; the trailing numbers are the lines of
// the file on which each group of items stands.
void readLines(Station& st, CfigReader& r) {
    Settings& s = st.settings;
    r.record(st.tables.plist[0]);      // 1
    r.record(st.tables.llist[0]);      // 2
    std::string mapList = s.mapListName;
    r.text(mapList);                   // 3
    // The name is accepted only when it begins with "MAPLIST" in capitals; anything else, an empty
    // item included, becomes "MAPLIST.USA". The test also runs when the item could not be read,
    // and then judges the name already held.
    s.mapListName = left(mapList, 7) == "MAPLIST" ? mapList : "MAPLIST.USA";
    r.text(s.tncPortName);             // 4
    r.text(s.tncPortRole);
    r.number(s.tncType);               // 5
    r.number(s.dualPortMode);
    r.number(s.tncPortEnabled);        // 6
    r.text(s.tncBaud);
    r.text(s.hfAlias);
    r.number(s.centreLat);             // 7
    r.number(s.centreLon);
    r.number(s.range);
    r.number(s.maxPacketInterval);     // 8
    r.skip(1);
    r.line(s.unprotoPath);             // 9
    r.text(s.cfigLine10Text);          // 10
    r.number(s.hfMode);
    r.number(s.gpsEnabled);            // 11
    r.text(s.secondPortName);
    r.number(s.spmMode);               // 12
    r.number(s.hspMode);
    r.text(s.secondPortBaud);
    r.number(s.wxStationType);         // 13
    r.number(s.wxPollMode);
    r.number(s.wxLogging);
    r.number(s.dfEnabled);             // 14
    r.number(s.dfUnitType);
    r.number(s.streetsMode);           // 15
    r.number(s.nmeaOutput);
    r.number(s.autospace);             // 16
    r.number(s.spaceFormat);
    r.number(s.instrumentRefreshSecs); // 17
    r.number(s.instrumentXmitSecs);
    r.number(s.dgps);                  // 18
    r.number(s.arnavMode);
    r.skip(5);                         // 19, the activity flags: written only
    r.number(s.timeZone);              // 20
    r.number(s.clockIsUtc);
    r.number(s.otherFilter);
    r.number(s.beepsOff);              // 21
    r.number(s.screenSaver);
    r.number(s.dxMode);                // 22
    r.number(s.cwSpeedWpm);
    r.number(s.logEnabled);
    r.number(s.dxFreq);                // 23
    r.number(s.dxSpotFilter);
    r.number(s.redrawSecs);            // 24
    r.number(s.magVariation);
    r.number(s.groundLevelFt);
    r.number(s.wxHighTempLimit);       // 25
    r.number(s.wxLowTempLimit);
    r.number(s.wxRainLimit);
    r.number(s.wxWindLimit);
    r.number(s.metric);
    r.number(s.alarmRangeMiles);
    r.text(s.vhfAlias);                // 26
    r.number(s.screenRows);
    r.text(s.altNetTo);
    r.number(s.lockMode);              // 27
    r.number(s.redraw);
    r.number(s.wxLabelMode);
    r.number(s.justWxAlways);
    r.number(s.masterSlave);           // 28
    r.number(s.cfigLine28Number);
    r.text(s.cfigLine28Text);
    r.number(s.mapOffsetUpYards);      // 29
    r.number(s.mapOffsetLeftYards);
    r.skip(1);                         // 30
    r.number(s.nmeaAllOut);
    r.number(s.deadReckoning);
    r.number(s.junkFilter);
    r.number(s.twoPort);
    r.number(s.hfGate);
    r.number(s.nmeaSentence);          // 31
    r.number(s.autoPrint);
    r.line(s.personalInfo);            // 32
    r.line(s.groupCalls);              // 33
    r.skip(3);                         // 34
    for (int i = 1; i <= 12; ++i) r.line(s.digiPaths[i]);  // 35-46
    for (int i = 0; i < 4; ++i) {                           // 47-50
        r.text(s.altPathKeys[i]);
        r.number(s.altPathPercent[i]);
    }
    for (SavedView& v : s.savedViews) {                     // 51-54
        r.number(v.lat);
        r.number(v.lon);
        r.number(v.range);
    }
    r.optionalLabelColour(st.maps.labelColour);             // 55
}

// The characters a DOS file extension may hold.
bool extensionChar(char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

}  // namespace

void setDefaults(Station& st) {
    // The screen rows setting comes from the display probe, not from a default.
    const float screenRows = st.settings.screenRows;
    st.settings = Settings{};
    st.settings.screenRows = screenRows;
    ExecState& e = st.exec;
    e.transmitEnabled = true;
    e.sw = ExecSwitches{};
    e.textFg = 15;
    e.textBg = 0;
}

// Only the first "/" counts, and at most three characters after it are looked at: "/wx" gives
// "WX", "/GPSX" gives "GPS" and "/A.B" gives "A". If nothing usable is left, configExt keeps its
// value. This must run before formCfigFileName, which builds the name from configExt.
void applyCommandLine(Station& st, std::string_view commandLine) {
    std::string line = upper(ltrim(commandLine));
    int slash = instr(line, "/");
    if (slash == 0) return;
    std::string ext = mid(line, slash + 1, 3);
    if (ext == "B") return;
    // Only characters a DOS extension may hold choose a file; anything else
    // (a path separator, a blank) ends the extension.
    std::string clean;
    for (char c : ext) {
        if (!extensionChar(c)) break;
        clean.push_back(c);
    }
    if (!clean.empty()) st.exec.configExt = clean;
}

void formCfigFileName(Station& st) { st.exec.cfigFileName = "\\CFIGdemo." + st.exec.configExt; }

// Uses the same configLines as writeConfigFile, so the text shows the current settings and not
// what is on disk. The last line gets a CR LF as well.
std::string configText(Station& st) {
    std::string out;
    for (const auto& l : configLines(st)) out += l + "\r\n";
    return out;
}

bool loadConfig(Station& st) {
    InFile& in = st.files.channel[kChannelCommand].in;
    // The channel is shared, so a file still open on it is closed before this one is opened.
    in.close();
    TrappedFile named(st, st.exec.cfigFileName);
    if (openTrapped(st, in, st.exec.cfigFileName) != 0) {
        in.close();
        return false;
    }
    // The old note is cleared before reading starts, so that a note present afterwards comes from
    // this load. firstRunSetup shows it to the operator.
    st.trap.fileNote.clear();
    CfigReader reader(st, in);
    readLines(st, reader);
    Settings& s = st.settings;
    // An offset beyond 2000 yards either way is dropped to 0 and not cut to the limit: 2000 stays,
    // 2500 becomes 0.
    if (std::fabs(s.mapOffsetUpYards) > 2000) s.mapOffsetUpYards = 0;
    if (std::fabs(s.mapOffsetLeftYards) > 2000) s.mapOffsetLeftYards = 0;

    makeTimeStamps(st);
    std::string& own = st.tables.plist[0];
    // The record is brought to full width before columns 11 to 18 are overwritten with "@" and the
    // current stamp, so those columns exist even when the file held a short line.
    own = fit(own, kRecordWidth);
    setCols(own, 11, 18, "@" + st.exec.utcStamp);
    // The call and position come out of the station's own record and not from separate settings,
    // so that record is the single source for them. This is done even when the reader failed; the
    // caller learns of the failure from the return value.
    st.exec.ownCall = left(own, 9);
    EntryPosition pos = entryPosition(own);
    st.exec.ownLat = single(pos.lat);
    st.exec.ownLon = single(pos.lon);
    in.close();
    return !reader.failed();
}

// An open error is returned before anything is written. After that the result is the one close()
// gives, and an error there goes to the trap as well as to the caller.
int writeConfigFile(Station& st) {
    TrappedFile named(st, st.exec.cfigFileName);
    OutFile out;
    int err = openTrapped(st, out, st.exec.cfigFileName);
    if (err != 0) return err;
    for (const auto& l : configLines(st)) out.writeLine(l);
    err = out.close();
    if (err != 0) trapError(st, err);
    return err;
}

void saveConfig(Station& st) {
    if (st.trap.code != 0) return;
    const ScreenGeometry& g = st.exec.geo;
    Display& d = st.platform.display;
    d.locate(g.statusRow2, 1);
    d.print(fit(" You may specify a 3 char extension to your CFIG filename so that when you", 80));
    d.locate(g.bottomRow, 1);
    d.print(fit(" invoke ZELT from DOS, you can use a /XXX switch to choose your CFIG file.", 80));
    frameArea(st, 0, g.status2.y1, 639, g.bottom.y2, 14);

    double value = 0;
    std::string answer =
        askLine(st, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (ZEL)", value);
    if (answer.empty()) answer = "ZEL";
    // A leading "/" is dropped, so an answer typed like the command line switch, such as "/GPS",
    // gives the same extension as "GPS".
    if (answer[0] == '/') answer.erase(0, 1);
    // Three characters padded with blanks; the file system drops the trailing
    // blanks of an extension. Characters a DOS extension cannot hold (a path
    // separator, a dot) are left out, so the answer never names another folder.
    std::string ext;
    for (char c : fit(answer, 3))
        if (extensionChar(c)) ext.push_back(c);
    // An answer with no usable character, such as a lone "/", ends up empty here and falls back to
    // "ZEL".
    if (ext.empty()) ext = "ZEL";
    std::string& name = st.exec.cfigFileName;
    int dot = instr(name, ".");
    // left keeps the dot itself: in "\CFIGdemo.ZEL" the dot is character 10, so the first 10
    // characters stay and "GPS" gives "\CFIGdemo.GPS". name refers to the station's own field, so
    // the new name stays in force even if the write fails. configExt is not changed, and
    // formCfigFileName would bring the former name back.
    name = (dot > 0 ? left(name, dot) : name + ".") + ext;

    double none = 0;
    askLine(st, " Saving Config to " + name + "...", none, "X");
    if (writeConfigFile(st) == 0) {
        // The home view follows the saved centre and range only after a successful write, so it
        // does not move to a view that was not stored.
        st.exec.homeView = {st.settings.centreLat, st.settings.centreLon, st.settings.range};
    }
    drawStatusBar(st);
}

// Asks its questions in turn and stores the answers in the settings, then builds the station's own
// records from them. It writes no file, so the new identity lives in memory until the
// configuration is saved. Settings it does not touch keep what setDefaults or a partly read file
// left there.
void firstRunSetup(Station& st) {
    Settings& s = st.settings;
    ExecState& e = st.exec;
    // A failed load may already have filled in this text, so it goes back to its default for the
    // new identity.
    s.personalInfo = Settings{}.personalInfo;
    showTopRight(st, "", 0);
    // Why the questions come: the note of a malformed CFIG file stays in view.
    if (!st.trap.fileNote.empty()) showRow2(st, st.trap.fileNote, 12);

    double value = 0;
    std::string call = askLine(st, "Enter your radio CALLSIGN", value);
    // A call of fewer than three characters becomes "NOCALL". Padding it to nine then puts the "@"
    // of the record in column 11, where loadConfig later renews the stamp.
    if (call.size() < 3) call = "NOCALL";
    call = fit(call, 9);

    s.tncBaud = "4800";
    s.secondPortBaud = "4800";
    s.tncPortRole = "TNC";

    std::string port = askKey(st, "Enter TNC COM port (1,2 or None) [1]");
    if (port != "N") {
        // Ports 1 to 4 are taken although the prompt names two. An empty answer or anything else,
        // such as "7", becomes port 1.
        if (port.size() != 1 || port[0] < '1' || port[0] > '4') port = "1";
        s.tncPortEnabled = -1;
        s.tncPortName = "COM" + port + ":";
        st.platform.speaker.beep();
        double baudValue = 0;
        std::string baud = askLine(st, "TNC baud rate [4800]", baudValue);
        if (!baud.empty()) s.tncBaud = baud;
        std::string type =
            askKey(st, "Type of TNC (AEA, Dual-pico, KANTRONICS, PacComm or OTHER");
        // Any other key leaves tncType as it was.
        if (type == "A") s.tncType = -1;
        if (type == "K") s.tncType = 3;
        if (type == "D") s.tncType = 9;
        if (type == "P") s.tncType = 8;
    } else {
        s.tncPortEnabled = 0;
        s.tncPortName = "NONE";
        // Without a TNC port there is nothing to send through, so transmitting is turned off as
        // well.
        e.transmitEnabled = false;
    }

    s.timeZone = -5;
    s.clockIsUtc = 0;
    if (askKey(st, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z") s.clockIsUtc = -1;
    double zone = -5;
    askLine(st, "Enter Time Zone (-5 if EST, -8 if PST etc)", zone);
    // Both limits are exclusive: -11 and 11 are taken, while 12 or -12 leaves the -5 set above.
    if (zone > -12 && zone < 12) s.timeZone = single(zone);

    s.secondPortName = "NONE";
    // The stamps are made after the clock and zone answers are stored and before the two records
    // below, which copy utcStamp and localStamp.
    makeTimeStamps(st);
    e.currentPage = page::kMap;
    setCursor(st);

    // The record starts with a position of zero degrees, in step with ownLat and ownLon below.
    // They have to agree, because loadConfig works out both from this record once it has been
    // saved and read back.
    std::string own = call + " @" + e.utcStamp + "0000.00N/00000.00W/NewUser-" + e.buildTag + "-";
    st.tables.plist[0] = fit(own, kRecordWidth);
    st.tables.llist[0] =
        fit(left(own, 10) + e.localStamp + ">" + e.utcStamp + "Demo.", kRecordWidth);
    e.ownCall = call;
    e.ownLat = 0;
    e.ownLon = 0;

    s.centreLat = 0;
    s.centreLon = 0;
    s.range = 8192;
    e.newStation = true;
}

}  // namespace zelt
