// Track replay: the file names, the records of each kind of file, and
// replays of the memory buffer and of files with their keys, timed on the
// manual clock.
#include "files/TrackReplay.h"

#include <gtest/gtest.h>

#include "core/Record.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/MapTestSupport.h"
#include "platform/DosKeys.h"
#include "support/Keys.h"
#include "support/Records.h"

namespace zelt::test {
namespace {

TEST(TrackFileName, TheKindChoosesFolderAndExtension) {
    struct Case {
        const char* typed;
        const char* name;
        TrackFileKind kind;
    } cases[] = {
        {"TK210930", "HSTS\\TK210930.HST", TrackFileKind::History},
        {"TK210930.HST", "HSTS\\TK210930.HST", TrackFileKind::History},
        {"BK210930.BK", "BAKS\\BK210930.BK", TrackFileKind::Backup},
        {"TRIP.DOS", "TRIP.DOS", TrackFileKind::Nmea},
        {"\\OLD\\TK1", "\\OLD\\TK1.HST", TrackFileKind::History},
        {"C:TK1", "C:TK1.HST", TrackFileKind::History},
        {"..\\TK1.BK", "..\\TK1.BK", TrackFileKind::Backup},
        {".X", "HSTS\\.X.HST", TrackFileKind::History},  // a dot only from the third character counts
    };
    for (const Case& c : cases) {
        const TrackFile f = trackFileName(c.typed);
        EXPECT_EQ(f.name, c.name) << c.typed;
        EXPECT_EQ(f.kind, c.kind) << c.typed;
    }
}

TEST(TrackRecord, EachKindGivesAStationRecord) {
    FakeStation fs;
    const std::string entry = "K1ABC     @221200z4000.00N/07500.00W>";
    EXPECT_EQ(trackRecord(fs.st, TrackFileKind::History, entry).record, entry);
    EXPECT_EQ(trackRecord(fs.st, TrackFileKind::Backup, "p," + entry + "   ").record, entry);
    EXPECT_TRUE(trackRecord(fs.st, TrackFileKind::Backup, "a,an ALL line").ends);
    // An extra 7-character field before the latitude is taken out.
    EXPECT_EQ(trackRecord(fs.st, TrackFileKind::History, "K1ABC     XXXXXXX" + entry.substr(10)).record,
              entry);
}

struct Replay : MapFixture {
    Replay() {
        st.settings.centreLat = 40;
        st.settings.centreLon = 75;
        st.settings.range = 64;
        st.exec.secondPageAvailable = true;
        loadMapList(st);
        st.settings.centreLat = 40;
        st.settings.centreLon = 75;
        st.settings.range = 64;
        st.tables.plist[0] = record("N0CALL    @221200z4000.00N/07500.00W-own");
        st.tables.plist[1] = record("K1ABC     @221200z4010.00N/07510.00W>now");
        st.tables.plistCount = 1;
        // No own report falls due in the scheduler pass at the end.
        st.exec.transmitEnabled = false;
        redrawMap(st);
        plainCyan = count(11);
    }
    int plainCyan = 0;  // light cyan of the map itself
    // The map kept on page 1 is current, a text page shown: the replay shows
    // the kept map, so no redraw reads the keys meant for the replay steps.
    void mapKept() {
        st.exec.mapUnchanged = true;
        display().setPages(0, 0);
    }
    double now() const { return st.platform.clock.seconds(); }
    void type(const std::string& keys) { fake.keyboard.type(keys); }
    // The record shown on the bottom row (the rest of the row is left as it was).
    std::string bottom() { return rtrim(left(row(st.exec.geo.bottomRow), 60)); }
    // Keys the replay reads on its steps: "" is a step without a key.
    void steps(std::initializer_list<std::string> keys) {
        for (const std::string& k : keys) fake.keyboard.keys.push_back(k);
    }
    // Seconds a replay takes.
    template <class F>
    double timed(F f) {
        mapKept();
        const double start = now();
        f();
        return now() - start;
    }
    int cyan() { return count(11); }

