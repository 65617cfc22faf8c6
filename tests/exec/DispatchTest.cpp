// The dispatcher: which key reaches which action, the order of the tests,
// the page keys on the map and on the list pages, the return to the map with
// the second display page, and the function keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Record.h"
#include "core/Settings.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/DispatchFixture.h"
#include "exec/ErrorTrap.h"
#include "maps/MapRender.h"
#include "stations/StationTable.h"
#include "platform/Display.h"
#include "support/Keys.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::altKey;
using test::DispatchStation;
using test::extKey;
using test::fnKey;
using test::kEsc;
using test::putEntry;
using test::record;

// press() returns the last question noted when a key was read, so the typed letters must lead down
// to the menu under test and one more key must be read there. For Alt-S with "GM" and ESC, the
// keyboard notes SETUP, GPS and GPS MODES in turn, and the last of them is compared.
TEST(DispatchMenus, EveryMenuKeyAsksItsQuestion) {
    struct Case {
        std::string key;
        // Typed ahead, before the key is dispatched. Nearly every case ends in ESC, which is read
        // while the question under test still stands and leaves the menu without a choice.
        std::string typed;
        // Compared in full. The keyboard strips the blanks at the end of the row, so the text ends
        // at the cursor mark.
        std::string prompt;
    };
    const Case cases[] = {
        {"C", kEsc, " CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks ? _"},
        {"C", "B" + kEsc, " BANDS:  2PORT,  HF,  VHF ? _"},
        {"C", "C" + kEsc, " CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test ? _"},
        {"C", "F" + kEsc,
         " FILTERS:  Direct, Fade-gray, !Fixed, HFgate, Junk, PosFltr, Other/BCNS, dX ? _"},
        {"F", kEsc, " FILE CMDs: Append DOS Load OrderLists Print> Replay Save Zero ? _"},
        {"F", "P" + kEsc,
         " PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None ? _"},
        {"I", kEsc, " INPUTS:  AddOBJ, DF, Groups, MYdata>, PwrHtGain, Save-pos, Up-pos ? _"},
        {"I", "M" + kEsc, " INPUT MY:  Heading,  Posit,  Status ? _"},
        {"O", kEsc,
         " OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks, SetRadar ? _"},
        {"O", "C" + kEsc, " COMMunicate with GPS, WX, DF or TNC port ? _"},
        {"W", kEsc, " WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow ? _"},
        {"W", "D" + kEsc, " WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds ? _"},
        {"J", kEsc,
         " JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX ? _"},
        {"?", kEsc, " HELPs:  Digi, Files, Help, NEW, Symbols ? _"},
        {fnKey(1), kEsc, " HELPs:  Digi, Files, Help, NEW, Symbols ? _"},
        {"Q", "N", " Quit with changes, eXit and save, ESC with no saves, any key to resume ? _"},
        {altKey('S'), kEsc, " SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC ? _"},
        {altKey('S'), "D" + kEsc, " DF SETUP:   DFSP,  J-dfJr,  MAGvar ? _"},
        {altKey('S'), "F" + kEsc, " FORMATS:   Grid-in-to, Mscatter,  NORMALzelt,  Space ? _"},
        {altKey('S'), "G" + kEsc, " GPS:  Modes>, Off/On-GPS, Plot, Timesync, Waypoints ? _"},
        {altKey('S'), "GM" + kEsc,
         " GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM ? _"},
        {altKey('S'), "M" + kEsc,
         " MODES:  Autospace, altNet, DX, Master, OutNEWgga, Special, slaVe ? _"},
        {altKey('S'), "O" + kEsc,
         " OTHER:  AvgGndLvl, Beeps,  EGA, Game, Lock, Redraw, ScrnSavr, Zone ? _"},
    };
    for (const Case& c : cases) {
        // A fresh station for each case: the noted questions pile up in the keyboard, and a menu
        // that asked nothing would otherwise return the question of the case before.
        DispatchStation f;
        // Extended keys begin with a NUL character, which would spoil the trace text, so "ext"
        // stands in for them.
        SCOPED_TRACE("key " + std::string(c.key[0] == '\0' ? "ext" : c.key) + " then " +
                     c.typed);
        EXPECT_EQ(f.press(c.key, c.typed), c.prompt);
        EXPECT_EQ(rtrim(f.row(25)), "") << "the bottom row is blanked after the question";
    }
}

