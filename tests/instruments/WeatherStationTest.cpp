// The own weather station: instrument records on the second port into the
// own entry, the wind smoothing and rain history, the report trigger, the
// manual report, the weather texts and alarms, and the METAR import.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Record.h"
#include "exec/TimeStamps.h"
#include "instruments/MetarImport.h"
#include "instruments/WeatherCommands.h"
#include "instruments/WeatherInput.h"
#include "instruments/WeatherManual.h"
#include "instruments/WeatherText.h"
#include "instruments/WxOwnStation.h"
#include "maps/Projection.h"
#include "platform/SerialPort.h"
#include "stations/StationTable.h"
#include "xmit/XmitFixture.h"

namespace zelt::test {
namespace {

// A Davis LOOP record: outside temperature in tenths, speed, direction,
// barometer (thousandths of an inch), outside humidity, rain counter.
std::string davis(int tenthsF, int speed, int dir, int baro, int humidity, int rain) {
    // Words go out low byte first, and negative values in two's complement: -52 is FFCC and is
    // sent as CC FF. The mask keeps the sign bits above 16 out of the second byte.
    auto w = [](int v) {
        const unsigned u = static_cast<unsigned>(v) & 0xFFFF;
        return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    };
    // The record has a fixed length of 15 bytes, so the slots the tests do not vary are filled
    // with constants to keep the others in place.
    return w(720) + w(tenthsF) + std::string(1, static_cast<char>(speed)) + w(dir) + w(baro) +
           std::string(1, static_cast<char>(40)) + std::string(1, static_cast<char>(humidity)) +
           w(rain) + w(0);
}

// The line feed in front is part of the record as applyOwnWeather gets it, and the dashes are the
// field of an absent sensor.
const std::string kLogger = "\n!!00A00080FF9C01232794----01C2000000000000";

class WeatherStationTest : public XmitTest {
protected:
    PtyTnc wx;  // the far end of the second port

