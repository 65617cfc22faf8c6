// The text file viewer: the name rules and directory modes, paging by 23
// lines, the paging keys, Q, the 75-second idle limit and missing files.
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/TextViewer.h"
#include "platform/Display.h"
#include "support/FakePlatform.h"
#include "support/Keys.h"

namespace zelt {
namespace {

using test::FakePlatform;

// Keys that arrive only once the manual clock reaches their time, so that a
// test can answer a page that is already on the screen.
class TimedKeyboard : public Keyboard {
public:
    // Only references are kept, so the clock and the display must outlive this object.
    TimedKeyboard(Clock& clock, Display& display) : clock_(clock), display_(display) {}
    // Keys must be added in order of time. Only the front one is examined, so a late key added
    // first would hold back the earlier ones behind it.
    void at(double offset, std::string key) { keys_.emplace_back(offset, std::move(key)); }
    void start() { start_ = clock_.seconds(); }
    std::string readKey() override {
        // An empty string means that no key is waiting. The empty() test comes first because
        // front() on an empty deque is undefined.
        if (keys_.empty() || clock_.seconds() - start_ < keys_.front().first) return {};
        // The bottom row is copied before the key is handed over, because the viewer blanks that
        // row on its way out and a test could not see it afterwards.
        if (bottomAtFirstKey.empty()) bottomAtFirstKey = display_.textRow(0, 25);
        std::string k = keys_.front().second;
        keys_.pop_front();
        return k;
    }
    std::string bottomAtFirstKey;

private:
    Clock& clock_;
    Display& display_;
    double start_ = 0;
    std::deque<std::pair<double, std::string>> keys_;
};

// Members are built in the order declared, and each uses the ones before it: keys needs the clock
// and display of fake, platform needs keys, and st needs platform. Reordering them would pass on
// references to objects not yet built.
struct Viewer {
    FakePlatform fake;
    TimedKeyboard keys{fake.clock, fake.display};
    // The fake's own keyboard is left out here and the timed one takes its place.
    Platform platform{fake.display, keys,       fake.mouse,   fake.clock, fake.speaker,
                      fake.ports,   fake.files, fake.printer, fake.pump};
    Station st{platform};

