// The CFIG file (reading, writing, the line rules), the command line and the
// first-run set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Config.h"
#include "platform/Display.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::FakeStation;
using test::record;

// A CFIG file in which every line differs from the defaults. The clock of the
// fake platform (22 December, 12:00 local, zone -5) stamps the own entry
// "@221700z", so the file reads back byte for byte.
const char* const kFullCfig[54] = {
    "W1ABC-9   @221700z4130.50N/07215.25W>Mobile unit",
    "W1ABC-9   221200 >221700zOn the road",
    "MAPLIST.NE",
    "\"COM2:\",\"GPS\"",
    "3,1",
    "-1,\"9600\",\"ECHO2\"",
    "41.5,72.25,64",
    " 900 , Maximum seconds between packets",
    " VIA WIDE2-2",
    "\"carried\",-1",
    "-1,\"COM3:\"",
    "-1,0,\"9600\"",
    "2,1,-1",
    "-1,55",
    "-1,-1",
    "-1,1",
    "15,600",
    "-1,-1",
    "0,0,0,0,0",
    "-5,0,0",
    "-1,-1",
    "-1,25,-1",
    "-1,2",
    "600,-14,1200",
    "100,-10,50,40,-1,512",
    "\"WIDE\",43,\"ALTNET\"",
    "-1,-1,9,-1",
    "1,7,\"kept text\"",
    "-2000,1500",
    "\"\",-1,0,-1,-1,-1",
    "-7,23",
    "xx\\Name:  A. Person\\Addr:  1 Main St\\City:  Town\\Phone: 555\\",
    "GRP1,GRP2",
    "0,0,0",
    "A1 VIA WIDE1-1",
    "*",
    "B2 VIA RELAY",
    "*",
    "*",
    "*",
    "*",
    "*",
    "*",
    "NO VIA NONE",
    "RW VIA RELAY,WIDE",
    "WW VIA WIDE,WIDE",
    "\"\",0",
    "\"A\",50",
    "\"B\",25",
    "\"C\",.5",
    "41.5,72.25,16",
    "0,0,0",
    "35.25,-139.75,2048",
    "-33.5,-151.125,.5",
};

// The line end also follows the last line, as it does in a written CFIG file.
std::string joinLines(const std::vector<std::string>& lines, const std::string& end) {
    std::string out;
    for (const auto& l : lines) out += l + end;
    return out;
}

std::vector<std::string> fullLines() { return {std::begin(kFullCfig), std::end(kFullCfig)}; }

