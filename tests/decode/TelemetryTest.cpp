// The telemetry page: samples from the ALL page, parameters from the MAIL
// page and the own outgoing lines, fed through the receive pass.
#include "decode/Telemetry.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"
#include "exec/AllPage.h"
#include "msgs/Messages.h"

namespace zelt::test {
namespace {

class TelemetryTest : public DecodeTest {
protected:
    std::string screenRow(int row) {
        const Display& d = fs.fake.display;
        return rtrim(d.textRow(d.activePage(), row));
    }
    // The text of a screen row from a column, cut to n characters.
    std::string at(int row, int col, int n) {
        const Display& d = fs.fake.display;
        return cols(d.textRow(d.activePage(), row), col, col + n - 1);
    }
    static std::string three(int i) {
        std::string s = std::to_string(i);
        return std::string(3 - s.size(), '0') + s;
    }
    void sample(const std::string& name, const std::string& text) {
        appendAllLine(st, fit(name, 9) + " 251230 " + text);
    }
};

TEST_F(TelemetryTest, WithoutParametersTheDefaultsAndTheVekEncoderTitle) {
    feed("N0TLM>ZELT:T#005,199,000,255,073,123,01101001");
    showTelemetryPage(st);
    EXPECT_EQ(st.exec.currentPage, "TLM");
    EXPECT_EQ(screenRow(2), "   ZELT TELEMETRY FOR the ZELT Vek-Encoder");
    EXPECT_EQ(screenRow(4), "CALL   SER TIME Battery DIGI>1 Temp  Rate  AD-4 Bit 1 Bit2 Bit Bit Bit X  Y  Z");
    EXPECT_EQ(screenRow(5), "                .1volts SSID=0 Deg F Pot   unit");
    EXPECT_EQ(screenRow(6), "------ --- ---- ------- ------ ----- ----- ---- ----- ---- --- --- --- -- -- --");
    // The channels as received (scale 1), "..." for the bits out of their
    // sense, the blank labels for those in it; each under its column.
    EXPECT_EQ(screenRow(7), "N0TLM  005 1230 199     0      255   73    123  ...            ...     .. ..");
    EXPECT_EQ(screenRow(8), "");
}

TEST_F(TelemetryTest, ParametersFromTheMailPageScaleAndLabel) {
    feed("N0TLM>ZELT::N0TLM    :PARM.Volts,Temp,C,D,E,Door,B2,B3,B4,B5,B6,B7,B8");
    feed("N0TLM>ZELT::N0TLM    :UNIT.V,F,c,d,e,OPEN,on,on,on,on,on,on,on");
    feed("N0TLM>ZELT::N0TLM    :EQNS.0,.1,0,0,1,-40,0,1,0,0,1,0,0,1,0");
    feed("N0TLM>ZELT::N0TLM    :BITS.10000000,Shack monitor{7");
    feed("N0TLM>ZELT:T#006,123,100,002,003,004,10000000");
    feed("N0TLM>ZELT:T#007,125,100,002,003,004,00000000");
    showTelemetryPage(st);
    EXPECT_EQ(screenRow(2), "   ZELT TELEMETRY FOR Shack monitor");
    EXPECT_EQ(at(4, 17, 8), "Volts   ");
    // The newest first: 0.1 x 125 and 0.1 x 123; x - 40 for channel 2.
    EXPECT_EQ(at(7, 16, 8), " 12.5   ");
    EXPECT_EQ(at(8, 16, 15), " 12.3    60    ");
    EXPECT_EQ(at(8, 48, 6), " OPEN ");  // bit 1 in its sense shows its label
    EXPECT_EQ(at(7, 48, 6), " ...  ");  // out of it, dots
    EXPECT_EQ(at(7, 54, 5), " on  ");   // bit 2's sense is 0
}

TEST_F(TelemetryTest, OwnOutgoingLinesWinOverTheMailPage) {
    feed("N0TLM>ZELT::N0TLM    :BITS.11111111,Heard title");
    ASSERT_TRUE(appendOutgoingLine(st, "To N0CALL   :BITS.11111111,Own title"));
    TelemetryTexts t = telemetryTexts(st);
    EXPECT_EQ(t.bits, "11111111,Own title");  // without the line's identifier
    EXPECT_EQ(t.parm, TelemetryTexts{}.parm);
}

TEST_F(TelemetryTest, OnlyTheNewest16SamplesAndTheVekSerial) {
    for (int i = 1; i <= 20; ++i) sample("N0TLM", "T#" + three(i) + ",001,002,003,004,005,11111111");
    sample("N0TLM", "Not a sample");
    sample("N0VEK", "T#VEK,012,034,---,---,---");
    showTelemetryPage(st);
    EXPECT_EQ(at(7, 1, 15), "N0VEK  VEK 1230");
    EXPECT_EQ(at(7, 16, 21), " 12      34     0    ");  // dashes count 0
    EXPECT_EQ(at(8, 8, 3), "020");
    EXPECT_EQ(at(22, 8, 3), "006");
    EXPECT_EQ(screenRow(23), "");
}

TEST_F(TelemetryTest, ANewSampleRedrawsThePageShown) {
    showTelemetryPage(st);
    EXPECT_EQ(screenRow(7), "");
    feed("N0TLM>ZELT:T#008,001,002,003,004,005,11111111");
    EXPECT_EQ(at(7, 1, 10), "N0TLM  008");
    st.exec.currentPage = "MAP";
    feed("N0TLM>ZELT:T#009,001,002,003,004,005,11111111");
    EXPECT_EQ(at(7, 1, 10), "N0TLM  008");  // not shown: left alone
}

}  // namespace
}  // namespace zelt::test
