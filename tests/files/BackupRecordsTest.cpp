/*
 * Checks the backup text format in both directions: BkWrite turns a station's tables into tagged
 * lines, and BkRead rebuilds tables from such lines. A round trip fills the fixture's station,
 * saves it, copies the text into a second FakeStation's directory and loads it there, so the
 * restored rows can only have come from the file. Other tests write the file by hand to reach
 * table limits, old layouts and unusual line ends. The outcome depends on the BkMode and on
 * whether the file's own line carries the running station's call, so tests that rely on this set
 * slot 0 of plist and llist before loading.
 */
#include "files/BackupRecords.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Record.h"
#include "platform/DosFiles.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::entry;
using test::FakeStation;
using test::record;

// The references st and t point into fs, so fs has to stay declared first: members are initialised
// in declaration order.
struct Backup : ::testing::Test {
    FakeStation fs;
    Station& st = fs.st;
    StationTables& t = st.tables;

    void SetUp() override {
        // Slot 0 of both lists is the station's own entry; heard stations and P-list entries count
        // from 1. The README puts a BAKS folder in place before save() opens a file there.
        ownLines(st, "OWN");
        fs.fake.dir.write("BAKS/README", "");
    }

    // Static and given its station, so that a second FakeStation can get an own entry too, under
    // the same call or another one.
    static void ownLines(Station& s, const std::string& call) {
        s.tables.plist[0] = entry(call, "@221200z4000.00N/07500.00W-own entry");
        s.tables.llist[0] = entry(call, "221200 >own status");
    }

    // A station with every table in use.
    void fillTables() {
        st.settings.centreLat = 38.98f;
        st.settings.centreLon = -77.5f;
        st.settings.range = 256;
        t.heard[0] = "&%$" + std::string(20, ' ');
        for (int i = 1; i <= 3; ++i) {
            std::string n = "H" + std::to_string(i);
            t.llist[i] = entry(n, "221200 >status of " + n);
            t.pathLines[i] = record("*" + n + ">ZELT,RELAY*:");
            // A counter is stored as the character 32 + count: row 1 begins with code 34, a count
            // of 2, and row 3 with code 36, a count of 4. The commas are counters as well, and
            // chosen so that the field separator also occurs inside the data.
            t.heard[i] = std::string(1, static_cast<char>(33 + i)) + ",," + std::string(20, ' ');
        }
        t.llistCount = 3;
        for (int i = 1; i <= 3; ++i)
            t.plist[i] = entry("P" + std::to_string(i),
                               "@221200z4000.00N/07500.00W>c" + std::to_string(i));
        // Column 11 follows the ten-column name and holds the entry's kind. A '+' marks an own
        // object, which a load has to turn into a heard one.
        setColChar(t.plist[2], 11, '+');
        t.plistCount = 3;
        st.msgs.out[1] = "To KB3XYZ   :first line    {1";
        st.msgs.out[2] = "RW BLN1     :bulletin      {2";
        st.msgs.outCount = 2;
        st.msgs.in[1] = "KB3XYZ   :hello there";
        st.msgs.inCount = 1;
        for (int i = 1; i <= 3; ++i) st.allPage.lines[i] = record("ALL" + std::to_string(i));
        st.allPage.count = 3;
        for (int i = 1; i <= 23; ++i) st.msgs.mail[i] = record("MAIL" + std::to_string(i));
        st.msgs.mailIndex = 5;  // line 5 is the newest, 6 the oldest
    }

    // Returns the exact bytes written. The station opens the file by its DOS name, the fake
    // directory reads the same file with a forward slash, and the file is closed before it is read
    // back.
    std::string save(const std::string& name = "T.BK") {
        OutFile out;
        EXPECT_EQ(out.open(st.platform.files, "BAKS\\" + name), 0);
        BkWrite(st, out);
        EXPECT_EQ(out.close(), 0);
        return fs.fake.dir.read("BAKS/" + name);
    }
    // ASSERT_EQ needs a void function and, on failure, leaves only this helper; the calling test
    // runs on with unloaded tables. The file is looked up in the directory of the station passed
    // in, not in the fixture's.
    void load(Station& into, const std::string& name, BkMode mode) {
        InFile in;
        ASSERT_EQ(in.open(into.platform.files, "BAKS\\" + name), 0);
        BkRead(into, in, mode);
    }
};