    Viewer() {
        fake.display.setMode(9);
        fake.display.setPages(0, 0);
        fake.clock.set(2026, 12, 22, 9, 0, 0);
    }
    // A README file of numbered lines "line 1" ... "line n".
    void numbered(const std::string& name, int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
        fake.dir.write("README/" + name, text);
    }
    // Returns the seconds that passed on the fake clock, not real time. Key offsets count from
    // this call, so keys are queued beforehand.
    double view(const std::string& name, int mode) {
        keys.start();
        const double start = fake.clock.seconds();
        viewTextFile(st, name, mode);
        return fake.clock.seconds() - start;
    }
    std::string row(int r) { return fake.display.textRow(0, r); }
};

TEST(TextViewer, NameRulesAndDirectoryModes) {
    struct Case {
        const char* name;
        int mode;
        const char* path;
    } cases[] = {
        {"UNPROTO.sys", kViewSystem, "SYSTEM\\UNPROTO.sys"},
        {"AEA", kViewReadme, "README\\AEA.TXT"},
        {"AEA", 5, "README\\AEA.TXT"},
        {"\\NOTES\\MINE.TXT", kViewUnchanged, "\\NOTES\\MINE.TXT"},
        {"README.1ST", kViewReadme, "README\\README.1ST"},
        {"A.B.CDEFG", kViewSystem, "SYSTEM\\A.B.CDEFG.TXT"},  // no "." in the last five
        {"X.Y", kViewReadme, "README\\X.Y"},
    };
    // .TXT is added unless one of the last five characters is a dot. README.1ST ends in E.1ST and
    // stays as it is, while A.B.CDEFG ends in CDEFG and gets .TXT. Mode 5 is treated like the
    // README mode.
    for (const Case& c : cases) EXPECT_EQ(viewerPath(c.name, c.mode), c.path) << c.name;
}

TEST(TextViewer, ShortFileIsShownAtOnceAndReturnsWithoutAKey) {
    Viewer v;
    v.numbered("AEA.TXT", 10);
    // The name is given in lower case and still finds AEA.TXT.
    const double took = v.view("aea", kViewReadme);
    EXPECT_LT(took, 1);
    EXPECT_EQ(cols(v.row(1), 1, 6), "line 1");
    EXPECT_EQ(cols(v.row(10), 1, 7), "line 10");
    EXPECT_EQ(v.row(25), std::string(80, ' '));  // the bottom row is blanked again
    // The location text names the last line read, which lets these tests tell how far the viewer
    // got.
    EXPECT_EQ(v.st.trap.location, "Last line read:line 10");
    EXPECT_FALSE(v.st.files.channel[kChannelCommand].isOpen());
}

TEST(TextViewer, LongFileStopsAfter23LinesUntilQ) {
    Viewer v;
    v.numbered("LONG.TXT", 60);
    // A small q ends the viewer just as the capital does.
    v.keys.at(2, "q");
    v.view("LONG", kViewReadme);
    EXPECT_EQ(v.st.trap.location, "Last line read:line 23");
    EXPECT_EQ(cols(v.row(23), 1, 7), "line 23");
    EXPECT_NE(v.keys.bottomAtFirstKey.find("F1(HELP)-FILES:   Use Down arrow key and PgDN"),
              std::string::npos);
}

TEST(TextViewer, PageKeysShowTheNext23LinesAndDownOneMore) {
    const std::string pgDn = test::extKey(doskey::kPgDn);
    const std::string down = test::extKey(doskey::kDown);
    const std::string pgUp = test::extKey(doskey::kPgUp);
    // The explicit std::string makes all the elements one type, without which the list in the loop
    // would not compile.
    for (const std::string& next : {pgDn, std::string("\r"), std::string(" ")}) {
        Viewer v;
        v.numbered("LONG.TXT", 60);
        v.keys.at(1, next);
        v.keys.at(2, "Q");
        v.view("LONG", kViewReadme);
        // Two pages of 23 lines make 46.
        EXPECT_EQ(v.st.trap.location, "Last line read:line 46");
    }
    Viewer v;
    v.numbered("LONG.TXT", 60);
    v.keys.at(1, pgDn);
    v.keys.at(2, down);
    v.keys.at(3, pgUp);  // does nothing
    v.keys.at(4, "Q");
    v.view("LONG", kViewReadme);
    // 23 for the first page, 23 for PgDn and 1 for the down arrow make 47; PgUp leaves the count
    // alone.
    EXPECT_EQ(v.st.trap.location, "Last line read:line 47");

    // The last page ends the viewer at the end of the file.
    Viewer w;
    w.numbered("LONG.TXT", 60);
    w.keys.at(1, pgDn);
    w.keys.at(2, pgDn);
    // After 23 + 23 lines only 14 remain. The viewer returns on reaching the end without waiting
    // for Q, so it takes less than 3 seconds and not the idle limit.
    EXPECT_LT(w.view("LONG", kViewReadme), 3);
    EXPECT_EQ(w.st.trap.location, "Last line read:line 60");
}

TEST(TextViewer, IdleFor75SecondsReturnsAndAKeyRenewsTheLimit) {
    Viewer v;
    v.numbered("LONG.TXT", 60);
    double took = v.view("LONG", kViewReadme);
    EXPECT_GT(took, 75);
    EXPECT_LT(took, 76);
    EXPECT_EQ(v.st.trap.location, "Last line read:line 23");

    Viewer w;
    w.numbered("LONG.TXT", 60);
    w.keys.at(60, "X");  // any key counts as activity
    took = w.view("LONG", kViewReadme);
    // The key at 60 seconds starts the limit afresh: 60 + 75 = 135.
    EXPECT_GT(took, 135);
    EXPECT_LT(took, 136);
}

// The note README\NOSUCH.TXT-NotFound has 26 characters, but only 25 fit from column 56 to 80.
TEST(TextViewer, MissingFileIsNotedAndReturnsAtOnce) {
    Viewer v;
    // Writing another file creates the README folder, so that only the file is missing and the
    // code is 53 and not 76, the one for a missing folder.
    v.fake.dir.write("README/OTHER.TXT", "x\r\n");
    EXPECT_LT(v.view("NOSUCH", kViewReadme), 1);
    EXPECT_EQ(v.st.trap.code, 53);
    // The note at row 1, column 56 runs on into row 2.
    EXPECT_EQ(std::string(fromCol(v.row(1), 56)) + colChar(v.row(2), 1), "README\\NOSUCH.TXT-NotFound");
    EXPECT_FALSE(v.st.files.channel[kChannelCommand].isOpen());
}

TEST(TextViewer, NamesNeverLeaveTheStationDirectory) {
    // The station is placed one level down, so that SECRET.TXT really exists just above it and a
    // name that climbed out would find it.
    test::TempDir outer;
    outer.write("station/README/IN.TXT", "inside\r\n");
    outer.write("SECRET.TXT", "outside\r\n");
    FakePlatform fake(outer.path() / "station");
    Station st(fake.platform);
    fake.display.setMode(9);
    viewTextFile(st, "\\..\\SECRET.TXT", kViewUnchanged);
    EXPECT_EQ(st.trap.code, 53);
    // This becomes README\..\..\SECRET.TXT, which would reach the outer file if both steps up were
    // followed.
    viewTextFile(st, "..\\..\\SECRET", kViewReadme);
    EXPECT_EQ(st.trap.code, 53);
    // Cleared so that the 53 from above cannot be taken for an error of the next call.
    st.trap.code = 0;
    // A leading backslash means the station directory, so this file is found; it shows that the
    // refusals above are not due to the rooted form itself.
    viewTextFile(st, "\\README\\IN.TXT", kViewUnchanged);
    EXPECT_EQ(st.trap.code, 0);
    EXPECT_EQ(cols(fake.display.textRow(0, 1), 1, 6), "inside");
}

}  // namespace
}  // namespace zelt
