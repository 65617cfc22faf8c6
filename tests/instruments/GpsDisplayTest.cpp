// The satellite display of the GPS menu and the track replay's NMEA lines.
#include <gtest/gtest.h>

#include "decode/DecodeFixture.h"
#include "instruments/GpsCommands.h"
#include "instruments/GpsPort.h"
#include "instruments/NmeaTrack.h"
#include "platform/Display.h"

namespace zelt::test {
namespace {

class GpsDisplayTest : public DecodeTest {
protected:
    std::string row(int r) { return fs.fake.display.textRow(0, r); }
};

TEST_F(GpsDisplayTest, SatellitesOfAGsvSentenceAndTheLastSentences) {
    st.settings.spmMode = -1;
    SatPlot(st, 0);
    EXPECT_EQ(st.exec.currentPage, page::kSatellites);
    EXPECT_NE(row(2).find("AZ-EL DISPLAY"), std::string::npos);
    EXPECT_NE(row(14).find("ZELT is suspended.  Any KEY to exit."), std::string::npos);
    const std::string gsv = "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75";
    feed(gsv);
    // Satellite 12: a bar over x = 448..454 up from y = 200, its number below.
    EXPECT_EQ(fs.fake.display.point(450, 195), 12);
    EXPECT_EQ(row(15).substr(56, 1), "1");
    EXPECT_EQ(row(16).substr(56, 1), "2");
    // The GSV lines alternate between two rows under the display.
    EXPECT_EQ(rtrim(row(22)), gsv);
    feed("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
    EXPECT_EQ(row(20).substr(0, 6), "$GPRMC");
    // Any key ends the display.
    fs.fake.keyboard.type("x");
    gpsPass(st);
    EXPECT_EQ(st.exec.currentPage, page::kNone);
}

TEST_F(GpsDisplayTest, TrackLinesBecomePositionRecords) {
    EXPECT_EQ(NmeaTrack(st, "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"), "");
    EXPECT_EQ(NmeaTrack(st, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"),
              "          @251235z4807.03N/01131.00E/054/005/A=001789");
    EXPECT_EQ(NmeaTrack(st, "N0CALL   $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"),
              "          @251235z4807.03N/01131.00E/084/022/A=001789")
        << "a logged line with its callsign";
    EXPECT_EQ(NmeaTrack(st, "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D"),
              "");
}

}  // namespace
}  // namespace zelt::test
