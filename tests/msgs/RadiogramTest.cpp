// Radiograms: the tagged lines, composing one on the form and the lines sent
// as each is acknowledged, and a received radiogram shown on the form.
#include <gtest/gtest.h>

#include "MsgFixture.h"
#include "msgs/MessageCommands.h"
#include "msgs/Messages.h"
#include "msgs/RadiogramLines.h"
#include "msgs/Radiograms.h"

namespace zelt::test {
namespace {

using Lines = std::vector<std::string>;

// A tag is two characters and a backslash, and the returned tag keeps that backslash. Each later
// backslash closes a field, so "NA\JOHN DOE\1 MAIN ST\\TOWN\" has four fields, the third of them
// empty. The closing backslash does not open a fifth one.
TEST(RadiogramLines, FieldsAreReadBetweenBackslashesAfterTheTag) {
    const Lines names(headerFieldNames().begin(), headerFieldNames().end());
    EXPECT_EQ(names, (Lines{"Number", "Precedence", "Hndlng", "Origin-Stn", "Check",
                            "Place-of-Origin", "Time", "Date"}));

    struct Case {
        std::string text;
        std::string tag;
        Lines fields;
        const char* why;
    } cases[] = {
        {"NA\\JOHN DOE\\1 MAIN ST\\\\TOWN\\", "NA\\", {"JOHN DOE", "1 MAIN ST", "", "TOWN"},
         "an empty field between two backslashes"},
        {"NS\\73 BOB\\", "NS\\", {"73 BOB"}, "one field"},
        {"NT\\HAPPY BIRTHDAY", "NT\\", {"HAPPY BIRTHDAY"}, "the last field ends at the line end"},
        {"NR\\", "NR\\", {}, "a tag alone has no fields"},
    };
    for (const Case& c : cases) {
        const auto r = parseRadiogramLine(c.text);
        // The result is empty for a line that is no radiogram line, so the test must stop here
        // before the two comparisons read through it.
        ASSERT_TRUE(r) << c.why;
        EXPECT_EQ(r->tag, c.tag) << c.why;
        EXPECT_EQ(r->fields, c.fields) << c.why;
    }
    // The text is what follows the tag, here the ten characters after "NT\".
    EXPECT_EQ(parseRadiogramLine("NT\\GOOD DAY")->text, "GOOD DAY");
    // A line with an unknown tag, with no tag at all or with no characters gives no result rather
    // than one without fields.
    EXPECT_FALSE(parseRadiogramLine("NX\\no tag"));
    EXPECT_FALSE(parseRadiogramLine("hello"));
    EXPECT_FALSE(parseRadiogramLine(""));
}

TEST(RadiogramLines, ThePrefixNamesTheAddresseeAndThePath) {
    // The prefix has 13 columns: two letters for the path, a blank, the call upper-cased and
    // padded to nine, and the colon. The fixed width lets the tag follow at the same column for
    // any call.
    EXPECT_EQ(radiogramPrefix("k1abc"), "To K1ABC    :");
    EXPECT_EQ(radiogramPrefix(" K1ABC"), "To K1ABC    :");
    // The path suffix chooses the saved path and is no part of the addressee.
    EXPECT_EQ(radiogramPrefix("NOCALL/RW"), "RW NOCALL   :");
    // A slash with nothing after it chooses no path, so the prefix falls back to "To".
    EXPECT_EQ(radiogramPrefix("K1ABC/"), "To K1ABC    :");
    // Nine columns are left for the call, so the thirteen letters are cut to "AVERYLONG" and the
    // colon keeps its place.
    EXPECT_EQ(radiogramPrefix("AVERYLONGCALL"), "To AVERYLONG:");
    // Without a call there is no addressee and so no prefix, even when a path is given.
    EXPECT_FALSE(radiogramPrefix(""));
    EXPECT_FALSE(radiogramPrefix("/RW"));
}

// "BT" marks the end of the text and gets no NT line of its own; the NS line comes where it stood.
// Header and address write a backslash after every field, empty ones too, so a reader can tell the
// fields apart by position. The receipt goes to LOG and carries the radiogram's own prefix as its
// last field.
TEST(RadiogramLines, TheSignatureTakesThePlaceOfTheClosingBt) {
    RadiogramDraft d;
    d.prefix = "To K1ABC    :";
    d.header = {"1", "R", "", "N0CALL", "5", "BOSTON MA", "1200", "MAY 25"};
    d.address = {"JOHN DOE", "1 MAIN ST", "", ""};
    d.text = {"HAPPY BIRTHDAY", "BT"};
    d.signature = "BOB";
    d.receivedFrom = "W1AW";
    d.receivedWhen = "MAY 25 1200";
    EXPECT_EQ(radiogramLines(d),
              (Lines{"To K1ABC    :N#\\1\\R\\\\N0CALL\\5\\BOSTON MA\\1200\\MAY 25\\",
                     "To K1ABC    :NA\\JOHN DOE\\1 MAIN ST\\\\\\",
                     "To K1ABC    :NT\\HAPPY BIRTHDAY",
                     "To K1ABC    :NS\\BOB\\",
                     "To LOG      :NR\\W1AW\\MAY 25 1200\\To K1ABC    :\\"}));

    // Four lines without "BT": the signature follows them; a phone is sent.
    d.phone = "555 1212";
    // Nine lines result: header, address, phone, four of text, signature and receipt. The last
    // text line is cut: 67 characters less the three of "NT\" leave 64 of the 80.
    d.text = {"A", "B", "C", std::string(80, 'D')};
    const Lines lines = radiogramLines(d);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "To K1ABC    :NP\\555 1212");
    EXPECT_EQ(lines[6], "To K1ABC    :NT\\" + std::string(64, 'D')) << "text cut to 67";
    EXPECT_EQ(lines[7], "To K1ABC    :NS\\BOB\\");
}

// The fixture queues the answers on the fake keyboard before sendRadiogram runs, so each prompt
// finds its line waiting. What was composed is then read from the outgoing lines.
class Radiogram : public MsgTest {
protected:
    // The answers to every prompt of the form, in order.
    void typeRadiogram(const std::string& to, const Lines& text, const std::string& phone = "") {
        // The order must match the prompts: the addressee, eight header fields, four address
        // fields and the phone. An answer left out here would shift all later ones into the wrong
        // field, so an empty field is still given as "".
        Lines answers = {to, "1", "R", "", "N0CALL", "5", "BOSTON MA", "1200", "MAY 25",
                         "JOHN DOE", "1 MAIN ST", "BOSTON", "", phone};
        // The callers end the text with "BT" or give four full lines; the answers after it are the
        // signature and the two parts of the receipt.
        answers.insert(answers.end(), text.begin(), text.end());
        answers.insert(answers.end(), {"73 N0CALL", "W1AW", "MAY 25"});
        // The carriage return ends an answer; for an empty one it is the only key.
        for (const std::string& a : answers) fake.keyboard.type(a + "\r");
    }
    // Outgoing lines count from 1. The last two characters, the brace and the line's identifier as
    // in "{1", are dropped so that tests compare the text alone.
    Lines outgoing() {
        Lines out;
        for (int i = 1; i <= st.msgs.outCount; ++i)
            out.push_back(left(st.msgs.out[static_cast<std::size_t>(i)],
                               static_cast<int>(st.msgs.out[static_cast<std::size_t>(i)].size()) - 2));
        return out;
    }
};

TEST_F(Radiogram, ComposedLinesGoOutOneAtATimeAsEachIsAcknowledged) {
    typeRadiogram("k1abc", {"HAPPY BIRTHDAY", "BT"});
    sendRadiogram(st);
    EXPECT_EQ(outgoing(), (Lines{"To K1ABC    :N#\\1\\R\\\\N0CALL\\5\\BOSTON MA\\1200\\MAY 25\\",
                                 "To K1ABC    :NA\\JOHN DOE\\1 MAIN ST\\BOSTON\\\\",
                                 "To K1ABC    :NT\\HAPPY BIRTHDAY",
                                 "To K1ABC    :NS\\73 N0CALL\\"}))
        << "no phone line for an empty phone";
    EXPECT_EQ(st.exec.currentPage, "MSGS");
    // The receipt is logged, never sent.
    EXPECT_EQ(rtrim(st.allPage.lines[st.allPage.count]),
              "LOG NOTE: 251230 :NR\\W1AW\\MAY 25\\To K1ABC    :\\");

    // The header goes out at once; each acknowledgement brings the next line.
    Lines sent = packets();
    // Four lines are queued but a single packet has left. On the air the "To " is gone and the
    // identifier follows the text.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "K1ABC    :N#\\1\\R\\\\N0CALL\\5\\BOSTON MA\\1200\\MAY 25\\{1");
    const char* next[] = {"K1ABC    :NA\\JOHN DOE\\1 MAIN ST\\BOSTON\\\\{2",
                          "K1ABC    :NT\\HAPPY BIRTHDAY{3", "K1ABC    :NS\\73 N0CALL\\{4"};
    for (int id = 1; id <= 3; ++id) {
        sent = packetsOf(feed("K1ABC>ZELT::N0CALL   :ack" + std::to_string(id)));
        ASSERT_EQ(sent.size(), 1u) << "after ack " << id;
        EXPECT_EQ(sent[0], next[id - 1]);
    }
}

// With "BT" as the first text line no NT line is made, and the phone line stands between address
// and signature. The suffix "/RW" replaces "To" in every prefix and does not show in the call.
TEST_F(Radiogram, BtAsTheFirstTextLineAndAPathSuffix) {
    typeRadiogram("K1ABC/RW", {"BT"}, "555 1212");
    sendRadiogram(st);
    EXPECT_EQ(outgoing(), (Lines{"RW K1ABC    :N#\\1\\R\\\\N0CALL\\5\\BOSTON MA\\1200\\MAY 25\\",
                                 "RW K1ABC    :NA\\JOHN DOE\\1 MAIN ST\\BOSTON\\\\",
                                 "RW K1ABC    :NP\\555 1212",
                                 "RW K1ABC    :NS\\73 N0CALL\\"}));
}

TEST_F(Radiogram, ARadiogramThatDoesNotFitIsNotQueuedAtAll) {
    // Four lines in use: a radiogram of seven lines would pass ten.
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(appendOutgoingLine(st, "To W2XYZ    :line"));
    // Header, address, phone, four text lines and signature need eight places; with the four in
    // use that makes twelve, and the queue holds ten.
    typeRadiogram("K1ABC", {"A", "B", "C", "D"}, "555");
    // The count is taken before the call, so a higher one afterwards proves that the refusal was
    // heard.
    const std::size_t before = tones();
    sendRadiogram(st);
    EXPECT_EQ(st.msgs.outCount, 4);
    EXPECT_GT(tones(), before);
    EXPECT_EQ(rtrim(row(st.exec.geo.statusRow2)), " *** SEND buffer full!");
    EXPECT_EQ(rtrim(st.allPage.lines[st.allPage.count]).find("LOG NOTE"), std::string::npos)
        << "not even the receipt";

    // Five lines and none acknowledged (not on the message page): refused
    // before a question is asked.
    ASSERT_TRUE(appendOutgoingLine(st, "To W2XYZ    :line"));
    // With no keys left a prompt would find no answer, so the refusal has to come first.
    fake.keyboard.keys.clear();
    sendRadiogram(st);
    EXPECT_EQ(st.msgs.outCount, 5);
    EXPECT_EQ(rtrim(row(st.exec.geo.statusRow2)), " *** SEND buffer full!");
}

TEST_F(Radiogram, AReceivedRadiogramIsShownOnTheFormWhenItsSignatureArrives) {
    // Lines out of order and one from another station between them.
    feed("K1ABC>ZELT::N0CALL   :N#\\7\\P\\\\K1ABC\\12\\NEWINGTON CT\\0930\\MAY 24\\{1");
    feed("K1ABC>ZELT::N0CALL   :NT\\FIRST LINE{2");
    feed("K1ABC>ZELT::N0CALL   :NA\\MARY ROE\\2 ELM ST\\SPRINGFIELD\\\\{3");
    feed("W2XYZ>ZELT::N0CALL   :NT\\NOT PART OF IT{1");
    feed("K1ABC>ZELT::N0CALL   :NT\\SECOND LINE{4");
    // Header, address and text alone leave the message page up; it is the NS line that brings the
    // form.
    EXPECT_EQ(st.exec.currentPage, "MSGS");
    feed("K1ABC>ZELT::N0CALL   :NS\\73 JIM\\{5");

    EXPECT_EQ(st.exec.currentPage, "OTHR");
    // Six lines were fed, the one from W2XYZ among them, and the receipt makes seven.
    EXPECT_EQ(st.msgs.inCount, 7) << "the receipt line is filed after the signature";
    // The receipt is filed under the sender's call, padded to nine columns like a received line.
    EXPECT_EQ(cols(st.msgs.in[7], 1, 13), "K1ABC    :NR\\");
    EXPECT_EQ(cols(row(2), 32, 50), " R A D I O G R A M ");
    EXPECT_EQ(cols(row(5), 2, 7), "7     ");
    EXPECT_EQ(cols(row(5), 20, 36), "       K1ABC     ") << "an empty handling field";
    EXPECT_EQ(cols(row(5), 44, 64), "NEWINGTON CT         ");
    EXPECT_EQ(cols(row(5), 72, 77), "MAY 24");
    EXPECT_EQ(rtrim(cols(row(7), 9, 36)), "MARY ROE");
    EXPECT_EQ(rtrim(cols(row(9), 9, 36)), "SPRINGFIELD");
    // Text lines bottom-up from row 17, the newest lowest.
    EXPECT_EQ(rtrim(cols(row(17), 9, 75)), "SECOND LINE");
    EXPECT_EQ(rtrim(cols(row(16), 9, 75)), "FIRST LINE");
    // The line from W2XYZ would have stood here; the form takes text from the signing station
    // alone.
    EXPECT_EQ(rtrim(cols(row(15), 9, 75)), "");
    EXPECT_EQ(rtrim(cols(row(19), 14, 79)), "73 JIM");
    // The receipt: the start of the newest ALL page line, cut to its box.
    EXPECT_EQ(cols(row(21), 10, 25), left(st.allPage.lines[st.allPage.count - 1], 16));

    // "N" on the message page shows it again.
    MsgPage(st);
    // The message page has just replaced the form, so the signature on row 19 shows that the form
    // was drawn anew from what is stored.
    showNtsTraffic(st);
    EXPECT_EQ(rtrim(cols(row(19), 14, 79)), "73 JIM");
}

TEST_F(Radiogram, TheReceivedFormShowsTheNewestFourTextLines) {
    feed("K1ABC>ZELT::N0CALL   :N#\\7\\{1");
    for (int i = 1; i <= 5; ++i)
        feed("K1ABC>ZELT::N0CALL   :NT\\LINE " + std::to_string(i) + "{" + std::to_string(i + 1));
    feed("K1ABC>ZELT::N0CALL   :NS\\JIM\\{7");
    EXPECT_EQ(rtrim(cols(row(17), 9, 75)), "LINE 5");
    EXPECT_EQ(rtrim(cols(row(14), 9, 75)), "LINE 2");
    EXPECT_EQ(rtrim(cols(row(13), 9, 75)), "") << "LINE 1 is not drawn over the BT row";
}

}  // namespace
}  // namespace zelt::test