TEST_F(Backup, WritesEveryRecordInOrder) {
    fillTables();
    std::string text = save();
    ASSERT_GT(text.size(), 0u);
    // Numbers are followed by a blank, and a positive one has a blank where a negative one has its
    // minus sign.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "c, 38.98 ,-77.5 , 256 ");
    EXPECT_NE(text.find("\r\nl,OWN       221200 >own status\r\nl,H1"), std::string::npos);
    EXPECT_NE(text.find("\r\nd,*H1>ZELT,RELAY*:\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ns,To KB3XYZ   :first line    {1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nt,KB3XYZ   :hello there\r\n"), std::string::npos);
    EXPECT_EQ(text.find("p,OWN"), std::string::npos);  // the own entry is not saved
    // Trailing blanks are dropped from the l, d, p, a and n lines checked here, while the r lines
    // below are expected at full record width.
    EXPECT_NE(text.find("\r\np,P1        @221200z4000.00N/07500.00W>c1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\na,ALL1\r\n"), std::string::npos);
    // MAIL lines oldest first: 6 .. 23, then 1 .. 5.
    EXPECT_NE(text.find("r," + record("MAIL6") + "\r\n"), std::string::npos);
    EXPECT_LT(text.find("r," + record("MAIL23")), text.find("r," + record("MAIL1") + "\r\n"));
    // An n line is the call padded to nine columns, then the counters. Row 0 goes out under the
    // own call.
    EXPECT_NE(text.find("\r\nn,OWN      &%$\r\nn,H1       \",,\r\n"), std::string::npos);
    // Takes the first line of each tag and compares neighbours, so a swapped pair is reported by
    // its index. The c line has no line end before it and is covered by the first-line check
    // above.
    std::size_t order[] = {text.find("\r\nl,"), text.find("\r\nd,"), text.find("\r\ns,"),
                           text.find("\r\nt,"), text.find("\r\np,"), text.find("\r\na,"),
                           text.find("\r\nr,"), text.find("\r\nn,")};
    for (int i = 1; i < 8; ++i) EXPECT_LT(order[i - 1], order[i]) << i;
    // The writer ends with tone 2.
    ASSERT_EQ(fs.fake.speaker.tones.size(), 1u);
    EXPECT_EQ(fs.fake.speaker.tones[0].frequency, 700);
}

