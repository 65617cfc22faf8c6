/*
 * Feeds error numbers to trapError on a fake station and checks both how control comes back and
 * what is left behind. Control returns as Continuation::Next or Retry, or leaves by a RestartPass
 * or EndProgram exception; the traces are the note on the display, the tones and the closed
 * channels. State in st.trap (code, file name, location, startup handler) carries over from one
 * call to the next, so the order of calls within a test matters. The last tests reach the same
 * trap through retryTrapped, openTrapped and the scoped TrappedFile.
 */
#include "exec/ErrorTrap.h"

#include <gtest/gtest.h>

#include "core/Record.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

using test::FakeStation;

// Each test gets a new fixture, so trap state never leaks between tests. st refers into fs and
// must stay declared after it.
struct Trap : ::testing::Test {
    FakeStation fs;
    Station& st = fs.st;

    // The note written from row 1, column 56 (it may run on into row 2).
    std::string note() {
        Display& d = st.platform.display;
        // Row 1 offers 25 columns from 56 to 80, so the 37-character SUBDIRECTORIES note puts its
        // last 12 on row 2. Other text on row 2 would be read as part of the note.
        return rtrim(std::string(fromCol(d.textRow(0, 1), 56)) + d.textRow(0, 2));
    }
    bool soundedEH() {
        // E is one dot, H four: five 800 Hz tones.
        int n = 0;
        // Tones accumulate over calls and the count must be exactly five, so a test that traps
        // several errors clears them first.
        for (const Tone& t : fs.fake.speaker.tones) n += t.frequency == 800;
        return n == 5;
    }
};

TEST_F(Trap, NotesAndContinuations) {
    struct Case {
        int n;
        std::string note;
        bool eh;
    };
    const Case cases[] = {
        {53, "MAPS\\X.MAP-NotFound", true},
        {52, "MAPS\\X.MAP-Bad#", true},
        {64, "MAPS\\X.MAP-BadName", true},
        {24, "*DEVICE FAULT*", true},
        {25, "*DEVICE FAULT*", true},
        {27, "*DEVICE FAULT*", true},
        {62, "", true},
        {76, "ERROR! Check your ZELT SUBDIRECTORIES", true},
        {69, "Comm-buffer-overflow", false},
    };
    for (const Case& c : cases) {
        st.platform.display.clear();
        fs.fake.speaker.tones.clear();
        st.trap.fileName = "MAPS\\X.MAP";
        EXPECT_EQ(trapError(st, c.n), Continuation::Next) << c.n;
        EXPECT_EQ(st.trap.code, c.n);
        EXPECT_EQ(note(), c.note) << c.n;
        EXPECT_EQ(soundedEH(), c.eh) << c.n;
    }
}

