// The menus: what each entry changes in the switches and settings, how the
// status rows show it, and the after-actions of the menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/DispatchFixture.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "maps/MapFile.h"
#include "maps/MapRender.h"
#include "platform/Display.h"
#include "support/Keys.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::DispatchStation;
using test::record;

// Opens the setup menu in the tests below. It goes to press as the key, and the second argument
// holds the letters and answers that the menu then reads.
const std::string kAltS = test::altKey('S');

std::string status1(DispatchStation& f) { return f.row(23); }
std::string status2(DispatchStation& f) { return f.row(24); }

// Each switch entry: the key path, the state it flips, and the status-bar
// text that shows it before and after.
TEST(MenuSwitches, ControlsEntriesFlipTheirSwitchesAndTheStatusRows) {
    // The texts are compared over exactly width columns, so the blanks inside the literals count:
    // "| DR " fills its five columns, 17 to 21.
    struct Case {
        std::string key, typed;
        int row;           // 23 or 24
        int col, width;    // the field on that row (1-based column)
        std::string before, after;
    };
    const Case cases[] = {
        {"C", "D", 24, 17, 5, "| DR ", "| dr "},
        {"C", "L", 24, 6, 6, "| log ", "| LOG "},
        {"C", "U", 24, 12, 5, "| UP ", "| up "},
        {"C", "FD", 23, 31, 7, "|filtrs", "|DIRECT"},
        {"C", "FJ", 23, 31, 7, "|filtrs", "| JUNK "},
        {"C", "FH", 23, 27, 4, "|   ", "|GFL"},
        {"C", "FF", 24, 46, 5, "|fade", "|FADE"},
        {"C", "FO", 24, 31, 7, "| BCNS ", "| OTHR "},
        {"C", "B2", 24, 38, 4, "|   ", "| 2*"},
    };
    // A new station for each entry keeps the cases apart. FD and FJ write to the same field, so a
    // switch left on by one would show in the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + c.typed);
        DispatchStation f;
        // The bar is drawn by hand only for the first look. After a press the row is read as it
        // stands, so the test also proves that the menu refreshes it.
        drawStatusBar(f.st);
        EXPECT_EQ(cols(f.row(c.row), c.col, c.col + c.width - 1), c.before);
        f.press(c.key, c.typed);
        EXPECT_EQ(cols(f.row(c.row), c.col, c.col + c.width - 1), c.after);
        f.press(c.key, c.typed);
        EXPECT_EQ(cols(f.row(c.row), c.col, c.col + c.width - 1), c.before)
            << "a second time switches back";
    }
}

// PosFltr ends on "P", which shows the positions page: its title tells the
// filter in use.
TEST(MenuSwitches, PositionFilterShowsThePositionsPage) {
    DispatchStation f;
    f.press("C", "FP");
    EXPECT_TRUE(f.st.exec.sw.positionFilter);
    EXPECT_EQ(f.st.exec.currentPage, "POSITS");
    // Columns 3 to 51 are 49 characters, the blanks at both ends included. Changing the title
    // means changing this range with it.
    EXPECT_EQ(cols(f.row(2), 3, 51), " PFilter=30 ft and all WX/DF data will be saved. ");
    f.press("C", "FP");
    EXPECT_FALSE(f.st.exec.sw.positionFilter);
    EXPECT_EQ(cols(f.row(2), 3, 42), " POSITIONS  (80 yard Pos filter is on)  ");
}