// Binary mode keeps the CR and LF bytes as they are, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ConfigFile, EveryLineReadsIntoItsSettingAndWritesBackByteForByte) {
    FakeStation f;
    Station& st = f.st;
    const std::string text = joinLines(fullLines(), "\r\n");
    f.fake.dir.write("CFIGdemo.ZEL", text);
    ASSERT_TRUE(loadConfig(st));

    const Settings& s = st.settings;
    // The call is kept padded to 9 characters, the width of its column in a record.
    EXPECT_EQ(st.exec.ownCall, "W1ABC-9  ");
    // The entry holds degrees and minutes: 4130.50N is 41 + 30.5 / 60 = 41.508333, and 07215.25W
    // is 72 + 15.25 / 60 = 72.254167. The division is not exact in floating point, hence the
    // tolerance.
    EXPECT_NEAR(st.exec.ownLat, 41.508333, 1e-4);
    EXPECT_NEAR(st.exec.ownLon, 72.254167, 1e-4);
    EXPECT_EQ(rtrim(st.tables.llist[0]), "W1ABC-9   221200 >221700zOn the road");
    EXPECT_EQ(st.tables.plist[0].size(), 80u);
    EXPECT_EQ(s.mapListName, "MAPLIST.NE");
    EXPECT_EQ(s.tncPortName, "COM2:");
    EXPECT_EQ(s.tncPortRole, "GPS");
    EXPECT_EQ(s.tncType, 3);
    EXPECT_EQ(s.dualPortMode, 1);
    EXPECT_EQ(s.tncPortEnabled, -1);
    EXPECT_EQ(s.tncBaud, "9600");
    EXPECT_EQ(s.hfAlias, "ECHO2");
    // The fractions in the test file are multiples of 1/8, which a float holds exactly, so plain
    // equality works here and for the saved views below.
    EXPECT_EQ(s.centreLat, 41.5f);
    EXPECT_EQ(s.centreLon, 72.25f);
    EXPECT_EQ(s.range, 64);
    // The number before the comma is the setting, and the words after it are a fixed remark that
    // the writer puts back.
    EXPECT_EQ(s.maxPacketInterval, 900);
    // The leading blank belongs to the path and must not be trimmed on reading.
    EXPECT_EQ(s.unprotoPath, " VIA WIDE2-2");
    EXPECT_EQ(s.cfigLine10Text, "carried");
    EXPECT_EQ(s.hfMode, -1);
    EXPECT_EQ(s.gpsEnabled, -1);
    EXPECT_EQ(s.secondPortName, "COM3:");
    EXPECT_EQ(s.spmMode, -1);
    EXPECT_EQ(s.hspMode, 0);
    EXPECT_EQ(s.secondPortBaud, "9600");
    EXPECT_EQ(s.wxStationType, 2);
    EXPECT_EQ(s.wxPollMode, 1);
    EXPECT_EQ(s.wxLogging, -1);
    EXPECT_EQ(s.dfEnabled, -1);
    EXPECT_EQ(s.dfUnitType, 55);
    EXPECT_EQ(s.streetsMode, -1);
    EXPECT_EQ(s.nmeaOutput, -1);
    EXPECT_EQ(s.autospace, -1);
    EXPECT_EQ(s.spaceFormat, 1);
    EXPECT_EQ(s.instrumentRefreshSecs, 15);
    EXPECT_EQ(s.instrumentXmitSecs, 600);
    EXPECT_EQ(s.dgps, -1);
    EXPECT_EQ(s.arnavMode, -1);
    EXPECT_EQ(s.timeZone, -5);
    EXPECT_EQ(s.clockIsUtc, 0);
    EXPECT_EQ(s.otherFilter, 0);
    EXPECT_EQ(s.beepsOff, -1);
    EXPECT_EQ(s.screenSaver, -1);
    EXPECT_EQ(s.dxMode, -1);
    EXPECT_EQ(s.cwSpeedWpm, 25);
    EXPECT_EQ(s.logEnabled, -1);
    EXPECT_EQ(s.dxFreq, -1);
    EXPECT_EQ(s.dxSpotFilter, 2);
    EXPECT_EQ(s.redrawSecs, 600);
    EXPECT_EQ(s.magVariation, -14);
    EXPECT_EQ(s.groundLevelFt, 1200);
    EXPECT_EQ(s.wxHighTempLimit, 100);
    EXPECT_EQ(s.wxLowTempLimit, -10);
    EXPECT_EQ(s.wxRainLimit, 50);
    EXPECT_EQ(s.wxWindLimit, 40);
    EXPECT_EQ(s.metric, -1);
    EXPECT_EQ(s.alarmRangeMiles, 512);
    EXPECT_EQ(s.vhfAlias, "WIDE");
    EXPECT_EQ(s.screenRows, 43);
    EXPECT_EQ(s.altNetTo, "ALTNET");
    EXPECT_EQ(s.lockMode, -1);
    EXPECT_EQ(s.redraw, -1);
    EXPECT_EQ(s.wxLabelMode, 9);
    EXPECT_EQ(s.justWxAlways, -1);
    EXPECT_EQ(s.masterSlave, 1);
    EXPECT_EQ(s.cfigLine28Number, 7);
    EXPECT_EQ(s.cfigLine28Text, "kept text");
    EXPECT_EQ(s.mapOffsetUpYards, -2000);  // a magnitude of 2000 is kept
    EXPECT_EQ(s.mapOffsetLeftYards, 1500);
    EXPECT_EQ(s.nmeaAllOut, -1);
    EXPECT_EQ(s.deadReckoning, 0);
    EXPECT_EQ(s.junkFilter, -1);
    EXPECT_EQ(s.twoPort, -1);
    EXPECT_EQ(s.hfGate, -1);
    EXPECT_EQ(s.nmeaSentence, -7);
    EXPECT_EQ(s.autoPrint, 23);
    // This line is taken whole, backslashes included, and is not split into items.
    EXPECT_EQ(s.personalInfo, kFullCfig[31]);
    EXPECT_EQ(s.groupCalls, "GRP1,GRP2");
    EXPECT_EQ(s.digiPaths[1], "A1 VIA WIDE1-1");
    EXPECT_EQ(s.digiPaths[3], "B2 VIA RELAY");
    EXPECT_EQ(s.digiPaths[12], "WW VIA WIDE,WIDE");
    EXPECT_EQ(s.altPathKeys[1], "A");
    EXPECT_EQ(s.altPathPercent[1], 50);
    EXPECT_EQ(s.altPathPercent[3], 0.5f);
    EXPECT_EQ(s.savedViews[0].lat, 41.5f);
    EXPECT_EQ(s.savedViews[0].range, 16);
    EXPECT_EQ(s.savedViews[2].lon, -139.75f);
    EXPECT_EQ(s.savedViews[3].lon, -151.125f);
    EXPECT_EQ(s.savedViews[3].range, 0.5f);

    EXPECT_EQ(configText(st), text);
    // A result of 0 means the file was written.
    ASSERT_EQ(writeConfigFile(st), 0);
    EXPECT_EQ(readFile(f.fake.dir.path() / "CFIGdemo.ZEL"), text);
}