    static constexpr const char* kA1 = "K1ABC     @221200z4001.00N/07501.00W>one";
    static constexpr const char* kB1 = "W2XYZ     @221201z3959.00N/07459.00W>two";
    static constexpr const char* kA2 = "K1ABC     @221202z4002.00N/07502.00W>three";
    static constexpr const char* kB2 = "W2XYZ     @221203z3958.00N/07458.00W>four";
    std::string history() {
        return std::string(kA1) + "\r\n" + kB1 + "\r\n" + kA2 + "\r\n" + kB2 + "\r\n";
    }
};

TEST_F(Replay, AHistoryFileIsReplayedWholeOrForOneStation) {
    fake.dir.write("HSTS/TK221200.HST", history());
    const StationTables before = st.tables;
    type("TK221200\r\r");
    // Four records at the start delay of 0.4 seconds.
    EXPECT_NEAR(timed([&] { replayFile(st); }), 4 * 0.4, 0.1);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_EQ(bottom(), kB2);
    EXPECT_GT(cyan(), plainCyan) << "drawn in the replay look";
    EXPECT_EQ(st.files.replayFileName, "TK221200") << "remembered as the next default";
    // The station table is unchanged, the drawing slot included (the own
    // entry's time stamp is the scheduler pass's).
    for (int i = 1; i < kPListRecords; ++i)
        EXPECT_EQ(st.tables.plist[static_cast<std::size_t>(i)],
                  before.plist[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(st.tables.plistCount, 1);
    EXPECT_EQ(st.tables.trackCount, 0);
    EXPECT_FALSE(st.files.channel[4].isOpen());
    EXPECT_EQ(row(st.exec.geo.statusRow2).find("REPLAY CMDS"), std::string::npos);

    // The default name again, one station followed: the map moves with it.
    st.settings.range = 2;
    type("\rW2XYZ\r");
    mapKept();
    replayFile(st);
    EXPECT_EQ(bottom(), kB2);
    EXPECT_NEAR(st.settings.centreLat, 39.9667, 0.019);
    type("\rk1abc\r");
    mapKept();
    replayFile(st);
    EXPECT_EQ(bottom(), kA2) << "compared in upper case";
    EXPECT_NEAR(st.settings.centreLat, 40.0333, 0.019);
    EXPECT_EQ(st.maps.cursorLat, st.settings.centreLat) << "the cursor back at the centre";
}

TEST_F(Replay, ABackupIsReplayedFromItsFirstPositionLine) {
    fake.dir.write("BAKS/BK221200.BK", "c,40,75,64\r\nl,N0CALL    heard\r\np," + std::string(kA1) +
                                          "\r\np," + kB1 + "\r\na,ALL line\r\np," + kA2 + "\r\n");
    type("BK221200.BK\r\r");
    EXPECT_NEAR(timed([&] { replayFile(st); }), 2 * 0.4, 0.1) << "the end line ends it";
    EXPECT_EQ(bottom(), kB1);

    // Without a position line nothing is drawn.
    fake.dir.write("BAKS/EMPTY.BK", "c,40,75,64\r\na,ALL line\r\n");
    redrawMap(st);
    type("EMPTY.BK\r\r");
    mapKept();
    replayFile(st);
    EXPECT_EQ(bottom().find("K1ABC"), std::string::npos);
}

TEST_F(Replay, SpeedAndPauseKeysAndQuit) {
    fake.dir.write("HSTS/TK1.HST", history());
    // "S" read on the first step: every step lasts 1.6 seconds.
    type("TK1\r\r");
    steps({"S"});
    EXPECT_NEAR(timed([&] { replayFile(st); }), 4 * 1.6, 0.1);
    // "F", then "P" on the second step: three steps without a record until
    // "P" again, then the last two records.
    type("\r\r");
    steps({"F", "P", "", "", "P"});
    EXPECT_NEAR(timed([&] { replayFile(st); }), 7 * 0.1, 0.1);
    EXPECT_EQ(bottom(), kB2);
    // "Q" ends at once, with the cursor back at the map centre.
    type("\r\r");
    steps({"Q"});
    mapKept();
    replayFile(st);
    EXPECT_EQ(bottom(), kA1);
    EXPECT_EQ(st.maps.cursorLat, st.settings.centreLat);
}

TEST_F(Replay, TheDisplaySwitchesAndTheZoomKeys) {
    fake.dir.write("HSTS/TK1.HST", history());
    type("TK1\r\r");
    steps({"D", "C", extKey(doskey::kPgUp)});
    mapKept();
    replayFile(st);
    EXPECT_FALSE(st.plot.dotsMode) << "dots are off again after the replay";
    EXPECT_FALSE(st.maps.showCalls);
    // PgUp after the third record zoomed about that record.
    EXPECT_EQ(st.settings.range, 128);
    EXPECT_NEAR(st.settings.centreLat, 40.0333, 0.001);
}

TEST_F(Replay, TheMemoryReplayIncludesTheLastRecord) {
    st.tables.track[0] = record(kA1);
    st.tables.track[1] = record(kB1);
    st.tables.trackCount = 2;
    type("\r");
    EXPECT_NEAR(timed([&] { replayMemory(st); }), 2 * 0.4, 0.1);
    EXPECT_EQ(bottom(), kB1);
    EXPECT_EQ(st.tables.trackCount, 2);
}

TEST_F(Replay, AFileThatCannotBeReplayed) {
    type("NOSUCH\r");
    mapKept();
    replayFile(st);
    EXPECT_NE(row(st.exec.geo.promptRow).find("FILE ERROR!"), std::string::npos);
    EXPECT_NE(st.exec.currentPage, "MAP");

    // While an NMEA log is recorded nothing is replayed.
    fake.dir.write("HSTS/TK1.HST", history());
    ASSERT_EQ(st.files.channel[4].out.open(st.platform.files, "NMEA.LOG"), 0);
    type("TK1\r");
    mapKept();
    replayFile(st);
    EXPECT_NE(row(st.exec.geo.promptRow).find("Close NMEA LOG first."), std::string::npos);
    st.files.channel[4].close();

    // An NMEA log file is opened in the station directory and read to its
    // end; lines give records only as the sentence reader converts them.
    fake.dir.write("TRIP.DOS", "$GPRMC,120000,A,4000.00,N,07500.00,W,0,0,221226,,\r\n");
    type("TRIP.DOS\r\r");
    mapKept();
    replayFile(st);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_FALSE(st.files.channel[4].isOpen());
}

}  // namespace
}  // namespace zelt::test