// One station serves the whole test, so each step starts from the state the step before left
// behind. Keep the order when adding steps.
TEST(MenuSwitches, ControlsAfterActionsAndTheirCompanions) {
    DispatchStation f;
    Station& st = f.st;
    // Other/BCNS: on turns DX mode off, off turns the log off.
    st.settings.logEnabled = -1;
    // The status table in the screen tests shows this filter on by default, so the first press
    // turns it off and takes the log with it. Settings of this kind hold -1 for on and 0 for off.
    f.press("C", "FO");
    EXPECT_EQ(st.settings.otherFilter, 0);
    EXPECT_EQ(st.settings.logEnabled, 0);
    // Set only now, because the second press turns the filter on again, and that is the direction
    // which ends DX mode.
    st.settings.dxMode = -1;
    f.press("C", "FO");
    EXPECT_EQ(st.settings.dxMode, 0);

    // The junk filter's warning.
    f.press("C", "FJ");
    EXPECT_NE(f.row(25).find("The JUNK filter will slow packet processing."), std::string::npos);

    // !Fixed switches the filter and ends on the positions page key.
    std::string final;
    // The menu is called directly here, since its second argument carries back the key to run next
    // and press does not return it. The letters must be in the keyboard before the call, as the
    // menu reads them at once.
    f.keyboard.type("F!");
    controlsMenu(st, final);
    EXPECT_EQ(final, "P");
    EXPECT_FALSE(st.exec.sw.fixedFilter);

    // DX spot filter question.
    f.keyboard.type("FXV");
    controlsMenu(st, final);
    EXPECT_FLOAT_EQ(st.settings.dxSpotFilter, 2);
    f.keyboard.type("FXQ");
    controlsMenu(st, final);
    EXPECT_FLOAT_EQ(st.settings.dxSpotFilter, 0);

    // Transmitting back on lifts the net-minimized state.
    st.settings.tncPortEnabled = -1;
    st.exec.transmitEnabled = true;
    st.exec.netMinimized = true;
    f.press("C", "X");
    EXPECT_FALSE(st.exec.transmitEnabled);
    EXPECT_EQ(cols(status2(f), 1, 5), " xmt ");
    f.press("C", "X");
    EXPECT_TRUE(st.exec.transmitEnabled);
    EXPECT_FALSE(st.exec.netMinimized);
    EXPECT_EQ(cols(status2(f), 1, 5), " XMT ");

    // Metric has no status field; the switch flips.
    f.press("C", "M");
    EXPECT_EQ(st.settings.metric, -1);
}

TEST(MenuSwitches, BandsMoveThePathBetweenHfAndVhf) {
    DispatchStation f;
    Settings& s = f.st.settings;
    s.unprotoPath = " VIA RELAY,WIDE";
    // HF drops the path, and VHF brings back a fixed " VIA RELAY". The ",WIDE" of the first path
    // is not remembered: " VIA RELAY,WIDE" becomes "" and then " VIA RELAY".
    f.press("C", "BH");
    EXPECT_EQ(s.hfMode, -1);
    EXPECT_EQ(s.unprotoPath, "");
    f.press("C", "BV");
    EXPECT_EQ(s.hfMode, 0);
    EXPECT_EQ(s.unprotoPath, " VIA RELAY");
    s.unprotoPath = " VIA WIDE";
    f.press("C", "BH");
    EXPECT_EQ(s.unprotoPath, " VIA WIDE") << "only a RELAY path is dropped";
}

// One setting holds three states: 1 is master, 0 normal and -1 slave. The presses walk 0, 1, 0,
// -1, 1, 0, so master is reached from slave in one step, while slave is reached only through
// normal.
TEST(MenuSwitches, SetupModesMasterAndSlave) {
    DispatchStation f;
    Settings& s = f.st.settings;
    f.press(kAltS, "MM");
    EXPECT_FLOAT_EQ(s.masterSlave, 1);
    f.press(kAltS, "MV");
    EXPECT_FLOAT_EQ(s.masterSlave, 0) << "slaVe from MASTER goes back to normal";
    f.press(kAltS, "MV");
    EXPECT_FLOAT_EQ(s.masterSlave, -1);
    f.press(kAltS, "MM");
    EXPECT_FLOAT_EQ(s.masterSlave, 1);
    f.press(kAltS, "MM");
    EXPECT_FLOAT_EQ(s.masterSlave, 0);
}

