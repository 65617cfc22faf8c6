// The NMEA reader through the receive pass: the own GPS sharing the TNC port
// (single-port mode), raw sentences in other stations' packets, the held RMC
// record and its VTG, the sentence choice and the NMEA log.
#include <gtest/gtest.h>

#include "decode/DecodeFixture.h"
#include "instruments/GpsInput.h"
#include "instruments/GpsPort.h"

namespace zelt::test {
namespace {

const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
// The status letter V in place of A shifts the checksum too: 41 xor 56 is 17 in hex, and 6A xor 17
// gives 7D.
const std::string kRmcVoid = "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D";
const std::string kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

class GpsInputTest : public DecodeTest {
protected:
    void SetUp() override {
        DecodeTest::SetUp();
        // With this at 0 a bare sentence leaves the own entry untouched, so the tests here need it
        // on.
        st.settings.spmMode = -1;
    }
    // Entry 0 is the own station; trimming the padding lets the expected records end at their last
    // character.
    std::string own() { return rtrim(st.tables.plist[0]); }
    std::string topField() { return fs.fake.display.textRow(0, 1).substr(11, 43); }
};

TEST_F(GpsInputTest, OwnRmcIsHeldUntilItsVtgRefinesIt) {
    const std::string before = own();
    feed(kRmc);
    EXPECT_EQ(own(), before) << "an RMC record waits for its VTG";
    // The hold keeps the table index of the waiting record: 0 is the own entry, -1 means nothing
    // is held.
    EXPECT_EQ(st.instruments.gps.hold.index, 0);
    feed(kVtg);
    // Course and speed come from the VTG (054.7 and 005.5), not the RMC's 084.4 and 022.4;
    // decimals are cut, not rounded.
    EXPECT_EQ(own(), "N0CALL    @251235z4807.03N/01131.00E-054/005/ZELT/good RMC Fix");
    EXPECT_EQ(st.instruments.gps.hold.index, -1);
}

TEST_F(GpsInputTest, ALateVtgLeavesTheHeldRecordAsItWas) {
    feed(kRmcVoid);
    // Three seconds is past the hold window, so the VTG's 054/005 must not replace the RMC's
    // 084/022.
    fs.fake.clock.advance(3);
    feed(kVtg);
    // The window closed: the RMC record went in as it stood.
    EXPECT_EQ(own(), "N0CALL    @251235z4807.03N/01131.00E-084/022/ZELT/old RMC fix");
}

TEST_F(GpsInputTest, AHeldRecordIsCommittedWhenItsWindowCloses) {
    feed(kRmc);
    fs.fake.clock.advance(2.5);
    // No further line arrives, so it is this pass that notices the elapsed time and stores the
    // record.
    gpsPass(st);
    EXPECT_EQ(own(), "N0CALL    @251235z4807.03N/01131.00E-084/022/ZELT/good RMC Fix");
}

TEST_F(GpsInputTest, GgaIsCommittedAtOnceWithItsAltitude) {
    feed(kGga);
    // The altitude is turned into feet: 545.4 m times 3.28084 is 1789.4, cut to 001789.
    EXPECT_EQ(own(), "N0CALL    @251235z4807.03N/01131.00E-GGA/NUL/ZELT/good GGA FIX/A=001789");
    feed("$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,,*44");
    EXPECT_NE(own().find("/Last gps fix/A=001789"), std::string::npos) << "a later line is taken";
    feed("$GPGGA,123519,4807.038,N,01131.000,E,1,08*77");
    // The stored entry keeps what lies beyond the new record's last character.
    EXPECT_EQ(cols(own(), 50, 71), "/PACCOMM  3.1/A=001789");
}

TEST_F(GpsInputTest, SentenceChoiceOfTheOwnGps) {
    const std::string before = own();
    st.settings.nmeaSentence = 7;  // GGA only
    feed(kRmc);
    EXPECT_EQ(st.instruments.gps.hold.index, -1);
    st.settings.nmeaSentence = -7;  // RMC only
    feed(kGga);
    EXPECT_EQ(own(), before);
    feed(kRmc);
    feed(kVtg);
    // The VTG was ignored, so the RMC is still held and goes in when the window closes.
    fs.fake.clock.advance(2.5);
    gpsPass(st);
    EXPECT_EQ(cols(own(), 38, 44), "084/022") << "no VTG with RMC only";
}

TEST_F(GpsInputTest, MissingTimeAndBadPosition) {
    // The time field is empty, so the stamp shows 1230 instead of the 1235 of the other sentences.
    feed("$GPRMC,,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*1C");
    feed(kVtg);
    EXPECT_EQ(cols(own(), 11, 18), "@251230z") << "the current time, never an object mark";
    const std::string before = own();
    // The checksum matches the altered text, so it is the X in the latitude that gets the sentence
    // refused.
    feed("$GPRMC,123519,A,48X7.038,N,01131.000,E,022.4,084.4,230394,,*79");
    feed("$GPGGA,123519,,,,,0,00,,,M,,M,,*6B");
    EXPECT_EQ(own(), before);
    EXPECT_EQ(topField().substr(0, 14), "BAD NMEA L/L: ");
}

TEST_F(GpsInputTest, WrongChecksumIsDropped) {
    const std::string before = own();
    feed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48");
    EXPECT_EQ(own(), before);
    EXPECT_EQ(st.decode.tag, "Chk?");
}

TEST_F(GpsInputTest, QrtMarksTheOwnCourse) {
    st.exec.sw.qrt = true;
    feed(kRmc);
    feed(kVtg);
    EXPECT_EQ(cols(own(), 38, 44), "054/QRT");
}

TEST_F(GpsInputTest, HeadingAndAltitudeSentences) {
    feed("$HCHDM,238.5,M*25");
    EXPECT_EQ(cols(own(), 38, 40), "238");
    EXPECT_DOUBLE_EQ(st.instruments.gps.ownHeading, 238);
    feed("$PGRMZ,1494,f,3*23");
    EXPECT_EQ(cols(own(), 63, 71), "/A=001494");
    // Metres are converted, 95.862 giving 314.5 and so 000314, while the reading marked f above is
    // stored unchanged.
    feed("$PGRMZ,95.862,M,3*1E");
    EXPECT_EQ(cols(own(), 63, 71), "/A=000314");
}

TEST_F(GpsInputTest, OffSwitchAndNoSingleportModeLeaveTheLinesAlone) {
    const std::string before = own();
    st.exec.sw.gpsInputOff = true;
    feed(kGga);
    // Switched back on so that the second sentence is stopped by the single-port setting alone.
    st.exec.sw.gpsInputOff = false;
    st.settings.spmMode = 0;
    feed(kGga);
    EXPECT_EQ(own(), before);
}

TEST_F(GpsInputTest, TheNmeaLogTakesEachFix) {
    // Writing a file creates the LOGS folder, which must exist before the log can be opened in it.
    fs.fake.dir.write("LOGS/.keep", "");
    ASSERT_EQ(st.files.channel[kChannelNmea].out.open(st.platform.files, "LOGS\\NMEA1230.25"), 0);
    feed(kGga);
    feed("$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75");
    feed(kRmc);
    feed(kVtg);
    // Closed before reading, so that buffered lines are in the file. The GSV sentence carries no
    // fix and is absent from the expected text.
    st.files.channel[kChannelNmea].out.close();
    EXPECT_EQ(fs.fake.dir.read("LOGS/NMEA1230.25"),
              "N0CALL   " + kGga + "\r\nN0CALL   " + kRmc + "\r\nN0CALL   " + kVtg + "\r\n");
}

// Raw sentences inside other stations' packets.
class RawGpsTest : public DecodeTest {};

TEST_F(RawGpsTest, ARawRmcCreatesTheStationAndItsVtgLineCompletesIt) {
    feed("W1AW>GPS:" + kRmc);
    EXPECT_EQ(entry("W1AW"), "W1AW      @251230z0000.00N/00000.00W/000/000") << "created, held";
    EXPECT_TRUE(followedGpsPending(st));
    // The VTG comes without a packet header; it is credited to W1AW because that station's RMC is
    // still pending.
    feed(kVtg);
    EXPECT_EQ(st.decode.tag, "LN2:");
    EXPECT_EQ(entry("W1AW"), "W1AW      /251235z4807.03N/01131.00E/054/005/raw*/good RMC Fix");
    EXPECT_FALSE(followedGpsPending(st));
}

TEST_F(RawGpsTest, RawGgaAndLoranGll) {
    feed("K1ABC-9>GPS:" + kGga);
    EXPECT_EQ(entry("K1ABC-9"),
              "K1ABC-9   /251235z4807.03N/01131.00E>GGA/NUL/raw*/good GGA FIX/A=001789");
    // A GLL without a time field takes the clock's 1230, where the GGA above gave its own 1235.
    feed("K2LOR>GPS:$LCGLL,4001.74,N,07409.43,W*6A");
    EXPECT_EQ(st.decode.tag, "LOR:");
    EXPECT_EQ(entry("K2LOR"), "K2LOR     /251230z4001.74N/07409.43W/GLL/NUL/raw*/Last LOR fix");
}

TEST_F(RawGpsTest, HeadingIsTakenOnlyFromTheOwnGps) {
    const std::string before = st.tables.plist[0];
    // The same sentence from the own GPS changes the course columns of entry 0; inside another
    // station's packet it must not.
    feed("W1AW>GPS:$HCHDM,238.5,M*25");
    EXPECT_EQ(st.tables.plist[0], before);
}

}  // namespace
}  // namespace zelt::test