TEST_F(Backup, SnapshotTablesAreTheRecordsAloneWithoutTone) {
    fillTables();
    std::string saved = save();
    // Drops the tone that save() has just sounded, so the last check speaks for
    // writeSnapshotTables alone.
    fs.fake.speaker.tones.clear();
    std::string path = (fs.fake.dir.path() / "0001.bk").string();
    writeSnapshotTables(st, path);
    EXPECT_EQ(fs.fake.dir.read("0001.bk"), saved);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

// Loaded objects are heard ones: neither a live nor a killed own object is
// sent by the object pass after a load.
TEST_F(Backup, LoadedObjectsAreNotTheStationsOwn) {
    FakeStation other;
    other.fake.dir.write("BAKS/T.BK", "p,LIVE      +201230z4215.60N/07127.00WAOpen\r\n"
                                      "p,OLDPOST   _201230z4215.60N/07127.00WAClosed\r\n");
    load(other.st, "T.BK", BkMode::Load);
    // '+' becomes '*' for the live object, and '_' becomes '-' for the killed one.
    EXPECT_EQ(colChar(other.st.tables.plist[1], 11), '*');
    EXPECT_EQ(colChar(other.st.tables.plist[2], 11), '-');
}

TEST_F(Backup, LoadRestoresTheTables) {
    fillTables();
    FakeStation other;
    other.fake.dir.write("BAKS/T.BK", save());
    Station& s = other.st;
    ownLines(s, "OWN");
    // Differs from the own line in the file, to show that a load keeps the running station's
    // status instead of the saved one.
    s.tables.llist[0] = record("OWN       221300 >running station's own status");
    s.exec.selectedStation = 2;
    s.tables.alarm = 1;
    // Each outgoing message's first sending is drawn within the next minute.
    s.random.fixed = {0.5, 0.25};
    load(s, "T.BK", BkMode::Load);
    const StationTables& u = s.tables;
    EXPECT_FLOAT_EQ(s.settings.centreLat, 38.98f);
    EXPECT_FLOAT_EQ(s.settings.centreLon, -77.5f);
    EXPECT_FLOAT_EQ(s.settings.range, 256);
    EXPECT_EQ(u.llistCount, 3);
    EXPECT_EQ(u.llist[0], record("OWN       221300 >running station's own status"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(u.llist[i], t.llist[i]);
        EXPECT_EQ(u.pathLines[i], t.pathLines[i]);
        EXPECT_EQ(u.heard[i], t.heard[i]);
        // Only the name is compared for all three, because the load changes column 11 of entry 2;
        // entry 1 is compared whole further down.
        EXPECT_EQ(cols(u.plist[i], 1, 10), cols(t.plist[i], 1, 10));
    }
    EXPECT_EQ(u.heard[0], t.heard[0]);  // the hour labels
    EXPECT_EQ(u.plistCount, 3);
    EXPECT_EQ(rtrim(u.plist[0]), "OWN       @221200z4000.00N/07500.00W-own entry");
    EXPECT_EQ(colChar(u.plist[2], 11), '*');  // an own object comes back as heard
    EXPECT_EQ(u.plist[1], t.plist[1]);
    EXPECT_EQ(s.msgs.outCount, 2);
    EXPECT_EQ(s.msgs.out[2], "RW BLN1     :bulletin      {2");
    EXPECT_EQ(s.msgs.outPeriod[1], 120);
    double now = s.platform.clock.seconds();
    // The fixed draws are fractions of 60 seconds: 0.5 gives 30 for the first message and 0.25
    // gives 15 for the second.
    EXPECT_DOUBLE_EQ(s.msgs.outNextTime[1], now + 30);
    EXPECT_DOUBLE_EQ(s.msgs.outNextTime[2], now + 15);
    EXPECT_EQ(s.msgs.inCount, 1);
    EXPECT_EQ(s.msgs.in[1], "KB3XYZ   :hello there");
    EXPECT_EQ(s.allPage.count, 3);
    EXPECT_EQ(s.allPage.lines[3], record("ALL3"));
    // The saved ring comes back unrolled: its oldest line, MAIL6, is in slot 1 and its newest,
    // MAIL5, in slot 23, where the index now points.
    EXPECT_EQ(s.msgs.mailIndex, 23);
    EXPECT_EQ(s.msgs.mail[1], record("MAIL6"));
    EXPECT_EQ(s.msgs.mail[23], record("MAIL5"));
    // Both held row numbers of the tables that the load has replaced, so they go back to -1.
    EXPECT_EQ(s.exec.selectedStation, -1);
    EXPECT_EQ(s.tables.alarm, -1);
}

// Feeds each table more lines than it holds. The heard list and the P-list keep the first ones,
// the ALL page keeps the newest, and the outgoing messages let a late line overwrite the last
// slot.
TEST_F(Backup, LoadingLimits) {
    std::string text = "l,OWN       221200 >own\r\n";
    for (int i = 1; i <= 90; ++i) text += "l,L" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 10; ++i) text += "s,To A   :line " + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 30; ++i) text += "t,IN" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 150; ++i) text += "p,P" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 50; ++i) text += "a,A" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 30; ++i) text += "r,R" + std::to_string(i) + "\r\n";
    for (int i = 0; i <= 90; ++i) text += "n,L" + fit(std::to_string(i), 8) + "!\r\n";
    fs.fake.dir.write("BAKS/BIG.BK", text);
    load(st, "BIG.BK", BkMode::Load);
    EXPECT_EQ(t.llistCount, 78);
    EXPECT_EQ(rtrim(t.llist[78]), "L78");
    EXPECT_EQ(st.msgs.outCount, 9);
    EXPECT_EQ(st.msgs.out[8], "To A   :line 8");
    EXPECT_EQ(st.msgs.out[9], "To A   :line 10");
    EXPECT_EQ(st.msgs.inCount, 22);
    EXPECT_EQ(t.plistCount, 142);
    EXPECT_EQ(rtrim(t.plist[142]), "P142");
    // The newest 48 ALL lines: the two oldest make room.
    EXPECT_EQ(st.allPage.count, 48);
    EXPECT_EQ(rtrim(st.allPage.lines[1]), "A3");
    EXPECT_EQ(rtrim(st.allPage.lines[48]), "A50");
    EXPECT_EQ(st.msgs.mailIndex, 23);
    EXPECT_EQ(colChar(t.heard[78], 1), '!');
    EXPECT_EQ(t.heard[79], std::string(23, ' '));  // beyond the heard list: dropped
    EXPECT_EQ(t.heard[kQueryCounter], std::string(23, ' '));
}

