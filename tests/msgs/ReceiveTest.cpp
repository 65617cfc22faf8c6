// Messages to the station, acknowledgements, bulletins and other traffic, fed
// through the receive pass; what the station stores and what it sends back.
#include <gtest/gtest.h>

#include "MsgFixture.h"
#include "exec/Screen.h"
#include "msgs/MessageCommands.h"
#include "msgs/Messages.h"

namespace zelt::test {
namespace {

using Lines = std::vector<std::string>;

class Receive : public MsgTest {
protected:
    // Queueing lines also starts sending them. The marker is cleared and the TNC's output taken
    // away, so that what a test sees afterwards comes from the messages it feeds.
    void fillOutgoing(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(appendOutgoingLine(st, "To W2XYZ    :line " + std::to_string(i + 1)));
        st.xmit.forcedMarker.clear();
        tnc.take();
    }
};

// A stored line is the sender padded to nine, a colon and the text with its identifier. The
// acknowledgement repeats the identifier only when it is one printable character. In the long case
// the colon and 66 letters make up the 67 characters kept; "{9" is cut from the stored line, yet
// the answer is still "ack9".
TEST_F(Receive, MessagesToTheStationAreStoredAndAcknowledged) {
    struct Case {
        std::string line;
        Lines sent;
        std::string stored;
        const char* why;
    } cases[] = {
        {"K1ABC>ZELT::N0CALL   :hello{5", {"K1ABC    :ack5"}, "K1ABC    :hello{5", "numbered"},
        {"K1ABC>ZELT::N0CALL   :hello{12", {"K1ABC    :ack"}, "K1ABC    :hello{12",
         "two-digit numbers get no number"},
        {"K1ABC>ZELT::N0CALL   :no number", {"K1ABC    :ack"}, "K1ABC    :no number",
         "unnumbered"},
        {"K1ABC>ZELT:N0CALL   :short form{7", {"K1ABC    :ack7"}, "K1ABC    :short form{7",
         "the form without the leading colon"},
        {"K1ABC>ZELT::n0call   :lower{A", {"K1ABC    :ackA"}, "K1ABC    :lower{A",
         "the addressee is upper-cased"},
        {"K1ABC>ZELT::N0CALL   :ctrl{\x03", {"K1ABC    :ack"}, "K1ABC    :ctrl{ ",
         "a control character is stored as a blank and not sent back"},
        {"K1ABC>ZELT::N0CALL   :" + std::string(80, 'x') + "{9", {"K1ABC    :ack9"},
         "K1ABC    :" + std::string(66, 'x'), "the stored text keeps 67 characters"},
    };
    for (const Case& c : cases) {
        // A fresh state for each case puts its message at index 1 and keeps earlier cases from
        // counting.
        st.msgs = MsgState{};
        EXPECT_EQ(feed(c.line), c.sent) << c.why;
        ASSERT_EQ(st.msgs.inCount, 1) << c.why;
        EXPECT_EQ(st.msgs.in[1], c.stored) << c.why;
    }
    // The ALL page keeps the text to its end without the number.
    EXPECT_EQ(rtrim(st.allPage.lines[1]), "K1ABC     251230 :hello");
}

TEST_F(Receive, AMessageBringsUpTheMessagePageAndSoundsK) {
    // The number of tones so far is the point from which morseSent looks for the letter, so
    // earlier sounds cannot satisfy the check.
    const std::size_t before = tones();
    feed("K1ABC>ZELT::N0CALL   :hello there{5");
    EXPECT_EQ(st.exec.currentPage, "MSGS");
    // The page puts "Fm " before the line and leaves out the identifier "{5".
    EXPECT_EQ(rtrim(row(firstMessageRow(st))), "Fm K1ABC    :hello there");
    EXPECT_TRUE(morseSent("K", before));
}

TEST_F(Receive, DuplicatesAreAcknowledgedAgainAndQueued) {
    const std::string line = "K1ABC>ZELT::N0CALL   :hello{5";
    feed(line);
    // The first copy is acknowledged at once and leaves no reply line; a repeat does both, because
    // the sender evidently did not hear the first answer.
    EXPECT_TRUE(st.xmit.replyLine.empty());
    for (int copy = 1; copy <= 4; ++copy) {
        const std::size_t before = tones();
        EXPECT_EQ(feed(line), Lines{"K1ABC    :ack5"}) << copy;
        EXPECT_EQ(st.msgs.inCount, 1);
        EXPECT_EQ(st.msgs.inDuplicates[1], copy);
        EXPECT_EQ(st.xmit.replyLine, "K1ABC    :ack5");
        EXPECT_FALSE(morseSent("K", before)) << "a duplicate is no new message";
        // Copy counts repeats after the first reception, so copy 4 is the fifth time the line is
        // heard.
        const bool warned = row(st.exec.geo.statusRow2).starts_with(" Your ACKS to K1ABC may");
        EXPECT_EQ(warned, copy == 4) << "the fifth copy warns, copy " << copy;
    }
}

TEST_F(Receive, ASlaveStationSendsAndQueuesNoAcknowledgement) {
    // With this setting the message is still stored, and the repeat is still recognised as one,
    // but neither is answered.
    st.settings.masterSlave = -1;
    const std::string line = "K1ABC>ZELT::N0CALL   :hello{5";
    EXPECT_EQ(feed(line), Lines{});
    EXPECT_EQ(feed(line), Lines{});
    EXPECT_EQ(st.msgs.inCount, 1);
    EXPECT_TRUE(st.xmit.replyLine.empty());
}

TEST_F(Receive, WithTenOutgoingLinesTheTwelfthMessageIsRefused) {
    fillOutgoing(10);
    for (int i = 1; i <= 11; ++i) {
        // The letters run from B to L, so the eleven messages differ in text and identifier and
        // none is taken for a duplicate. Z, used below, is outside that range.
        const std::string n = std::string(1, static_cast<char>('A' + i));
        EXPECT_EQ(feed("K1ABC>ZELT::N0CALL   :msg " + n + "{" + n), Lines{"K1ABC    :ack" + n});
    }
    const std::size_t before = tones();
    // The refusal names the identifier as an acknowledgement would, and the message is not stored.
    EXPECT_EQ(feed("K1ABC>ZELT::N0CALL   :one too many{Z"), Lines{"K1ABC    :rejZ"});
    EXPECT_EQ(st.msgs.inCount, 11);
    EXPECT_TRUE(morseSent("K", before)) << "a refused message still sounds K";
}

// An answer counts for an outgoing line only when both the station and the identifier match. A
// refusal sounds NAK and leaves the line open, so it can still be acknowledged later.
TEST_F(Receive, AcknowledgementsAndRefusalsOfOwnLines) {
    fillOutgoing(1);
    std::size_t before = tones();
    EXPECT_EQ(feed("W2XYZ>ZELT::N0CALL   :rej1"), Lines{});
    EXPECT_TRUE(morseSent("NAK", before));
    EXPECT_FALSE(isAcked(st.msgs.out[1]));

    // Taking the count again leaves the NAK out of the later check for R.
    before = tones();
    EXPECT_EQ(feed("K1ABC>ZELT::N0CALL   :ack1"), Lines{}) << "an ack from another station";
    EXPECT_FALSE(isAcked(st.msgs.out[1]));
    EXPECT_EQ(feed("W2XYZ>ZELT::N0CALL   :ack2"), Lines{}) << "another identifier";
    EXPECT_FALSE(isAcked(st.msgs.out[1]));
    EXPECT_EQ(feed("W2XYZ>ZELT::N0CALL   :ack1"), Lines{});
    // The mark overwrites five characters from the colon on: ":line" becomes "*ACK*", and the " 1"
    // of the text stays behind it.
    EXPECT_EQ(st.msgs.out[1], "To W2XYZ    *ACK* 1    {1");
    EXPECT_TRUE(morseSent("R", before));
    // Answers to own lines are consumed and never filed as messages.
    EXPECT_EQ(st.msgs.inCount, 0);
}

TEST_F(Receive, TheReplyLineAnswersNewMessagesOnly) {
    // An outgoing line addressed to REPLY is a standing answer: its text goes to whoever sends a
    // new message, after the acknowledgement. Its "{1" is its place among the outgoing lines. A
    // repeat gets the acknowledgement alone, so a sender who tries again is not answered twice.
    ASSERT_TRUE(appendOutgoingLine(st, "To REPLY    :Away until Monday"));
    tnc.take();
    const std::string line = "K1ABC>ZELT::N0CALL   :hello{5";
    EXPECT_EQ(feed(line), (Lines{"K1ABC    :ack5", "K1ABC    :Away until Monday{1"}));
    EXPECT_EQ(feed(line), Lines{"K1ABC    :ack5"});
}

TEST_F(Receive, TheDestinationAddressedFormIsStoredWithoutAnAnswer) {
    // The reply line is set beforehand to show that a message in this form clears it.
    st.xmit.replyLine = "OTHER    :ack1";
    EXPECT_EQ(feed("K1ABC>N0CALL:hello there"), Lines{});
    ASSERT_EQ(st.msgs.inCount, 1);
    // Here the station stands in the destination field and no addressee follows, so the text comes
    // after the padded sender without a colon.
    EXPECT_EQ(st.msgs.in[1], "K1ABC    hello there");
    EXPECT_TRUE(st.xmit.replyLine.empty());
}

TEST_F(Receive, TrafficBetweenOtherStationsGoesToTheMailPage) {
    EXPECT_EQ(feed("K1ABC>ZELT::W2XYZ    :hi there{3"), Lines{});
    feed("K1ABC>ZELT::W2XYZ    :hi there{3");    // a copy is not filed again
    feed("W2XYZ>ZELT::K1ABC    :ack3");          // nor an acknowledgement
    feed("ABCDEFGHI>ZELT::W2XYZ    :long name");
    EXPECT_EQ(st.msgs.inCount, 0);
    EXPECT_EQ(st.msgs.mailIndex, 2);
    // Sender, ">" and addressee share eleven columns before the colon. A sender of nine letters
    // leaves room for a single one, as the next line shows. The identifier stays in the text.
    EXPECT_EQ(rtrim(st.msgs.mail[1]), "K1ABC>W2XYZ:hi there{3");
    EXPECT_EQ(rtrim(st.msgs.mail[2]), "ABCDEFGHI>Z:long name");

    // The page lists them oldest first and wraps after 23 lines.
    for (int i = 0; i < 22; ++i) feed("K1ABC>ZELT::W2XYZ    :line " + std::to_string(i));
    // Two lines and 22 more make 24, so the last one wraps from 23 to index 1 and overwrites the
    // first. The oldest is then at index 2, and the page starts there.
    EXPECT_EQ(st.msgs.mailIndex, 1);
    MailPage(st);
    EXPECT_EQ(st.exec.currentPage, "MAIL");
    EXPECT_EQ(rtrim(row(1)), "ABCDEFGHI>Z:long name");
    EXPECT_EQ(rtrim(row(23)), "K1ABC>W2XYZ:line 21");
}

// Sender and bulletin number form the key, and the lines are kept sorted by it whatever the order
// of arrival. "ABCD>" sorts before "ABCDEFGHI" because ">" comes before the letters.
TEST_F(Receive, BulletinsAreKeptInKeyOrder) {
    feed("ABCD>ZELT:BLN2     :second subject");
    feed("ABCD>ZELT:BLN1     :first{3");
    const std::size_t before = tones();
    feed("AAAA>ZELT:BLN1     :from another station");
    EXPECT_TRUE(morseSent("QST", before));
    feed("ABCDEFGHI>ZELT:BLN1     :nine characters");
    ASSERT_EQ(st.msgs.bulletinCount, 4);
    EXPECT_EQ(rtrim(st.msgs.bulletins[1]), "AAAA> BLN1  :from another station");
    EXPECT_EQ(rtrim(st.msgs.bulletins[2]), "ABCD> BLN1  :first");
    EXPECT_EQ(rtrim(st.msgs.bulletins[3]), "ABCD> BLN2  :second subject");
    // The colon stays in column 13, so after nine letters and ">" two columns remain and BLN1
    // shrinks to "B1".
    EXPECT_EQ(rtrim(st.msgs.bulletins[4]), "ABCDEFGHI>B1:nine characters");
    EXPECT_TRUE(st.exec.newBulletin);
    EXPECT_EQ(rtrim(st.allPage.lines[st.allPage.count]), "ABCDEFGHI>B1     :nine characters");
    // Bulletins are traffic between other stations too.
    EXPECT_EQ(rtrim(st.msgs.mail[1]), "ABCD>BLN2  :second subject");

    // The same key replaces the line; an exact copy changes nothing.
    st.exec.newBulletin = false;
    const int allCount = st.allPage.count;
    // Only the identifier differs from the stored "first{3", so this is a copy: the flag stays
    // down and the ALL page gets no line.
    feed("ABCD>ZELT:BLN1     :first{4");
    EXPECT_FALSE(st.exec.newBulletin);
    EXPECT_EQ(st.allPage.count, allCount);
    feed("ABCD>ZELT:BLN1     :first, corrected");
    EXPECT_TRUE(st.exec.newBulletin);
    EXPECT_EQ(st.msgs.bulletinCount, 4);
    EXPECT_EQ(rtrim(st.msgs.bulletins[2]), "ABCD> BLN1  :first, corrected");

    // The page shows them with a blank line between groups; viewing it
    // clears the new-bulletin flag.
    BulletinPage(st);
    EXPECT_FALSE(st.exec.newBulletin);
    EXPECT_EQ(st.exec.currentPage, "BLTNS");
    // Groups are told apart by the first four characters. AAAA and ABCD differ, so row 6 stays
    // blank; the three lines below share ABCD and follow each other directly.
    EXPECT_EQ(rtrim(row(5)), "AAAA> BLN1  :from another station");
    EXPECT_EQ(rtrim(row(7)), "ABCD> BLN1  :first, corrected");
    EXPECT_EQ(rtrim(row(8)), "ABCD> BLN2  :second subject");
    EXPECT_EQ(rtrim(row(9)), "ABCDEFGHI>B1:nine characters");  // same first four
    eraseBulletins(st);
    EXPECT_EQ(st.msgs.bulletinCount, 0);
}

TEST_F(Receive, GroupBulletinsFollowTheGroupList) {
    const std::string line = "ABCD>ZELT::BLN1WXNET:group text";
    st.settings.groupCalls = "ARES";
    feed(line);
    EXPECT_EQ(st.msgs.bulletinCount, 0);
    // WX matches the group WXNET by its beginning; ARES alone did not let the bulletin in.
    st.settings.groupCalls = "ARES,WX";
    feed(line);
    ASSERT_EQ(st.msgs.bulletinCount, 1);
    EXPECT_EQ(rtrim(st.msgs.bulletins[1]), "ABCD>1WXNET :group text");
    // An empty list filters nothing, so a group that was never named is accepted.
    st.settings.groupCalls.clear();
    feed("ABCD>ZELT::BLN2SKYWN:another group");
    EXPECT_EQ(st.msgs.bulletinCount, 2);
}

// K10AB to K32AB fill the 23 places. K09AB goes in at the top and pushes K32AB off, which leaves
// K31AB last. K99AB sorts behind them all, so it reaches only index 24, which the count does not
// cover.
TEST_F(Receive, AFullBulletinPageKeepsTheFirstInOrder) {
    for (int i = 0; i < 23; ++i) feed("K" + std::to_string(10 + i) + "AB>ZELT:BLN1     :b");
    ASSERT_EQ(st.msgs.bulletinCount, 23);
    feed("K09AB>ZELT:BLN1     :sorts first");
    feed("K99AB>ZELT:BLN1     :sorts last");
    EXPECT_EQ(st.msgs.bulletinCount, 23);
    EXPECT_EQ(rtrim(st.msgs.bulletins[1]), "K09AB> BLN1 :sorts first");
    EXPECT_EQ(rtrim(st.msgs.bulletins[23]), "K31AB> BLN1 :b");
    EXPECT_EQ(rtrim(st.msgs.bulletins[24]).find("K99AB"), 0u) << "only the scratch line";
}

}  // namespace
}  // namespace zelt::test