// The comparison stops at 79 characters, exactly the length of the expected text up to its
// question mark, so what the row holds after that does not matter here.
TEST(DispatchMenus, MapsMenuShowsTheMapNameFirst) {
    DispatchStation f;
    redrawMap(f.st);
    f.press("M", kEsc);
    EXPECT_EQ(left(f.keyboard.lastPrompt(), 79),
              " MAPS:  Configuration>, Features>, Lock, Overlays>, Plots>, Show>, Up/Dn/Home ?");
    EXPECT_NE(rtrim(fromCol(f.row(1), 61)), "") << "the map in use, top right";
}

// The typed keys serve as the probe: a question that is asked takes a key from the queue, so a key
// still waiting means that no question was asked.
TEST(DispatchMenus, LockModeKeepsInputsAndCommunicateShut) {
    DispatchStation f;
    // The lock is on at -1, the same value that switches the TNC port on in the next test.
    f.st.settings.lockMode = -1;
    EXPECT_EQ(f.press("I", "A"), "");
    EXPECT_EQ(f.keyboard.keys.size(), 1u) << "no question took the typed key";
    // The unread "A" must go, or the OPERATIONS menu would take it as its choice instead of the
    // "C".
    f.keyboard.keys.clear();
    f.press("O", "C" + kEsc);
    // The "C" was taken by the OPERATIONS menu itself, which stays open to a locked station. The
    // ESC meant for the COMM question is the key left over.
    EXPECT_EQ(f.keyboard.keys.size(), 1u) << "COMM asked nothing";
    for (const std::string& p : f.keyboard.prompts) EXPECT_EQ(p.find("COMMunicate"), std::string::npos);
}

TEST(DispatchMenus, CommunicateTimeOutLeavesTheMenuAndEnterOpensTheTerminal) {
    // 30 seconds without a key is no choice; ENTER and "T" open the TNC
    // terminal (which an ESC then closes); another key is the second port's.
    struct Case {
        std::string typed;
        // Whether the TNC terminal is expected to have run.
        bool terminal;
    };
    const Case cases[] = {{"", false}, {"\r" + kEsc, true}, {"T" + kEsc, true},
                          {"C" + kEsc, false}, {kEsc, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DispatchStation f;
        f.st.settings.tncPortEnabled = -1;
        // Time is taken from the fake clock, so the 30 seconds pass without a real wait. In the
        // first case the queue is empty after the "C", and each read returns an empty string until
        // the menu gives up.
        const double start = f.fake.clock.seconds();
        // The first "C" picks COMM in the OPERATIONS menu. What follows it answers the port
        // question and, where the terminal opens, closes the terminal again.
        f.press("O", "C" + c.typed);
        // The terminal names itself as the trap's location while it runs.
        EXPECT_EQ(f.st.trap.location == "TNCcomms", c.terminal);
        // Leaving the terminal closed is not enough for the empty case: a menu that gave up at
        // once would pass too, so the waiting time is checked as well.
        if (c.typed.empty()) {
            EXPECT_GE(f.fake.clock.seconds() - start, 30.0);
        }
    }
}

// The three digits cover the three outcomes: a saved view, an empty view slot and a digit that
// moves the cursor. The order matters, as the cursor latitude is noted after view 3 has been
// recalled and must still hold after "7".
TEST(DispatchOrder, DigitRecallsASavedViewAndMovesTheCursorOnlyWhenUnsaved) {
    DispatchStation f;
    Station& st = f.st;
    redrawMap(st);
    // View 3 is saved: recalled and redrawn; 3 has no other meaning.
    st.settings.savedViews[0] = {40.5f, 80.25f, 16};
    f.press("3");
    EXPECT_FLOAT_EQ(st.settings.centreLat, 40.5f);
    EXPECT_FLOAT_EQ(st.settings.centreLon, 80.25f);
    EXPECT_FLOAT_EQ(st.settings.range, 16);
    // The label range has to follow the recalled range, or the labels would be chosen for the view
    // before.
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, 16);
    // No view 7: nothing at all happens.
    const double lat = st.maps.cursorLat;
    f.press("7");
    EXPECT_FLOAT_EQ(st.settings.centreLat, 40.5f);
    EXPECT_DOUBLE_EQ(st.maps.cursorLat, lat);
    // "8" is never a saved view: the cursor moves north 20 pixels.
    f.press("8");
    // The step is fixed in pixels, so its size in degrees depends on the scale: at 100 pixels to
    // the degree, 20 pixels would be 0.2 degrees.
    EXPECT_NEAR(st.maps.cursorLat - lat, 20 / st.maps.pixelsPerDegreeLat, 1e-6);
    EXPECT_FLOAT_EQ(st.settings.centreLat, 40.5f);
}

