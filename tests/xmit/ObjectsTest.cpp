#include "xmit/Objects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "XmitFixture.h"
#include "core/Record.h"
#include "exec/ExecState.h"
#include "exec/TimeStamps.h"
#include "stations/StationTable.h"
#include "support/Records.h"
#include "xmit/AreaObjects.h"
#include "xmit/PosEdit.h"
#include "xmit/SendToTnc.h"
#include "xmit/TncLink.h"
#include "xmit/XmtCommand.h"

namespace zelt::test {
namespace {

class Objects : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        onTheAir();
        st.tnc.lastTransmit = now() - 100;
        makeTimeStamps(st);  // 22 Dec 12:00 local, UTC 17:00
        // The symbol names, as loaded from the station's name list.
        st.plot.symbolNames[0] = "//None";
        st.plot.symbolNames[1] = "/>Car";
        st.plot.symbolNames[2] = "\\lArea";
        st.plot.symbolNames[3] = "\\\\Direction finder";
        st.plot.symbolNameCount = 3;
        st.settings.centreLat = 39;
        st.settings.centreLon = 96;
        st.maps.cursorLat = 39;
        st.maps.cursorLon = 96;
    }
    int addEntry(const std::string& record) {
        addStation(st, rtrim(left(record, 9)));
        const int k = st.tables.current;
        st.tables.plist[static_cast<std::size_t>(k)] = record80(record);
        return k;
    }
    static std::string record80(const std::string& r) { return fit(r, kRecordWidth); }
    // Object lines (not the own reports) among the sent lines.
    static std::vector<SentLine> objectLines(const std::vector<SentLine>& sent, const std::string& name) {
        std::vector<SentLine> out;
        for (const SentLine& s : sent)
            if (s.text.starts_with(name)) out.push_back(s);
        return out;
    }
    void ownObjectDueNow(int k, int period = kCommittedPeriod) {
        st.tables.objectPeriod[static_cast<std::size_t>(k)] = static_cast<int16_t>(period);
        st.tables.nextObjectTime[static_cast<std::size_t>(k)] = now();
    }
};

// An edited object goes out at once, then after 10.5, 19.0, 34.3 ... seconds
// (the period kept in whole seconds, the wait unrounded), then every 1200.
TEST_F(Objects, GrowthSeriesOnTheAir) {
    const int k = addEntry("BALLOON   +221700z3900.00N/09600.00WO090/005/High");
    ownObjectDueNow(k);
    const auto i = static_cast<std::size_t>(k);
    const double waits[] = {10.5, 19.0, 34.3, 59.8, 104.0, 178.8, 306.3, 522.2, 889.4, 1200, 1200};
    for (std::size_t n = 0; n < std::size(waits); ++n) {
        st.platform.wait(std::max(0.0, st.tables.nextObjectTime[i] - now()) + 0.01);
        ObjPass(st);
        const std::vector<std::string> lines = linesOf(tnc.take());
        ASSERT_FALSE(lines.empty()) << "send " << n;
        EXPECT_EQ(lines.back(), "BALLOON  *221700z3900.00N/09600.00WO090/005/High");
        EXPECT_NEAR(st.tables.nextObjectTime[i] - now(), waits[n], 0.05) << "send " << n;
        // Not due again before its time.
        ObjPass(st);
        EXPECT_TRUE(linesOf(tnc.take()).empty());
    }
    EXPECT_EQ(st.tables.objectPeriod[i], 1200);
}

// Through the scheduler: the first send comes at once, the rest by the rule.
TEST_F(Objects, SchedulerSendsTheObjects) {
    const int k = addEntry("BALLOON   +221700z3900.00N/09600.00WO");
    ownObjectDueNow(k);
    const double t0 = now();
    const std::vector<SentLine> sent = objectLines(run(300), "BALLOON");
    ASSERT_GE(sent.size(), 5u);
    EXPECT_LT(sent[0].time - t0, 2.0);
}

// The stored periods are whole seconds, ties going to the even one.
TEST_F(Objects, PeriodRoundsToWholeSecondsAndWaitStaysUnrounded) {
    const int k = addEntry("BALLOON   +221700z3900.00N/09600.00WO");
    ownObjectDueNow(k);
    const double t0 = now();
    ObjSend(st, k);
    EXPECT_EQ(st.tables.objectPeriod[static_cast<std::size_t>(k)], 10);  // 10.5 to even
    EXPECT_NEAR(st.tables.nextObjectTime[static_cast<std::size_t>(k)] - now(), 10.5, 1e-9);
    EXPECT_GE(now(), t0 + 0.4);  // the pause before an object
}

