// The start-up sequence: display fallbacks, the CFIG file or the first-run
// set-up, the character names, the marker image and the missing-script exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Startup.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test::FakeStation;

// A station directory copied from the bundled one, with a small map list
// when the bundled one has none yet.
void copyBundled(const fs::path& to) {
    // The target folder already exists, so overwrite_existing is needed: without it fs::copy
    // throws on the first file that is already there. The recursive flag brings along subfolders
    // such as SYSTEM and MAPLISTS.
    fs::copy(fs::path(ZELT_SOURCE_DIR) / "data/station", to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!fs::exists(to / "MAPLISTS/MAPLIST.USA")) {
        // Binary mode keeps the \r\n pairs exactly as written on any platform.
        std::ofstream(to / "MAPLISTS/MAPLIST.USA", std::ios::binary)
            << "39\r\n96\r\n1024\r\n0\r\n* BEGIN *\r\nUSA,39,96,1500\r\n";
    }
}

// No key is queued, so the sequence has to finish from the files alone. An empty switch string
// selects CFIGdemo.ZEL.
TEST(Startup, BundledDirectoryStartsWithItsConfiguration) {
    FakeStation f;
    copyBundled(f.fake.dir.path());
    ASSERT_EQ(startUpSequence(f.st, ""), 0);
    ExecState& e = f.st.exec;
    EXPECT_EQ(e.graphicsMode, 9);
    // Mode 9 has 350 pixel lines: the centre is 350 / 2 = 175, and 25 text rows give 350 / 25 = 14
    // lines per row.
    EXPECT_EQ(e.yCentre, 175);
    EXPECT_EQ(e.rowHeight, 14);
    // This value stays at 25 although the configuration asks for 43 rows below; the two are kept
    // separately.
    EXPECT_EQ(e.textRows, 25);
    EXPECT_TRUE(e.secondPageAvailable);
    EXPECT_EQ(f.st.settings.screenRows, 43);  // from the CFIG file
    // Callsigns are held padded with blanks to nine characters, so DEMO carries five of them.
    EXPECT_EQ(e.ownCall, "DEMO     ");
    EXPECT_FALSE(e.newStation);
    EXPECT_EQ(e.configExt, "ZEL");
    EXPECT_EQ(f.st.trap.fileName, "COMM");
    EXPECT_EQ(e.demo.pacing, 3);
    EXPECT_TRUE(f.st.files.channel[7].in.isOpen());  // the script stays open
    EXPECT_EQ(e.homeView.lat, f.st.settings.centreLat);
    EXPECT_EQ(e.homeView.range, f.st.settings.range);
    // The proximity ring's centre is the own entry's place before anyone is heard.
    EXPECT_TRUE(f.st.tables.ownRefSet);
    EXPECT_DOUBLE_EQ(f.st.tables.ownRefLat, 39);
    EXPECT_DOUBLE_EQ(f.st.tables.ownRefLon, 96);
    // The names are the first 37 lines of SYSTEM\CHARS.SYS, in order.
    std::ifstream chars(f.fake.dir.path() / "SYSTEM/CHARS.SYS", std::ios::binary);
    std::string line;
    // The loop also stops when the file runs out, so a shorter file means fewer comparisons and
    // not a failure.
    for (int i = 0; i < 37 && std::getline(chars, line); ++i) {
        // The stream is binary, so getline leaves the \r of each \r\n pair on the line; it has to
        // go before the comparison.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_EQ(e.charNames[i], line) << i;
    }
    EXPECT_EQ(f.fake.display.paletteValue(6), 6);
}

TEST(Startup, ScreenBeforeTheConfigurationShowsTheNotices) {
    FakeStation f;
    // This runs only the part before the configuration is read. The /b switch leaves the file name
    // at its default, whereas /hf in a later test changes the extension.
    startUpDisplay(f.st, "/b");
    EXPECT_EQ(f.st.exec.currentPage, "OTHR");
    EXPECT_EQ(f.st.exec.cfigFileName, "\\CFIGdemo.ZEL");
    EXPECT_EQ(f.st.trap.startup, StartupHandler::None);
    EXPECT_EQ(rtrim(f.fake.display.textRow(0, 25)),
              " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**");
    EXPECT_EQ(f.fake.display.point(0, 349), 12);
    EXPECT_NE(f.fake.display.textRow(0, 15).find("LOW res 25 line mode."), std::string::npos);
    // No SYSTEM folder: the missing character names are noted and start-up goes on.
    EXPECT_EQ(f.st.trap.code, 76);
}

