/*
 * Checks objects and items, which are reports a station sends about something else under that
 * thing's own name. One test calls parseObject directly, and the others feed monitor lines and
 * read the tables afterwards. A live object is stored under its own name with the sender noted at
 * the end of the entry, while the sender itself appears only in the heard list. Kills, the own
 * call used as a name and malformed positions are checked for what they must leave untouched.
 */
#include "decode/ObjectDecode.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"

namespace zelt::test {
namespace {

TEST(ObjectDecode, ParseNeedsTheHemisphereAndAState) {
    EXPECT_TRUE(parseObject("LEADER   *092345z4903.50N/07201.75W>"));
    EXPECT_EQ(parseObject("LEADER   _092345z4903.50S/07201.75W>")->state, '_');
    EXPECT_EQ(parseObject("LEADER   *092345z4903.50N/07201.75W>")->name, "LEADER   ");
    EXPECT_FALSE(parseObject("LEADER   *092345z4903.50X/07201.75W>"));  // wrong hemisphere
    // The hemisphere letter belongs in column 25 (9 for the name, 1 state, 7 stamp, 8 latitude),
    // and this text ends at 24.
    EXPECT_FALSE(parseObject("LEADER   *092345z4903.50"));               // missing
    EXPECT_FALSE(parseObject("LEADER   -092345z4903.50N/07201.75W>"));  // no state
}

class ObjectTest : public DecodeTest {
protected:
    // The entry's columns 75-80 (the originator tag).
    std::string tag(const std::string& name) {
        // Index 0 holds the own station, so only an index above 0 is a received entry.
        int k = findStation(st, name);
        return k > 0 ? cols(st.tables.plist[static_cast<std::size_t>(k)], 75, 80) : "";
    }
    std::string body(const std::string& name) { return rtrim(left(entry(name), 74)); }
};

TEST_F(ObjectTest, LiveObjectIsStoredUnderItsNameWithTheOriginator) {
    feed("N0SND-7>ZELT,WIDE2-2:;LEADER   *092345z4903.50N/07201.75W>088/036 Lead car");
    EXPECT_EQ(body("LEADER"), "LEADER    *092345z4903.50N/07201.75W>088/036 Lead car");
    // The last four characters of the sender's call in angle brackets, filling the six columns:
    // N0SND-7 gives ND-7.
    EXPECT_EQ(tag("LEADER"), "<ND-7>");
    EXPECT_EQ(st.decode.tag, "Add:");  // a new entry
    // The sender is heard, the object gets no heard-list line of its own.
    EXPECT_NE(llistLine("N0SND-7"), "");
    EXPECT_EQ(llistLine("LEADER"), "");
    EXPECT_EQ(entry("N0SND-7"), "");
}

TEST_F(ObjectTest, ObjectFormWithoutTheSemicolon) {
    feed("N0SND>ZELT:LEADER   *092345z4903.50N/07201.75W>Lead car");
    EXPECT_EQ(body("LEADER"), "LEADER    *092345z4903.50N/07201.75W>Lead car");
    EXPECT_EQ(tag("LEADER"), "<0SND>");
}

TEST_F(ObjectTest, ItemIsRewrittenIntoAnObject) {
    feed("K1AB>ZELT:)AID#2!4903.50N/07201.75WaFirst aid");
    EXPECT_EQ(body("AID#2"), "AID#2     *251230z4903.50N/07201.75WaFirst aid");
    EXPECT_EQ(tag("AID#2"), "<K1AB>");
}

TEST_F(ObjectTest, KilledObjectWeHoldBecomesAKillReport) {
    feed("N0SND>ZELT:;LEADER   *092345z4903.50N/07201.75W>Lead car");
    feed("N0SND>ZELT:;LEADER   _092400z4903.50N/07201.75W>");
    // The sent "_" is stored as "-", and the old comment "Lead car" does not survive the kill.
    EXPECT_EQ(body("LEADER"), "LEADER    -092400z4903.50N/07201.75W>");
    EXPECT_EQ(tag("LEADER"), "<0SND>");
    EXPECT_EQ(colChar(st.tables.plist[static_cast<std::size_t>(findStation(st, "LEADER"))], 11), '-');
}

TEST_F(ObjectTest, KilledObjectWeDoNotHoldIsIgnored) {
    feed("N0SND>ZELT:;GHOST    _092400z4903.50N/07201.75W>");
    EXPECT_EQ(st.decode.tag, "Kld:");
    // The own entry at index 0 is not counted, so 0 means nothing was added.
    EXPECT_EQ(st.tables.plistCount, 0);
}

TEST_F(ObjectTest, ObjectNamedLikeTheOwnStationIsIgnored) {
    const std::string own = st.tables.plist[0];
    feed("N0SND>ZELT:;N0CALL   *092345z4100.00N/07300.00W>Fake");
    EXPECT_EQ(st.decode.tag, "My:");
    feed("N0SND>ZELT:)N0CALL!4100.00N/07300.00W>Fake");
    EXPECT_EQ(st.decode.tag, "My:");
    EXPECT_EQ(st.tables.plist[0], own);
    EXPECT_EQ(st.tables.plistCount, 0);
}

TEST_F(ObjectTest, WrongHemisphereIsNoObject) {
    feed("N0SND>ZELT:;LEADER   *092345z4903.50X/07201.75W>Lead car");
    EXPECT_EQ(entry("LEADER"), "");
    EXPECT_EQ(st.tables.plistCount, 0);
}

TEST_F(ObjectTest, ControlCharactersOfTheCommentAreStoredAsBlanks) {
    // The literal is split because "\x07" would otherwise take the "c" and "a" of "car" as further
    // hex digits. The trailing "\x7f" also becomes a blank, which body() trims off.
    feed("N0SND>ZELT:;LEADER   *092345z4903.50N/07201.75W>Lead\x07" "car\x7f");
    EXPECT_EQ(body("LEADER"), "LEADER    *092345z4903.50N/07201.75W>Lead car");
}

}  // namespace
}  // namespace zelt::test