TEST_F(Objects, KilledUplinksOffAndForced) {
    const int live = addEntry("LIVE      +221700z3900.00N/09600.00WO");
    const int killed = addEntry("GONE      _221700z3900.00N/09600.00WO");
    const int heard = addEntry("HEARD     *221700z3900.00N/09600.00WO");
    for (int k : {live, killed, heard}) ownObjectDueNow(k);

    // Up-links off: nothing goes out, nothing is counted.
    st.exec.sw.uplinks = false;
    ObjPass(st);
    EXPECT_TRUE(linesOf(tnc.take()).empty());
    EXPECT_FALSE(st.xmit.objectsExist);

    st.exec.sw.uplinks = true;
    ObjPass(st);
    const std::vector<std::string> lines = linesOf(tnc.take());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LIVE     *221700z3900.00N/09600.00WO"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GONE     _221700z3900.00N/09600.00WO"), lines.end());
    for (const std::string& l : lines) EXPECT_FALSE(l.starts_with("HEARD")) << l;
    EXPECT_TRUE(st.xmit.objectsExist);

    // XMT Objects sends them again at once and leaves the periods alone.
    const int16_t period = st.tables.objectPeriod[static_cast<std::size_t>(live)];
    st.xmit.forcedMarker = "X";
    ObjPass(st);
    st.xmit.forcedMarker.clear();
    EXPECT_EQ(objectLines({}, "").size(), 0u);
    int liveLines = 0;
    for (const std::string& l : linesOf(tnc.take())) liveLines += l.starts_with("LIVE") ? 1 : 0;
    EXPECT_EQ(liveLines, 1);
    EXPECT_EQ(st.tables.objectPeriod[static_cast<std::size_t>(live)], period);
}

// AddOBJ on the map page: the new object is on the air at once.
TEST_F(Objects, AddObjectThroughTheEditor) {
    st.exec.currentPage = page::kMap;
    // Position kept, name, symbol by name (C, 1 = car), course, speed,
    // comment kept, time now, confirmed.
    fake.keyboard.type("\r\rBALLOON\rC1" "90\r5\r\r\rY");
    ObjAdd(st);
    const int k = findStation(st, tableName("BALLOON"));
    ASSERT_GT(k, 0);
    const std::string& e = st.tables.plist[static_cast<std::size_t>(k)];
    EXPECT_EQ(rtrim(e), "BALLOON   +221700z3900.00N/09600.00W>090/005/object") << e;
    EXPECT_EQ(st.tables.objectPeriod[static_cast<std::size_t>(k)], kCommittedPeriod);
    ObjPass(st);
    const std::vector<std::string> lines = linesOf(tnc.take());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "BALLOON  *221700z3900.00N/09600.00W>090/005/object");
}

TEST_F(Objects, AddIsRefusedAwayFromTheMapAndAnExistingNameIsEdited) {
    st.exec.currentPage = page::kPositions;
    fake.keyboard.type("\r\rBALLOON\r");
    ObjAdd(st);
    EXPECT_LT(findStation(st, tableName("BALLOON")), 0);
    fake.keyboard.keys.clear();

    st.exec.currentPage = page::kMap;
    const int k = addEntry("BALLOON   *221700z3800.00N/09500.00WO");
    const int count = st.tables.plistCount;
    fake.keyboard.type("\r\rBALLOON\r\r\r\r\r\rY");
    ObjAdd(st);
    EXPECT_EQ(st.tables.plistCount, count);
    EXPECT_EQ(cols(st.tables.plist[static_cast<std::size_t>(k)], 11, 36), "+221700z3900.00N/09600.00W");
}

// Editing a heard object and confirming makes it an own object; "N", or
// LOCKED, leaves the entry as it was.
TEST_F(Objects, EditConfirmAbandonAndLocked) {
    st.exec.currentPage = page::kPositions;
    const std::string heard = record80("WX1       *221500z3800.00N/09500.00W_090/005/Rain");
    const int k = addEntry(heard);
    fake.keyboard.type("\r\r\r\r\rN");
    ObjEdit(st, k);
    EXPECT_EQ(st.tables.plist[static_cast<std::size_t>(k)], heard);

    st.settings.lockMode = -1;
    fake.keyboard.type("\r\r\r\r\rY");
    ObjEdit(st, k);
    EXPECT_EQ(st.tables.plist[static_cast<std::size_t>(k)], heard);

    st.settings.lockMode = 0;
    fake.keyboard.type("\r\r180\r\r1230z\rY");
    ObjEdit(st, k);
    EXPECT_EQ(rtrim(st.tables.plist[static_cast<std::size_t>(k)]),
              "WX1       +001230z3800.00N/09500.00W_090/180/Rain");
}

// Typed times: digits only, "z" for zulu, "/" for local; "S" keeps the stamp.
TEST_F(Objects, TypedTimeStamps) {
    EXPECT_EQ(typedTimeStamp("221530"), "221530/");
    EXPECT_EQ(typedTimeStamp("1530Z"), "001530z");
    EXPECT_EQ(typedTimeStamp("12A4"), "");
    EXPECT_EQ(typedTimeStamp("1234567"), "");
}