TEST(Startup, MarkerImageIsTheYellowCircle) {
    FakeStation f;
    makeMarkerImage(f.st);
    const PixelBlock& m = f.st.exec.markerImage;
    // The size is asserted, not just expected, because the pixel indexes below assume rows of nine
    // and would read the wrong place, or past the end, with another size.
    ASSERT_EQ(m.width, 9);
    ASSERT_EQ(m.height, 7);
    int yellow = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (uint8_t p : m.pixels) yellow += p == 14;
    EXPECT_GT(yellow, 10);
    // Pixels are stored row by row, so (x, y) is at y * 9 + x: the edge is at 27 and the centre at
    // 31, of 63 in all.
    EXPECT_EQ(m.pixels[3 * 9 + 0], 14);  // the circle's left edge at (0, 3)
    EXPECT_EQ(m.pixels[3 * 9 + 4], 0);   // hollow centre
}

TEST(Startup, DisplayFallbacks) {
    {
        FakeStation f;
        // Refusing a feature makes the probe step down, from mode 9 to 8 and then to 2. A separate
        // station in each block keeps one refusal from affecting the next.
        f.fake.display.refuse(Display::Feature::Mode9);
        probeDisplay(f.st);
        EXPECT_EQ(f.st.exec.graphicsMode, 8);
        EXPECT_EQ(f.fake.display.mode(), 8);
        EXPECT_EQ(f.st.exec.yCentre, 100);
        // The value equals 200 / 350, the line counts of modes 8 and 9; the tolerance allows for
        // rounding.
        EXPECT_NEAR(f.st.exec.yAspect, 0.5714286, 1e-7);
        EXPECT_EQ(f.st.exec.rowHeight, 8);
        EXPECT_EQ(f.st.settings.screenRows, 25);  // no 43 rows in mode 8
        EXPECT_FALSE(f.st.exec.secondPageAvailable);
        EXPECT_EQ(f.st.trap.startup, StartupHandler::None);
        // The whole row must be blank, which shows that falling back to mode 8 reports no error to
        // the operator.
        EXPECT_EQ(f.fake.display.textRow(0, 1), std::string(80, ' '));  // no note
    }
    {
        FakeStation f;
        f.fake.display.refuse(Display::Feature::Mode9);
        f.fake.display.refuse(Display::Feature::Mode8);
        probeDisplay(f.st);
        EXPECT_EQ(f.st.exec.graphicsMode, 2);
        EXPECT_EQ(f.fake.display.mode(), 2);
    }
    {
        FakeStation f;
        // Mode 9 itself works here, so losing the 43 rows or the second page costs just that
        // feature and does not lower the mode.
        f.fake.display.refuse(Display::Feature::Rows43);
        f.fake.display.refuse(Display::Feature::SecondPage);
        f.fake.mouse.present = true;
        probeDisplay(f.st);
        EXPECT_EQ(f.st.exec.graphicsMode, 9);
        EXPECT_EQ(f.st.settings.screenRows, 25);
        EXPECT_FALSE(f.st.exec.secondPageAvailable);
        EXPECT_TRUE(f.st.exec.mousePresent);
        // This asks the display itself, since the setting could say 25 while the screen had been
        // left in another layout.
        EXPECT_EQ(f.fake.display.textRows(), 25);
    }
}

TEST(Startup, SlashSwitchSelectsTheConfiguration) {
    FakeStation f;
    copyBundled(f.fake.dir.path());
    std::string text = f.fake.dir.read("CFIGdemo.ZEL");
    // The file starts with the callsign DEMO. A replacement of the same length leaves the rest of
    // the file as it was.
    text.replace(0, 4, "HFST");
    f.fake.dir.write("CFIGdemo.HF", text);
    ASSERT_EQ(startUpSequence(f.st, "/hf"), 0);
    EXPECT_EQ(f.st.exec.cfigFileName, "\\CFIGdemo.HF");
    // The changed callsign proves that the .HF file was read, as the .ZEL file beside it still
    // says DEMO.
    EXPECT_EQ(f.st.exec.ownCall, "HFST     ");
    // No script SYSTEM\DEMO-SYS.HF: the default extension's script is used.
    EXPECT_EQ(f.st.exec.configExt, "ZEL");
    EXPECT_TRUE(f.st.files.channel[7].in.isOpen());
}