// The answer field holds what would follow the "Z" on a script line. "R64" therefore sets the
// range from 512 to 64, and the field must be empty afterwards so that no later question takes the
// text as its answer.
TEST(DispatchOrder, ZGoesToTheScriptNeverToTheTables) {
    DispatchStation f;
    f.st.exec.demo.answer = "R64";
    f.st.settings.range = 512;
    f.press("Z");
    EXPECT_FLOAT_EQ(f.st.settings.range, 64);
    EXPECT_EQ(f.st.exec.demo.answer, "");
}

TEST(DispatchPageKeys, PgDnZoomsTheMapButPagesTheAllPage) {
    DispatchStation f;
    Station& st = f.st;
    redrawMap(st);
    f.press(extKey(doskey::kPgDn));
    // PgDn halves the range, here from the 64 that the fixture sets.
    EXPECT_FLOAT_EQ(st.settings.range, 32);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    f.press(extKey(doskey::kCtrlPgUp));  // x8
    EXPECT_FLOAT_EQ(st.settings.range, 256);

    // The lines of the page count from 1, so slot 0 is left alone.
    for (int i = 1; i <= 40; ++i) st.allPage.lines[static_cast<size_t>(i)] = record("LINE" + std::to_string(i));
    st.allPage.count = 40;
    f.press("A");
    ASSERT_EQ(st.exec.currentPage, "ALL");
    // Set by hand, so that the paging below starts from a known line wherever "A" opened the list.
    st.allPage.first = 1;
    f.press(extKey(doskey::kPgDn));
    EXPECT_FLOAT_EQ(st.settings.range, 256) << "the list pages, not the map";
    // One page is 16 lines: from 1 to 17, and PgUp takes it back to 1.
    EXPECT_EQ(st.allPage.first, 17);
    EXPECT_EQ(st.exec.currentPage, "ALL");
    EXPECT_EQ(rtrim(f.row(6)), "LINE17");
    // press() had just put PgDn into this field, so finding "A" here means that the dispatcher put
    // back the key of the page shown.
    EXPECT_EQ(st.exec.lastKey, "A");
    f.press(extKey(doskey::kPgUp));
    EXPECT_EQ(st.allPage.first, 1);
}

TEST(DispatchPageKeys, HomeOnTheMapRecentresOnTheCursor) {
    DispatchStation f;
    Station& st = f.st;
    redrawMap(st);
    // Both values are exact in a float, so nothing is lost when the cursor, kept in double,
    // becomes the view centre.
    st.maps.cursorLat = 39.25;
    st.maps.cursorLon = 77.5;
    f.press(extKey(doskey::kHome));
    EXPECT_FLOAT_EQ(st.settings.centreLat, 39.25f);
    EXPECT_FLOAT_EQ(st.settings.centreLon, 77.5f);
    EXPECT_FLOAT_EQ(st.settings.range, 64);
}

// Zooming out past the largest range keeps the labels at the range drawn,
// and zooming back in finds them all again.
TEST(DispatchPageKeys, TheLabelRangeFollowsTheClampedRange) {
    DispatchStation f;
    Station& st = f.st;
    st.settings.range = 2048;
    redrawMap(st);
    st.maps.labelDetailRange = 2048;
    // Eight times 2048 would be 16384, and both ranges must stop at 8192.
    f.press(extKey(doskey::kCtrlPgUp));
    EXPECT_FLOAT_EQ(st.settings.range, 8192);
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, 8192);
    f.press(extKey(doskey::kPgUp));
    EXPECT_FLOAT_EQ(st.settings.range, 8192);
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, 8192);
    // This step shows why the label range must be clamped too: had it run on to 16384 or beyond,
    // halving it would leave it above the 4096 that is drawn.
    f.press(extKey(doskey::kPgDn));
    EXPECT_FLOAT_EQ(st.settings.range, 4096);
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, 4096);
}

