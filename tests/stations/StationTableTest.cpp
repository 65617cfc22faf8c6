/*
 * Exercises the station tables: adding, finding, removing and committing records in the P-list,
 * and the L-list with its path lines and packet counters. Each test gets a fresh fixture with an
 * own entry at index 0; fill() adds stations from index 1 up. The tests call free functions on st
 * and read the outcome in t, which refers to st.tables. Records are fixed-width text, so many
 * checks compare 1-based columns: name in 1 to 9, mark in 10, type character in 11, latitude in 19
 * to 26, longitude in 28 to 36, text from 45.
 */
#include "stations/StationTable.h"

#include <gtest/gtest.h>

#include "core/Record.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::entry;
using test::FakeStation;
using test::record;

struct Tables : ::testing::Test {
    // fs has to be declared first, because st and t are references bound into it during
    // construction.
    FakeStation fs;
    Station& st = fs.st;
    StationTables& t = st.tables;

    void SetUp() override {
        // The two stamps differ so that a test can tell which one was used: addStation writes
        // utcStamp, addToLList writes localStamp.
        st.exec.utcStamp = "221700z";
        st.exec.localStamp = "221200 ";
        // The own entry at index 0 is not included in plistCount.
        t.plist[0] = entry({.name = "OWN"});
    }
    // Fills the P-list with n stations S1..Sn, each with its own values.
    void fill(int n) {
        // The numbers reveal where values came from after a shift: 1002 and 12 belong to S2 at
        // whatever index it ends up. They also differ from the 0 and 8 that addStation assigns.
        for (int i = 1; i <= n; ++i) {
            t.plist[i] = entry({.name = "S" + std::to_string(i)});
            t.nextObjectTime[i] = 1000 + i;
            t.objectPeriod[i] = static_cast<int16_t>(10 + i);
        }
        t.plistCount = n;
    }
    // Commits a record for the entry at index k.
    void commit(int k, const std::string& rec) { commitRecord(st, k, rec); }
};

TEST_F(Tables, EntryPositionReadsColumnsWestPositive) {
    // Minutes become fractions of a degree: 58.80 / 60 gives 38.98 and 01.20 / 60 gives 77.02.
    EntryPosition p = entryPosition(entry({.name = "X", .lat = "3858.80N", .lon = "07701.20W"}));
    EXPECT_NEAR(p.lat, 38.98, 1e-9);
    EXPECT_NEAR(p.lon, 77.02, 1e-9);
    EXPECT_EQ(p.reportType, '@');
    EXPECT_EQ(p.symbol, "/>");
    // Hemisphere letters work in lower case too; south and east come out negative.
    EntryPosition q = entryPosition(entry({.name = "X", .lat = "3330.00s", .lon = "15100.00e"}));
    EXPECT_NEAR(q.lat, -33.5, 1e-9);
    EXPECT_NEAR(q.lon, -151.0, 1e-9);
}

// Position ambiguity: the blanked digits count as 0, the station sits at
// the corner of its sender's area.
TEST_F(Tables, EntryPositionCountsBlankedMinuteDigitsAsZero) {
    // Levels 2 and 3 give the same result here because the units digit blanked at level 3 was 0
    // anyway. Level 4 loses the tens as well and leaves whole degrees.
    struct Case {
        const char* lat;
        const char* lon;
        double latDeg, lonDeg;
    } cases[] = {
        {"4140.12N", "07250.34W", 41 + 40.12 / 60, 72 + 50.34 / 60},  // none
        {"4140.1 N", "07250.3 W", 41 + 40.10 / 60, 72 + 50.30 / 60},  // level 1
        {"4140.  N", "07250.  W", 41 + 40.0 / 60, 72 + 50.0 / 60},    // level 2
        {"414 .  N", "0725 .  W", 41 + 40.0 / 60, 72 + 50.0 / 60},    // level 3
        {"41  .  S", "072  .  E", -41.0, -72.0},                      // level 4
    };
    for (const Case& c : cases) {
        const EntryPosition p = entryPosition(entry({.name = "X", .lat = c.lat, .lon = c.lon}));
        EXPECT_NEAR(p.lat, c.latDeg, 1e-9) << c.lat;
        EXPECT_NEAR(p.lon, c.lonDeg, 1e-9) << c.lon;
    }
}