TEST(ConfigFile, BundledDemonstrationFileRoundTrips) {
    FakeStation f;
    std::string text = readFile(std::filesystem::path(ZELT_SOURCE_DIR) / "data/station/CFIGdemo.ZEL");
    ASSERT_FALSE(text.empty());
    int lines = 0;
    // Counting CR LF pairs also guards the line ends of the bundled file: if they were changed to
    // a bare LF, the count would be 0.
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, 55);  // the 54 and the label colour
    f.fake.dir.write("CFIGdemo.ZEL", text);
    ASSERT_TRUE(loadConfig(f.st));
    // Labels that read on the black map: light grey (cyan would do too).
    EXPECT_EQ(f.st.maps.labelColour, 7);
    EXPECT_EQ(f.st.settings.tncPortEnabled, 0);
    EXPECT_EQ(f.st.settings.tncPortName, "NONE");
    // Only the own entry's time stamp (columns 11-18) is renewed by the load.
    std::string expected = text;
    // Offset 10 counts from zero and is column 11. The @ sign and the 7 characters of the stamp
    // replace exactly 8, so the rest of the record does not move.
    expected.replace(10, 8, "@" + f.st.exec.utcStamp);
    EXPECT_EQ(configText(f.st), expected);
}

TEST(ConfigFile, OtherLineEndsReadTheSame) {
    for (const std::string end : {"\n", "\r"}) {
        FakeStation f;
        // The 0x1A byte is the DOS end-of-file mark, and the text after it must be ignored. If it
        // were read, it would stand where the optional 55th line goes.
        f.fake.dir.write("CFIGdemo.ZEL", joinLines(fullLines(), end) + "\x1a" + "junk after the end");
        ASSERT_TRUE(loadConfig(f.st)) << static_cast<int>(end[0]);
        EXPECT_EQ(f.st.settings.savedViews[3].range, 0.5f);
        EXPECT_EQ(f.st.settings.digiPaths[3], "B2 VIA RELAY");
        // The line ends of the input are not remembered: the writer puts out CR LF whichever form
        // was read.
        EXPECT_EQ(configText(f.st), joinLines(fullLines(), "\r\n"));
    }
}

TEST(ConfigFile, LineThreeMustNameAMapList) {
    FakeStation f;
    auto lines = fullLines();
    lines[2] = "WORLD.MAP";
    f.fake.dir.write("CFIGdemo.ZEL", joinLines(lines, "\r\n"));
    ASSERT_TRUE(loadConfig(f.st));
    // A name that does not fit is replaced by the default list, and the load still succeeds, so a
    // wrong map name does not cost the operator the other settings.
    EXPECT_EQ(f.st.settings.mapListName, "MAPLIST.USA");
}