TEST_F(Trap, OverflowWithGpsIsSilentAndClearsTerminalLocation) {
    // Flags in the settings hold -1 for on; with GPS off, the same error writes a note.
    st.settings.gpsEnabled = -1;
    st.trap.location = "TNCcomms";
    EXPECT_EQ(trapError(st, 69), Continuation::Next);
    EXPECT_EQ(note(), "");
    EXPECT_EQ(st.trap.location, "");
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

TEST_F(Trap, MissingFileClosesCommandChannel) {
    fs.fake.dir.write("A.TXT", "line\r\n");
    FileChannel& c3 = st.files.channel[kChannelCommand];
    ASSERT_EQ(c3.in.open(st.platform.files, "A.TXT"), 0);
    FileChannel& c5 = st.files.channel[kChannelSecond];
    ASSERT_EQ(c5.in.open(st.platform.files, "A.TXT"), 0);
    trapError(st, 53);
    EXPECT_FALSE(c3.isOpen());
    EXPECT_TRUE(c5.isOpen());
    // Error 53 closed only the command channel, so it is reopened here to show that 52 closes
    // both.
    ASSERT_EQ(c3.in.open(st.platform.files, "A.TXT"), 0);
    trapError(st, 52);
    EXPECT_FALSE(c3.isOpen());
    EXPECT_FALSE(c5.isOpen());
}

TEST_F(Trap, AbandonedWriteKeepsOldFile) {
    fs.fake.dir.write("BAKS/OLD.BK", "old\r\n");
    FileChannel& c3 = st.files.channel[kChannelCommand];
    ASSERT_EQ(c3.out.open(st.platform.files, "BAKS\\OLD.BK"), 0);
    // The line is left in an unfinished output; the trap must drop it without replacing the old
    // file.
    c3.out.writeLine("half");
    trapError(st, 64);
    EXPECT_FALSE(c3.isOpen());
    EXPECT_EQ(fs.fake.dir.read("BAKS/OLD.BK"), "old\r\n");
}

TEST_F(Trap, DeviceErrorRetriedThreeTimes) {
    EXPECT_EQ(trapError(st, 57), Continuation::Retry);
    EXPECT_EQ(note(), "I/O-glitch-");
    EXPECT_EQ(trapError(st, 57), Continuation::Retry);
    EXPECT_EQ(trapError(st, 57), Continuation::Retry);
    // Three repeats are granted; the fourth 57 in a row gives up.
    EXPECT_EQ(trapError(st, 57), Continuation::Next);
    // A fresh fault after the code was cleared is retried again.
    st.trap.code = 0;
    EXPECT_EQ(trapError(st, 57), Continuation::Retry);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

TEST_F(Trap, UnknownErrorEnterRestarts) {
    st.tables.currentL = 3;
    st.tables.current = 5;
    st.exec.key = "Z";
    st.exec.lastAnswer = "WIDE";
    st.trap.location = "in Xval";
    // The answer is queued beforehand because trapError reads it before it throws.
    fs.fake.keyboard.type("\r");
    EXPECT_THROW(trapError(st, 5), RestartPass);
    EXPECT_EQ(st.trap.code, 0);
    Display& d = st.platform.display;
    EXPECT_EQ(rtrim(d.textRow(0, 13)), "LM,PM: 3  5");
    EXPECT_EQ(rtrim(d.textRow(0, 14)), "A$:Z");
    EXPECT_EQ(rtrim(d.textRow(0, 15)), "C$:WIDE");
    EXPECT_EQ(rtrim(d.textRow(0, 16)), "ES$in Xval");
    EXPECT_EQ(rtrim(d.textRow(0, 17)), "OOOPS! ERR number 5  Hit ENTER to resume or Q to Quit");
    // The red box behind the lines.
    EXPECT_EQ(d.point(600, 11 * 14 + 3), 12);
    EXPECT_TRUE(soundedEH());
}

TEST_F(Trap, UnknownErrorQEnds) {
    // A fatal end: a non-zero exit status, which a quit never gives.
    fs.fake.keyboard.type("q\r");
    // Starting at 0 makes the test fail if nothing is thrown.
    int status = 0;
    try {
        trapError(st, 7);
    } catch (const EndProgram& end) {
        status = end.status;
    }
    EXPECT_NE(status, 0);
    Display& d = st.platform.display;
    EXPECT_EQ(rtrim(d.textRow(0, 13)), "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
}

TEST_F(Trap, SyntaxErrorShowsNoteThenBox) {
    fs.fake.keyboard.type("\r");
    EXPECT_THROW(trapError(st, 2), RestartPass);
    EXPECT_EQ(left(note(), 12), "SYNTAX-error");
    EXPECT_EQ(left(rtrim(st.platform.display.textRow(0, 17)), 20), "OOOPS! ERR number 2 ");
}

TEST_F(Trap, ClosingTheProgramEndsTheQuestion) {
    // No key is queued, so only the quit request can end the wait for an answer.
    fs.fake.pump.quit = true;
    EXPECT_THROW(trapError(st, 11), EndProgram);
}

TEST_F(Trap, StartupHandlersTakeOnlyErrorFive) {
    st.trap.startup = StartupHandler::PageOne;
    // Without a startup handler, error 5 would open the question box and restart the pass.
    EXPECT_EQ(trapError(st, 5), Continuation::Next);
    EXPECT_FALSE(st.exec.secondPageAvailable);
    EXPECT_EQ(note(), "");

    st.trap.startup = StartupHandler::TextRows43;
    st.settings.screenRows = 43;
    EXPECT_EQ(trapError(st, 5), Continuation::Next);
    EXPECT_EQ(st.settings.screenRows, 25);

    st.trap.startup = StartupHandler::Mode9;
    EXPECT_EQ(trapError(st, 5), Continuation::Next);
    EXPECT_EQ(st.exec.graphicsMode, 8);
    st.trap.startup = StartupHandler::Mode8;
    EXPECT_EQ(trapError(st, 5), Continuation::Next);
    EXPECT_EQ(st.exec.graphicsMode, 2);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());

    // Any other error goes on to the general handler.
    st.trap.fileName = "SYSTEM\\CHARS.SYS";
    // The Mode8 handler was the last one set, yet 53 still gets its usual note.
    EXPECT_EQ(trapError(st, 53), Continuation::Next);
    EXPECT_EQ(note(), "SYSTEM\\CHARS.SYS-NotFound");
}

TEST_F(Trap, TrappedFileNamesTheFileForItsScope) {
    {
        TrappedFile backup(st, "BAKS\\A.BK");
        EXPECT_EQ(st.trap.fileName, "BAKS\\A.BK");
        {
            // A file worked on inside the backup's work gives its name back.
            TrappedFile history(st, "HSTS\\TK1.HST", TrappedFile::After::Previous);
            EXPECT_EQ(st.trap.fileName, "HSTS\\TK1.HST");
        }
        EXPECT_EQ(st.trap.fileName, "BAKS\\A.BK");
    }
    // Without After::Previous, the end of the scope leaves COMM as the name.
    EXPECT_EQ(st.trap.fileName, "COMM");
}

TEST_F(Trap, RetryFollowsTheTrapsAnswerAndStops) {
    // A repeating device error: retried while the trap answers Retry.
    int attempts = 0;
    EXPECT_EQ(retryTrapped(st, [&] { ++attempts; return 57; }), 57);
    // One first attempt plus the three retries granted.
    EXPECT_EQ(attempts, 4);

    // A glitch that clears on the second attempt.
    st.trap.code = 0;
    attempts = 0;
    EXPECT_EQ(retryTrapped(st, [&] { return ++attempts < 2 ? 57 : 0; }), 0);
    EXPECT_EQ(attempts, 2);

    // An error kept from the trap ends at once, recorded with no note.
    st.platform.display.clear();
    attempts = 0;
    EXPECT_EQ(retryTrapped(st, [&] { ++attempts; return 61; }, [](int e) { return e == 57; }),
              61);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(st.trap.code, 61);
    EXPECT_EQ(note(), "");
}

TEST_F(Trap, OpenTrappedReportsAMissingFile) {
    fs.fake.dir.write("SYSTEM/CHARS.SYS", "x\r\n");
    InFile in;
    // The note takes its name from st.trap.fileName, so this object must be alive during the open.
    TrappedFile named(st, "SYSTEM\\NONE.SYS");
    EXPECT_EQ(openTrapped(st, in, "SYSTEM\\NONE.SYS"), 53);
    EXPECT_EQ(note(), "SYSTEM\\NONE.SYS-NotFound");
    EXPECT_FALSE(in.isOpen());
}

}  // namespace
}  // namespace zelt