// Out-of-range answers are asked again; "-DM2-" only once on the own entry.
TEST_F(Objects, AnswersCheckedAndOwnMarkOnce) {
    std::string own = record80("N0CALL    @221700z3900.00N/09600.00W>090/010/Mobile-DM2-");
    fake.keyboard.type("\r" "400\r45\r1000\r20\r\rS\rY");
    EXPECT_EQ(PosEdit(st, own, true), "Y");
    EXPECT_EQ(rtrim(fromCol(own, 38)), "045/020/Mobile-DM2-");
    EXPECT_EQ(st.xmit.vehicleHeading, 45);
    EXPECT_EQ(cols(own, 12, 18), "221700z");
}

TEST_F(Objects, LatLonEntryFillsDigitsAndRefusesBadForms) {
    std::string pos = "3900.00N/09600.00W";
    fake.keyboard.type("4130\r1230\r");
    ASSERT_TRUE(LatLonEntry(st, pos));
    EXPECT_EQ(pos, "4130.00N/12300.00W");
    // A longitude without its leading zero is asked again.
    fake.keyboard.type("\r9600.00W\r\r09600.00W\r");
    ASSERT_TRUE(LatLonEntry(st, pos));
    EXPECT_EQ(pos, "4130.00N/09600.00W");
    EXPECT_TRUE(positionFits("3900.00S/09600.00E"));
    EXPECT_FALSE(positionFits("3900.00X/09600.00W"));
    EXPECT_FALSE(positionFits("39A0.00N/09600.00W"));
}

// Area fields: the box of the known case and each type and fill.
TEST_F(Objects, AreaFields) {
    EXPECT_EQ(areaExtent(1), 38);
    EXPECT_EQ(areaExtent(-2), 54);
    EXPECT_EQ(areaExtent(30), 99);
    struct Case {
        char letter;
        bool filled, west;
        char type;
    } cases[] = {{'B', false, false, '4'}, {'B', true, false, '9'}, {'C', false, false, '0'},
                 {'C', true, false, '5'},  {'T', false, false, '3'}, {'T', true, false, '8'},
                 {'L', false, false, '1'}, {'L', false, true, '6'},  {'X', false, false, 0}};
    for (const Case& c : cases) EXPECT_EQ(areaType(c.letter, c.filled, c.west), c.type) << c.letter;
    EXPECT_EQ(areaColour(""), "/5");
    EXPECT_EQ(areaColour("4"), "/4");
    EXPECT_EQ(areaColour("12"), "12");
    EXPECT_EQ(areaColour("16"), "");
    bool ok = false;
    EXPECT_EQ(halfWidthPrefix("25", ok), "{025}");
    EXPECT_TRUE(ok);
    halfWidthPrefix("1000", ok);
    EXPECT_FALSE(ok);
}

// A box whose corner lies 1 degree north and 2 degrees west of the centre,
// colour 4, unfilled: 438/454. A line to the west with a corridor.
TEST_F(Objects, AreaObjectsThroughTheEditor) {
    st.maps.cursorLat = 40;
    st.maps.cursorLon = 98;
    std::string box = record80("FLOOD     +221700z3900.00N/09600.00W/object");
    // Area symbol (A, 1), box, not filled, colour 4, comment, time kept.
    fake.keyboard.type("A1B\rN\r4\rWater\rS\rY");
    EXPECT_EQ(PosEdit(st, box, false), "Y");
    EXPECT_EQ(cols(box, 27, 27), "\\");
    EXPECT_EQ(rtrim(fromCol(box, 37)), "l438/454 WATER");

    std::string line = record80("ROUTE     +221700z3900.00N/09600.00W/object");
    fake.keyboard.type("A1L\r25\r12\r\rS\rY");
    EXPECT_EQ(PosEdit(st, line, false), "Y");
    EXPECT_EQ(rtrim(fromCol(line, 37)), "l6381254 {025}");
}

TEST_F(Objects, KillWithYThenGrowthAndDeleteWithout) {
    const int k = addEntry("HAZARD    +221700z3900.00N/09600.00WO");
    fake.keyboard.type("Y\r");
    removeStation(st, k);
    EXPECT_EQ(colChar(st.tables.plist[static_cast<std::size_t>(k)], 11), '_');
    ObjPass(st);
    const std::vector<std::string> lines = linesOf(tnc.take());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "HAZARD   _221700z3900.00N/09600.00WO");

    const int other = addEntry("CONE      +221700z3900.00N/09600.00WO");
    const int count = st.tables.plistCount;
    fake.keyboard.type("\r");
    removeStation(st, other);
    EXPECT_EQ(st.tables.plistCount, count - 1);
    EXPECT_LT(findStation(st, tableName("CONE")), 0);
}

TEST_F(Objects, MoveToCursorSchedulesTheObject) {
    const int k = addEntry("CAR       +221700z3800.00N/09500.00W>");
    st.maps.cursorLat = 39.5;
    st.maps.cursorLon = 96.25;
    ObjMove(st, k);
    EXPECT_EQ(cols(st.tables.plist[static_cast<std::size_t>(k)], 19, 37), "3930.00N/09615.00W>");
    EXPECT_EQ(st.tables.objectPeriod[static_cast<std::size_t>(k)], kCommittedPeriod);
}

}  // namespace
}  // namespace zelt::test