TEST(ConfigFile, MapOffsetsBeyond2000YardsAreDropped) {
    FakeStation f;
    auto lines = fullLines();
    lines[28] = "2500,-2001";
    f.fake.dir.write("CFIGdemo.ZEL", joinLines(lines, "\r\n"));
    ASSERT_TRUE(loadConfig(f.st));
    // The limit applies to the magnitude, and an offset beyond it becomes 0 instead of being cut
    // to 2000. Thus -2001 is dropped, while the -2000 of the full file is kept.
    EXPECT_EQ(f.st.settings.mapOffsetUpYards, 0);
    EXPECT_EQ(f.st.settings.mapOffsetLeftYards, 0);
}

TEST(ConfigFile, ShortFileKeepsWhatWasReadAndFails) {
    FakeStation f;
    auto lines = fullLines();
    lines.resize(20);
    f.fake.dir.write("CFIGdemo.ZEL", joinLines(lines, "\r\n"));
    EXPECT_FALSE(loadConfig(f.st));
    // Code 62 is what running out of lines leaves in the trap. The caller gets false, but the
    // settings read so far are not rolled back.
    EXPECT_EQ(f.st.trap.code, 62);
    EXPECT_EQ(f.st.settings.tncType, 3);        // line 5 was read
    EXPECT_EQ(f.st.settings.timeZone, -5);      // line 20 was read
    EXPECT_EQ(f.st.settings.cwSpeedWpm, 20);    // line 22 is missing: default
    EXPECT_EQ(f.st.settings.digiPaths[10], "NO VIA NONE");
    // The channel must be closed on the failing path too, or it would still be in use when the
    // file is next opened.
    EXPECT_FALSE(f.st.files.channel[3].isOpen());
}

TEST(ConfigFile, MalformedNumberKeepsTheValueAndFails) {
    FakeStation f;
    auto lines = fullLines();
    // The bad item stands between two good ones, which shows that it is skipped alone. Unlike a
    // file that ends early, reading goes on to the last line, and the failure is reported through
    // the result.
    lines[21] = "-1,fast,-1";
    f.fake.dir.write("CFIGdemo.ZEL", joinLines(lines, "\r\n"));
    EXPECT_FALSE(loadConfig(f.st));
    EXPECT_EQ(f.st.settings.cwSpeedWpm, 20);
    EXPECT_EQ(f.st.settings.logEnabled, -1);   // the items after it stay in place
    EXPECT_EQ(f.st.settings.savedViews[3].range, 0.5f);
    // The note names the file and the line, and stays in view during the
    // first-run questions that follow.
    EXPECT_EQ(f.st.trap.fileNote, "\\CFIGdemo.ZEL-BadNum ln22");
    Display& d = f.st.platform.display;
    // The note is 25 characters long and exactly fills columns 56 to 80, so a longer text would
    // not fit this space.
    EXPECT_EQ(rtrim(cols(d.textRow(d.activePage(), 1), 56, 80)), "\\CFIGdemo.ZEL-BadNum ln22");
    // The keys answer the call, then n for no TNC, which skips the baud and TNC type questions,
    // then Enter for the clock and for the zone.
    f.fake.keyboard.type("k1xyz\rn\r\r");
    firstRunSetup(f.st);
    EXPECT_NE(d.textRow(d.activePage(), 2).find("CFIGdemo.ZEL-BadNum ln22"), std::string::npos);
}

// The label colour rides on an optional 55th line: a new file has none and
// keeps colour 1; a colour set by the operator is saved and read back.
TEST(ConfigFile, LabelColourIsAnOptionalLastLine) {
    FakeStation f;
    const std::string plain = configText(f.st);
    EXPECT_EQ(f.st.maps.labelColour, 1);
    // Colour 1 is the default and is not written, so a file without the extra line and a station
    // with the default colour produce the same 54 lines.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 54);
    f.st.maps.labelColour = 3;
    const std::string saved = configText(f.st);
    EXPECT_TRUE(saved.ends_with("\r\n3\r\n"));
    struct Case {
        std::string tail;
        int colour;
    } cases[] = {{"", 1}, {"3\r\n", 3}, {"\r\n", 1}, {"9\r\n", 1}, {"x\r\n", 1}, {"0\r\n", 0}};
    for (const Case& c : cases) {
        FakeStation g;
        g.fake.dir.write("CFIGdemo.ZEL", plain + c.tail);
        EXPECT_TRUE(loadConfig(g.st)) << c.tail;
        EXPECT_EQ(g.st.maps.labelColour, c.colour) << c.tail;
    }
}