// The notice has to be written after the redraw, which would otherwise wipe it from row 1.
TEST(DispatchPageKeys, MapsGoShowsItsNoticeOverTheRedrawnMap) {
    DispatchStation f;
    Station& st = f.st;
    redrawMap(st);
    f.press("M", "G");
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_NE(f.row(1).find("MAPS-GO changed to MAPS-HOME"), std::string::npos);
    EXPECT_FALSE(f.fake.speaker.tones.empty());
}

// After a change of map list the notice stands over the redrawn map and Home
// takes the new list's default view (39, 77 at 64 miles for the test list).
TEST(DispatchPageKeys, HomeAfterAMapListChangeGoesToTheListDefault) {
    DispatchStation f;
    Station& st = f.st;
    // The fixture starts at the default view of the list, 39, 77 at 64 miles. The view is moved
    // away first, or Home would have nothing to change.
    st.settings.centreLat = 42;
    st.settings.centreLon = 71;
    st.settings.range = 16;
    redrawMap(st);
    f.press("M", "CCTST\r");
    EXPECT_NE(f.row(25).find("Hit HOME to redraw map at new MAPLIST default"), std::string::npos);
    EXPECT_FLOAT_EQ(st.settings.centreLat, 42) << "the view stays until Home";
    // The cursor already stands at the new default while the centre is still at 42, so the two
    // differ until Home is pressed.
    EXPECT_DOUBLE_EQ(st.maps.cursorLat, 39);
    f.press(extKey(doskey::kHome));
    EXPECT_FLOAT_EQ(st.settings.centreLat, 39);
    EXPECT_FLOAT_EQ(st.settings.centreLon, 77);
    EXPECT_FLOAT_EQ(st.settings.range, 64);
    // The offer is used up: Home again only recentres on the cursor.
    st.settings.range = 16;
    f.press(extKey(doskey::kHome));
    EXPECT_FLOAT_EQ(st.settings.range, 16);
}

TEST(DispatchMapReturn, TheKeptMapIsShownFromPageOneWhenUnchanged) {
    DispatchStation f;
    Station& st = f.st;
    Display& d = f.fake.display;
    // The map kept on page 1 while a text page is on page 0.
    d.setPages(1, 0);
    // A single pixel marks the kept picture. A redraw wipes it, so finding it later tells a page
    // that was merely shown from one that was drawn again.
    d.pset(5, 300, 13);
    d.setPages(0, 0);
    st.exec.secondPageAvailable = true;
    // Nothing has been drawn in this test, so the state that a finished drawing leaves behind is
    // set by hand: this flag and the record of what the map shows must both agree before the kept
    // page is used.
    st.exec.mapUnchanged = true;
    st.maps.drawnShows = mapShows(st);  // drawn with the switches as they stand
    st.exec.currentPage = page::kAll;
    st.exec.justSelection = true;
    // Changed after the record was taken, and yet the kept page is shown: the range is not part of
    // that comparison. Code that changes the range must therefore mark the map changed itself.
    st.settings.range = 128;
    f.press(" ");
    EXPECT_EQ(d.visiblePage(), 1);
    EXPECT_EQ(d.activePage(), 1);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_EQ(d.point(5, 300), 13) << "shown as kept, not redrawn";
    EXPECT_FALSE(st.exec.justSelection);
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, 128);

    // Changed: "=" redraws.
    d.setPages(0, 0);
    st.exec.currentPage = page::kAll;
    markMapChanged(st);
    f.press("=");
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_NE(rtrim(f.row(1)), "");
}

// A key that changes the view without drawing it (MODES, DX here) leaves the
// kept map stale, so the next return to the map draws it again.
TEST(DispatchMapReturn, AViewChangedWithoutARedrawIsNotShownAsKept) {
    DispatchStation f;
    Station& st = f.st;
    Display& d = f.fake.display;
    st.exec.secondPageAvailable = true;
    st.exec.currentPage = page::kAll;
    // No map has been drawn yet, so this return draws it on page 1. That gives the test a current
    // map to make stale.
    f.press(" ");
    ASSERT_EQ(st.exec.currentPage, "MAP");
    ASSERT_EQ(d.visiblePage(), 1);
    EXPECT_TRUE(st.exec.mapUnchanged) << "the map just drawn on page 1 is current";

    f.press(altKey('S'), "MD");
    EXPECT_FLOAT_EQ(st.settings.range, 8192);
    EXPECT_FALSE(st.exec.mapUnchanged);
    // Handling a key on the map must not by itself declare the map current; a drawing has to do
    // that.
    f.press("4");
    EXPECT_FALSE(st.exec.mapUnchanged) << "a later key on the stale map keeps it stale";

    // The mark goes on page 1 after the view was changed. If the stale page were shown as kept,
    // the pixel would still be there.
    d.setPages(1, 1);
    d.pset(5, 300, 13);
    d.setPages(0, 0);
    st.exec.currentPage = page::kAll;
    f.press(" ");
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_NE(d.point(5, 300), 13) << "drawn again, not shown as kept";
    EXPECT_TRUE(st.exec.mapUnchanged);
}