    // The clock is set before the stamps are made, since the entries are checked against
    // st.exec.utcStamp.
    void SetUp() override {
        XmitTest::SetUp();
        fake.clock.set(2026, 5, 25, 12, 30, 0);
        st.settings.clockIsUtc = -1;
        st.settings.wxStationType = -1;
        makeTimeStamps(st);
    }
    void attachWx() { attachSecondPort(wx, 2400); }
    // Column 37, counted from 1, follows 10 columns of name, 8 of stamp and 18 of position. It
    // holds the symbol, and the report runs from there.
    std::string report() { return rtrim(mid(st.tables.plist[0], 37)); }
    std::string top() { return rtrim(fake.display.textRow(0, 1).substr(11, 43)); }
};

TEST_F(WeatherStationTest, EachInstrumentRecordGivesTheOwnEntry) {
    // Type -1 takes both the "!!" and the "#" records, while -4 and -5 are the Davis stations with
    // and without barometer. A factor of 0 turns the rain history off, which leaves dots in the
    // report. The ground height is in feet.
    struct Case {
        float type, factor, ground;
        std::string record;
        const char* report;
        const char* why;
    } cases[] = {
        {-1, 0, 0, kLogger, "_180/010g010t-10r...p.......h45b10132dU2k",
         "logger: signed temperature, absent field skipped, no rain history"},
        {-1, 100, 0, kLogger, "_180/010g010t-10r000p000....h45b10132dU2k",
         "the first reading fills the rain history"},
        {-1, 0, 0, "\n#0108500000012", "_360/010g010t077#0018p.......dUII",
         "ULTIMETER II: north is 360, the raw counter in the r field"},
        {-1, 0, 0, "\n#8--8500000012", "_180/...g...t077#0018p.......dUII", "an absent wind sensor"},
        {-4, 0, 0, davis(-52, 12, 270, 29920, 85, 20), "_270/012g012t-05r...p.......h85b10129dDvs",
         "Davis with barometer, negative temperature"},
        {-4, 0, 1000, davis(-52, 12, 270, 29920, 85, 20),
         "_270/012g012t-05r...p.......h85b10536dDvs", "the barometer to sea level"},
        {-5, 50, 0, davis(0x7FFF, 3, 90, 29920, 255, 20), "_090/003g003t...r000p000....dDvs",
         "Davis without barometer: absent temperature and humidity"},
    };
    for (const Case& c : cases) {
        // Smoothed wind and rain history live in this state and would leak from one row into the
        // next, so each row starts with a fresh one.
        st.instruments.weather = WeatherState{};
        st.settings.wxStationType = c.type;
        st.settings.wxPollMode = c.factor;
        st.settings.groundLevelFt = c.ground;
        applyOwnWeather(st, c.record);
        EXPECT_EQ(report(), c.report) << c.why;
        // The columns after the stamp's leading mark must show the present time, because a new
        // report makes the entry new.
        EXPECT_EQ(cols(st.tables.plist[0], 12, 18), st.exec.utcStamp) << c.why;
    }
}

TEST_F(WeatherStationTest, WrongLengthsAndRainJumpsKeepTheEntry) {
    const std::string before = st.tables.plist[0];
    // This record is too short. It is shown on the top line without its line feed, but does not
    // touch the entry.
    applyOwnWeather(st, "\n#01085");
    EXPECT_EQ(st.tables.plist[0], before);
    EXPECT_EQ(top(), "#01085");
    // The rain check needs the history, and that is kept only with a factor other than 0.
    st.settings.wxPollMode = 100;
    applyOwnWeather(st, "\n#0108500000012");  // counter 18
    const std::string good = st.tables.plist[0];
    applyOwnWeather(st, "\n#010850000001F");  // 31: a jump of 13
    // The whole entry is compared: a bad rain counter rejects the wind and temperature of its
    // record as well.
    EXPECT_EQ(st.tables.plist[0], good) << "nothing bad goes on the air";
    EXPECT_EQ(top(), std::string(kBadWxReading));
}

// The smoothed wind is 0.6 of the old value plus 0.4 of the new: 0.6 x 12 + 0.4 x 40 = 23.2. The
// gust falls to 0.9 of itself at a reading it does not accept, but never below the smoothed wind:
// 23.2 x 0.9 = 20.88 in the last step.
TEST(WeatherWind, SmoothingAndGustAcrossReadings) {
    WeatherState w;
    struct Step {
        double speed, smoothed, gust;
    } steps[] = {
        {10, 10, 10},   // both start from the first reading
        {15, 12, 15},   // a rise below 1.6 x gust is the gust
        {40, 23.2, 23.2},  // a spike is not; the gust stays above the wind
        {0, 13.92, 20.88},
    };
    for (const Step& s : steps) {
        // The reading is new each time and only w carries over. The function replaces the raw
        // speed in the reading by the smoothed one and adds the gust.
        WxReading r;
        r.windSpeed = s.speed;
        smoothWind(w, r);
        EXPECT_NEAR(*r.windSpeed, s.smoothed, 1e-9) << s.speed;
        EXPECT_NEAR(*r.gust, s.gust, 1e-9) << s.speed;
    }
}

// Rain is the present counter less the oldest value in the history. The first reading fills every
// slot with 50, so 53 gives 3, and 72 gives 22 even after slot 0 has been overwritten, since the
// other slots still hold 50.
TEST(WeatherRain, HistoryAcrossReadings) {
    WeatherState w;
    struct Step {
        double counter;
        int m, hour;
        bool bad;
        double hour1, day;
    } steps[] = {
        {50, 0, 12, false, 0, 0},    // the first reading fills, even above 10
        {53, 0, 12, false, 3, 3},
        {70, 0, 12, true, 0, 0},     // a jump of 17
        {72, 1, 12, false, 22, 22},  // slot 0 gets the counter, slot 1 starts
        {74, 1, 13, false, 24, 24},  // hour 12 gets the counter
        {0, 1, 13, false, 0, 0},     // a counter of 0 starts again
    };
    for (const Step& s : steps) {
        // One bad reading does not block the following ones: 72 is accepted after the rejected 70,
        // although it lies 19 above the last good value of 53.
        const RainStep r = rainHistoryStep(w, s.counter, s.m, s.hour);
        EXPECT_EQ(r.bad, s.bad) << s.counter;
        if (s.bad) continue;
        // An absent value turns into -1, which no row expects, so it cannot pass for a rainfall of
        // 0.
        EXPECT_EQ(r.lastHour.value_or(-1), s.hour1) << s.counter;
        EXPECT_EQ(r.lastDay.value_or(-1), s.day) << s.counter;
    }
    // The counter of 0 in the last step refilled the history, and slot 0 lost its old value with
    // it.
    EXPECT_EQ(w.rain.tenMinute[0], 0);
    w.rain.slot = kRainHistoryRestart;
    // Counted against the zeros in the history, a 9 would be rainfall. After the restart mark it
    // becomes the new base instead.
    EXPECT_EQ(rainHistoryStep(w, 9, 2, 14).lastHour.value_or(-1), 0) << "the restart mark refills";
}

TEST_F(WeatherStationTest, AChangeSendsTheReportOnlyWhenTheNextIsFarOff) {
    st.settings.instrumentXmitSecs = 540;
    // 1190 seconds is well beyond the 540 of instrumentXmitSecs, so a changed report is worth
    // sending early. The 500 further down lies within it.
    st.xmit.nextPositTime = now() + 1190;
    applyOwnWeather(st, kLogger);
    // A time one second in the past makes the report due at the next look at the schedule.
    EXPECT_EQ(st.xmit.nextPositTime, now() - 1);
    st.xmit.nextPositTime = now() + 1190;
    applyOwnWeather(st, kLogger);
    EXPECT_EQ(st.xmit.nextPositTime, now() + 1190) << "no change";
    st.xmit.nextPositTime = now() + 500;
    // One field differs from kLogger, so this is a change, and only the short wait keeps the
    // schedule as it is.
    applyOwnWeather(st, "\n!!00A00080FF9C01232794----01D6000000000000");
    EXPECT_EQ(st.xmit.nextPositTime, now() + 500) << "the report waits for its turn";
}

TEST_F(WeatherStationTest, PollReadsTheLatestUltimeterLine) {
    attachWx();
    st.settings.instrumentRefreshSecs = 5;
    // The tail of a cut record comes first, as when the port is opened in the middle of a line.
    // The whole record after it differs in its first field from the one sent later, so the report
    // shows which was used.
    wx.answer("00000000\r\n!!00100080FF9C01232794----01C2000000000000\r\n");
    // Lets the bytes cross the pty, so that the first line is taken in before the second is sent.
    st.platform.wait(0.1);
    readWeatherPort(st);
    wx.answer("!!00A00080FF9C01232794----01C2000000000000\r\n");
    // readWeatherPort only collects; the entry changes in this pass, from the newest complete
    // record.
    weatherPass(st);
    EXPECT_EQ(report(), "_180/010g010t-10r...p.......h45b10132dU2k");
}

TEST_F(WeatherStationTest, DavisPollAsksForTheLoopRecord) {
    attachWx();
    st.settings.wxStationType = -4;
    WxPoll(st);  // nothing answers: the record is empty, nothing changes
    // The request goes out as text with two bytes of FF and a carriage return. The Davis speaks
    // only when asked, unlike the stations that send lines by themselves.
    EXPECT_EQ(wx.take(), std::string("LOOP\xFF\xFF\r"));
    EXPECT_EQ(report(), "-Test station");
}

TEST_F(WeatherStationTest, ManualReportInBothUnitSystems) {
    // Each row answers eight prompts: direction, wind, gust, temperature, dew point, rain or snow,
    // pressure and conditions. Every answer needs its carriage return, even an empty one, or the
    // keys would slip into the wrong prompts.
    struct Case {
        float metric;
        const char* keys;
        const char* report;
    } cases[] = {
        {0, "400\r10\r15\r72\r50\r5\r10132\rCloudy\r",
         "_000/010g015t072d050r005b10132/dos Manual"},
        {-1, "90\r16\r32\r20\r25\r2S\r800\r\r", "_090/010g020t068s002/dos Manual"},
        {0, "\r\r\r\r\r\r\r\r", "_.../...g...t...r.../dos Manual"},
    };
    for (const Case& c : cases) {
        // Metric answers are converted before they are stored: 16 and 32 km/h become 010 and 020
        // mph, and 20 degrees C becomes 068 F. An S after the amount makes it snow, and the 25 and
        // 800 of that row leave no field at all.
        st.settings.metric = c.metric;
        fake.keyboard.type(c.keys);
        WxManual(st);
        // Without an answer, wind, temperature and rain keep their letters with dots, while dew
        // point and pressure are left out. A direction of 400 is off the compass and gives 000.
        EXPECT_EQ(report(), c.report);
        EXPECT_EQ(cols(st.tables.plist[0], 11, 18), "@" + st.exec.utcStamp);
        EXPECT_EQ(st.xmit.positPeriod, 15);
        // The report is due at once, so it need not wait for the period of 15 to pass.
        EXPECT_EQ(st.xmit.nextPositTime, now());
    }
    EXPECT_EQ(rtrim(st.tables.llist[0]), "N0CALL    " + st.exec.localStamp + ">" + st.exec.utcStamp +
                                              "/CLOUDY")
        << "the first case's conditions stay: an empty answer keeps them";
    // One second more than half an hour makes the manual report too old.
    fake.clock.advance(1801);
    expireManualWeather(st);
    // The weather symbol in column 37 is gone, so the entry no longer passes for a weather report.
    EXPECT_EQ(colChar(st.tables.plist[0], 37), '/');
}

TEST_F(WeatherStationTest, WeatherTexts) {
    // In the expected texts F8 is the degree sign of the PC character set. The literals are split
    // after it because F and C are hex digits too and would join the escape.
    struct Case {
        float metric;
        const char* report;
        const char* wind;
        const char* temperature;
        const char* rain;
        const char* pressure;
    } cases[] = {
        {0, "_180/010g015t072r012p034....h45b10132dU2k", "180:010g015mph ", "072\xF8" "F ", "R00.12\"",
         "1013.2"},
        {0, "_180/010g015t072r000p034....h45b10132dU2k", "180:010g015mph ", "072\xF8" "F ", "p00.34\"",
         "1013.2"},
        {0, "_180/010g...t-10#0291....h45b10132dU2kr", "180:010g...mph ", "-10\xF8" "F ", "#02.91\"",
         "1013.2"},
        {-1, "_180/010g015t072r012p034....h45b10132dU2k", "180:017g015kph ", "22\xF8" "C  ", "R00.12\"",
         "1013.2"},
        {0, "_000/010g015t072d050r000b10132/dos Manual", "000:010g015mph ", "072\xF8" "F ", "Dew050\xF8",
         "1013.2"},
        {0, "_180/010g015t072b0132h45", "180:010g015mph ", "072\xF8" "F ", "        ", "1013.2"},
        {0, "_180/010g015t072b987/", "180:010g015mph ", "072\xF8" "F ", "        ", " 987.0"},
    };
    for (const Case& c : cases) {
        st.settings.metric = c.metric;
        // Rain shows the r value, and the p value if r is zero. Pressure comes in three forms:
        // 10132 is in tenths, 0132 has lost its leading 1 and also gives 1013.2, and 987 is in
        // whole millibars.
        const WxTexts t = WxText(st, c.report);
        EXPECT_EQ(t.wind, c.wind) << c.report;
        EXPECT_EQ(t.temperature, c.temperature) << c.report;
        EXPECT_EQ(t.rain, c.rain) << c.report;
        EXPECT_EQ(t.pressure, c.pressure) << c.report;
    }
    EXPECT_EQ(WxText(st, kBadWxReading).wind, "") << "no wind text without a wind";
}

TEST_F(WeatherStationTest, AlarmLimitsAndClearing) {
    // The first letter picks the limit and the rest of the line is its new value.
    fake.keyboard.type("H100\r");
    WxAlarms(st);
    EXPECT_EQ(st.settings.wxHighTempLimit, 100);
    const std::string row = fake.display.textRow(0, st.exec.geo.statusRow2);
    EXPECT_EQ(rtrim(row.substr(0, 54)), " WEATHER ALARMS:  100      -99       99    99    1024");
    struct Case {
        const char* keys;
        // A pointer to member lets each row name the setting it should change.
        float Settings::*limit;
        float value;
    } cases[] = {{"L-20\r", &Settings::wxLowTempLimit, -20}, {"R5\r", &Settings::wxRainLimit, 5},
                 {"W30\r", &Settings::wxWindLimit, 30}, {"A50\r", &Settings::alarmRangeMiles, 50},
                 {"W\r", &Settings::wxWindLimit, 30}};
    // The order of the rows counts: the last one enters W without a number and must find the 30 of
    // the earlier W row unchanged.
    for (const Case& c : cases) {
        fake.keyboard.type(c.keys);
        WxAlarms(st);
        EXPECT_EQ(st.settings.*c.limit, c.value) << c.keys;
    }
    // Z and C act on the key alone and take no carriage return. Z only sets the restart mark, and
    // the next rain reading then refills the history.
    fake.keyboard.type("Z");
    WxAlarms(st);
    EXPECT_EQ(st.instruments.weather.rain.slot, kRainHistoryRestart);
    st.tables.plistCount = 1;
    // The A in column 10 marks a station in alarm, and tables.alarm holds its index. Clearing has
    // to undo both.
    st.tables.plist[1] = record("W1XYZ    A@251200z4200.00N/07100.00W_090/010g015t101");
    st.tables.alarm = 1;
    fake.keyboard.type("C");
    WxAlarms(st);
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(colChar(st.tables.plist[1], 10), ' ');
}

TEST_F(WeatherStationTest, WxShowGivesTheStationsWeather) {
    st.tables.plistCount = 1;
    st.tables.plist[1] = record("W1XYZ    >@251200z4200.00N/07100.00W_090/010g015t072r012p034");
    // The line is the call padded to nine columns, followed by the wind, temperature and rain
    // texts that WxText makes.
    WxShow(st, 1);
    EXPECT_EQ(top(), "W1XYZ    090:010g015mph 072\xF8" "F R00.12\"");
    // The own entry carries no weather symbol here, so the words replace the texts.
    WxShow(st, 0);
    EXPECT_EQ(top(), "N0CALL   No WX reported");
}

// Knots become mph and fractions are cut: 25 x 1.15 = 28.8 gives 028. Degrees are cut before the
// 32 is added: M02 is -3.6, cut to -3, which gives 029. The sea level pressure in the remarks goes
// before the altimeter group, so SLP982 gives 09982 despite A3012.
TEST(MetarLine, LayoutsOfReports) {
    struct Case {
        const char* line;
        const char* id;
        const char* text;
    } cases[] = {
        {"METAR KBOS 251654Z 27015G25KT 10SM FEW050 22/14 A2992 RMK AO2 SLP132 T02220139", "KBOS",
         "270/017g028t071d057b10132/METAR"},
        {"SPECI KJFK 251700Z VRB03KT 10SM CLR M05/M10 A3012 RMK AO2 SLP982", "KJFK",
         "VRB/003t023d014b09982/SPECI"},
        {"TAF AMD KORD 251720Z 2518/2624 18012KT P6SM SCT050", "KORD", "180/013t...d.../TAF K"},
        {"METAR COR EGLL 251650Z 24008KT 210V270 9999 SCT030 15/ Q1018", "EGLL",
         "240/009t059d...b10180/METAR"},
        {"METAR KXYZ 251650Z AUTO 10SM 05/M02 A2992", "KXYZ", "no windt041d029b10132/METAR"},
    };
    for (const Case& c : cases) {
        const std::optional<MetarReport> r = parseMetarLine(c.line);
        ASSERT_TRUE(r) << c.line;
        EXPECT_EQ(r->identifier, c.id);
        // A missing dew point behind the slash leaves dots, and a missing gust leaves no field.
        // Words such as AMD, COR and AUTO, and the range of a variable wind, are skipped.
        EXPECT_EQ(metarEntryText(*r), c.text) << c.line;
    }
    // The line must name its type first, and a type alone is not a report.
    EXPECT_FALSE(parseMetarLine("KBOS 251654Z 27015KT"));
    EXPECT_FALSE(parseMetarLine("METAR"));
}

TEST_F(WeatherStationTest, MetarImportUpdatesTheAirports) {
    // The heading and the indented FM line belong to no report of their own and must be passed
    // over. KBOS appears twice to show that reports are applied in file order.
    fake.dir.write("WX.TXT",
                   "Decoded reports follow\r\n"
                   "METAR KBOS 251654Z 27015G25KT 10SM FEW050 22/14 A2992 RMK AO2 SLP132\r\n"
                   "TAF AMD KBOS 251720Z 2518/2624 18012KT P6SM SCT050\r\n"
                   "      FM252000 20010KT P6SM\r\n"
                   "METAR KJFK 251651Z 00000KT 10SM CLR 25/20 A3001\r\n");
    st.tables.plistCount = 3;
    st.tables.plist[1] = record("W1XYZ     >251200z4200.00N/07100.00W_090/010g015t072");
    st.tables.plist[2] = record("KBOS      >251200z4221.83N/07100.38WW");
    st.tables.plist[3] = record("KJFK      >251200z4038.39N/07346.66WW");
    fake.keyboard.type("WX.TXT\r");
    MetarImport(st);
    // Only the stamp and the text behind the symbol are replaced; position and symbol stay as they
    // were.
    EXPECT_EQ(rtrim(mid(st.tables.plist[2], 12)),
              "251720Z4221.83N/07100.38WW180/013t...d.../TAF K") << "the TAF came last";
    EXPECT_EQ(rtrim(mid(st.tables.plist[3], 37)), "W000/000t077d068b10163/METAR");
    // A station that the file does not name keeps its entry.
    EXPECT_EQ(rtrim(mid(st.tables.plist[1], 37)), "_090/010g015t072");
    const std::string status = fake.display.textRow(0, st.exec.geo.statusRow2);
    // The count is of reports applied, not of different stations: KBOS counts once for its METAR
    // and once for its TAF.
    EXPECT_EQ(rtrim(status), "Updated 3 stations on P-List with 2 METARs and 1 TAFs.");
    // The lookup has to come before the read through currentL, and a miss must end the test,
    // because there would be no row to read.
    ASSERT_GE(findInLList(st, "KJFK     "), 0);
    EXPECT_EQ(rtrim(mid(st.tables.llist[static_cast<std::size_t>(st.tables.currentL)], 18)),
              "10SM CLR 25/20 A3001");
}

}  // namespace
}  // namespace zelt::test