TEST(ConfigFile, MissingFileReportsNotFound) {
    FakeStation f;
    EXPECT_FALSE(loadConfig(f.st));
    // A missing file leaves code 53, which separates it from the 62 of a file that is too short.
    EXPECT_EQ(f.st.trap.code, 53);
}

TEST(ConfigFile, DoubleQuoteInsideATextItemBecomesASingleQuote) {
    FakeStation f;
    f.st.settings.tncBaud = "48\"00";
    f.st.settings.hfAlias = "ECHO";
    std::string text = configText(f.st);
    // A double quote inside a quoted item would end it early on reading and shift the items after
    // it. Writing 48'00 keeps the line readable, and the alias that follows comes back intact
    // below.
    EXPECT_NE(text.find("\r\n0,\"48'00\",\"ECHO\"\r\n"), std::string::npos);
    FakeStation g;
    g.fake.dir.write("CFIGdemo.ZEL", text);
    loadConfig(g.st);
    EXPECT_EQ(g.st.settings.hfAlias, "ECHO");
}

TEST(ConfigFile, RecordsAndPathsLoseTrailingBlanks) {
    FakeStation f;
    f.st.tables.plist[0] = record("N0CALL    @010000z");
    f.st.settings.digiPaths[2] = "X1 VIA A   ";
    f.st.settings.unprotoPath = " VIA RELAY ";
    std::string text = configText(f.st);
    // The record is 18 characters and the line end 2, so matching the first 20 proves that no
    // padding up to 80 columns was written.
    EXPECT_EQ(text.substr(0, 20), "N0CALL    @010000z\r\n");
    EXPECT_NE(text.find("\r\nX1 VIA A\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n VIA RELAY \r\n"), std::string::npos);  // line 9 unchanged
    // The number has a blank on both sides, the same form as the 900 in the full test file, and
    // 1800 is the default interval.
    EXPECT_NE(text.find("\r\n 1800 , Maximum seconds between packets\r\n"), std::string::npos);
}

// ---- saving ----

TEST(SaveConfig, ExtensionAnswerNamesTheFile) {
    FakeStation f;
    // The slash is dropped and the letters become capitals, so /wx names the same extension as it
    // does on the command line.
    f.fake.keyboard.type("/wx\r");
    saveConfig(f.st);
    EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "CFIGdemo.WX"));
    EXPECT_EQ(f.st.exec.cfigFileName, "\\CFIGdemo.WX");

    // An empty answer goes back to ZEL and does not repeat the WX of the save before.
    f.fake.keyboard.type("\r");
    saveConfig(f.st);
    EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "CFIGdemo.ZEL"));

    // The extension is cut to three letters, so mobile becomes MOB.
    f.fake.keyboard.type("mobile\r");
    saveConfig(f.st);
    EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "CFIGdemo.MOB"));
}

TEST(SaveConfig, ReplacesAFileThatDiffersOnlyInCase) {
    FakeStation f;
    // Where file names are case-sensitive, writing CFIGdemo.HF would leave this older file beside
    // the new one, and a later load could find either. The save must reuse the existing name,
    // which is why the content is read back under the lower-case one.
    f.fake.dir.write("cfigdemo.hf", "old");
    f.fake.keyboard.type("HF\r");
    saveConfig(f.st);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(f.fake.dir.path()))
        if (upper(e.path().filename().string()) == "CFIGDEMO.HF") ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(readFile(f.fake.dir.path() / "cfigdemo.hf"), configText(f.st));
}

TEST(SaveConfig, PathCharactersNeverLeaveTheRoot) {
    FakeStation f;
    // Dots and backslashes are removed, nothing remains, and the default extension is used.
    f.fake.keyboard.type("..\\\r");
    saveConfig(f.st);
    EXPECT_EQ(f.st.exec.cfigFileName, "\\CFIGdemo.ZEL");
    // The slash is taken out and the letters on both sides join to AB. The command line differs
    // here: a backslash ends the extension there, so /a\b gives A.
    f.fake.keyboard.type("a/b\r");
    saveConfig(f.st);
    EXPECT_EQ(f.st.exec.cfigFileName, "\\CFIGdemo.AB");
}

