/*
 * Tests how station queries are read and answered. The parse tests compare a query's text with the
 * flags, area, list and prefix of the resulting QueryReport. The fixture then sets up a station
 * and gives it queries in two ways: feed passes a received line through decoding, while directed
 * fills in the packet fields and calls answerQuery itself. The effect shows in the due times of
 * the transmit state and in the lines written to the pty, which sent filters. Taking the pty's
 * output empties it, so tests discard earlier traffic before they ask.
 */
#include "decode/Queries.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"
#include "decode/ReceivePass.h"
#include "xmit/SendToTnc.h"
#include "xmit/TncLink.h"
#include "xmit/XmitFixture.h"

namespace zelt::test {
namespace {

TEST(QueryParse, GeneralQueriesWithAndWithoutAnArea) {
    std::optional<QueryReport> q = parseGeneralQuery("?ZELT?");
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->general && q->position && q->status && q->objects && q->messages);
    EXPECT_FALSE(q->hasArea);
    // With no area the radius is 8192, far above the limits of 8 and 64 under which the area cases
    // further down get no random delay.
    EXPECT_EQ(q->radius, 8192);
    // As the Query command sends it: latitude, longitude east positive, radius.
    q = parseGeneralQuery("?ZELT? 40.12,-75.123  , 64");
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->hasArea);
    EXPECT_DOUBLE_EQ(q->lat, 40.12);
    // The text gives -75.123, east positive; the report keeps longitude west positive, so the sign
    // turns.
    EXPECT_DOUBLE_EQ(q->lon, 75.123);
    EXPECT_DOUBLE_EQ(q->radius, 64);
    q = parseGeneralQuery("?zelt? 40.12 -75.123  64  ");  // the fixed positions
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(q->radius, 64);
    // Blanks alone count as no area rather than as a bad one, so the query is still accepted.
    EXPECT_TRUE(parseGeneralQuery("?ZELT?   "));
    // An area that is not three numbers: the query is ignored.
    EXPECT_FALSE(parseGeneralQuery("?ZELT?abc,def,ghi"));
    EXPECT_FALSE(parseGeneralQuery("?ZELT? 40.12,-75.1"));
    EXPECT_FALSE(parseGeneralQuery("?ZELT? 40.1.2,-75.1,5"));
    EXPECT_FALSE(parseGeneralQuery("?ZELX?"));
}

TEST(QueryParse, DirectedQueriesByTypeLetter) {
    EXPECT_TRUE(parseDirectedQuery("?ZELTP")->position);
    EXPECT_FALSE(parseDirectedQuery("?ZELTP")->status);
    EXPECT_TRUE(parseDirectedQuery("?ZELTs")->status);
    EXPECT_TRUE(parseDirectedQuery("?ZELTM{3")->messages);
    EXPECT_TRUE(parseDirectedQuery("?ZELTO")->objects);
    // The same text as a general query: sent to one station it sets the four report flags but
    // leaves general false, and its reports then come without a random delay.
    std::optional<QueryReport> all = parseDirectedQuery("?ZELT?");
    EXPECT_TRUE(all->position && all->status && all->objects && all->messages && !all->general);
    EXPECT_EQ(parseDirectedQuery("?ZELTD")->list, QueryList::Direct);
    // The brace and what follows it are cut off before the prefix is taken: N0AB{7 gives N0AB.
    std::optional<QueryReport> h = parseDirectedQuery("?ZELTH N0AB{7");
    EXPECT_EQ(h->list, QueryList::Heard);
    EXPECT_EQ(h->prefix, "N0AB");
    EXPECT_EQ(parseDirectedQuery("?ZELTH")->prefix, "");
    EXPECT_FALSE(parseDirectedQuery("?ZELTX"));
    EXPECT_FALSE(parseDirectedQuery("?ZELT"));
    EXPECT_FALSE(parseDirectedQuery("Hello"));
}

// A station at 40 N 75 W with its TNC on a pty; the own reports are due in
// an hour, so a query is seen by what it moves forward.
class QueryTest : public DecodeTest {
protected:
    PtyTnc tnc;
    double t0 = 0;

    // The port number must point at the pty before the port is opened. The last take drops what
    // reached the pty during the setup, so a test sees only its own output.
    void SetUp() override {
        DecodeTest::SetUp();
        ASSERT_FALSE(tnc.slave().empty());
        fs.fake.ports.overridePort(1, tnc.slave());
        st.settings.tncPortEnabled = -1;
        st.settings.tncPortName = "COM1:";
        st.settings.tncBaud = "9600";
        ASSERT_EQ(st.platform.ports.open(1, 9600), 0);
        st.tnc.tncPort = 1;
        pathInForce(st) = st.settings.unprotoPath;
        st.xmit.pendingPath = st.settings.unprotoPath;
        st.xmit.pendingPathSet = true;
        t0 = st.platform.clock.seconds();
        st.xmit.nextPositTime = t0 + 3600;
        st.xmit.nextStatusTime = t0 + 3600;
        tnc.take();
    }
    void hf() { st.xmit.pacingFactor = 2; }
    double posit() const { return st.xmit.nextPositTime - t0; }
    double status() const { return st.xmit.nextStatusTime - t0; }
    // Counts in the heard table are stored as characters 32 above their value: a blank is 0 and %
    // is 5. The cast keeps codes above 127 from turning negative.
    int queries() const { return static_cast<unsigned char>(st.tables.heard[kQueryCounter][0]) - 32; }

