#include "msgs/MessageParse.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

TEST(MessageParse, AddresseeNumberAndWord) {
    struct Case {
        const char* field;
        const char* addressee;
        const char* word;
        char number;  // 0: none
        const char* why;
    } cases[] = {
        {"N0CALL   :hello{5", "N0CALL", "HEL", '5', "padded addressee, one-character number"},
        {"n0call   :ack7", "N0CALL", "ACK", 0, "upper-cased; an ack is not numbered"},
        {"N0CALL   :hello{12", "N0CALL", "HEL", 0, "two-digit numbers are not taken"},
        {"N0CALL   :ctrl{\x03", "N0CALL", "CTR", 0, "a control character is no number"},
        {"N0CALL   :x{ ", "N0CALL", "X{ ", 0, "a blank is no number"},
        {"ABCDEFGHI:nine{Z", "ABCDEFGHI", "NIN", 'Z', "nine characters, no blank"},
        {"AB       :two", "AB", "TWO", 0, "the blank is searched from column 3"},
        {"BLN1WXNET:group", "BLN1WXNET", "GRO", 0, "a group bulletin addressee"},
        {"K1ABC-12 :ssid", "K1ABC-12", "SSI", 0, "an SSID"},
    };
    for (const Case& c : cases) {
        const auto m = parseMessage(c.field);
        ASSERT_TRUE(m) << c.why;
        EXPECT_EQ(m->addressee, c.addressee) << c.why;
        EXPECT_EQ(m->word, c.word) << c.why;
        EXPECT_EQ(m->number.value_or(0), c.number) << c.why;
        EXPECT_EQ(m->body[0], ':') << c.why;
    }
    EXPECT_FALSE(parseMessage("N0CALL    hello"));  // no colon in column 10
    EXPECT_FALSE(parseMessage(""));
    EXPECT_EQ(parseMessage("N0CALL   :ack5")->ackId, '5');
}

TEST(MessageParse, BulletinKeysAndGroups) {
    // 4-character callsign: callsign, ">", a blank, BLN1 and two blanks.
    EXPECT_EQ(bulletinKey("ABCD     ", "BLN1"), "ABCD> BLN1  ");
    // 9-character callsign: callsign, ">", "B" and the digit.
    EXPECT_EQ(bulletinKey("ABCDEFGHI", "BLN1"), "ABCDEFGHI>B1");
    EXPECT_EQ(bulletinKey("ABCDEFG", "BLNA"), "ABCDEFG>BLNA");
    // A group bulletin keeps its identifier and group name.
    EXPECT_EQ(bulletinKey("ABCD", "BLN1WXNET"), "ABCD>1WXNET ");

    EXPECT_TRUE(groupAccepted("BLN1", "ARES"));      // plain bulletins always
    EXPECT_TRUE(groupAccepted("BLN1WXNET", ""));     // an empty list takes every group
    EXPECT_TRUE(groupAccepted("BLN1WXNET", "ARES,WX"));
    EXPECT_TRUE(groupAccepted("BLN1WXNET", "ARES, WX"));
    EXPECT_FALSE(groupAccepted("BLN1WXNET", "ARES,WXN2"));
    EXPECT_FALSE(groupAccepted("BLN1WXNET", "ARES,"));  // an empty item matches nothing

    EXPECT_EQ(bulletinText(":net at 8{3"), ":net at 8");
    EXPECT_EQ(bulletinText(":keep all"), ":keep all");  // unnumbered: the last character stays
}

TEST(MessageParse, MailHeadAndNumbers) {
    EXPECT_EQ(mailHead("K1ABC    ", "W2XYZ"), "K1ABC>W2XYZ");
    EXPECT_EQ(mailHead("AB", "W2XYZ"), "AB>W2XYZ   ");        // padded to 11
    EXPECT_EQ(mailHead("ABCDEFGHI", "W2XYZ"), "ABCDEFGHI>Z");  // 10 - n of the addressee

    EXPECT_EQ(withoutNumber(":hello{5"), ":hello");
    EXPECT_EQ(withoutNumber(":hello{12"), ":hello");
    EXPECT_EQ(withoutNumber(":no number"), ":no number");
    EXPECT_EQ(withoutNumber(":a { b"), ":a { b");
    EXPECT_EQ(printableOnly("K1\x03" "AB\x7f:ack"), "K1AB:ack");
}

}  // namespace
}  // namespace zelt::test