TEST(SaveConfig, NothingSavedAfterATrappedError) {
    FakeStation f;
    // Any trap code left by an earlier step should stop the save before the question, so the Enter
    // typed below stays in the keyboard queue.
    f.st.trap.code = 53;
    f.fake.keyboard.type("\r");
    saveConfig(f.st);
    EXPECT_FALSE(std::filesystem::exists(f.fake.dir.path() / "CFIGdemo.ZEL"));
    EXPECT_EQ(f.fake.keyboard.keys.size(), 1u);  // no question asked
}

TEST(SaveConfig, HomeViewBecomesTheCurrentView) {
    FakeStation f;
    f.st.settings.centreLat = 40;
    f.st.settings.centreLon = 100;
    f.st.settings.range = 32;
    f.fake.keyboard.type("\r");
    saveConfig(f.st);
    // Saving also makes the centre and range on screen the home view, so the running program
    // agrees with what the file will give at the next start.
    EXPECT_EQ(f.st.exec.homeView.lat, 40);
    EXPECT_EQ(f.st.exec.homeView.lon, 100);
    EXPECT_EQ(f.st.exec.homeView.range, 32);
}

TEST(SaveConfig, SavedViewsComeBackInTheNextRun) {
    FakeStation f;
    f.st.settings.savedViews[2] = {33.5f, 117.25f, 8};
    f.fake.keyboard.type("\r");
    saveConfig(f.st);
    // A second platform on the same directory and a new station act as the next start of the
    // program: the file is the one thing the two share.
    test::FakePlatform next(f.fake.dir.path());
    Station st2(next.platform);
    ASSERT_TRUE(loadConfig(st2));
    EXPECT_EQ(st2.settings.savedViews[2].lat, 33.5f);
    EXPECT_EQ(st2.settings.savedViews[2].lon, 117.25f);
    EXPECT_EQ(st2.settings.savedViews[2].range, 8);
}

// ---- command line ----

TEST(CommandLine, SlashSwitchChoosesTheExtension) {
    // The extension is the text after the slash up to a blank or a backslash, in capitals and cut
    // to three letters, and words before the slash are ignored. A lone /b keeps the default ZEL,
    // but /bx is an ordinary extension.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ZEL"},       {"/b", "ZEL"},       {"/B", "ZEL"},      {"/hf", "HF"},
        {"/mobile", "MOB"}, {"   /gps", "GPS"}, {"x /wx y", "WX"},  {"/bx", "BX"},
        {"/", "ZEL"},      {"/a\\b", "A"},
    };
    for (const auto& [line, ext] : cases) {
        FakeStation f;
        applyCommandLine(f.st, line);
        // The name is built from the extension that the command line has just set, so the two
        // calls must stay in this order.
        formCfigFileName(f.st);
        EXPECT_EQ(f.st.exec.configExt, ext) << line;
        EXPECT_EQ(f.st.exec.cfigFileName, std::string("\\CFIGdemo.") + ext) << line;
    }
}

// ---- first-run set-up ----