TEST_F(Backup, OldFormatRecords) {
    // An old P-list line carries 7 more characters from column 11.
    std::string oldP = fit("OLDSTN", 9) + " XXXXXXX@221200z4000.00N/07500.00W>old";
    // The seven extra characters shift the latitude's point from column 23 to column 30, which is
    // how an old record can be told.
    ASSERT_EQ(colChar(oldP, 30), '.');
    fs.fake.dir.write("BAKS/OLD.BK", "l,OWN       221200 >own\r\nl,H1\r\nl,H2\r\n"
                                     "h,H1,1,2,300,-4\r\nh,H2,5,990,7\r\nh,H3,9\r\np," + oldP +
                                     "\r\nx,unknown tag\r\n");
    // The key is queued beforehand because nothing can type while BkRead runs. Files with h lines
    // bring up the notice checked at the end of this test.
    fs.fake.keyboard.type(" ");
    load(st, "OLD.BK", BkMode::Load);
    EXPECT_EQ(t.plistCount, 1);
    EXPECT_EQ(rtrim(t.plist[1]), fit("OLDSTN", 9) + " @221200z4000.00N/07500.00W>old");
    // Most recent last: the last number ends up in the first column.
    const std::string expected = {' ', static_cast<char>(127), '"', '!'};
    // Read backwards: -4 is raised to 0 and gives a blank, 300 is cut to 95 and gives code 127,
    // then 2 and 1 give codes 34 and 33.
    EXPECT_EQ(left(t.heard[1], 4), expected);
    EXPECT_EQ(left(t.heard[2], 2), "% ");  // 990 ends the record
    EXPECT_EQ(t.heard[3], std::string(23, ' '));  // no third heard line
    EXPECT_EQ(rtrim(st.platform.display.textRow(0, st.exec.geo.statusRow2)),
              "EVERYTHING but the HEARD data will continue to load OK.   If the HEARD data is");
}

// A point in column 30 is not enough for a cut. The garbled entry has one there, but also one in
// column 23, where a current record has its latitude, and so it stays whole.
TEST(BackupOldLayout, OnlyRecordsWithoutTheirLatitudeInPlaceAreCut) {
    const std::string old = fit("OLDSTN", 9) + " XXXXXXX@221200z4000.00N/07500.00W>old";
    const std::string current = fit("OLDSTN", 9) + " @221200z4000.00N/07500.00W>old";
    // A current entry with a "." in column 30 (its longitude garbled).
    const std::string garbled = fit("STATUS", 9) + " @221200z0000.00N/00.00000W>x";
    ASSERT_EQ(colChar(garbled, 30), '.');
    EXPECT_EQ(fromOldPListLayout(old), current);
    EXPECT_EQ(fromOldPListLayout(current), current);
    EXPECT_EQ(fromOldPListLayout(garbled), garbled);
    // Cut once, a record stays as it is at every later load.
    const std::string odd = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012.456789.abcdefghij";
    const std::string once = fromOldPListLayout(odd);
    EXPECT_EQ(fromOldPListLayout(once), once);
}

TEST_F(Backup, AnEntryWithADotInColumn30SurvivesSaveAndLoad) {
    t.plist[1] = fit("STATUS", 9) + " @221200z0000.00N/00.00000W>x" + std::string(51, ' ');
    t.plistCount = 1;
    save("DOT.BK");
    // Each round loads what the previous one saved, so a cut made on every pass would add up and
    // show in the final text.
    for (int round = 0; round < 2; ++round) {
        load(st, "DOT.BK", BkMode::Load);
        save("DOT.BK");
    }
    EXPECT_EQ(t.plistCount, 1);
    EXPECT_EQ(rtrim(t.plist[1]), fit("STATUS", 9) + " @221200z0000.00N/00.00000W>x");
}

TEST_F(Backup, OldFormatCountersAndPathsStayWithTheirStations) {
    // An old-format file holds heard stations only, each with its path line;
    // its "h," records name their stations, in any order.
    fs.fake.dir.write("BAKS/OLD.BK", "l,H1        221200 >one\r\nl,H2        221200 >two\r\n"
                                     "d,*H1>ZELT:\r\nd,*H2>ZELT:\r\n"
                                     "h,H2,5\r\nh,NOTHEARD,7\r\nh,H1,3\r\n");
    fs.fake.keyboard.type(" ");
    load(st, "OLD.BK", BkMode::Load);
    // Without an own line in the file, H1 lands in slot 1, not 0. There are as many d lines as l
    // lines, so the paths start at slot 1 too.
    ASSERT_EQ(t.llistCount, 2);
    EXPECT_EQ(rtrim(t.pathLines[1]), "*H1>ZELT:");
    EXPECT_EQ(rtrim(t.pathLines[2]), "*H2>ZELT:");
    EXPECT_EQ(t.pathCount, 2);
    EXPECT_EQ(colChar(t.heard[1], 1), '#');  // 3
    EXPECT_EQ(colChar(t.heard[2], 1), '%');  // 5
    EXPECT_EQ(t.heard[3], std::string(23, ' '));
}

