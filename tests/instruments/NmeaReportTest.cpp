// The NMEA sentence parser and the fix record: each sentence form and the
// fields it gives, the checksum rule and the record layout.
#include <gtest/gtest.h>

#include "instruments/NmeaReport.h"
#include "instruments/NmeaSentence.h"

namespace zelt {
namespace {

struct Case {
    const char* why;
    const char* sentence;
    NmeaKind kind;
    const char* time;         // "" for none
    const char* position;     // "" for none
    const char* courseSpeed;
    long altitude;            // -99999 for none
    bool valid;
};

constexpr long kNone = -99999;

// The course and speed field is filled even when a sentence has none, with a mark of the same
// seven characters such as GGA/NUL or VTG/ERR, which keeps the record's columns in place. Only RMC
// and GGA rows are marked valid here; the GLL is not, even with its status A.
TEST(NmeaReport, EverySentenceGivesItsFields) {
    // An RMC names speed before course, the record course before speed: "022.4,084.4" becomes
    // "084/022". If the course is missing, the speed is given up too and the field reads NUL/NUL.
    // Metres are turned into whole feet by cutting: 95.862 x 3.2804 = 314.5 gives 314.
    const Case cases[] = {
        // The classic RMC: the first three characters of course and speed.
        {"rmc", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
         NmeaKind::Rmc, "123519", "4807.03N/01131.00E", "084/022", kNone, true},
        {"rmc void", "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D",
         NmeaKind::Rmc, "123519", "4807.03N/01131.00E", "084/022", kNone, false},
        // Decimals in course and speed give whole numbers; any talker is taken.
        {"decimals", "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A*49",
         NmeaKind::Rmc, "083559", "4717.11N/00833.91E", "077/000", kNone, true},
        {"no course", "$GNRMC,001031.00,A,4404.13993,N,12118.86023,W,0.146,,100117,,,A*7B",
         NmeaKind::Rmc, "001031", "4404.13N/12118.86W", "NUL/NUL", kNone, true},
        {"no time", "$GPRMC,,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*1C", NmeaKind::Rmc, "",
         "4807.03N/01131.00E", "084/022", kNone, true},
        {"bad latitude", "$GPRMC,123519,A,48X7.038,N,01131.000,E,022.4,084.4,230394,,*79",
         NmeaKind::Rmc, "123519", "", "084/022", kNone, true},
        // 545.4 m x 3.2804 = 1789.2 ft.
        {"gga", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", NmeaKind::Gga,
         "123519", "4807.03N/01131.00E", "GGA/NUL", 1789, true},
        {"gga no fix", "$GPGGA,123519,,,,,0,00,,,M,,M,,*6B", NmeaKind::Gga, "123519", "",
         "GGA/NUL", kNone, false},
        {"gll", "$GPGLL,4916.45,N,12311.12,W,225444,A*31", NmeaKind::Gll, "225444",
         "4916.45N/12311.12W", "GLL/NUL", kNone, false},
        {"vtg", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", NmeaKind::Vtg, "", "", "054/005",
         kNone, false},
        {"vtg empty", "$GPVTG,,T,,M,,N,,K*4E", NmeaKind::Vtg, "", "", "VTG/ERR", kNone, false},
        // RMZ in feet and in metres: whole feet first.
        {"rmz feet", "$PGRMZ,1494,f,3*23", NmeaKind::Altitude, "", "", "", 1494, false},
        {"rmz metres", "$PGRMZ,95.862,M,3*1E", NmeaKind::Altitude, "", "", "", 314, false},
        // Without a checksum a sentence is taken as it stands.
        {"no checksum", "$GPGLL,4916.45,N,12311.12,W,225444,A", NmeaKind::Gll, "225444",
         "4916.45N/12311.12W", "GLL/NUL", kNone, false},
    };
    for (const Case& c : cases) {
        // Names the row in the message when one of the checks below fails.
        SCOPED_TRACE(c.why);
        const auto r = parseNmea(c.sentence);
        // This must stop the test, because the lines below read through the optional.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->time.value_or(""), c.time);
        EXPECT_EQ(r->position, c.position);
        EXPECT_EQ(r->courseSpeed, c.courseSpeed);
        EXPECT_EQ(r->altitudeFeet.value_or(kNone), c.altitude);
        EXPECT_EQ(r->valid, c.valid);
    }
}

TEST(NmeaReport, DetailsOfSomeSentences) {
    // The checksum is correct, so the sentence is accepted and the missing end is reported by the
    // truncated flag alone.
    const auto gga = parseNmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08*77");
    ASSERT_TRUE(gga);
    EXPECT_TRUE(gga->truncated) << "ends before the altitude";
    // Time and status are missing at the end of this GLL, yet the position still counts.
    const auto lc = parseNmea("$LCGLL,4001.74,N,07409.43,W*6A");
    ASSERT_TRUE(lc);
    EXPECT_EQ(lc->talker, "LC");
    EXPECT_EQ(lc->position, "4001.74N/07409.43W");
    const auto hdm = parseNmea("$HCHDM,238.5,M*25");
    ASSERT_TRUE(hdm);
    // The heading is cut to whole degrees, 238.5 to 238.
    EXPECT_EQ(hdm->heading, "238");
    const auto vtg = parseNmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n");
    ASSERT_TRUE(vtg) << "a line end after the checksum is dropped";
    // The numeric fields keep the decimals that the courseSpeed text drops: 5.5 and 54.7 here,
    // 054/005 there.
    EXPECT_DOUBLE_EQ(vtg->speedKnots, 5.5);
    EXPECT_DOUBLE_EQ(vtg->course, 54.7);
}

TEST(NmeaReport, WrongChecksumsAndNonSentencesGiveNothing) {
    // A missing checksum is allowed, but one that has been started must be complete and right. The
    // control character's literal is closed before "3519", because a hex escape would otherwise
    // take in the digits that follow.
    for (const char* text : {
             "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",  // wrong sum
             "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6",   // short sum
             "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*ZZ",  // not hex
             "GPRMC,123519,A",                                                        // no "$"
             "$GP,1,2",                                                               // no type
             "$GPRMC,12\x01" "3519,A",                                               // control
             ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseNmea(text).has_value());
    }
}

TEST(NmeaReport, ChecksumsAndFrames) {
    // The sum is the exclusive or of the characters between the dollar sign and the star, written
    // as two hex digits. The caller passes the body without either mark.
    EXPECT_EQ(nmeaChecksum("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"), "30");
    // The frame adds the dollar sign, the star with the sum, and the line end that closes a
    // sentence on the wire.
    EXPECT_EQ(nmeaFrame("GPVTG,,T,,M,,N,,K"), "$GPVTG,,T,,M,,N,,K*4E\r\n");
}

TEST(NmeaReport, StampsAndAltitudes) {
    // The day comes from the clock's stamp and the hour and minute from the fix, whose seconds are
    // dropped: 25 and 1235 give 251235.
    EXPECT_EQ(fixStamp(std::string("123519"), "251230z"), "@251235z");
    EXPECT_EQ(fixStamp(std::nullopt, "251230z"), "@251230z") << "never the object mark";
    EXPECT_EQ(altitudeField(1789), "/A=001789");
    EXPECT_EQ(altitudeField(0), "/A=000000");
    // The field holds six characters, sign included, so a minus leaves five digits.
    EXPECT_EQ(altitudeField(-12), "/A=-00012");
    // Larger values stop at 999999, since a seventh digit would shift everything after it.
    EXPECT_EQ(altitudeField(12345678), "/A=999999");
}

TEST(NmeaReport, FixRecordLayout) {
    FixParts p;
    // The name is padded to ten columns, so the stamp starts in column 11.
    p.name = "N0CALL";
    p.stamp = "@251235z";
    p.position = "4807.03N/01131.00E";
    // The second character of the symbol follows the position, in column 37. The first is the
    // slash between latitude and longitude.
    p.symbol = "/>";
    p.courseSpeed = "084/022";
    p.sourceTag = "/ZELT";
    p.comment = "/good GGA FIX";
    p.altitude = "/A=001789";
    const std::string r = fixRecord(p);
    EXPECT_EQ(r, "N0CALL    @251235z4807.03N/01131.00E>084/022/ZELT/good GGA FIX/A=001789 ");
    // The parts add up to 10 + 8 + 18 + 1 + 7 + 5 + 13 + 9 = 71, and a closing blank makes 72.
    EXPECT_EQ(r.size(), 72u);
}

}  // namespace
}  // namespace zelt

namespace zelt {
namespace {

TEST(NmeaReport, OverlongNumbersAreMissingFields) {
    // Four hundred nines are beyond the range of a double, which ends near 1.8e308, so the
    // conversion itself overflows.
    const std::string digits(400, '9');
    const auto r = parseNmea("$GPRMC,123519,A,4807.038,N,01131.000,E," + digits + "," + digits +
                             ",230394,,");
    // An overflowing number costs only its own field; the sentence as a whole is still accepted.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->courseSpeed, "NUL/NUL");
    const auto z = parseNmea("$PGRMZ," + digits + ",f,3");
    ASSERT_TRUE(z);
    EXPECT_FALSE(z->altitudeFeet.has_value());
}

}  // namespace
}  // namespace zelt