TEST(FirstRunSetup, DefaultsFromEmptyAnswers) {
    FakeStation f;
    Station& st = f.st;
    // Changed beforehand so that the check below can see the set-up put the default back.
    st.settings.personalInfo = "changed";
    // Callsign, port, clock, zone: all empty.
    f.fake.keyboard.type("\r");        // callsign
    f.fake.keyboard.type("\r");        // port: 1
    f.fake.keyboard.type("\r");        // baud
    f.fake.keyboard.type("\r");        // TNC type
    f.fake.keyboard.type("\r");        // clock
    f.fake.keyboard.type("\r");        // zone
    firstRunSetup(st);
    EXPECT_EQ(st.exec.ownCall, "NOCALL   ");
    EXPECT_EQ(st.settings.personalInfo, Settings{}.personalInfo);
    EXPECT_EQ(st.settings.tncPortName, "COM1:");
    EXPECT_EQ(st.settings.tncPortEnabled, -1);
    EXPECT_EQ(st.settings.tncBaud, "4800");
    EXPECT_EQ(st.settings.tncType, 0);
    EXPECT_EQ(st.settings.timeZone, -5);
    EXPECT_EQ(st.settings.clockIsUtc, 0);
    EXPECT_EQ(st.settings.secondPortName, "NONE");
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_TRUE(st.exec.newStation);
    EXPECT_EQ(st.settings.range, 8192);
    EXPECT_EQ(f.fake.speaker.tones.size(), 1u);  // the beep after the port answer
    // Both own records are built from the answers: the clock says 12:00 local time and the zone is
    // -5, so UTC is 17:00 and the stamp is 221700z. The status record carries the local 221200 in
    // its time column and the UTC stamp in its text.
    EXPECT_EQ(rtrim(st.tables.plist[0]),
              "NOCALL    @221700z0000.00N/00000.00W/NewUser-DM2-");
    EXPECT_EQ(rtrim(st.tables.llist[0]), "NOCALL    221200 >221700zDemo.");
}

TEST(FirstRunSetup, EveryAnswerTakesEffect) {
    FakeStation f;
    Station& st = f.st;
    f.fake.keyboard.type("w1abcdefghij\r");  // cut to 9
    // The port, TNC type and clock questions take a single key, while the call, baud rate and zone
    // are typed lines that end with Enter. An extra Enter after a single key would answer the next
    // question.
    f.fake.keyboard.type("3");
    f.fake.keyboard.type("9600\r");
    f.fake.keyboard.type("k");
    f.fake.keyboard.type("z");
    // A zone of -8 would turn a local 12:00 into 222000z. Because the clock was declared as UTC,
    // the stamp must stay at 221200z.
    f.fake.keyboard.type("-8\r");
    firstRunSetup(st);
    EXPECT_EQ(st.exec.ownCall, "W1ABCDEFG");
    EXPECT_EQ(st.settings.tncPortName, "COM3:");
    EXPECT_EQ(st.settings.tncBaud, "9600");
    EXPECT_EQ(st.settings.tncType, 3);
    EXPECT_EQ(st.settings.clockIsUtc, -1);
    EXPECT_EQ(st.settings.timeZone, -8);
    // The PC clock keeps UTC: both stamps are the clock's time.
    EXPECT_EQ(st.exec.utcStamp, "221200z");
}

TEST(FirstRunSetup, NoTncAndOutOfRangeZone) {
    // The magnitude must be below 12: both 12 and -12 fall back to -5, while 11.5 is accepted with
    // its fraction. Text that is no number reads as 0, which is in range and is therefore kept.
    const std::pair<const char*, float> zones[] = {{"12\r", -5}, {"-12\r", -5}, {"11.5\r", 11.5f},
                                                   {"x\r", 0}};
    for (const auto& [answer, zone] : zones) {
        FakeStation f;
        f.fake.keyboard.type("AB\r");  // shorter than 3: NOCALL
        // Without a TNC there are no baud and type questions, so the next key already answers the
        // clock question.
        f.fake.keyboard.type("n");
        f.fake.keyboard.type("l");
        f.fake.keyboard.type(answer);
        firstRunSetup(f.st);
        EXPECT_EQ(f.st.exec.ownCall, "NOCALL   ");
        EXPECT_EQ(f.st.settings.tncPortEnabled, 0);
        EXPECT_EQ(f.st.settings.tncPortName, "NONE");
        // With no port to send through, transmitting is switched off as well as the port itself.
        EXPECT_FALSE(f.st.exec.transmitEnabled);
        EXPECT_EQ(f.st.settings.timeZone, zone) << answer;
    }
}

TEST(FirstRunSetup, OtherPortKeyCountsAsOne) {
    FakeStation f;
    // The 7 is taken as a single key and treated as port 1. The four Enters then answer baud, TNC
    // type, clock and zone with their defaults.
    f.fake.keyboard.type("W1AW\r7\r\r\r\r");
    firstRunSetup(f.st);
    EXPECT_EQ(f.st.settings.tncPortName, "COM1:");
}

}  // namespace
}  // namespace zelt