TEST_F(Backup, LoadLeavesNoOldMailLines) {
    for (int i = 1; i <= 23; ++i) st.msgs.mail[i] = record("OLD MAIL" + std::to_string(i));
    st.msgs.mailIndex = 23;
    fs.fake.dir.write("BAKS/M.BK", "l,OWN       221200 >own\r\nr,NEW1\r\nr,NEW2\r\n");
    load(st, "M.BK", BkMode::Load);
    EXPECT_EQ(st.msgs.mailIndex, 2);
    EXPECT_EQ(rtrim(st.msgs.mail[2]), "NEW2");
    // Slots beyond the two loaded lines must be blank, or the next save would write the earlier
    // mail into the new backup.
    for (int i = 3; i <= 23; ++i) EXPECT_EQ(st.msgs.mail[i], blankRecord()) << i;
    EXPECT_EQ(save().find("OLD MAIL"), std::string::npos);
}

TEST_F(Backup, AppendKeepsThePageAndTheNewestLinesOfTheFile) {
    std::string text = "l,OWN       221200 >own\r\np,X\r\n";
    for (int i = 1; i <= 60; ++i) text += "a,A" + std::to_string(i) + "\r\n";
    fs.fake.dir.write("BAKS/A.BK", text);
    for (int i = 1; i <= 40; ++i) st.allPage.lines[i] = record("MINE" + std::to_string(i));
    st.allPage.count = 40;
    load(st, "A.BK", BkMode::Append);
    EXPECT_EQ(st.allPage.count, 48);
    EXPECT_EQ(rtrim(st.allPage.lines[40]), "MINE40");
    // The page holds 48 lines and 40 are in use, which leaves room for 8: of the file's 60 lines,
    // A53 to A60 are taken.
    EXPECT_EQ(rtrim(st.allPage.lines[41]), "A53");
    EXPECT_EQ(rtrim(st.allPage.lines[48]), "A60");
}

TEST_F(Backup, ControlCharactersInTextsAreWrittenAsBlanks) {
    fillTables();
    // A status with a Ctrl-Z and one with a line feed and a record after it.
    t.llist[1] = entry("H1", "221200 >cut\x1Aoff");
    t.llist[2] = entry("H2", std::string("221200 >one\np,GHOST") + '\x7F');
    st.allPage.lines[1] = record("H1        221200 >cut\x1Aoff");
    st.msgs.in[1] = "KB3XYZ   :bell\x07";
    st.msgs.mail[1] = record("tab\there");
    // The heard counters are codes 32 to 127: 95 packets stay 95.
    t.heard[3] = std::string(1, '\x7F') + std::string(22, ' ');
    const std::string text = save();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, a byte above 127 would be negative and fail
        // the range check.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            EXPECT_EQ(text[i + 1], '\n') << i;
            // Steps over the line feed of a proper line end, so that a line feed anywhere else
            // reaches the range check and fails.
            ++i;
        } else if (c == 127) {
            // Code 127 is allowed only as a counter. The line is traced back to its start, where
            // the tag and the nine-column call make 11 characters; the same code in H2's status
            // has to be gone.
            EXPECT_EQ(text.substr(text.rfind("\r\n", i) + 2, 11), "n,H3       ") << i;
        } else {
            EXPECT_GE(c, 32) << i;
        }
    }

    FakeStation other;
    other.fake.dir.write("BAKS/T.BK", text);
    Station& s = other.st;
    ownLines(s, "OWN");
    load(s, "T.BK", BkMode::Load);
    // Still three: the p,GHOST behind the line feed stayed part of H2's status and did not become
    // a record of its own.
    EXPECT_EQ(s.tables.plistCount, 3);
    EXPECT_EQ(rtrim(s.tables.llist[1]), "H1        221200 >cut off");
    EXPECT_EQ(rtrim(s.tables.llist[2]), "H2        221200 >one p,GHOST");
    EXPECT_EQ(s.msgs.in[1], "KB3XYZ   :bell ");
    EXPECT_EQ(colChar(s.tables.heard[3], 1), '\x7F');
}