    // A directed query as message reception hands it over: the colon before
    // the addressee at K, the text at K + 11.
    void directed(const std::string& text, const std::string& sender = "N0ASK") {
        Packet& p = st.decode.pkt;
        p.line = sender + ">ZELT::N0CALL   :" + text;
        // K counts from 1. For N0ASK it is 5 + 7 = 12; nine characters of addressee and a second
        // colon then put the text at 23.
        p.K = static_cast<int>(sender.size()) + 7;
        p.name = fit(sender, 9);
        answerQuery(st, false);
    }
    // Keeps only the answers to queries: Dir and Hrd messages, and object lines, which have an
    // asterisk right after the nine-character name.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const std::string& l : linesOf(tnc.take()))
            if (l.find(":Dir=") != std::string::npos || l.find(":Hrd") != std::string::npos ||
                (l.size() > 9 && l[9] == '*'))
                out.push_back(l);
        return out;
    }
};

// The delay is 5 seconds plus 0 to 59 random ones, on HF 10 plus 0 to 119: a draw of 0.5 gives 5 +
// 30 = 35, and 0.9999 on HF gives 10 + 119 = 129. The status follows 4 seconds after the position.
TEST_F(QueryTest, GeneralQueryReportsAfterARandomDelay) {
    struct Case {
        bool hf;
        double draw;
        double posit;
    } cases[] = {{false, 0, 5}, {false, 0.9999, 64}, {false, 0.5, 35},
                 {true, 0, 10}, {true, 0.9999, 129}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posit);
        st.xmit.pacingFactor = c.hf ? 2 : 1;
        st.xmit.nextPositTime = st.xmit.nextStatusTime = t0 + 3600;
        st.random.fixed = {c.draw};
        feed("N0ASK>ZELT:?ZELT?");
        EXPECT_EQ(posit(), c.posit);
        EXPECT_EQ(status(), c.posit + 4);
    }
    EXPECT_EQ(queries(), 5);
}

// The draw is 0.5 in each case, so a due time of 5, or 10 on HF, shows that no random part was
// added; with it HF would give 10 + 60 = 70. In the east-west case 0.8 degrees would be about 55
// miles at the equator, outside the radius of 50.
TEST_F(QueryTest, AreaQueriesAnswerOnlyInsideTheArea) {
    struct Case {
        const char* why;
        const char* query;
        bool hf;
        double posit;  // 3600: unchanged
    } cases[] = {
        {"an area around the own position", "?ZELT? 40.00,-75.00  ,  100", false, 5 + 30},
        {"an area north of it", "?ZELT? 42.00,-75.00  ,  100", false, 3600},
        // 0.8 degrees of longitude at 40 N are 43 miles: inside a radius of 50.
        {"east-west reach grows with the latitude", "?ZELT? 40.00,-75.80  ,   50", false, 5 + 30},
        {"an area west of it", "?ZELT? 40.00,-77.00  ,   50", false, 3600},
        {"a radius below 8 gives no random delay", "?ZELT? 40.00,-75.00  ,    5", false, 5},
        {"below 64 on HF", "?ZELT? 40.00,-75.00  ,   50", true, 10},
        {"an area that is no numbers is ignored", "?ZELT? 40.00,-75.00  ,  abc", false, 3600},
    };
    for (const Case& c : cases) {
        st.xmit.pacingFactor = c.hf ? 2 : 1;
        // Both times go back to an hour in each round, so 3600 means that this query moved
        // nothing.
        st.xmit.nextPositTime = st.xmit.nextStatusTime = t0 + 3600;
        st.random.fixed = {0.5};
        feed(std::string("N0ASK>ZELT:") + c.query);
        EXPECT_EQ(posit(), c.posit) << c.why;
    }
    // Six of the seven: the two queries for an area elsewhere are counted although they bring no
    // report.
    EXPECT_EQ(queries(), 6);  // the ignored query is not counted
}

TEST_F(QueryTest, DirectedQueriesReportInFiveSecondsOrTenOnHf) {
    directed("?ZELTP");
    EXPECT_EQ(posit(), 5);
    EXPECT_EQ(status(), 3600);
    directed("?ZELTS");
    EXPECT_EQ(status(), 9);
    hf();
    directed("?ZELTP");
    // The position was due at 5 and now is at 10: a query sets this time outright, even to a later
    // one.
    EXPECT_EQ(posit(), 10);
    st.xmit.nextPositTime = st.xmit.nextStatusTime = t0 + 3600;
    st.xmit.pacingFactor = 1;
    directed("?ZELT?");  // all four, no random delay
    EXPECT_EQ(posit(), 5);
    EXPECT_EQ(status(), 9);
    directed("?ZELTX");  // unknown letter: ignored
    EXPECT_EQ(queries(), 4);
}

