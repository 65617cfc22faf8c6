// The screen areas: geometry, the message fields, the line and key questions,
// the status bar and the list-page counters.
#include <gtest/gtest.h>

#include <functional>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/ErrorTrap.h"
#include "support/FakePlatform.h"
#include "support/Keys.h"

namespace zelt {
namespace {

using test::FakeStation;

// Both fields have to be set before the call, because setTextRows works out the geometry from
// them. The height is in pixels: 25 rows of 14 or 43 rows of 8.
void useRows(Station& st, int rows, int h) {
    st.exec.textRows = rows;
    st.exec.rowHeight = h;
    setTextRows(st);
}

std::string rowText(Station& st, int row) { return st.platform.display.textRow(0, row); }

TEST(ScreenGeometry, PromptLineFramesFor25And43Rows) {
    FakeStation f;
    useRows(f.st, 25, 14);
    // Held by reference, so after the second useRows the same name shows the new geometry.
    const ScreenGeometry& g = f.st.exec.geo;
    EXPECT_EQ(g.promptRow, 23);
    // The frames follow from the row height. The prompt starts one pixel above its row, 14 * 22 -
    // 1 = 307, and ends at 14 * 23 = 322. The bottom row runs from 14 * 24 = 336 to 14 * 25 - 1 =
    // 349.
    EXPECT_EQ(g.prompt.y1, 307);
    EXPECT_EQ(g.prompt.y2, 322);
    EXPECT_EQ(g.status2.y1, 322);
    EXPECT_EQ(g.status2.y2, 335);
    EXPECT_EQ(g.bottom.y1, 336);
    EXPECT_EQ(g.bottom.y2, 349);
    EXPECT_EQ(g.mapFrameBottom, 336);
    EXPECT_NE(rowText(f.st, 15).find("LOW res 25 line mode.  Hit any ZELT command to continue..."),
              std::string::npos);

    useRows(f.st, 43, 8);
    EXPECT_EQ(g.promptRow, 41);
    EXPECT_EQ(g.prompt.y1, 319);
    EXPECT_EQ(g.prompt.y2, 328);
    // The map frame ends at the same pixel in both modes, since 14 * 24 and 8 * 42 are both 336.
    // The map area therefore does not change with the row count.
    EXPECT_EQ(g.mapFrameBottom, 336);
    EXPECT_EQ(f.st.platform.display.textRows(), 43);
    EXPECT_NE(rowText(f.st, 15).find("HIGH RESOLUTION 43 LINE MODE."), std::string::npos);
}

TEST(ScreenGeometry, LowResolutionRowsUseTheSmallerRowHeight) {
    FakeStation f;
    // The display and the station each keep the mode, and both must be changed. In mode 8 the
    // screen is 200 pixels high, so the last row ends at 8 * 25 - 1 = 199.
    f.fake.display.setMode(8);
    f.st.exec.graphicsMode = 8;
    useRows(f.st, 25, 8);
    EXPECT_EQ(f.st.exec.geo.prompt.y1, 8 * 22 - 1);
    EXPECT_EQ(f.st.exec.geo.bottom.y2, 199);
}

TEST(MessageFields, PaddedCutAndFramed) {
    FakeStation f;
    Station& st = f.st;
    showTop(st, "HELLO", 14);
    // The field covers columns 12 to 54, 43 in all: five letters and 38 blanks. The padding wipes
    // what a longer message left there.
    EXPECT_EQ(cols(rowText(st, 1), 12, 54), "HELLO" + std::string(38, ' '));
    // The third argument of the call is the frame colour. With columns 8 pixels wide, the text
    // starts at pixel 88 and the frame stands 3 pixels to its left.
    EXPECT_EQ(f.fake.display.point(85, 0), 14);
    EXPECT_EQ(f.fake.display.point(434, 14), 14);

    showTopRight(st, std::string(30, 'R'), 12);
    // The field is 20 columns wide, so 30 letters lose their last ten instead of running over into
    // the next row.
    EXPECT_EQ(cols(rowText(st, 1), 61, 80), std::string(20, 'R'));
    EXPECT_EQ(f.fake.display.point(436, 0), 12);

    showRow2(st, "ROW2", 13);
    EXPECT_EQ(cols(rowText(st, 2), 54, 80), "ROW2" + std::string(23, ' '));
    EXPECT_EQ(f.fake.display.point(424, 28), 13);

    showTop(st, "", 0);  // colour 0: text only, the frame stays
    EXPECT_EQ(f.fake.display.point(85, 0), 14);
}

TEST(MessageFields, DozingSkipsTheTopFieldsButNotTheBottomRow) {
    FakeStation f;
    Station& st = f.st;
    // While dozing, the first three calls must leave no trace. Only the bottom row is written, so
    // a message there can still be seen.
    st.exec.dozing = true;
    showTop(st, "TOP", 14);
    showTopRight(st, "RIGHT", 14);
    showRow2Status(st, "STATUS", 12);
    showBottom(st, "BOTTOM", 12);
    EXPECT_EQ(rowText(st, 1), std::string(80, ' '));
    EXPECT_EQ(rowText(st, 24), std::string(80, ' '));
    EXPECT_EQ(cols(rowText(st, 25), 1, 6), "BOTTOM");
}

TEST(AskLine, TypedAnswerIsUpperCasedWithItsNumericValue) {
    FakeStation f;
    f.fake.keyboard.type("12abc\r");
    // Any value other than 12 serves, to show that a typed number replaces the preset.
    double v = 99;
    EXPECT_EQ(askLine(f.st, "Enter it", v), "12ABC");
    EXPECT_EQ(v, 12);
    EXPECT_EQ(f.st.exec.lastAnswer, "12ABC");
    // The prompt line is blank again and its frame erased.
    EXPECT_EQ(rowText(f.st, 23), std::string(80, ' '));
    EXPECT_EQ(f.fake.display.point(0, 307), 0);
}

TEST(AskLine, EmptyAnswerKeepsThePresetValue) {
    FakeStation f;
    f.fake.keyboard.type("\r");
    // Enter alone leaves this value, but text without a leading number sets it to 0. Callers can
    // thus offer a current setting and keep it on an empty answer.
    double v = -5;
    EXPECT_EQ(askLine(f.st, "Zone", v), "");
    EXPECT_EQ(v, -5);

    f.fake.keyboard.type("abc\r");  // no leading number: 0
    EXPECT_EQ(askLine(f.st, "Zone", v), "ABC");
    EXPECT_EQ(v, 0);
}

TEST(AskLine, BackspaceAndEscapeEditTheLine) {
    FakeStation f;
    f.fake.keyboard.type("AB\bC\r");
    EXPECT_EQ(askLine(f.st, "P"), "AC");
    // Escape clears the whole line and typing goes on, so only "ok" counts. The hex escape ends
    // before the "o" because that is no hex digit; a letter from a to f there would be taken into
    // it.
    f.fake.keyboard.type("XYZ\x1bok\r");
    EXPECT_EQ(askLine(f.st, "P"), "OK");
    f.fake.keyboard.extended(doskey::kUp);  // an extended key does not edit
    f.fake.keyboard.type("1\r");
    EXPECT_EQ(askLine(f.st, "P"), "1");
}

// A keyboard that records what the screen shows when the first key is read.
struct PeekingKeyboard : Keyboard {
    std::function<void()> onFirstRead;
    std::deque<std::string> keys;
    // Set before the callback is called, so that a callback which itself reads a key cannot call
    // itself again.
    bool peeked = false;
    std::string readKey() override {
        if (!peeked && onFirstRead) {
            peeked = true;
            onFirstRead();
        }
        // An empty string tells the caller that no key is waiting. It is not an error, and the
        // caller goes on waiting.
        if (keys.empty()) return {};
        std::string k = keys.front();
        keys.pop_front();
        return k;
    }
};

// The order of the members matters: they are built from top to bottom, and the platform is made
// from the devices and the station from the platform. Moving one up would hand over something not
// built yet.
struct PeekStation {
    test::FakePlatform fake;
    PeekingKeyboard kb;
    Platform platform{fake.display, kb,          fake.mouse, fake.clock, fake.speaker,
                      fake.ports,   fake.files,  fake.printer, fake.pump};
    Station st{platform};
    // The display is put into mode 9 with page 0 for both drawing and viewing, as the tests read
    // the text of page 0.
    PeekStation() {
        fake.display.setMode(9);
        fake.display.setPages(0, 0);
    }
};

TEST(AskLine, ShowsBlankPromptQuestionMarkAndTheEcho) {
    PeekStation p;
    std::string shown;
    // The row is copied at the first key read because the prompt is gone once the answer is in.
    // After the call there would be nothing left to compare.
    p.kb.onFirstRead = [&] { shown = p.fake.display.textRow(0, 23); };
    p.kb.keys = {"w", "1", "\r"};
    askLine(p.st, "Enter your radio CALLSIGN");
    // The prompt gets a blank in front and "? " behind it, so its 25 characters fill columns 1 to
    // 28.
    EXPECT_EQ(cols(shown, 1, 28), " Enter your radio CALLSIGN? ");
    EXPECT_EQ(p.fake.display.point(0, 307), 0);  // frame erased at the end
}

TEST(AskLine, NoticeFormShowsThePromptOnly) {
    FakeStation f;
    f.fake.keyboard.type("KEEP");
    double v = 0;
    // The fourth argument is given back as the answer without a key being read. The prompt and its
    // frame stay on the screen, unlike after a typed answer.
    EXPECT_EQ(askLine(f.st, "Just a notice", v, "X"), "X");
    EXPECT_EQ(cols(rowText(f.st, 23), 1, 14), " Just a notice");
    EXPECT_EQ(f.fake.display.point(0, 307), 14);
    EXPECT_EQ(f.fake.keyboard.keys.size(), 4u);  // nothing read
}

TEST(AskKey, HelpPromptAndTheAnswer) {
    PeekStation p;
    std::string shown;
    p.kb.onFirstRead = [&] { shown = p.fake.display.textRow(0, 25); };
    p.kb.keys = {"y"};
    // The single letter "H" is short for the longer help text checked below, and is not shown as a
    // prompt itself.
    EXPECT_EQ(askKey(p.st, "H"), "Y");
    EXPECT_EQ(cols(shown, 1, 32), " Hit any key to continue... ? _ ");
    EXPECT_EQ(p.fake.display.textRow(0, 25), std::string(80, ' '));
    EXPECT_EQ(p.st.exec.lastKey, "Y");
}

TEST(AskKey, NoKeyGivesEmptyAfterThirtySeconds) {
    FakeStation f;
    // Time is taken from the fake clock, which moves on as the question waits, so the test does
    // not really take thirty seconds.
    double start = f.fake.clock.seconds();
    EXPECT_EQ(askKey(f.st, "Pick"), "");
    double waited = f.fake.clock.seconds() - start;
    EXPECT_GE(waited, 30);
    EXPECT_LT(waited, 30.2);
}

TEST(WaitKey, TimeLimitHoldsAcrossMidnight) {
    FakeStation f;
    f.fake.clock.set(2026, 12, 22, 23, 59, 50);
    EXPECT_EQ(waitKey(f.st), "");
    EXPECT_EQ(f.fake.clock.now().day, 23);
    // The clock counts seconds since midnight. Thirty seconds from 23:59:50 end at 20 on the next
    // day, so a wait that simply compared the end with the start would see time run backwards.
    EXPECT_NEAR(f.fake.clock.seconds(), 20, 0.2);
}

TEST(WaitKey, EnterIsEmptyAndKeysAreUpperCased) {
    FakeStation f;
    f.fake.keyboard.type("\r");
    // Enter and a run-out time limit both come back as an empty string from waitKey. A caller that
    // has to tell them apart uses askKeyOrTimeOut, which gives no value at the limit.
    EXPECT_EQ(waitKey(f.st), "");
    f.fake.keyboard.type("q");
    EXPECT_EQ(waitKey(f.st), "Q");
    f.fake.keyboard.type("\x1b");
    EXPECT_EQ(waitKey(f.st), "\x1b");
}

// A question sleeps until its key or its limit, in a few long sleeps and not
// in slices: a key typed meanwhile ends the wait at that moment.
TEST(WaitKey, SleepsUntilTheKeyOrTheLimit) {
    FakeStation f;
    double start = f.fake.clock.seconds();
    f.fake.pump.arriveAfter(12.5, [&] { f.fake.keyboard.type("y"); });
    EXPECT_EQ(waitKey(f.st), "Y");
    // The narrow tolerance is the point of the test: a wait cut into fixed slices would notice the
    // key only at the end of a slice.
    EXPECT_NEAR(f.fake.clock.seconds() - start, 12.5, 1e-6);

    // Cleared because the first wait has already counted its own sleeps, and the limit below is
    // for the second wait alone.
    f.fake.pump.pumps = 0;
    start = f.fake.clock.seconds();
    EXPECT_EQ(askKeyOrTimeOut(f.st, "Pick"), std::nullopt);
    const double waited = f.fake.clock.seconds() - start;
    EXPECT_GE(waited, 30);
    EXPECT_LT(waited, 30.02);
    EXPECT_LE(f.fake.pump.pumps, 32) << "a sleep of up to a second at a time";
}

// A typed line has no time limit; each key ends the sleep it arrives in.
TEST(AskLine, EachKeyEndsItsSleep) {
    FakeStation f;
    const double start = f.fake.clock.seconds();
    // The delays count from this moment and not from one key to the next, so the line ends at 120
    // seconds and not at their sum.
    f.fake.pump.arriveAfter(50, [&] { f.fake.keyboard.type("4"); });
    f.fake.pump.arriveAfter(50.25, [&] { f.fake.keyboard.type("2"); });
    f.fake.pump.arriveAfter(120, [&] { f.fake.keyboard.type("\r"); });
    double v = 0;
    EXPECT_EQ(askLine(f.st, "How many", v), "42");
    EXPECT_NEAR(f.fake.clock.seconds() - start, 120, 1e-6);
    // Sleeps of up to a second make about 120 for the whole wait, and the rest allows for the ones
    // that a key cuts short.
    EXPECT_LE(f.fake.pump.pumps, 125);
}

TEST(WaitKey, QuitRequestEndsTheProgram) {
    FakeStation f;
    f.fake.pump.quit = true;
    // The request leaves the wait as an exception, so code that asks a question needs no check of
    // its own for the end of the program.
    EXPECT_THROW(waitKey(f.st), EndProgram);
}

// ---- status bar ----

struct StatusCase {
    const char* name;
    // Changes only what the case is about. The station is new for each case, so everything else
    // has its default.
    std::function<void(Station&)> set;
    int field;  // 1-based field of row 1 (positive) or row 2 (negative)
    const char* expected;
};

// The first column of field n (both counted from 1).
int fieldStart(const int* widths, int n) {
    int start = 1;
    for (int i = 0; i < n - 1; ++i) start += widths[i];
    return start;
}

// The widths of each row add up to 79, the length checked for every case. Making a field wider
// means taking columns from another one.
const int kRow1Widths[] = {5, 6, 10, 5, 4, 7, 8, 5, 10, 15, 4};
const int kRow2Widths[] = {5, 6, 5, 5, 5, 4, 7, 4, 4, 5, 29};

TEST(StatusBar, FieldsForATableOfSettings) {
    const StatusCase cases[] = {
        {"defaults f1", [](Station&) {}, 1, "     "},
        {"defaults f2", [](Station&) {}, 2, "| TNC "},
        {"baud and zone", [](Station&) {}, 3, "| 4800  -5"},
        {"cw speed", [](Station&) {}, 4, "| 20 "},
        {"nmea blank", [](Station&) {}, 5, "|   "},
        {"filters", [](Station&) {}, 6, "|filtrs"},
        {"periods", [](Station&) {}, 7, "| 30/540"},
        {"beep", [](Station&) {}, 8, "|BEEP"},
        {"alias", [](Station&) {}, 9, "|MYA RELAY"},
        {"alt paths", [](Station&) {}, 10, "| 0| 0| 0      "},
        {"list ext", [](Station&) {}, 11, "|USA"},
        {"aea", [](Station& s) { s.settings.tncType = -1; }, 2, "| AEA "},
        {"kantronics", [](Station& s) { s.settings.tncType = 3; }, 2, "| KAN "},
        {"pico", [](Station& s) { s.settings.tncType = 9; }, 2, "| pco "},
        {"weather", [](Station& s) { s.settings.wxStationType = 2; }, 2, "| wx  "},
        {"davis", [](Station& s) { s.settings.wxStationType = -4; }, 2, "| dvs "},
        {"pico hsp",
         [](Station& s) {
             // Both settings are needed for the capital letters: with the type alone, the case
             // above shows "pco".
             s.settings.tncType = 9;
             s.settings.hspMode = -1;
         },
         2, "| PCO "},
        {"gps wins over df",
         [](Station& s) {
             // When several sources claim the field, the later one in the order of checks wins.
             // The next case shows the same between GPS and the NMEA output.
             s.settings.dfEnabled = -1;
             s.settings.gpsEnabled = -1;
         },
         2, "| gps "},
        {"last candidate wins",
         [](Station& s) {
             s.settings.gpsEnabled = -1;
             s.settings.nmeaAllOut = -1;
         },
         2, "|G-ALL"},
        {"gps switched off",
         [](Station& s) {
             s.settings.gpsEnabled = -1;
             s.exec.sw.gpsInputOff = true;
         },
         2, "| OFF "},
        {"screen saver", [](Station& s) { s.settings.screenSaver = -1; }, 3, "| SCRNSVR "},
        {"ground level", [](Station& s) { s.settings.groundLevelFt = 850; }, 3, "| AGL= 850"},
        // Four digits fill the field: none is lost to a leading blank.
        {"ground level 1000 ft up", [](Station& s) { s.settings.groundLevelFt = 1234; }, 3, "| AGL=1234"},
        {"ground level below sea", [](Station& s) { s.settings.groundLevelFt = -20; }, 3, "| AGL= -20"},
        {"locked beats redraw",
         [](Station& s) {
             // Both would like the field, and the lock is shown.
             s.settings.redraw = -1;
             s.settings.lockMode = -1;
         },
         3, "| LOCKED  "},
        {"long baud is cut", [](Station& s) { s.settings.tncBaud = "19200"; }, 3, "| 19200  -"},
        {"east zone", [](Station& s) { s.settings.timeZone = 10; }, 3, "| 4800  10"},
        {"wx logging", [](Station& s) { s.settings.wxLogging = -1; }, 4, "|LogW"},
        {"gate", [](Station& s) { s.settings.hfGate = -1; }, 5, "|GFL"},
        {"rmc",
         [](Station& s) {
             s.settings.gpsEnabled = -1;
             s.settings.nmeaSentence = -7;
         },
         5, "|RMC"},
        {"gga single port",
         [](Station& s) {
             s.settings.spmMode = -1;
             // The sentence is shown only with a GPS in use, here through the single-port mode.
             // With the sentence alone the field stays blank, as a case below shows.
             s.settings.nmeaSentence = 7;
         },
         5, "|GGA"},
        {"gga without gps", [](Station& s) { s.settings.nmeaSentence = 7; }, 5, "|   "},
        {"direct", [](Station& s) { s.exec.sw.directOnly = true; }, 6, "|DIRECT"},
        {"junk", [](Station& s) { s.settings.junkFilter = -1; }, 6, "| JUNK "},
        {"long periods",
         [](Station& s) {
             // Too long a text loses its front here and not its end: "1200/10800" keeps its last
             // seven characters, "0/10800". The transmit period stays whole.
             s.settings.instrumentRefreshSecs = 1200;
             s.settings.instrumentXmitSecs = 10800;
         },
         7, "|0/10800"},
        {"dgps", [](Station& s) { s.settings.dgps = -1; }, 8, "|DGPS"},
        {"beeps off", [](Station& s) { s.settings.beepsOff = -1; }, 8, "|beep"},
        {"hf alias",
         [](Station& s) {
             s.settings.hfMode = -1;
             s.settings.hfAlias = "ECHOES";
         },
         9, "|MYA ECHOE"},
        {"alt path keys",
         [](Station& s) {
             // The first entry is not shown. Of each percentage only two places fit, so 100
             // appears as "00", while 25 and -3 are complete. Blanks fill the field up to 15
             // columns.
             s.settings.altPathKeys = {"X", "AB", "C", "D"};
             s.settings.altPathPercent = {5, 25, 100, -3};
         },
         10, "|AB25|C00|D-3  "},
        {"list ext short", [](Station& s) { s.settings.mapListName = "MAPLIST.A"; }, 11, "|A  "},
        // Row 2.
        {"xmt off without tnc", [](Station&) {}, -1, " xmt "},
        {"xmt on",
         [](Station& s) {
             // The port and the switch must both be on. The case above shows that a station
             // without a TNC port is shown as not transmitting.
             s.settings.tncPortEnabled = -1;
             s.exec.transmitEnabled = true;
         },
         -1, " XMT "},
        {"log", [](Station& s) { s.settings.logEnabled = -1; }, -2, "| LOG "},
        {"qrt beats log",
         [](Station& s) {
             s.settings.logEnabled = -1;
             s.exec.sw.qrt = true;
         },
         -2, "| QRT "},
        {"uplinks", [](Station&) {}, -3, "| UP "},
        {"uplinks off", [](Station& s) { s.exec.sw.uplinks = false; }, -3, "| up "},
        {"dr", [](Station&) {}, -4, "| DR "},
        {"cw", [](Station& s) { s.exec.sw.cwEnabled = true; }, -5, "| CW "},
        {"freq", [](Station& s) { s.settings.dxFreq = -1; }, -5, "|FREQ"},
        {"pfl", [](Station& s) { s.exec.sw.positionFilter = true; }, -6, "|pfl"},
        {"bcns", [](Station&) {}, -7, "| BCNS "},
        {"other off", [](Station& s) { s.settings.otherFilter = 0; }, -7, "| OTHR "},
        {"special", [](Station& s) { s.exec.sw.specialMode = true; }, -7, "|*SPCL*"},
        {"dx first",
         [](Station& s) {
             s.settings.dxMode = -1;
             s.exec.sw.specialMode = true;
         },
         -7, "| *DX* "},
        {"two port", [](Station& s) { s.settings.twoPort = -1; }, -8, "| 2*"},
        {"hf", [](Station& s) { s.settings.hfMode = -1; }, -9, "HF  "},
        {"vhf", [](Station&) {}, -9, "VHF "},
        {"fade", [](Station& s) { s.exec.sw.fading = true; }, -10, "|FADE"},
        {"path", [](Station&) {}, -11, "|VIA RELAY,WIDE              "},
        {"long path",
         [](Station& s) { s.settings.unprotoPath = " VIA A1,B2,C3,D4,E5,F6,G7,H8,I9"; }, -11,
         "|VIA A1,B2,C3,D4,E5,F6,G7,H8,"},
    };
    for (const auto& c : cases) {
        FakeStation f;
        c.set(f.st);
        std::string row = c.field > 0 ? statusRow1(f.st) : statusRow2(f.st);
        // Checked first and as a stop, because the columns below mean nothing in a row of another
        // length.
        ASSERT_EQ(row.size(), 79u) << c.name;
        int n = c.field > 0 ? c.field : -c.field;
        const int* widths = c.field > 0 ? kRow1Widths : kRow2Widths;
        const int from = fieldStart(widths, n);
        // The expected text is cut to the field as well, so an entry longer than its field is
        // compared only as far as the field goes.
        EXPECT_EQ(cols(row, from, from + widths[n - 1] - 1), left(c.expected, widths[n - 1])) << c.name;
    }
}

TEST(StatusBar, RowsAreDrawnAndFramedInRed) {
    FakeStation f;
    Station& st = f.st;
    st.settings.tncPortEnabled = -1;
    drawStatusBar(st);
    EXPECT_EQ(cols(rowText(st, 23), 1, 21), "     | TNC | 4800  -5");
    EXPECT_EQ(cols(rowText(st, 24), 1, 10), " XMT | log");
    // One frame surrounds both rows: it starts at the top of the prompt area, 307, and ends at the
    // last pixel of the second row, 14 * 24 - 1 = 335.
    EXPECT_EQ(f.fake.display.point(0, 307), 12);
    EXPECT_EQ(f.fake.display.point(639, 335), 12);
}

TEST(StatusBar, DozingLeavesTheSecondRowAlone) {
    FakeStation f;
    f.st.exec.dozing = true;
    drawStatusBar(f.st);
    EXPECT_EQ(rowText(f.st, 24), std::string(80, ' '));
}

TEST(MenuBar, BottomRowFramedRed) {
    FakeStation f;
    showMenuBar(f.st);
    // The row is padded to 80 columns, so nothing of an earlier, longer message can remain behind
    // the menu names.
    EXPECT_EQ(rowText(f.st, 25),
              fit(" DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ",
                  80));
    EXPECT_EQ(f.fake.display.point(0, 349), 12);
}

TEST(PageCounter, PagesWrapAndCount) {
    FakeStation f;
    int first = 16;
    // A page holds 16 entries. Starting at 16 of 40 it is page 2 of 3, and the result is the end
    // of the page, 32. The cursor is left on row 6 for the list to begin.
    EXPECT_EQ(showPageCounter(f.st, first, 40), 32);
    EXPECT_EQ(cols(rowText(f.st, 5), 71, 80), "Pg 2 of 3 ");
    EXPECT_EQ(f.fake.display.cursorRow(), 6);
    EXPECT_EQ(f.fake.display.cursorCol(), 1);

    // Past the end, the count starts over. The start is passed by reference and put back to 0, so
    // the caller lists the right entries.
    first = 48;
    EXPECT_EQ(showPageCounter(f.st, first, 40), 16);
    EXPECT_EQ(first, 0);

    // A negative start means paging back from the first page, and goes to the last one: it starts
    // at 32 and ends at 40, because only eight entries are left.
    first = -1;
    EXPECT_EQ(showPageCounter(f.st, first, 40), 40);
    EXPECT_EQ(first, 32);

    // A second station is needed, as row 5 of the first still shows a counter from the calls
    // above.
    FakeStation g;
    first = 0;
    EXPECT_EQ(showPageCounter(g.st, first, 10), 10);
    EXPECT_EQ(rowText(g.st, 5), std::string(80, ' '));  // one page: no counter
}

TEST(PageFooter, HintAndFrameWith43Rows) {
    FakeStation f;
    useRows(f.st, 43, 8);
    showPageFooter(f.st, 11, true);
    EXPECT_EQ(cols(rowText(f.st, 42), 1, 50), " Move cursor down and hit ENTER for more options. ");
    // The frame starts in the middle of a row, at 22.5 * 8 = 180, and reaches the hint row, whose
    // first pixel is 8 * 41 = 328.
    EXPECT_EQ(f.fake.display.point(639, 180), 11);  // 22.5h
    EXPECT_EQ(f.fake.display.point(0, 8 * 41), 11);
    EXPECT_EQ(cols(rowText(f.st, 43), 1, 10), " DISPLAYS:");
}

TEST(ClearScreen, LeavesTheDozeAndClearsPageZero) {
    FakeStation f;
    Station& st = f.st;
    st.exec.textRows = 43;
    st.exec.rowHeight = 8;
    setTextRows(st);
    // Puts the display where a doze leaves it, in text mode. Clearing the screen has to return to
    // graphics, set the 43 rows again, restore the palette and show page 0.
    f.fake.display.enterTextMode();
    st.exec.dozing = true;
    clearScreen(st);
    EXPECT_FALSE(st.exec.dozing);
    EXPECT_FALSE(f.fake.display.inTextMode());
    EXPECT_EQ(f.fake.display.textRows(), 43);
    EXPECT_EQ(f.fake.display.paletteValue(6), 6);
    EXPECT_EQ(f.fake.display.activePage(), 0);
    EXPECT_EQ(f.fake.display.visiblePage(), 0);
}

}  // namespace
}  // namespace zelt
