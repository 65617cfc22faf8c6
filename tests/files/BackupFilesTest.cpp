/*
 * Checks how backups are saved and loaded, and how the track history and the log of the ALL page
 * are saved along with them or alone. A fixture fills one station's tables, page and map list on a
 * fake platform, anew for each test that uses it. Answers to questions are queued as keys before
 * the call, because nothing can type while it runs. The results are then read from the files, the
 * prompt row, the tables, the tones and the trap code. The fixed clock supplies the 221159 in the
 * generated file names.
 */
#include "files/BackupFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Record.h"
#include "files/TrackHistory.h"
#include "maps/MapList.h"
#include "platform/DosFiles.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::FakeStation;
using test::record;

struct BackupFiles : ::testing::Test {
    FakeStation fs;
    // These two are references into fs, so fs has to be declared first.
    Station& st = fs.st;
    StationTables& t = st.tables;

    void SetUp() override {
        // Ten seconds past the minute leaves 50 before the names change, so saves made one after
        // the other share a file.
        fs.fake.clock.set(2026, 12, 22, 11, 59, 10);  // local ddhhmm 221159
        // Entry 0 is the own station and is not counted: with P1 in entry 1 as well, plistCount is
        // 1.
        t.plist[0] = record("OWN       @221200z4000.00N/07500.00W-own entry");
        t.llist[0] = record("OWN       221200 >own status");
        // Writing a small file creates the folder. The saves do not create a missing one; they
        // fail with code 76.
        for (const char* d : {"BAKS", "HSTS", "LOGS"}) fs.fake.dir.write(std::string(d) + "/keep", "");
        t.llist[1] = record("H1        221200 >heard");
        t.llistCount = 1;
        t.plist[1] = record("P1        @221200z4000.00N/07500.00W>one");
        t.plistCount = 1;
        // The track buffer counts from 0, unlike the two tables, so entries 0 and 1 make a count
        // of 2.
        t.track[0] = record("P1        @221150z4000.00N/07500.00W>one");
        t.track[1] = record("P1        @221155z4001.00N/07500.00W>one");
        t.trackCount = 2;
        // Page lines start at 1, so the count is also the index of the last line.
        st.allPage.lines[1] = record("ALL line one");
        st.allPage.lines[2] = record("ALL line two");
        st.allPage.lines[3] = record("ALL line three");
        st.allPage.count = 3;
        // A one-line map, so that a reload can redraw the map.
        fs.fake.dir.write("MAPS/TEST.MAP", "0\r\n0\r\n156.25\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n"
                                           "0,0\r\n3\r\n-100,-100\r\n100,-100\r\n0,-1\r\n0\r\n");
        fs.fake.dir.write("MAPLISTS/MAPLIST.TST", "0\r\n0\r\n64\r\n0\r\n* BEGIN *\r\nTEST,0,0,9000\r\n");
        // The name must be set before loadMapList, which takes it from the settings.
        st.settings.mapListName = "MAPLIST.TST";
        loadMapList(st);
    }

    bool has(const std::string& relative) const {
        return std::filesystem::exists(fs.fake.dir.path() / relative);
    }
    std::string read(const std::string& relative) const { return fs.fake.dir.read(relative); }
    // The row is taken from the current screen geometry and not fixed, since it depends on the
    // layout in use.
    std::string promptRow() const {
        return st.platform.display.textRow(0, st.exec.geo.promptRow);
    }
};

TEST(BackupFileName, DirectoryAndExtensionRules) {
    struct Case {
        const char* typed;
        const char* name;
    } cases[] = {
        {"TEST", "BAKS\\TEST.BK"},
        {"NONE", "BAKS\\NONE.BK"},
        {"BACKUP.BK", "BAKS\\BACKUP.BK"},
        {"DEMO-BK.ZEL", "BAKS\\DEMO-BK.ZEL"},
        {"OLD.DAT", "BAKS\\OLD.DAT"},
        {"A.B", "BAKS\\A.B.BK"},  // a dot before the third character does not count
        {"\\TEST", "\\TEST.BK"},
        {"..\\TEST", "..\\TEST.BK"},
        {"..\\X.TXT", "..\\X.TXT"},
        {"..\\..\\T", "..\\..\\T"},  // the second ".." holds a dot past the second character
        {"C:TEST", "C:TEST.BK"},
        {"C:\\SAVE\\T.BK", "C:\\SAVE\\T.BK"},
    };
    for (const Case& c : cases) EXPECT_EQ(bkFileName(c.typed), c.name) << c.typed;
}