TEST(MenuSwitches, SetupModesDxAndSpecialAndAutospace) {
    DispatchStation f;
    Station& st = f.st;
    Settings& s = st.settings;
    st.tables.pathLines[1] = record("*W1AAA>ZELT");
    f.press(kAltS, "MD");
    EXPECT_EQ(s.dxMode, -1);
    EXPECT_TRUE(st.exec.sw.cwEnabled);
    EXPECT_EQ(s.otherFilter, 0);
    EXPECT_FLOAT_EQ(s.centreLat, 15);
    EXPECT_FLOAT_EQ(s.centreLon, 0);
    EXPECT_FLOAT_EQ(s.range, 8192);
    EXPECT_EQ(cols(status2(f), 31, 37), "| *DX* ");
    // Leaving DX mode does more than flip the switch: it moves the map back to latitude 39 with a
    // range of 64, turns CW off and the other filter on.
    f.press(kAltS, "MD");
    EXPECT_EQ(s.dxMode, 0);
    EXPECT_FALSE(st.exec.sw.cwEnabled);
    EXPECT_EQ(s.otherFilter, -1);
    EXPECT_FLOAT_EQ(s.centreLat, 39);
    EXPECT_FLOAT_EQ(s.range, 64);
    EXPECT_EQ(rtrim(st.tables.pathLines[1]), "");

    // Recreates by hand the two settings DX mode leaves behind, so that the special mode can be
    // seen to undo both without running the DX entry again.
    s.dxMode = -1;
    s.otherFilter = 0;
    f.press(kAltS, "MS");
    EXPECT_TRUE(st.exec.sw.specialMode);
    EXPECT_EQ(s.dxMode, 0);
    EXPECT_EQ(s.otherFilter, -1);
    EXPECT_EQ(cols(status2(f), 31, 37), "|*SPCL*");

    // Space format is switched on before autospace is tried. The two are linked: the formats test
    // below shows autospace going off together with it.
    s.spaceFormat = -1;
    f.press(kAltS, "MA");
    EXPECT_EQ(s.autospace, -1);
    f.press(kAltS, "MA");
    EXPECT_EQ(s.autospace, 0);

    s.nmeaOutput = 0;
    f.press(kAltS, "MO");
    EXPECT_EQ(s.nmeaAllOut, 0) << "only with the NMEA output on";
    s.nmeaOutput = -1;
    f.press(kAltS, "MO");
    EXPECT_EQ(s.nmeaAllOut, -1);

    // "M" and "N" pick the entry, and the rest up to Enter is the answer to its question.
    f.press(kAltS, "MNNET1\r");
    EXPECT_EQ(s.altNetTo, "NET1");
}

// A mode with fewer lines: the map in memory is read again at the new line
// height, so its lines keep their place next to the stations.
TEST(MenuSwitches, SetupOtherEgaRefitsTheMapsInMemory) {
    DispatchStation f;
    Station& st = f.st;
    redrawMap(st);
    // A reference, not a copy: it must show what the slot holds after the mode change, to be
    // compared with a fresh read of the same file.
    const MapSlot& held = st.maps.slots[static_cast<size_t>(st.maps.currentSlot)];
    ASSERT_FALSE(held.slotName.empty());
    f.press(kAltS, "OE8\r");
    ASSERT_EQ(st.exec.graphicsMode, 8);
    MapSlot expected;
    std::string format;
    // The factor is 8 / 14, the row height in mode 8 over the one in mode 9. Reading the file with
    // it gives the coordinates the slot should hold after the change.
    ASSERT_EQ(readMapFile(st.platform.files, mapFilePath(held.slotName), 0.5714286, expected, format), 0);
    ASSERT_EQ(held.pointCount, expected.pointCount);
    int vertices = 0;
    for (int i = 1; i <= held.pointCount; ++i) {
        EXPECT_EQ(held.y[i], expected.y[i]) << "point " << i;
        // Counts points with both coordinates set. Without this count a map read as nothing but
        // zeros would match itself and the test would prove nothing.
        if (held.x[i] != 0 && held.y[i] != 0) ++vertices;
    }
    EXPECT_GT(vertices, 0);
}