TEST(Startup, NoConfigurationRunsTheFirstRunSetup) {
    FakeStation f;
    copyBundled(f.fake.dir.path());
    fs::remove(f.fake.dir.path() / "CFIGdemo.ZEL");
    f.fake.keyboard.type("k1xyz\rn\r\r");  // callsign, no TNC, local clock, zone -5
    ASSERT_EQ(startUpSequence(f.st, ""), 0);
    // The callsign was typed in lower case; it is stored in capitals and padded to nine.
    EXPECT_EQ(f.st.exec.ownCall, "K1XYZ    ");
    EXPECT_TRUE(f.st.exec.newStation);
    EXPECT_EQ(f.st.settings.tncPortName, "NONE");
}

TEST(Startup, MissingScriptEndsWithItsMessages) {
    FakeStation f;
    copyBundled(f.fake.dir.path());
    fs::remove(f.fake.dir.path() / "SYSTEM/DEMO-SYS.ZEL");
    // Capturing has to start before the call, because the messages go to stderr as well as to the
    // screen.
    testing::internal::CaptureStderr();
    // No CFIGdemo.GPS: the first-run set-up runs, then the script is looked
    // for under GPS and under ZEL.
    f.fake.keyboard.type("k1xyz\rn\r\r");
    int status = startUpSequence(f.st, "/gps");
    std::string err = testing::internal::GetCapturedStderr();
    // The exact value is left open here and is compared with the result of startUp further down.
    EXPECT_NE(status, 0);
    Display& d = f.fake.display;
    // The message names the ZEL script, the last one tried, although /gps was given.
    EXPECT_EQ(rtrim(d.textRow(0, 1)), "Cant find Demo Script SYSTEM\\DEMO-SYS.ZEL");
    EXPECT_EQ(rtrim(d.textRow(0, 2)), "");
    EXPECT_EQ(rtrim(d.textRow(0, 3)), "");
    EXPECT_EQ(rtrim(d.textRow(0, 4)), "VADAROZO.exe must be run from within a working ZELT directory");
    EXPECT_EQ(rtrim(d.textRow(0, 5)), "which already has ZELT800 or later already installed so that");
    EXPECT_EQ(rtrim(d.textRow(0, 6)), "it can find all the maps and system files...");
    EXPECT_NE(err.find("Cant find Demo Script SYSTEM\\DEMO-SYS.ZEL"), std::string::npos);
    EXPECT_NE(err.find("it can find all the maps and system files..."), std::string::npos);
    // startUp returns the same status.
    FakeStation g;
    copyBundled(g.fake.dir.path());
    fs::remove(g.fake.dir.path() / "SYSTEM/DEMO-SYS.ZEL");
    // The text is discarded; capturing just keeps it out of the test output. It must be ended
    // again, since a second capture cannot start while one is active.
    testing::internal::CaptureStderr();
    EXPECT_EQ(startUp(g.st, ""), status);
    testing::internal::GetCapturedStderr();
}

TEST(Startup, ShortCharsFileKeepsTheNamesItHas) {
    FakeStation f;
    f.fake.dir.write("SYSTEM/CHARS.SYS", "one\r\ntwo\r\n");
    loadCharNames(f.st);
    EXPECT_EQ(f.st.exec.charNames[0], "one");
    EXPECT_EQ(f.st.exec.charNames[1], "two");
    EXPECT_EQ(f.st.exec.charNames[2], "");
    // Reaching the end of the file early must still release the channel.
    EXPECT_FALSE(f.st.files.channel[3].isOpen());
}

TEST(Startup, QuitAtTheFirstQuestionEndsCleanly) {
    FakeStation f;
    copyBundled(f.fake.dir.path());
    fs::remove(f.fake.dir.path() / "CFIGdemo.ZEL");
    // The flag is set before the call, so the first-run questions meet it at once. Leaving this
    // way gives 0, unlike a missing script.
    f.fake.pump.quit = true;
    EXPECT_EQ(startUp(f.st, ""), 0);
}

}  // namespace
}  // namespace zelt
