#include "decode/ArnavDecode.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"
#include "core/Record.h"

namespace zelt::test {
namespace {

const std::string kStx(1, '\x02');

class ArnavTest : public DecodeTest {
protected:
    void SetUp() override {
        DecodeTest::SetUp();
        st.settings.spmMode = -1;
        st.settings.arnavMode = -1;
        st.settings.range = 16;
    }
    std::string own() { return rtrim(st.tables.plist[0]); }
};

TEST_F(ArnavTest, BlocksAndTheReportTemplate) {
    struct Case {
        std::vector<std::string> records;
        const char* kept;  // the longitude kept from an earlier block
        const char* report;
    } cases[] = {
        // Every record: both positions, course/speed and the altitude.
        {{"AN 40 1234", "BW 075 1234", "C090", "D045", "@b 01234"}, "",
         "@251230z4012.34N/07512.34W'090/045/A=001234"},
        // No course and speed: the template's digits partly stay.
        {{"AN 40 1234", "BW 075 1234"}, "", "@251230z4012.34N/07512.34W'/00/000/ARNAV"},
        // No longitude record: the kept one; "-" counts as "000".
        {{"AS 33 0100", "C---", "D12-"}, "07500.00E", "@251230z3301.00S/07500.00E'000/000/ARNAV"},
        // A first record that is not "A": no latitude.
        {{"C090", "AN 40 1234"}, "", "@251230z4012.34N/00000.00W'/00/000/ARNAV"},
    };
    for (const Case& c : cases) {
        const ArnavBlock b = parseArnavBlock(c.records);
        const std::string lon = b.longitude.empty() ? c.kept : b.longitude;
        EXPECT_EQ(arnavReport(b, "251230z", lon, '\''), c.report) << c.report;
    }
    // A waypoint record longer than 25 characters makes a second report.
    const ArnavBlock w = parseArnavBlock({"AN 40 1234", "WHOME1 N 40 1230 W 075 3010", "WSHORT N 40"});
    EXPECT_EQ(w.waypoint, "HOME1>ZELT:!4012.30N\\07530.10WoWayPoint");
}

// The own receiver's block on the TNC port: the own entry, then the waypoint.
TEST_F(ArnavTest, OwnBlockOnTheTncPort) {
    st.tnc.lineBuffer += kStx + "AN 40 1234\r\nBW 075 1234\r\nC090\r\nD045\r\n@b 01234\r\n"
                                "WHOME1 N 40 1230 W 075 3010\r";
    receivePass(st);
    // The station's own symbol stands in the report.
    EXPECT_EQ(own(), "N0CALL    @251230z4012.34N/07512.34W-090/045/A=001234/ARNAV data");
    EXPECT_EQ(entry("HOME1"), "HOME1     !251230z4012.30N\\07530.10WoWayPoint");

    // A second block without "B" keeps the longitude of the first.
    st.tnc.lineBuffer += kStx + "AN 41 0000\r";
    receivePass(st);
    EXPECT_TRUE(own().starts_with("N0CALL    @251230z4100.00N/07512.34W-/00/000/ARNAV/ARNAV data")) << own();
}

// From the air: the packet alone; the next line on the port is a packet of
// its own, not a record of the block.
TEST_F(ArnavTest, FromTheAirTheTncPortIsNotRead) {
    st.settings.spmMode = 0;
    st.tnc.lineBuffer += "N0SND>ZELT:" + kStx + "AN 40 1234\r";
    st.tnc.lineBuffer += "N0OTH>ZELT:!4000.00N/07500.00W-Other\r";
    receivePass(st);
    receivePass(st);
    EXPECT_NE(entry("N0SND").find("4012.34N/00000.00W'/00/000/ARNAV/ARNAV data"), std::string::npos)
        << entry("N0SND");
    EXPECT_NE(entry("N0OTH"), "");
}

TEST_F(ArnavTest, DfJrBearingsAndFixes) {
    st.settings.dfEnabled = -1;
    st.settings.dfUnitType = 66;
    EXPECT_FALSE(parseDfJr("%270/6     x").has_value());  // 12 characters
    ASSERT_TRUE(parseDfJr(" %270/6").has_value());

    feed("%270/6");
    EXPECT_EQ(colChar(own(), 37), '\\');
    EXPECT_EQ(rtrim(fromCol(own(), 45)), "/270/146/DFjr");
    // The same bearing again changes nothing.
    st.tables.plist[0] = record("N0CALL    @251230z4000.00N/07500.00W-Own station");
    feed("%270/6");
    EXPECT_EQ(own(), "N0CALL    @251230z4000.00N/07500.00W-Own station");

    // While moving, each bearing is a fix object with speed 000.
    st.tables.plist[0] = record("N0CALL    @251230z4000.00N/07500.00W>090/045/Mobile");
    const int count = st.tables.plistCount;
    feed("%100/5");
    feed("%110/5");
    EXPECT_EQ(st.tables.plistCount, count + 2);
    const std::string& fix = st.tables.plist[static_cast<std::size_t>(count + 1)];
    EXPECT_EQ(colChar(fix, 11), '*');
    EXPECT_EQ(cols(fix, 37, 44), "\\090/000");
    EXPECT_EQ(rtrim(fromCol(fix, 45)), "/100/145/DFjr");
    EXPECT_EQ(rtrim(fromCol(own(), 38)), "090/045/Mobile");
}

TEST_F(ArnavTest, DfFieldRelativeToTheHeading) {
    std::string r = record("N0CALL    @251230z4000.00N/07500.00W>");
    st.xmit.vehicleHeading = 90;
    writeDfField(st, r, 270, 1, 8, "/DFjr");
    EXPECT_EQ(rtrim(fromCol(r, 45)), "/360/148/DFjr");
    st.xmit.vehicleHeading = 0;
    st.settings.range = 20;
    writeDfField(st, r, 0, 12, 35, "/DFjr");
    EXPECT_EQ(rtrim(fromCol(r, 45)), "/001/143/DFjr");
}

}  // namespace
}  // namespace zelt::test