TEST(MenuSwitches, SetupOtherDfFormatsAndGpsModes) {
    DispatchStation f;
    Station& st = f.st;
    Settings& s = st.settings;
    f.press(kAltS, "OL");
    EXPECT_EQ(s.lockMode, -1);
    EXPECT_EQ(cols(status1(f), 12, 21), "| LOCKED  ");
    f.press(kAltS, "OZ-7\r");
    EXPECT_FLOAT_EQ(s.timeZone, -7);
    f.press(kAltS, "OZ\r");
    EXPECT_FLOAT_EQ(s.timeZone, -7) << "an empty answer keeps the value";
    f.press(kAltS, "OA450\r");
    EXPECT_FLOAT_EQ(s.groundLevelFt, 450);
    f.press(kAltS, "OR90\r");
    EXPECT_EQ(s.redraw, -1);
    EXPECT_FLOAT_EQ(s.redrawSecs, 90);
    f.press(kAltS, "OB");
    EXPECT_EQ(s.beepsOff, -1);
    // Planted so that the reset is visible: starting the game has to put the move count back to 0.
    st.exec.sw.gameOwnMoves = 4;
    f.press(kAltS, "OG");
    EXPECT_TRUE(st.exec.sw.gameMode);
    EXPECT_EQ(st.exec.sw.gameOwnMoves, 0);

    // DD works as a toggle between 55 and 0, while DJ stores its own value, 66, in the same
    // setting. The two DF formats therefore exclude each other.
    f.press(kAltS, "DD");
    EXPECT_FLOAT_EQ(s.dfUnitType, 55);
    f.press(kAltS, "DD");
    EXPECT_FLOAT_EQ(s.dfUnitType, 0);
    f.press(kAltS, "DJ");
    EXPECT_FLOAT_EQ(s.dfUnitType, 66);
    f.press(kAltS, "DM-7.6\r");
    // The answer is rounded to a whole degree and not cut: -7.6 gives -8, where cutting toward
    // zero would give -7.
    EXPECT_FLOAT_EQ(s.magVariation, -8);
    EXPECT_NE(status1(f).find("MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE."),
              std::string::npos);

    s.spaceFormat = -1;
    s.autospace = -1;
    f.press(kAltS, "FS");
    EXPECT_EQ(s.spaceFormat, 0);
    EXPECT_EQ(s.autospace, 0);
    f.press(kAltS, "FG");
    EXPECT_TRUE(st.exec.sw.gridFormat);

    // One choice sets several things: HSP also turns on the single-port mode and stretches the
    // transmit period to 180 seconds.
    f.press(kAltS, "GMH");
    EXPECT_EQ(s.hspMode, -1);
    EXPECT_EQ(s.spmMode, -1);
    EXPECT_FLOAT_EQ(s.instrumentXmitSecs, 180);
    // The sign carries the sentence choice: -7 stands for RMC and 7 for GGA, as the status field
    // also reads it.
    f.press(kAltS, "GMR");
    EXPECT_FLOAT_EQ(s.nmeaSentence, -7);
    f.press(kAltS, "GMG");
    EXPECT_FLOAT_EQ(s.nmeaSentence, 7);
    f.press(kAltS, "GO");
    EXPECT_TRUE(st.exec.sw.gpsInputOff);
    EXPECT_EQ(cols(status1(f), 6, 11), "| OFF ");
    f.press(kAltS, "GMH");
    EXPECT_FALSE(st.exec.sw.gpsInputOff) << "HSP switches the GPS on";
}

TEST(MenuSwitches, SetupPeriodsAndTheirLimits) {
    DispatchStation f;
    Settings& s = f.st.settings;
    s.wxStationType = 1;
    // Two questions are answered in one go, the refresh period and then the transmit period. Both
    // answers lie below their limits, so 2 is raised to 5 and 4 to 10.
    f.press(kAltS, "P2\r4\r");
    EXPECT_FLOAT_EQ(s.instrumentRefreshSecs, 5) << "at least 5 with a weather station";
    EXPECT_FLOAT_EQ(s.instrumentXmitSecs, 10) << "at least 10";
    s.spmMode = -1;
    s.hspMode = 0;
    // Only the 60 is taken as an answer. The transmit question is skipped, so the 600 never
    // reaches the setting and it keeps the 10 from the step before.
    f.press(kAltS, "P60\r600\r");
    EXPECT_FLOAT_EQ(s.instrumentXmitSecs, 10) << "not asked with the single-port GPS alone";
}

TEST(MenuSwitches, SetupSaveWritesTheConfigFile) {
    DispatchStation f;
    f.press(kAltS, "S\r");
    EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "CFIGdemo.ZEL"));
}