TEST_F(Tables, FindStationIsExactLowestAndIncludesOwnEntry) {
    fill(3);
    // S1 now stands at 1 and 3, and the search has to return the lower index.
    t.plist[3] = entry({.name = "S1"});  // duplicate further down
    EXPECT_EQ(findStation(st, "S1"), 1);
    EXPECT_EQ(findStation(st, "OWN"), 0);
    // Case matters in the comparison, and current reads -1 after the miss.
    EXPECT_EQ(findStation(st, "s1"), -1);
    EXPECT_EQ(t.current, -1);
    // A longer name that merely begins with a stored one is no match.
    EXPECT_EQ(findStation(st, "S1-1"), -1);
}

TEST_F(Tables, AddStationWritesTemplateAndSoundsN) {
    fill(2);
    // The call has ten characters, one more than the name columns hold, so it is stored as
    // NEWCALL-1.
    addStation(st, "NEWCALL-12");
    EXPECT_EQ(t.plistCount, 3);
    EXPECT_EQ(t.current, 3);
    EXPECT_EQ(t.plist[3], record("NEWCALL-1 @221700z0000.00N/00000.00W/000/000"));
    EXPECT_EQ(t.nextObjectTime[3], 0);
    EXPECT_EQ(t.objectPeriod[3], 8);
    EXPECT_EQ(st.decode.tag, "Add:");
    // "N" is dash dot: 800 Hz tones of 3 dots and 1 dot.
    ASSERT_FALSE(fs.fake.speaker.tones.empty());
    EXPECT_EQ(fs.fake.speaker.tones[0].frequency, 800);

    // The tones of the first add must be cleared, or the check below would see them instead of the
    // silence that dxMode -1 brings.
    fs.fake.speaker.tones.clear();
    st.settings.dxMode = -1;
    addStation(st, "DX");
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

TEST_F(Tables, FullTableEvictsOldestAndMovesValues) {
    // With 142 stations the table is full, so the next add has to drop an entry instead of raising
    // the count.
    fill(142);
    st.tables.alarm = 10;
    st.tables.gpsFollowed = 1;
    // This slot is part of the same array but not of the station list, so neither the shift nor
    // the eviction may touch it.
    t.plist[kDrawingSlot] = record("DRAWN");
    addStation(st, "NEW");
    EXPECT_EQ(t.plistCount, 142);
    EXPECT_EQ(t.current, 142);
    EXPECT_EQ(t.plist[kDrawingSlot], record("DRAWN"));  // the evicted entry is not parked there
    // S1 is dropped and the others move down one index together with their due times and periods,
    // so S2 arrives at 1 with 1002 and 12.
    EXPECT_EQ(cols(t.plist[1], 1, 9), fit("S2", 9));
    EXPECT_EQ(t.nextObjectTime[1], 1002);
    EXPECT_EQ(t.objectPeriod[1], 12);
    EXPECT_EQ(cols(t.plist[141], 1, 9), fit("S142", 9));
    EXPECT_EQ(cols(t.plist[142], 1, 9), fit("NEW", 9));
    EXPECT_EQ(t.objectPeriod[142], 8);
    EXPECT_EQ(t.alarm, 9);         // follows its entry
    EXPECT_EQ(t.gpsFollowed, -1);  // its entry went
    EXPECT_TRUE(fs.fake.speaker.tones.empty());  // no "N" for an eviction
}

TEST_F(Tables, FullTableKeepsAutoTrackedStationAtIndexTwo) {
    fill(142);
    // The mark T at index 2 protects the entry. A plain shift would bring it to index 1, where the
    // next add would evict it.
    setColChar(t.plist[2], 10, 'T');
    t.alarm = 2;
    addStation(st, "NEW");
    EXPECT_EQ(t.plistCount, 142);
    // S1 is evicted, S2 goes to 141 with its own values, S3 to S142 close up to 1 to 140, and NEW
    // takes 142. The alarm index follows S2 from 2 to 141.
    EXPECT_EQ(cols(t.plist[141], 1, 10), fit("S2", 9) + "T");
    EXPECT_EQ(t.objectPeriod[141], 12);
    EXPECT_EQ(t.nextObjectTime[141], 1002);
    EXPECT_EQ(t.alarm, 141);
    EXPECT_EQ(cols(t.plist[1], 1, 9), fit("S3", 9));
    EXPECT_EQ(cols(t.plist[140], 1, 9), fit("S142", 9));
    EXPECT_EQ(cols(t.plist[142], 1, 9), fit("NEW", 9));
    // The next add evicts S3, not the tracked station.
    addStation(st, "NEXT");
    EXPECT_EQ(cols(t.plist[1], 1, 9), fit("S4", 9));
    // The second add was an ordinary shift, which took S2 from 141 to 140.
    EXPECT_EQ(findStation(st, "S2"), 140);
}

TEST_F(Tables, RemoveStation) {
    fill(5);
    t.gpsFollowed = 4;
    st.exec.selectedStation = 2;
    removeStation(st, 0);   // outside 1..count: nothing
    removeStation(st, 6);
    EXPECT_EQ(t.plistCount, 5);
    // Indices kept elsewhere have to follow the shift: gpsFollowed goes from 4 to 3, while the
    // selection pointed at the removed entry and is reset to -1.
    removeStation(st, 2);
    EXPECT_EQ(t.plistCount, 4);
    EXPECT_EQ(cols(t.plist[2], 1, 9), fit("S3", 9));
    EXPECT_EQ(t.objectPeriod[2], 13);
    EXPECT_EQ(t.gpsFollowed, 3);
    EXPECT_EQ(st.exec.selectedStation, -1);
    // 999 is not an index here but asks for the entry at index 1 to go, so S1 leaves and S3 moves
    // up to first place.
    removeStation(st, 999);
    EXPECT_EQ(cols(t.plist[1], 1, 9), fit("S3", 9));
    EXPECT_EQ(t.plistCount, 3);
    t.plistCount = 0;
    removeStation(st, 999);  // an empty table stays empty
    EXPECT_EQ(t.plistCount, 0);
}

TEST_F(Tables, RemovingOwnObjectOffersKill) {
    fill(3);
    // A + in column 11 makes removeStation ask before it removes the entry. The answer has to be
    // queued before the call.
    setColChar(t.plist[2], 11, '+');
    fs.fake.keyboard.type("y\r");
    removeStation(st, 2);
    // After a y the entry stays in the table: its + becomes _, it is due at the current time and
    // its period goes back to 8.
    EXPECT_EQ(t.plistCount, 3);
    EXPECT_EQ(colChar(t.plist[2], 11), '_');
    EXPECT_EQ(t.objectPeriod[2], 8);
    EXPECT_NEAR(t.nextObjectTime[2], fs.fake.clock.seconds(), 1);

    // The first answer changed the sign, so it is set to + again. A bare Enter declines the offer
    // and the entry is removed at once.
    setColChar(t.plist[2], 11, '+');
    fs.fake.keyboard.type("\r");
    removeStation(st, 2);
    EXPECT_EQ(t.plistCount, 2);
    EXPECT_EQ(cols(t.plist[2], 1, 9), fit("S3", 9));
}

TEST_F(Tables, CommitDiscardsPercentAndAmpersand) {
    fill(1);
    std::string before = t.plist[1];
    // The changed latitude would count as a move, so an untouched entry and an empty track show
    // that the record was dropped whole. The characters sit in the position columns here; a % in
    // mark column 10 has another meaning, see StoreKeepsTailUnlessFullReplacement.
    std::string rec = entry({.name = "S1", .lat = "4100.00N", .text = "moved"});
    setColChar(rec, 20, '&');
    commit(1, rec);
    rec = entry({.name = "S1", .lat = "4100.00N", .text = "moved"});
    setColChar(rec, 36, '%');
    commit(1, rec);
    commit(-1, entry({.name = "S1", .lat = "4100.00N", .text = "moved"}));  // no entry: nothing
    EXPECT_EQ(t.plist[1], before);
    EXPECT_EQ(t.trackCount, 0);
}

TEST_F(Tables, MovementThresholds) {
    struct Case {
        std::string lat;
        bool fine;
        bool move;
    };
    // The stored entry is at 4000.00N. Without the fine filter 0.04 minutes is no move and 0.05 is
    // one; with it 0.01 is enough.
    const Case cases[] = {
        {"4000.03N", false, false}, {"4000.04N", false, false}, {"4000.05N", false, true},
        {"4000.03N", true, true},   {"4000.00N", true, false},  {"4000.01N", true, true},
    };
    std::string stored = entry({.name = "S1", .text = "text"});
    for (const Case& c : cases) {
        st.exec.sw.positionFilter = c.fine;
        EXPECT_EQ(isMove(st, entry({.name = "S1", .lat = c.lat, .text = "text"}), stored), c.move)
            << c.lat << " fine=" << c.fine;
        // The same minutes are tried as longitude: "4000.05N" yields "07500.05W".
        EXPECT_EQ(isMove(st, entry({.name = "S1", .lon = "075" + c.lat.substr(2, 5) + "W",
                                    .text = "text"}),
                         stored),
                  c.move)
            << "longitude " << c.lat;
    }
}

TEST_F(Tables, MovementByTextAndWeather) {
    std::string stored = entry({.name = "WX1", .code = '_', .text = "old"});
    std::string changed = entry({.name = "WX1", .code = '_', .text = "new"});
    EXPECT_FALSE(isMove(st, changed, stored));  // weather, logging off
    st.settings.wxLogging = -1;
    EXPECT_TRUE(isMove(st, changed, stored));
    st.settings.wxLogging = 0;
    st.exec.sw.positionFilter = true;  // the 30-ft filter keeps every weather report
    EXPECT_TRUE(isMove(st, stored, stored));
    st.exec.sw.positionFilter = false;
    // For an entry that is not weather, a changed text alone is a move, but a difference in
    // trailing blanks is not.
    EXPECT_TRUE(isMove(st, entry({.name = "S", .text = "b"}),
                       entry({.name = "S", .text = "a"})));
    EXPECT_FALSE(isMove(st, entry({.name = "S", .text = "a  "}),
                        entry({.name = "S", .text = "a"})));
}

TEST_F(Tables, StoreKeepsTailUnlessFullReplacement) {
    fill(1);
    t.plist[1] = entry({.name = "S1", .text = "/A=001234 a long comment here"});
    setColChar(t.plist[1], 10, 'S');
    // The new text is nine characters long and overwrites just the first nine, so the rest of the
    // old comment stays.
    commit(1, entry({.name = "S1", .text = "/A=000999"}));
    EXPECT_EQ(t.trackCount, 1);  // a changed text counts as a move
    EXPECT_EQ(rtrim(mid(t.plist[1], 45)), "/A=000999 a long comment here");
    EXPECT_EQ(colChar(t.plist[1], 10), 'S');  // the mark is never changed

    // A % in the mark column of the incoming record asks for the whole text to be replaced. It is
    // not stored itself: the entry keeps its S.
    std::string full = entry({.name = "S1", .mark = '%', .text = "/A=000999"});
    commit(1, full);
    EXPECT_EQ(rtrim(mid(t.plist[1], 45)), "/A=000999");
    EXPECT_EQ(colChar(t.plist[1], 10), 'S');
}

TEST_F(Tables, MasterModeKeepsOwnObjects) {
    fill(1);
    setColChar(t.plist[1], 11, '+');
    // With masterSlave at 1, a commit to an entry with + is ignored. The same record is accepted
    // at 0, which shows that the mode blocked it and not its content.
    st.settings.masterSlave = 1;
    std::string before = t.plist[1];
    commit(1, entry({.name = "S1", .lat = "4100.00N"}));
    EXPECT_EQ(t.plist[1], before);
    st.settings.masterSlave = 0;
    commit(1, entry({.name = "S1", .lat = "4100.00N"}));
    EXPECT_EQ(cols(t.plist[1], 19, 26), "4100.00N");
}

TEST_F(Tables, MoveOfAlarmStationAndTrackHistory) {
    fill(2);
    // The mark A alone raises nothing; the alarm index is set when the marked station moves.
    setColChar(t.plist[2], 10, 'A');
    commit(2, entry({.name = "S2"}));  // no move
    EXPECT_EQ(t.alarm, -1);
    EXPECT_EQ(t.trackCount, 0);
    commit(2, entry({.name = "S2", .lat = "4001.00N"}));
    EXPECT_EQ(t.alarm, 2);
    ASSERT_EQ(t.trackCount, 1);
    // The track receives the entry as stored after the merge, including the mark A that the
    // incoming record lacks.
    EXPECT_EQ(t.track[0], t.plist[2]);

    t.trackCount = kTrackSaveAt;  // full: emptied before the append
    commit(2, entry({.name = "S2", .lat = "4002.00N"}));
    EXPECT_EQ(t.trackCount, 1);
    EXPECT_EQ(cols(t.track[0], 19, 26), "4002.00N");
}

TEST_F(Tables, Proximity) {
    fill(1);
    // 10 miles north of the own station is 10/70 of a degree.
    std::string near = entry({.name = "S1", .lat = "4008.57N"});
    t.proximityRadius = 0;
    commit(1, near);
    EXPECT_EQ(colChar(t.plist[1], 10), ' ');
    EXPECT_EQ(t.alarm, -1);

    // The first commit stored the near position, so the entry is reset to make the same report a
    // move again.
    t.plist[1] = entry({.name = "S1"});
    // The radius is in degrees at 70 miles each: 15 miles is 0.214, so a station at 10 miles
    // (0.143) is inside and one at 20 miles (0.286) is outside.
    t.proximityRadius = 15.0 / 70.0;
    commit(1, near);
    EXPECT_EQ(colChar(t.plist[1], 10), 'A');
    EXPECT_EQ(t.alarm, 1);

    // 20 miles away with a 15-mile radius: no alarm.
    t.plist[1] = entry({.name = "S1"});
    t.alarm = -1;
    commit(1, entry({.name = "S1", .lat = "4017.14N"}));
    EXPECT_EQ(colChar(t.plist[1], 10), ' ');
    EXPECT_EQ(t.alarm, -1);
}

TEST_F(Tables, OwnReferenceComesFromOwnEntryAndOwnCommits) {
    fill(1);
    t.proximityRadius = 15.0 / 70.0;
    // The own station moves 1 degree north: only that commit sets the reference.
    commit(0, entry({.name = "OWN", .lat = "4100.00N"}));
    EXPECT_NEAR(t.ownRefLat, 41.0, 1e-9);
    // S1 is still at 40 degrees, one degree or 70 miles from the new reference. The next commit
    // puts it at 41 degrees, inside the radius.
    commit(1, entry({.name = "S1", .lon = "07500.01W"}));
    EXPECT_EQ(colChar(t.plist[1], 10), ' ');
    commit(1, entry({.name = "S1", .lat = "4100.00N", .lon = "07500.02W"}));
    EXPECT_EQ(colChar(t.plist[1], 10), 'A');
}

TEST_F(Tables, OwnEntryWithoutPositionGivesNoProximityAlarm) {
    fill(1);
    // A position of zero counts as none. S1 reports 0.01 minutes away from it, well within the
    // radius, and still gets no mark.
    t.plist[0] = record("OWN       @221200z0000.00N/00000.00W/NewUser-DM2-");
    t.proximityRadius = 15.0 / 70.0;
    commit(1, entry({.name = "S1", .lat = "0000.01N", .lon = "00000.01W"}));
    EXPECT_EQ(colChar(t.plist[1], 10), ' ');
}

TEST_F(Tables, ClearTables) {
    fill(3);
    // The rows at index 0 of plist, llist and heard are filled because they have to survive
    // clearTables, while the rows above them are blanked.
    t.llist[0] = record("OWN       221200 >status");
    t.heard[0] = "ABC" + std::string(20, ' ');
    addToLList(st, "A");
    addToLList(st, "B");
    st.msgs.mail[5] = record("mail line");
    st.msgs.mailIndex = 5;
    st.allPage.count = 7;
    t.alarm = 2;
    clearTables(st);
    EXPECT_EQ(t.plistCount, 0);
    EXPECT_EQ(t.llistCount, 0);
    EXPECT_EQ(rtrim(t.plist[1]), "");
    EXPECT_EQ(rtrim(t.llist[1]), "");
    EXPECT_EQ(cols(t.plist[0], 1, 3), "OWN");
    EXPECT_EQ(cols(t.llist[0], 1, 3), "OWN");
    EXPECT_EQ(left(t.heard[0], 3), "ABC");
    EXPECT_EQ(rtrim(st.msgs.mail[5]), "");
    EXPECT_EQ(st.msgs.mailIndex, 0);
    EXPECT_EQ(st.allPage.count, 0);
    EXPECT_EQ(t.alarm, -1);
    EXPECT_EQ(st.files.lastCommandKey, "L");
}

TEST_F(Tables, LListAddFindRemove) {
    t.llist[0] = record("OWN       221200 >status");
    addToLList(st, "AAA");
    EXPECT_EQ(t.llist[1], record("AAA       221200 NEW"));
    EXPECT_EQ(t.currentL, 1);
    EXPECT_EQ(st.decode.tag, "Add:");
    addToLList(st, "BBB");
    // pathLines and heard run parallel to llist by index, so row 2 gets values whose move to row 1
    // can be seen.
    t.pathLines[2] = record("*BBB>ZELT");
    setColChar(t.heard[2], 1, '$');
    EXPECT_EQ(findInLList(st, fit("BBB", 9)), 2);
    EXPECT_EQ(findInLList(st, fit("OWN", 9)), 0);
    EXPECT_EQ(findInLList(st, fit("CCC", 9)), -1);
    // removeFromLList takes no index and works on currentL, which must be set first.
    t.currentL = 1;
    removeFromLList(st);
    EXPECT_EQ(t.llistCount, 1);
    EXPECT_EQ(left(t.llist[1], 3), "BBB");
    EXPECT_EQ(rtrim(t.pathLines[1]), "*BBB>ZELT");
    EXPECT_EQ(colChar(t.heard[1], 1), '$');
}

TEST_F(Tables, LListFullDropsOldestWithPathAndCounters) {
    // 78 lines fill the L-list. Each row gets its own path and counter character, so the 34 found
    // in row 1 later can be traced to L2 (32 + 2).
    for (int i = 1; i <= 78; ++i) {
        addToLList(st, "L" + std::to_string(i));
        t.pathLines[i] = record("*L" + std::to_string(i) + ">ZELT");
        setColChar(t.heard[i], 1, static_cast<char>(32 + (i % 90)));
    }
    addToLList(st, "NEW");
    EXPECT_EQ(t.llistCount, 78);
    EXPECT_EQ(t.currentL, 78);
    EXPECT_EQ(left(t.llist[1], 2), "L2");
    EXPECT_EQ(rtrim(t.pathLines[1]), "*L2>ZELT");
    EXPECT_EQ(colChar(t.heard[1], 1), static_cast<char>(34));
    EXPECT_EQ(left(t.llist[77], 3), "L78");
    EXPECT_EQ(left(t.llist[78], 3), "NEW");
    // The new line must start with a blank path and blank counters, or it would inherit those of
    // L78, which held this row before.
    EXPECT_EQ(rtrim(t.pathLines[78]), "");
    EXPECT_EQ(t.heard[78], std::string(23, ' '));
}

TEST_F(Tables, CountPacketAndHourlyRoll) {
    addToLList(st, "AAA");
    // A counter is a single character, 32 plus the number of packets. It stops at 95, so 100
    // packets give 127.
    for (int i = 0; i < 100; ++i) countPacket(st);
    EXPECT_EQ(static_cast<unsigned char>(colChar(t.heard[1], 1)), 127);  // 95 is the ceiling
    t.currentL = 0;
    countPacket(st);  // the own line is not counted
    EXPECT_EQ(colChar(t.heard[0], 1), ' ');

    t.currentL = 1;
    t.heard[1] = std::string(kHeardWidth, ' ');
    countPacket(st);
    countPacket(st);
    EXPECT_EQ(colChar(t.heard[1], 1), '"');  // two packets
    setColChar(t.heard[kQueryCounter], 1, '!');
    // The roll puts a new first column in front of each row and keeps the width at 23, so the
    // count of two moves to column 2. Row 0 holds the hour in the same coding, 32 + 14, which
    // firstHourLabel turns back into 14.
    hourlyRoll(st, 14);
    EXPECT_EQ(colChar(t.heard[0], 1), static_cast<char>(32 + 14));
    EXPECT_EQ(firstHourLabel(st), 14);
    EXPECT_EQ(t.heard[1].size(), 23u);
    EXPECT_EQ(colChar(t.heard[1], 1), ' ');
    EXPECT_EQ(colChar(t.heard[1], 2), '"');  // the previous hour in the second column
    EXPECT_EQ(colChar(t.heard[kQueryCounter], 2), '!');
    EXPECT_EQ(t.idCountThisHour, 0);
}

}  // namespace
}  // namespace zelt