// Column 11 of an entry decides: OBJ1 with + is brought forward, N0HRD with @ is not. Messages
// come after the objects' time and one second apart, at 10 and 11, and a query for objects leaves
// them alone.
TEST_F(QueryTest, ObjectsAndMessagesAreBroughtForward) {
    StationTables& t = st.tables;
    t.plistCount = 3;
    t.plist[1] = fit("OBJ1      +251230z4000.00N/07500.00W/object", 80);
    t.plist[2] = fit("N0HRD     @251230z4000.00N/07500.00W>heard", 80);
    t.plist[3] = fit("OBJ2      _251230z4000.00N/07500.00W/killed", 80);
    for (int i = 1; i <= 3; ++i) t.nextObjectTime[i] = t0 + 500;
    t.nextObjectTime[3] = t0 + 6;  // already due sooner
    st.msgs.outCount = 2;
    st.msgs.outNextTime[1] = t0 + 500;
    st.msgs.outNextTime[2] = t0 + 500;
    directed("?ZELTO");
    EXPECT_EQ(t.nextObjectTime[1] - t0, 9);    // 5 + 4
    EXPECT_EQ(t.nextObjectTime[2] - t0, 500);  // not an own object
    EXPECT_EQ(t.nextObjectTime[3] - t0, 6);
    EXPECT_EQ(st.msgs.outNextTime[1] - t0, 500);
    directed("?ZELTM");
    EXPECT_EQ(st.msgs.outNextTime[1] - t0, 10);  // 5 + 4 + 1
    EXPECT_EQ(st.msgs.outNextTime[2] - t0, 11);
}

TEST_F(QueryTest, DirectAnswerListsOnlyStationsHeardDirect) {
    feed("N0AAA>ZELT:>one");
    feed("N0BBB-12>ZELT:>two");
    feed("N0CCC>WIDE1*,ZELT:>three");  // heard through a digipeater
    tnc.take();
    directed("?ZELTD");
    EXPECT_EQ(sent(), std::vector<std::string>{"N0ASK    :Dir= N0AAA N0BBB-12 {:"});
    st.exec.transmitEnabled = false;
    directed("?ZELTD");
    EXPECT_TRUE(sent().empty());
}

// "Dir= " with nine names of 6 characters and the 8 blanks between them makes 5 + 54 + 8 = 67. A
// tenth name would pass the limit, so it starts a second message with its own heading.
TEST_F(QueryTest, LongDirectAnswersAreSplitAt67Characters) {
    for (int i = 0; i < 12; ++i) feed("N0A" + std::string(1, static_cast<char>('A' + i)) + "-1>ZELT:>hi");
    tnc.take();
    directed("?ZELTD");
    std::vector<std::string> lines = sent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "N0ASK    :Dir= N0AA-1 N0AB-1 N0AC-1 N0AD-1 N0AE-1 N0AF-1 N0AG-1 N0AH-1 N0AI-1 {:");
    EXPECT_EQ(lines[1], "N0ASK    :Dir= N0AJ-1 N0AK-1 N0AL-1 {:");
}

TEST_F(QueryTest, HeardAnswerSendsObjectLinesAndHeardSummaries) {
    feed("N0ABC>ZELT:!4903.50N/07201.75W>Here");
    feed("N0ABC>ZELT:>again");
    feed("N0XYZ>ZELT:>other");
    // Index 0 of a row is the current hour, so index 2 is two hours back. The summary prints the 2
    // packets just fed, a dot for the empty hour and then 12.
    st.tables.heard[1][2] = static_cast<char>(32 + 12);  // two hours ago: 12 packets
    tnc.take();
    directed("?ZELTH N0A");
    std::vector<std::string> lines = sent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "N0ABC    *251230z4903.50N/07201.75W>Here");
    EXPECT_EQ(lines[1], "N0ASK    :Hrd N0ABC  2  . 12  .  .  .  .  .  .  .  .  . {:");
}

// The station is only in the position list and was never heard through feed, so its object line
// goes out without a Hrd summary. The bell character becomes a blank, which keeps the columns in
// place.
TEST_F(QueryTest, AnswersCarryNoControlCharacters) {
    st.tables.plistCount = 1;
    st.tables.plist[1] = fit("N0ABC     @251230z4903.50N/07201.75W>Bell\x07here", 80);
    directed("?ZELTH N0ABC");
    EXPECT_EQ(sent(), std::vector<std::string>{"N0ABC    *251230z4903.50N/07201.75W>Bell here"});
}

}  // namespace
}  // namespace zelt::test