// Whatever changes what the map shows while a text page is up leaves the kept
// map stale: the return to the map draws it again.
TEST(DispatchMapReturn, ChangesOnATextPageMakeTheKeptMapStale) {
    // Most of these changes set a field directly and call nothing that marks the map. The return
    // to the map must find them by comparing what the map would show now with what was recorded
    // when it was drawn.
    struct Case {
        const char* what;
        std::function<void(Station&)> change;
    } cases[] = {
        {"a station committed",
         [](Station& s) {
             commitRecord(s, 1, test::entry({.name = "W1AW", .lat = "3900.00N", .lon = "07700.00W"}));
         }},
        {"a JUST filter", [](Station& s) { s.tables.justFilter = "DoM"; }},
        {"the border display", [](Station& s) { s.maps.overlapMode = true; }},
        {"the PHG circles", [](Station& s) { s.plot.phgMode = 1; }},
        {"fading", [](Station& s) { s.exec.sw.fading = true; }},
        {"dead reckoning", [](Station& s) { flip(s.settings.deadReckoning); }},
    };
    for (const Case& c : cases) {
        DispatchStation f;
        Station& st = f.st;
        Display& d = f.fake.display;
        // The station is in the table before the map is drawn, so the commit case updates an entry
        // at its old position, and even that must make the map stale.
        test::putEntry(st, 1, "W1AW", "@221200z3900.00N/07700.00W>");
        st.exec.secondPageAvailable = true;
        st.exec.currentPage = page::kAll;
        f.press(" ");
        // Without this check a map that was stale from the start would let every case pass.
        ASSERT_TRUE(st.exec.mapUnchanged) << c.what;
        d.setPages(1, 1);
        d.pset(5, 300, 13);
        d.setPages(0, 0);
        st.exec.currentPage = page::kAll;
        c.change(st);
        f.press(" ");
        EXPECT_EQ(st.exec.currentPage, "MAP") << c.what;
        EXPECT_NE(d.point(5, 300), 13) << c.what << ": drawn again, not shown as kept";
    }
}

// F7 where the display refuses 43 rows: the trap's OOOPS box, and the
// screen keeps the 25-row geometry, so the two status rows stay apart.
TEST(DispatchKeys, ARefused43RowLayoutKeepsThe25RowGeometry) {
    DispatchStation f;
    Station& st = f.st;
    st.settings.screenRows = 43;
    // The display turns the mode down after F7 has chosen it, so the row count, the row height and
    // the layout must all stay at, or return to, their 25-row values together. A mix, such as 25
    // rows with the 8-pixel height of the 43-row screen, would misplace the status rows.
    f.fake.display.refuse(Display::Feature::Rows43);
    f.keyboard.type("\r");  // ENTER at the OOOPS question
    std::string f7 = extKey(doskey::kF1 + 6);
    // The error leaves the dispatcher as an exception that restarts the main loop's pass, so the
    // checks below see the state as the next pass would find it.
    EXPECT_THROW(dispatchKey(st, f7), RestartPass);
    EXPECT_EQ(st.exec.textRows, 25);
    EXPECT_EQ(st.exec.rowHeight, 14);
    EXPECT_EQ(st.exec.geo.rows, 25);
    EXPECT_EQ(st.exec.geo.statusRow2, 24);
    EXPECT_EQ(st.exec.geo.bottomRow, 25);
}

TEST(DispatchKeys, DeleteKillsTheHookedStationOrShowsTheDigipeaters) {
    DispatchStation f;
    Station& st = f.st;
    putEntry(st, 1, "W1AAA", "@221200z3900.00N/07700.00W-");
    putEntry(st, 2, "W2BBB", "@221200z3901.00N/07701.00W-");
    st.exec.selectedStation = 1;
    f.press("D");
    // The entry after the deleted one moves up, so W2BBB is now number 1. Numbers held elsewhere
    // would point at the wrong station, and the hook is released for the same reason.
    EXPECT_EQ(st.tables.plistCount, 1);
    EXPECT_EQ(rtrim(left(st.tables.plist[1], 9)), "W2BBB");
    EXPECT_EQ(st.exec.selectedStation, -1);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    // With nothing hooked the same key opens a page and must leave the table as it is.
    f.press("D");
    EXPECT_EQ(st.exec.currentPage, "LSD");
    EXPECT_EQ(st.tables.plistCount, 1);
}