TEST_F(BackupFiles, FileSaveWithTheDefaultNameTakesHistoryAndLogAlong) {
    EXPECT_EQ(bkDefaultName(st), "BK221159.BK");
    // Enter alone accepts the name offered.
    fs.fake.keyboard.type("\r");
    EXPECT_EQ(BkSave(st, bkDefaultName(st), true), BkSaveResult::Saved);

    std::string bk = read("BAKS/BK221159.BK");
    // Records carry a letter and a comma: c for centre and range, l for the llist entries and p
    // for the plist entries.
    EXPECT_EQ(bk.substr(0, 2), "c,");
    // The leading \r\n makes sure that the record starts a line and is not matched inside another
    // one.
    EXPECT_NE(bk.find("\r\np,P1        @221200z4000.00N/07500.00W>one\r\n"), std::string::npos);
    // With the LOG switch off a named backup still saves the history and the log.
    EXPECT_EQ(read("HSTS/TK221159.HST"),
              "P1        @221150z4000.00N/07500.00W>one\r\n"
              "P1        @221155z4001.00N/07500.00W>one\r\n");
    EXPECT_EQ(read("LOGS/BL221159.LOG"), "ALL line one\r\nALL line two\r\nALL line three\r\n");
    // Writing the history empties the buffer, so that a later save cannot write the same positions
    // twice.
    EXPECT_EQ(t.trackCount, 0);
    // The marker is the line before the last, 2 of 3, although line three is in the file too.
    EXPECT_EQ(st.allPage.lastSavedMarker, record("ALL line two"));
    // The three names side by side on the prompt line.
    EXPECT_EQ(rtrim(promptRow()),
              " SAVING BAKS\\BK221159.BK Saving HSTS\\TK221159.HST Saving LOGS\\BL221159.LOG");
    // No file is left half-written beside them.
    for (const char* d : {"BAKS", "HSTS", "LOGS"})
        for (auto& e : std::filesystem::directory_iterator(fs.fake.dir.path() / d))
            EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(BackupFiles, TypedNamesAndNone) {
    // Typed in lower case, the name reaches the disk in capitals.
    fs.fake.keyboard.type("test\r");
    EXPECT_EQ(BkSave(st, "BK221159.BK", true), BkSaveResult::Saved);
    EXPECT_TRUE(has("BAKS/TEST.BK"));

    // N is short for NONE.
    for (const char* answer : {"N\r", "none\r"}) {
        fs.fake.keyboard.type(answer);
        EXPECT_EQ(BkSave(st, "BK221159.BK", true), BkSaveResult::NotSaved) << answer;
    }
    EXPECT_FALSE(has("BAKS/BK221159.BK"));
    // bkFileName would turn NONE into BAKS\NONE.BK, so the answer has to be caught before a name
    // is made from it.
    EXPECT_FALSE(has("BAKS/NONE.BK"));
}

TEST_F(BackupFiles, NoneSavesNoHistoryOrLog) {
    fs.fake.keyboard.type("N\r");
    EXPECT_EQ(BkSave(st, "BK221159.BK", true), BkSaveResult::NotSaved);
    EXPECT_FALSE(has("HSTS/TK221159.HST"));
    EXPECT_FALSE(has("LOGS/BL221159.LOG"));
    // Declining leaves the buffer full. That differs from HstSave with the LOG switch off, which
    // empties it without writing.
    EXPECT_EQ(t.trackCount, 2);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

TEST_F(BackupFiles, NamesTypedUpwardsStayInsideTheStationDirectory) {
    // Steps above the station directory are dropped, so three of them still end up at its top.
    fs.fake.keyboard.type("..\\..\\..\\ESCAPE.BK\r");
    EXPECT_EQ(BkSave(st, "BK221159.BK", true), BkSaveResult::Saved);
    EXPECT_TRUE(has("ESCAPE.BK"));
    // The parent folder is checked as well, as the file could exist in both places.
    EXPECT_FALSE(std::filesystem::exists(fs.fake.dir.path().parent_path() / "ESCAPE.BK"));
    fs.fake.keyboard.type("\\ROOTED\r");
    EXPECT_EQ(BkSave(st, "BK221159.BK", true), BkSaveResult::Saved);
    EXPECT_TRUE(has("ROOTED.BK"));
}

TEST_F(BackupFiles, QuitChoicesSaveBackupBkAndTheRestOnlyWithLogOn) {
    // "Q": the question with BACKUP.BK as the default.
    fs.fake.keyboard.type("\r");
    // BACKUP.BK is a special name: the history and log go with it only when the LOG switch is on,
    // while other names take them along in any case.
    EXPECT_EQ(BkSave(st, "BACKUP.BK", true), BkSaveResult::Saved);
    EXPECT_TRUE(has("BAKS/BACKUP.BK"));
    EXPECT_FALSE(has("HSTS/TK221159.HST"));
    EXPECT_FALSE(has("LOGS/BL221159.LOG"));
    EXPECT_EQ(t.trackCount, 2);  // the buffer is kept for the history

    // "X": no question; with the LOG switch on the history and log go too.
    std::filesystem::remove(fs.fake.dir.path() / "BAKS/BACKUP.BK");
    // Switches hold -1 for on and 0 for off.
    st.settings.logEnabled = -1;
    // These two keys are there to be left over: a question would have used them up.
    fs.fake.keyboard.type("Z\r");
    // The last argument turns the question off, and the name given is used directly.
    EXPECT_EQ(BkSave(st, "BAKS\\BACKUP.BK", false), BkSaveResult::Saved);
    EXPECT_EQ(fs.fake.keyboard.keys.size(), 2u);  // nothing was asked
    EXPECT_TRUE(has("BAKS/BACKUP.BK"));
    EXPECT_TRUE(has("HSTS/TK221159.HST"));
    EXPECT_TRUE(has("LOGS/BL221159.LOG"));

    // A *DAT name counts like BACKUP.BK.
    fs.fake.keyboard.keys.clear();
    st.settings.logEnabled = 0;
    // The save above emptied the buffer, so one entry is put back to show that this save keeps it.
    t.trackCount = 1;
    fs.fake.keyboard.type("OLD.DAT\r");
    EXPECT_EQ(BkSave(st, "BACKUP.BK", true), BkSaveResult::Saved);
    EXPECT_TRUE(has("BAKS/OLD.DAT"));
    EXPECT_EQ(t.trackCount, 1);
}

TEST_F(BackupFiles, MissingBaksFolderFailsAndSaysSo) {
    std::filesystem::remove_all(fs.fake.dir.path() / "BAKS");
    // The backup is written first, and its failure stops the rest.
    EXPECT_EQ(BkSave(st, "BAKS\\BACKUP.BK", false), BkSaveResult::Failed);
    EXPECT_EQ(st.trap.code, 76);
    // From column 56 there is room for 25 characters in the row, so only the start of the message
    // is compared.
    EXPECT_EQ(cols(st.platform.display.textRow(0, 1), 56, 80),
              "ERROR! Check your ZELT SU");
    EXPECT_NE(promptRow().find("BACKUP NOT SAVED: BAKS\\BACKUP.BK"), std::string::npos);
    // Nothing else was written and the track buffer is untouched.
    EXPECT_FALSE(has("HSTS/TK221159.HST"));
    // Had the history been handled before the backup, the positions would be gone from memory with
    // no backup to show for it.
    EXPECT_EQ(t.trackCount, 2);
    // The channel must be free even after a failure, because other commands share it.
    EXPECT_FALSE(st.files.channel[kChannelCommand].isOpen());
}

TEST_F(BackupFiles, SaveClosesTheNmeaLog) {
    // The log is opened by hand; its name holds the hour and minute, then the day as extension. A
    // result of 0 means it opened.
    ASSERT_EQ(st.files.channel[kChannelNmea].out.open(st.platform.files, "LOGS\\NMEA1159.22"), 0);
    fs.fake.keyboard.type("\r");
    BkSave(st, "BACKUP.BK", true);
    EXPECT_FALSE(st.files.channel[kChannelNmea].isOpen());
    EXPECT_TRUE(has("LOGS/NMEA1159.22"));
}

TEST_F(BackupFiles, FileLoadListsAndAsks) {
    // The numbers after c are latitude 40, longitude 75 and range 64.
    fs.fake.dir.write("BAKS/SAVED1.BK", "c, 40 , 75 , 64 \r\nl,OWN       221200 >own\r\n"
                                        "l,X1        221200 >x\r\np,X1        @221200z4000.00N/07500.00W>x\r\n");
    // With L the loaded entries replace the old ones: P1 gives way to X1 and the count stays at 1.
    st.files.lastCommandKey = "L";
    fs.fake.keyboard.type("saved1\r");
    EXPECT_TRUE(BkLoad(st));
    EXPECT_EQ(t.plistCount, 1);
    EXPECT_EQ(left(t.plist[1], 2), "X1");
    EXPECT_FLOAT_EQ(st.settings.range, 64);
    EXPECT_EQ(st.exec.currentPage, "MAP");  // the map is redrawn

    // Append: the tables hold entries and the last key was "A".
    st.files.lastCommandKey = "A";
    fs.fake.keyboard.type("SAVED1.BK\r");
    EXPECT_TRUE(BkLoad(st));
    // The same file is loaded on top of itself, so 1 + 1 = 2: appending does not merge an entry
    // that is already there.
    EXPECT_EQ(t.plistCount, 2);
}

TEST_F(BackupFiles, FileLoadListingAndNoAnswer) {
    fs.fake.dir.write("BAKS/ALPHA.BK", "");
    fs.fake.dir.write("BAKS/BETA.BK", "");
    fs.fake.keyboard.type("\r");
    // An empty answer is no choice, so nothing is loaded and the result is false.
    EXPECT_FALSE(BkLoad(st));
    // The list of files has covered the map, so the page name changes even though nothing was
    // loaded.
    EXPECT_EQ(st.exec.currentPage, "OTHR");
    const Display& d = st.platform.display;
    std::string shown;
    // The rows are joined so that the test does not depend on where a name is listed; the newline
    // stops a match from running over two rows.
    for (int r = 1; r <= 20; ++r) shown += d.textRow(0, r) + "\n";
    EXPECT_NE(shown.find("ALPHA.BK"), std::string::npos);
    EXPECT_NE(shown.find("BETA.BK"), std::string::npos);
    EXPECT_EQ(t.plistCount, 1);  // nothing loaded
}

TEST_F(BackupFiles, LoadBMeansBackupAndAMissingFileLoadsNothing) {
    // A short record such as B1 is accepted; the comparison trims the blanks that may fill it up.
    fs.fake.dir.write("BAKS/BACKUP.BK", "l,OWN       221200 >own\r\np,B1\r\n");
    st.files.lastCommandKey = "L";
    fs.fake.keyboard.type("B\r");
    EXPECT_TRUE(BkLoad(st));
    EXPECT_EQ(rtrim(t.plist[1]), "B1");

    fs.fake.keyboard.type("MISSING\r");
    EXPECT_FALSE(BkLoad(st));
    EXPECT_EQ(st.trap.code, 53);
    EXPECT_EQ(rtrim(fromCol(st.platform.display.textRow(0, 1), 56)), "BAKS\\MISSING.BK-NotFound");
    // The earlier entry is still there, so a file that cannot be opened does not clear the tables.
    EXPECT_EQ(rtrim(t.plist[1]), "B1");
    EXPECT_FALSE(st.files.channel[kChannelCommand].isOpen());
}

TEST_F(BackupFiles, StartUpBackupLoadsWithoutAsking) {
    fs.fake.dir.write("BAKS/DEMO-BK.ZEL", "c, 39 , 77 , 32 \r\nl,OWN       221200 >own\r\np,D1\r\n");
    t.plistCount = 0;
    t.llistCount = 0;
    // An answer nobody should ask for; what is left of it afterwards is the proof.
    fs.fake.keyboard.type("Q\r");
    EXPECT_TRUE(BkLoad(st, "DEMO-BK.ZEL"));
    // Not asked: a question would have taken the whole answer line (the map
    // drawing takes at most one key for itself).
    EXPECT_FALSE(fs.fake.keyboard.keys.empty());
    // The first p record lands in entry 1, as entry 0 belongs to the own station.
    EXPECT_EQ(rtrim(t.plist[1]), "D1");
    EXPECT_FLOAT_EQ(st.settings.centreLat, 39);
}

TEST_F(BackupFiles, LoadReadsPastACtrlZInItsOwnFile) {
    // A backup written before texts were blanked: the Ctrl-Z of a status
    // ends neither the file nor the record, and comes back as a blank.
    fs.fake.dir.write("BAKS/CTRLZ.BK", std::string("l,OWN       221200 >own\r\n"
                                                   "l,H1        221200 >cut\x1A" "off\r\n"
                                                   "p,P1\r\np,P2\r\n\x1A"));
    st.files.lastCommandKey = "L";
    EXPECT_TRUE(BkLoad(st, "CTRLZ.BK"));
    // The own record comes first among the l records, so the one with the Ctrl-Z is entry 1.
    EXPECT_EQ(rtrim(t.llist[1]), "H1        221200 >cut off");
    // Both p records follow the Ctrl-Z, so a count of 2 shows that reading went on to the end. The
    // lone Ctrl-Z that closes the file adds no entry.
    EXPECT_EQ(t.plistCount, 2);
}

TEST_F(BackupFiles, HistoryFollowsTheLogSwitchAndAlwaysEmpties) {
    HstSave(st);  // LOG off: emptied, not written
    EXPECT_EQ(t.trackCount, 0);
    EXPECT_FALSE(has("HSTS/TK221159.HST"));
    // The tone sounds even when the switch keeps the file from being written.
    ASSERT_EQ(fs.fake.speaker.tones.size(), 1u);

    HstSave(st);  // an empty buffer: nothing at all
    // Still one tone, from the first call: an empty buffer returns before the sound.
    EXPECT_EQ(fs.fake.speaker.tones.size(), 1u);

    st.settings.logEnabled = -1;
    t.track[0] = record("A1        @221159z4000.00N/07500.00W>a   ");
    t.trackCount = 1;
    HstSave(st);
    // The blanks at the end of the entry are trimmed in the file.
    EXPECT_EQ(read("HSTS/TK221159.HST"), "A1        @221159z4000.00N/07500.00W>a\r\n");
    // The history note has its own columns, 25 to 49, and its 25 characters fill them exactly.
    // That lets it stand beside the backup and log notes.
    EXPECT_EQ(cols(promptRow(), 25, 49), " Saving HSTS\\TK221159.HST");
}

TEST_F(BackupFiles, SavesInTheSameMinuteAreAddedTo) {
    st.settings.logEnabled = -1;
    // This empties the buffer, so the second save adds LATER alone. The page is not emptied, so
    // LogSave has to work out for itself which lines the file already holds.
    HstSave(st);
    LogSave(st);
    t.track[0] = record("LATER");
    t.trackCount = 1;
    st.allPage.lines[4] = record("ALL line four");
    st.allPage.count = 4;
    HstSave(st);
    LogSave(st);
    EXPECT_EQ(read("HSTS/TK221159.HST"),
              "P1        @221150z4000.00N/07500.00W>one\r\n"
              "P1        @221155z4001.00N/07500.00W>one\r\nLATER\r\n");
    // The log adds only the line it does not hold yet.
    EXPECT_EQ(read("LOGS/BL221159.LOG"),
              "ALL line one\r\nALL line two\r\nALL line three\r\nALL line four\r\n");

    // Once the oldest lines have scrolled off the page, the rest are still
    // known to the file; a save with nothing new adds nothing.
    for (int i = 1; i <= 3; ++i) st.allPage.lines[i] = st.allPage.lines[i + 1];
    // The page now holds lines two to five, and only five is new to the file.
    st.allPage.lines[4] = record("ALL line five");
    LogSave(st);
    // Called twice on purpose: the second call finds nothing new, and a repeated line would show
    // in the comparison.
    LogSave(st);
    EXPECT_EQ(read("LOGS/BL221159.LOG"), "ALL line one\r\nALL line two\r\nALL line three\r\n"
                                         "ALL line four\r\nALL line five\r\n");

    // The next minute starts new files.
    fs.fake.clock.advance(60);
    // Emptying only resets the count, so entry 0 still holds LATER and can be used again.
    t.trackCount = 1;
    HstSave(st);
    EXPECT_EQ(read("HSTS/TK221200.HST"), "LATER\r\n");
}

TEST_F(BackupFiles, HistoryAndLogWriteControlCharactersAsBlanks) {
    st.settings.logEnabled = -1;
    // The newline inside becomes a blank; the Ctrl-Z at the end does too and is then trimmed with
    // the trailing blanks, which leaves "a b". A newline written as it stands would split the
    // record in two.
    t.track[0] = record("P1        @221159z4000.00N/07500.00W>a\nb\x1A");
    t.trackCount = 1;
    // The delete character and the \r at the end are treated in the same way, so the line reads as
    // it did before.
    st.allPage.lines[2] = record("ALL line\x1Atwo\x7F\r");
    HstSave(st);
    LogSave(st);
    EXPECT_EQ(read("HSTS/TK221159.HST"), "P1        @221159z4000.00N/07500.00W>a b\r\n");
    EXPECT_EQ(read("LOGS/BL221159.LOG"), "ALL line one\r\nALL line two\r\nALL line three\r\n");
}

TEST_F(BackupFiles, LogSaveNamesMarkerAndSwitch) {
    LogSave(st);  // LOG off: the marker moves on, nothing is written
    EXPECT_FALSE(has("LOGS/BL221159.LOG"));
    // The marker moves even with the switch off, just as the history buffer is emptied.
    EXPECT_EQ(st.allPage.lastSavedMarker, record("ALL line two"));
    EXPECT_EQ(fs.fake.speaker.tones.size(), 1u);

    st.settings.logEnabled = -1;
    // The DX switch changes only the first letters of the name, from BL to DX.
    st.settings.dxMode = -1;
    LogSave(st);
    EXPECT_TRUE(has("LOGS/DX221159.LOG"));
    EXPECT_EQ(cols(promptRow(), 50, 74), " Saving LOGS\\DX221159.LOG");

    st.allPage.count = 0;
    // Earlier saves left tones in the list, so it is cleared to show that an empty page makes no
    // sound.
    fs.fake.speaker.tones.clear();
    LogSave(st);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

TEST_F(BackupFiles, LogWithoutItsFolderIsReportedAndThePageKept) {
    std::filesystem::remove_all(fs.fake.dir.path() / "LOGS");
    st.settings.logEnabled = -1;
    LogSave(st);
    EXPECT_EQ(st.trap.code, 76);
    // The prompt line names the file that failed, as it does for a backup.
    EXPECT_NE(promptRow().find("NOT SAVED: LOGS\\BL221159.LOG"), std::string::npos);
    EXPECT_EQ(st.allPage.count, 3);
}

}  // namespace
}  // namespace zelt