TEST(MenuSwitches, NmeaLogOpensAndClosesItsFile) {
    DispatchStation f;
    Station& st = f.st;
    // Writing any file here creates the LOGS folder, which has to exist before the log can be
    // opened in it.
    f.fake.dir.write("LOGS/.keep", "");
    f.press(kAltS, "GMN");
    ASSERT_TRUE(st.files.channel[kChannelNmea].out.isOpen());
    // 22 December, 12:00 local: "logs\NMEA1200.22".
    EXPECT_EQ(st.exec.nmeaLogName, "logs\\NMEA1200.22");
    // The notices stand in the top message field.
    EXPECT_NE(f.row(1).find("OPENING NMEA FILE: logs\\NMEA1200.22"), std::string::npos);
    f.press(kAltS, "GMN");
    EXPECT_FALSE(st.files.channel[kChannelNmea].out.isOpen());
    EXPECT_NE(f.row(1).find("CLOSING FILE logs\\NMEA1200.22"), std::string::npos);
    // The DOS name with its small letters and backslash ends up in the LOGS folder of the test
    // directory, so the check uses the host's spelling of the path.
    EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "LOGS/NMEA1200.22"));
}

TEST(MenuSwitches, PrintBitsByTheirLetters) {
    DispatchStation f;
    // The setting is a float but is used as a set of bits. Each step works on the value the step
    // before left, so the order of the table is part of the test.
    float& bits = f.st.settings.autoPrint;
    // B, M and P flip single bits: 1, then 1+2, then 1+2+64, and B again takes the 1 away for 66.
    // A replaces the value with 23, which drops the 64. W leaves 35, T adds 16 to make 51, and N
    // clears everything.
    const std::pair<std::string, float> steps[] = {
        {"B", 1}, {"M", 3}, {"P", 67}, {"B", 66}, {"A", 23}, {"W", 35}, {"T", 51}, {"N", 0}};
    for (const auto& [k, v] : steps) {
        f.press("F", "P" + k);
        EXPECT_FLOAT_EQ(bits, v) << k;
    }
}

TEST(MenuFile, ZeroClearsTheTablesAndMarksTheMapChanged) {
    DispatchStation f;
    Station& st = f.st;
    st.tables.plistCount = 3;
    st.tables.llistCount = 2;
    // Starts as true, so the test can see the command force a new map after the tables are
    // emptied.
    st.exec.mapUnchanged = true;
    f.press("F", "Z");
    EXPECT_EQ(st.tables.plistCount, 0);
    EXPECT_EQ(st.tables.llistCount, 0);
    EXPECT_FALSE(st.exec.mapUnchanged);
}

TEST(MenuFile, LoadOrAppendFollowsTheAnswer) {
    DispatchStation f;
    Station& st = f.st;
    f.press("F", "A\r");
    EXPECT_EQ(st.files.lastCommandKey, "A");
    f.press("F", "L\r");
    EXPECT_EQ(st.files.lastCommandKey, "L");
    // A scripted answer beginning with "L" is a Load.
    st.exec.demo.answer = "L~";
    f.press("F");
    EXPECT_EQ(st.files.lastCommandKey, "L");
}

TEST(MenuJust, ChoicesSetTheFilterAndTheSelection) {
    DispatchStation f;
    Station& st = f.st;
    f.press("J", "D");
    EXPECT_EQ(st.tables.justFilter, "DoD");
    EXPECT_TRUE(st.exec.justSelection);
    EXPECT_EQ(st.exec.currentPage, "MAP") << "the map is redrawn with the filter";
    f.press("J", "L");
    EXPECT_EQ(st.tables.justFilter, "DoL");
    EXPECT_TRUE(st.exec.sw.fading);
    // This relies on the "DoL" chosen just before. The entry turns the selection on without
    // touching the filter text.
    f.press("J", "S");
    EXPECT_EQ(st.tables.justFilter, "DoL") << "Spcl keeps the filter";
    EXPECT_TRUE(st.exec.justSelection);
    f.press("J", "A");
    EXPECT_EQ(st.tables.justFilter, "");
    EXPECT_FALSE(st.exec.justSelection);
    f.press("J", "C");
    EXPECT_TRUE(st.exec.justSelection);
    f.press("J", "Q");
    EXPECT_TRUE(st.exec.justSelection) << "an unlisted key changes nothing";
    // Print asks for the target, then the question again.
    f.press("J", "P\rM");
    EXPECT_NE(f.keyboard.prompts.size(), 0u);
    EXPECT_EQ(st.tables.justFilter, "DoM");
}