TEST(DispatchKeys, GoCentresOnTheLastTrackedStation) {
    DispatchStation f;
    Station& st = f.st;
    // Entry 0 is the station's own; the others count from 1.
    putEntry(st, 0, "OWN", "@221200z3800.00N/07600.00W-");
    putEntry(st, 1, "W1AAA", "@221200z3930.00N/07730.00W-");
    putEntry(st, 2, "W2BBB", "@221200z3945.00N/07745.00W-");
    st.exec.currentPage = page::kAll;
    st.settings.range = 512;
    f.press("G");
    EXPECT_EQ(st.tables.current, 0) << "none tracked: the own entry";
    EXPECT_FLOAT_EQ(st.settings.centreLat, 38);
    EXPECT_FLOAT_EQ(st.settings.range, 32) << "off the map the range is limited";
    // A "T" in column 10 of the list line marks a tracked station. With both marked, the one with
    // the higher number is taken.
    setColChar(st.tables.plist[1], 10, 'T');
    setColChar(st.tables.plist[2], 10, 'T');
    f.press("G");
    EXPECT_EQ(st.tables.current, 2);
    // Positions are in degrees and minutes: 3945.00N is 39 + 45/60 = 39.75, and 07745.00W is
    // 77.75.
    EXPECT_FLOAT_EQ(st.settings.centreLat, 39.75f);
    EXPECT_FLOAT_EQ(st.settings.centreLon, 77.75f);
}

TEST(DispatchKeys, NFindsTheWeatherStationsInTurn) {
    DispatchStation f;
    Station& st = f.st;
    putEntry(st, 1, "WX1", "@221200z3900.00N/07700.00W_");
    putEntry(st, 2, "CAR", "@221200z3900.00N/07700.00W>");
    putEntry(st, 3, "WX2", "@221200z3901.00N/07701.00WW");
    st.exec.selectedStation = 2;
    f.press("N");
    // The field holds the entry after the one found: WX1 is number 1, so the search goes on at 2.
    // It then passes over CAR, whose symbol is no weather symbol, finds WX2 at 3 and stores 4.
    EXPECT_EQ(st.exec.weatherSearchNext, 2);
    EXPECT_EQ(st.exec.selectedStation, -1);
    f.press("N");
    EXPECT_EQ(st.exec.weatherSearchNext, 4);
    f.press("N");
    EXPECT_EQ(st.exec.weatherSearchNext, 0) << "none left: the next search starts again";
    f.press("N");
    EXPECT_EQ(st.exec.weatherSearchNext, 2);
}

TEST(DispatchKeys, NetconAsksTheCyclePeriodAndSwitchesOff) {
    DispatchStation f;
    Station& st = f.st;
    // Ctrl-N. The period is a line question, so the answer needs its ENTER; switching off below
    // asks nothing.
    f.press("\x0e", "30\r");
    EXPECT_TRUE(st.exec.sw.netcon);
    EXPECT_FLOAT_EQ(st.exec.netconPeriod, 30);
    f.press("\x0e");
    EXPECT_FALSE(st.exec.sw.netcon);
    EXPECT_EQ(rtrim(f.row(24)), "");
}