TEST_F(Backup, FileFromAnotherCallsign) {
    fillTables();
    FakeStation other;
    other.fake.dir.write("BAKS/T.BK", save());
    Station& s = other.st;
    ownLines(s, "NEWCALL");
    load(s, "T.BK", BkMode::Load);
    const StationTables& u = s.tables;
    // The file's own line is now heard line 1; its heard lines follow it.
    EXPECT_EQ(u.llistCount, 4);
    EXPECT_EQ(cols(u.llist[0], 1, 9), fit("NEWCALL", 9));
    EXPECT_EQ(u.llist[1], t.llist[0]);
    EXPECT_EQ(rtrim(u.pathLines[1]), "");
    // The counters saved under the file's own call are the hour labels and go to row 0, so the
    // line that this call now occupies starts without any.
    EXPECT_EQ(u.heard[1], std::string(23, ' '));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(u.llist[i + 1], t.llist[i]);
        EXPECT_EQ(u.pathLines[i + 1], t.pathLines[i]);
        EXPECT_EQ(u.heard[i + 1], t.heard[i]);
    }
    EXPECT_EQ(u.heard[0], t.heard[0]);
    // Messages of another station are not loaded; the rest is.
    EXPECT_EQ(s.msgs.outCount, 0);
    EXPECT_EQ(s.msgs.inCount, 0);
    EXPECT_EQ(u.plistCount, 3);
    EXPECT_EQ(s.allPage.count, 3);
    EXPECT_EQ(s.msgs.mailIndex, 23);
}

TEST_F(Backup, AppendAddsBehindTheTables) {
    fillTables();
    // The running station already has two heard lines and one station.
    FakeStation other;
    other.fake.dir.write("BAKS/T.BK", save());
    Station& s = other.st;
    ownLines(s, "OWN");
    StationTables& u = s.tables;
    u.llist[1] = record("MINE1");
    u.llist[2] = record("MINE2");
    u.pathLines[1] = record("*MINE1>ZELT:");
    u.pathLines[2] = record("*MINE2>ZELT:");
    u.heard[1] = "#" + std::string(22, ' ');
    u.llistCount = 2;
    u.plist[1] = record("MYSTN     @");
    u.plistCount = 1;
    s.allPage.lines[1] = record("MYALL");
    s.allPage.count = 1;
    s.msgs.mailIndex = 2;
    EXPECT_EQ(bkReadMode(s), BkMode::Append);
    load(s, "T.BK", BkMode::Append);
    // Two lines were there and three are added. The file's own line is not among them, because its
    // call is the running station's.
    EXPECT_EQ(u.llistCount, 5);
    EXPECT_EQ(rtrim(u.llist[2]), "MINE2");
    EXPECT_EQ(u.llist[3], t.llist[1]);
    EXPECT_EQ(rtrim(u.pathLines[2]), "*MINE2>ZELT:");
    EXPECT_EQ(u.pathLines[3], t.pathLines[1]);
    EXPECT_EQ(u.pathLines[5], t.pathLines[3]);
    EXPECT_EQ(colChar(u.heard[1], 1), '#');
    EXPECT_EQ(u.plistCount, 4);
    EXPECT_EQ(rtrim(u.plist[1]), "MYSTN     @");
    EXPECT_EQ(s.allPage.count, 4);
    EXPECT_EQ(s.msgs.outCount, 0);
    EXPECT_EQ(s.msgs.mailIndex, 2);
    EXPECT_EQ(u.heard[3], std::string(23, ' '));  // counters are not appended

    // With the tables still filled, the L key alone changes the answer from Append to Load.
    s.files.lastCommandKey = "L";
    EXPECT_EQ(bkReadMode(s), BkMode::Load);
}

TEST_F(Backup, LineEndsAndTextAfterTheFirstComma) {
    // Mixes bare line feeds and bare carriage returns, each of which ends a record. Only the first
    // comma separates the tag, so later commas and the blank after it belong to the text.
    fs.fake.dir.write("BAKS/LF.BK", "c,1,2,3\nl,OWN\na, a,b ,c  \rp,X,Y\r");
    load(st, "LF.BK", BkMode::Load);
    EXPECT_FLOAT_EQ(st.settings.centreLat, 1);
    EXPECT_FLOAT_EQ(st.settings.range, 3);
    EXPECT_EQ(st.allPage.count, 1);
    EXPECT_EQ(st.allPage.lines[1], record(" a,b ,c  "));
    EXPECT_EQ(rtrim(t.plist[1]), "X,Y");
}

}  // namespace
}  // namespace zelt