TEST(MenuWx, SwitchesAndDisplays) {
    DispatchStation f;
    Settings& s = f.st.settings;
    f.press("W", "L");
    EXPECT_EQ(s.wxLogging, -1);
    EXPECT_EQ(cols(f.row(23), 22, 26), "|LogW");
    // The label choices share one number, so each replaces the last: T gives 9, B 8, W 1 and C 0.
    // The last one therefore means no labels of this kind.
    f.press("W", "DT");
    EXPECT_FLOAT_EQ(s.wxLabelMode, 9);
    EXPECT_EQ(f.st.exec.currentPage, "MAP");
    f.press("W", "DB");
    EXPECT_FLOAT_EQ(s.wxLabelMode, 8);
    f.press("W", "DW");
    EXPECT_FLOAT_EQ(s.wxLabelMode, 1);
    f.press("W", "DC");
    EXPECT_FLOAT_EQ(s.wxLabelMode, 0);
    f.press("W", "DJ");
    EXPECT_EQ(s.justWxAlways, -1);
    f.press("W", "M");
    EXPECT_EQ(s.metric, -1);
}

TEST(MenuInputs, SavePositionMakesATrackedObjectAtTheOwnPosition) {
    DispatchStation f;
    Station& st = f.st;
    // Entry 0 is the station's own record. Saved objects are added from entry 1 on, which is why
    // the count and the highest index agree below.
    st.tables.plist[0] = test::entry("KB2ICI-9", "@221200z3900.00N/07700.00W>090/045Driving");
    f.press("I", "S");
    ASSERT_EQ(st.tables.plistCount, 1);
    const std::string& rec = st.tables.plist[1];
    // The name is the three characters before the "-" of KB2ICI-9 plus the next number, padded to
    // nine columns. Later columns depend on that padding.
    EXPECT_EQ(left(rec, 9), "ICI1     ");
    EXPECT_EQ(colChar(rec, 10), 'T');
    EXPECT_EQ(colChar(rec, 11), '*');
    // Position, symbol and course are copied from the own record, but the speed is set to zero:
    // 090/045 becomes 090/000, and the text after it falls outside the range.
    EXPECT_EQ(cols(rec, 19, 44), "3900.00N/07700.00W>090/000");
    f.press("I", "U");
    ASSERT_EQ(st.tables.plistCount, 2);
    EXPECT_EQ(left(st.tables.plist[2], 9), "ICI2     ");
    EXPECT_EQ(colChar(st.tables.plist[2], 11), '+');

    // Before the first blank from position 4 when there is no "-".
    setCols(st.tables.plist[0], 1, 9, "N0CALL");
    EXPECT_EQ(dfFixName(st), "ALL3     ");
    f.press("I", "GBLN1,BLN2\r");
    EXPECT_EQ(st.settings.groupCalls, "BLN1,BLN2");
}

TEST(MenuOperations, RadarAndTheUnprotoNote) {
    DispatchStation f;
    Station& st = f.st;
    // Any value other than 0 would do. Setting a radius must bring it back to 0.
    st.exec.transmitMark = 500;
    f.press("O", "S35\r");
    EXPECT_DOUBLE_EQ(st.tables.proximityRadius, 0.5);
    EXPECT_DOUBLE_EQ(st.exec.transmitMark, 0);
    // A raised alarm keeps sounding until the radar is switched off with 0.
    st.tables.alarm = 1;
    f.press("O", "S\r");
    EXPECT_EQ(st.tables.alarm, 1) << "an empty answer keeps the radius";
    // A typed 0 is not the same as an empty answer: it sets the radius to 0 and takes the alarm
    // from 1 to -1, while Enter alone leaves both as they were.
    f.press("O", "S0\r");
    EXPECT_DOUBLE_EQ(st.tables.proximityRadius, 0);
    EXPECT_EQ(st.tables.alarm, -1);
    f.press("O", "U");
    EXPECT_NE(f.row(1).find("UNPROTO changed to OPS-DIGI-ENTER"), std::string::npos);
    EXPECT_EQ(rtrim(f.row(25)), "") << "the bottom row is cleared after OPERATIONS";
}

}  // namespace
}  // namespace zelt
