#include "xmit/OwnEntries.h"

#include <gtest/gtest.h>

#include "XmitFixture.h"
#include "core/Record.h"
#include "support/Records.h"
#include "xmit/PosEdit.h"

namespace zelt::test {
namespace {

class OwnEntries : public XmitTest {
protected:
    void own(const std::string& fromCol19) {
        st.tables.plist[0] = fit("N0CALL    @221700z" + fromCol19, kRecordWidth);
    }
    std::string from38() { return rtrim(fromCol(st.tables.plist[0], 38)); }
};

TEST_F(OwnEntries, PhgTableRows) {
    struct Case {
        bool dfs;
        PhgAnswers a;
        const char* field;
    } cases[] = {
        {false, {"50", "20", "6", "0"}, "PHG7160/"},
        {false, {"100", "160", "3", "90"}, "PHG9432/"},  // power digit 10 held at 9
        {false, {"", "", "", ""}, "PHG3130/"},           // the defaults
        {false, {"1", "5", "0", "360"}, "PHG1008/"},     // height below 10 ft, gain 0
        {true, {"", "", "", ""}, "DFS0130/"},            // not heard
        {true, {"7", "40", "9", "45"}, "DFS7291/"},
    };
    for (const Case& c : cases) EXPECT_EQ(phgField(c.dfs, c.a), c.field) << c.field;
}

TEST_F(OwnEntries, PhgOverCommentOrCourseSpeed) {
    // A comment moves behind the field; a course and speed are written over.
    own("3900.00N/09600.00W#Digi on the hill");
    fake.keyboard.type("50\r20\r6\r0\r");
    phgEntry(st);
    EXPECT_EQ(from38(), "PHG7160/Digi on the hill");
    own("3900.00N/09600.00W>090/035/Mobile");
    fake.keyboard.type("\r\r\r\r");
    phgEntry(st);
    EXPECT_EQ(from38(), "PHG3130/Mobile");
    // Power below one watt is asked again.
    fake.keyboard.type("0\r10\r\r\r\r");
    phgEntry(st);
    EXPECT_EQ(from38(), "PHG3130/Mobile");
}

TEST_F(OwnEntries, HeadingRules) {
    st.settings.magVariation = -11;
    own("3900.00N/09600.00W>090/035/Mobile");
    fake.keyboard.type("045M\r");
    headingEntry(st);
    EXPECT_EQ(from38(), "034/035/Mobile");
    EXPECT_EQ(st.xmit.vehicleHeading, 34);

    st.xmit.vehicleHeading = 30;
    EXPECT_EQ(trueBearing(st, "350R"), "020");
    EXPECT_EQ(trueBearing(st, "400"), "040");
    EXPECT_EQ(trueBearing(st, "0"), "360");
    EXPECT_EQ(trueBearing(st, "005M"), "354");  // below 0 comes round

    // A relative bearing with no heading: "000", the notice, nothing written.
    st.xmit.vehicleHeading = 0;
    EXPECT_EQ(trueBearing(st, "90R"), "000");
    fake.keyboard.type("90R\r");
    headingEntry(st);
    EXPECT_EQ(from38(), "034/035/Mobile");

    // Over a PHG field only the vehicle heading is kept.
    own("3900.00N/09600.00W#PHG5130/Digi");
    fake.keyboard.type("120\r");
    headingEntry(st);
    EXPECT_EQ(from38(), "PHG5130/Digi");
    EXPECT_EQ(st.xmit.vehicleHeading, 120);
}

TEST_F(OwnEntries, DfBearingAndOmniReports) {
    st.settings.range = 64;
    own("3900.00N/09600.00W>000/000/");
    fake.keyboard.type("270\r6");
    dfEntry(st);
    EXPECT_EQ(colChar(st.tables.plist[0], 37), '\\');
    EXPECT_EQ(rtrim(fromCol(st.tables.plist[0], 45)), "/270/966/DFreport");
    EXPECT_TRUE(st.xmit.bearingPending);
    EXPECT_EQ(st.xmit.positPeriod, 5);

    // Quality out of range is "?", ENTER is 8; a huge map range holds at 9.
    st.settings.range = 8192;
    fake.keyboard.type("90\r!");
    dfEntry(st);
    EXPECT_EQ(rtrim(fromCol(st.tables.plist[0], 45)), "/090/99?/DFreport");
    EXPECT_EQ(rangeDigit(0.5), '0');

    own("3900.00N/09600.00W-Home");
    fake.keyboard.type("0\r\r\r\r\r");
    dfEntry(st);
    EXPECT_EQ(rtrim(cols(st.tables.plist[0], 38, 53)), "DFS0130/       /");
}

TEST_F(OwnEntries, BeamHeadingExpiresAfterTwoHours) {
    own("3900.00N/09600.00W>000/000/");
    fake.keyboard.type("180\r\r");
    dfEntry(st);
    expireBeamHeading(st);
    EXPECT_TRUE(st.xmit.bearingPending);
    st.platform.wait(7201);
    expireBeamHeading(st);
    EXPECT_FALSE(st.xmit.bearingPending);
    EXPECT_EQ(from38(), "Beam heading canceled after 2 hours");
    // No bearing pending: the own entry is left alone.
    own("3900.00N/09600.00W-Home");
    st.platform.wait(7201);
    expireBeamHeading(st);
    EXPECT_EQ(from38(), "Home");
}

}  // namespace
}  // namespace zelt::test