TEST(DispatchKeys, FunctionKeysActOnTheirSwitches) {
    DispatchStation f;
    Station& st = f.st;
    Display& d = f.fake.display;

    f.press(fnKey(6));
    EXPECT_TRUE(st.exec.sw.qrt);
    EXPECT_EQ(cols(f.row(24), 6, 11), "| QRT ");

    f.press(fnKey(7));  // with the rows setting at 25: nothing
    EXPECT_EQ(st.exec.textRows, 25);
    st.settings.screenRows = 43;
    f.press(fnKey(7));
    EXPECT_EQ(st.exec.textRows, 43);
    // 43 rows of 8 pixels take 344 lines and 25 rows of 14 take 350, so both layouts fit the same
    // graphics screen.
    EXPECT_EQ(st.exec.rowHeight, 8);
    f.press(fnKey(7));
    EXPECT_EQ(st.exec.textRows, 25);

    redrawMap(st);
    // Read after the redraw, so that F3 and F4 are measured from the label range in force: F3
    // halves it and F4 doubles it back.
    const double ldr = st.maps.labelDetailRange;
    f.press(fnKey(3));
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, ldr / 2);
    f.press(fnKey(4));
    EXPECT_DOUBLE_EQ(st.maps.labelDetailRange, ldr);

    f.press(fnKey(10));  // doze
    EXPECT_TRUE(st.exec.dozing);
    EXPECT_TRUE(d.inTextMode());
    f.press("\t");  // TAB does nothing while dozing
    f.press(fnKey(10));  // again: the doze ends
    EXPECT_FALSE(st.exec.dozing);
    EXPECT_FALSE(d.inTextMode());
}

TEST(DispatchKeys, F9TakesInEveryStationWithAPosition) {
    DispatchStation f;
    Station& st = f.st;
    putEntry(st, 1, "A", "@221200z4000.00N/07500.00W-");
    putEntry(st, 2, "B", "@221200z3800.00N/07900.00W-");
    putEntry(st, 3, "C", "@221200z0000.00N/00000.00W-");  // no position: left out
    f.press(fnKey(9));
    // The centre is the middle of the extremes: (40 + 38) / 2 = 39 and (75 + 79) / 2 = 77. Had
    // entry C counted with its zeros, the latitude would have come out as 20.
    EXPECT_FLOAT_EQ(st.settings.centreLat, 39);
    EXPECT_FLOAT_EQ(st.settings.centreLon, 77);
    // Both stations lie inside the screen at the new range.
    EXPECT_GT(1.05 * st.settings.range / 60, 1.0);
    // Both stations lie one degree of latitude from the centre. At 60 miles to the degree a range
    // of 32 gives 0.56 and is too small, while 64 gives 1.12. The upper limit keeps F9 from simply
    // zooming far out.
    EXPECT_LE(st.settings.range, 256);
}

TEST(DispatchKeys, EndYTabAndEscape) {
    DispatchStation f;
    Station& st = f.st;
    st.exec.homeView = {38.5f, 76.5f, 128};
    f.press(extKey(doskey::kEnd));
    EXPECT_FLOAT_EQ(st.settings.centreLat, 38.5f);
    EXPECT_FLOAT_EQ(st.settings.range, 128);
    EXPECT_EQ(st.exec.currentPage, "MAP");

    f.press("Y");
    EXPECT_TRUE(st.maps.perspectiveView);
    f.press("Y");
    EXPECT_FALSE(st.maps.perspectiveView);

    // Moved off the centre, which End has set to 38.5, so that ESC has something to bring back.
    st.maps.cursorLat = 40;
    f.press(kEsc);
    EXPECT_DOUBLE_EQ(st.maps.cursorLat, st.settings.centreLat);

    // The screen is emptied first, so the status text found below must have been drawn by TAB.
    f.fake.display.clear();
    f.press("\t");
    EXPECT_NE(f.row(23).find("| TNC "), std::string::npos);
}

TEST(DispatchKeys, ViewPageListsTheRawLinesOldestFirst) {
    DispatchStation f;
    Station& st = f.st;
    // Every slot of the ring is filled with its own number, so the rows show in which order the
    // slots were read.
    for (int i = 0; i < DecodeState::kRingSize; ++i)
        st.decode.rawRing[static_cast<size_t>(i)] = "LINE" + std::to_string(i);
    st.decode.rawIndex = 5;  // line 5 is the oldest
    f.press("V");
    EXPECT_EQ(st.exec.currentPage, "VIEW");
    EXPECT_EQ(f.row(25),
              " VIEW MODE!  Colors show results of ZELT parsing.  CANCEL WITH ANY OTHER SCREEN.");
    // The listing scrolled up from row 24: the newest line last.
    EXPECT_EQ(rtrim(f.row(23)), " LINE4");
    // The listing starts at slot 5, runs to the end of the ring and goes on from slot 0 to slot 4,
    // which therefore stands last.
    EXPECT_EQ(rtrim(f.row(11)), " LINE5");
    EXPECT_EQ(rtrim(f.row(10)), " *** LAST 12 packets in VIEW BUFFER:");
}

}  // namespace
}  // namespace zelt