namespace zelt::test {
namespace {

TEST_F(WeatherStationTest, WindFlowDrawsTheInterpolatedWind) {
    st.settings.centreLat = 39;
    st.settings.centreLon = 77;
    st.settings.range = 64;
    // The projection values depend on the centre and range set above and have to be worked out
    // again before anything is drawn.
    computeCosCentreLat(st);
    computeDerivedValues(st);
    st.tables.plistCount = 2;
    // Both stations stand at the centre of the map, so they weigh the same at that grid point and
    // the drawn wind is half of what the first alone would give.
    st.tables.plist[1] = record("W1XYZ     >251200z3900.00N/07700.00W_270/020g025t050");
    st.tables.plist[2] = record("W2XYZ     >251200z3900.00N/07700.00W_090/-05g025t050");
    WindFlow(st);
    // One station with wind under the grid point (320, 184): its arrow runs
    // 9 ln(22) / cos(39) pixels to the left; the calm one only weighs.
    const double length = 9 * std::log(22.0) / std::cos(39 / 57.2958) / 2;
    // In numbers, 9 x 3.09 / 0.777 / 2 = 17.9 pixels. Half of that, rounded down, is 8, so the
    // point checked is at x = 312.
    EXPECT_EQ(fake.display.point(320 - std::floor(length / 2), 184), 7);
    EXPECT_EQ(fake.display.point(321, 184), 9);
    // Sixteen pixels below the grid point the map stays empty, so the arrow has not spread
    // downwards.
    EXPECT_EQ(fake.display.point(320, 200), 0);
}

}  // namespace
}  // namespace zelt::test
