// The demonstration script: pacing, comment lines, answers to line and key
// questions, the pause keys, the "Z" commands with the text panel, and the
// restart at the end of the script. All on a manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/DemoScript.h"
#include "exec/Dispatch.h"
#include "exec/Screen.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

using test::FakeStation;

struct Demo {
    FakeStation f;
    Station& st = f.st;

    explicit Demo(const std::string& script) {
        f.fake.dir.write("SYSTEM/DEMO-SYS.ZEL", script);
        f.fake.clock.set(2026, 12, 22, 10, 0, 0);
        EXPECT_EQ(openDemoScript(st), 0);
    }
    void advance(double seconds) { f.fake.clock.advance(seconds); }
    // One step as the main loop takes it: the key, a "Z", "[" or "]" key
    // carried out, the answers left over discarded.
    std::optional<std::string> step() {
        auto key = scriptStep(st);
        if (key && (*key == "Z" || *key == "[" || *key == "]")) scriptCommand(st, *key);
        if (key) scriptDiscardAnswers(st);
        return key;
    }
    std::string row(int r) { return f.fake.display.textRow(0, r); }
};

// The view lines take no step, so that the first map of a script is drawn
// at once instead of after a second for each of them.
TEST(DemoScript, ViewLinesSetTheViewWithoutTakingAStep) {
    Demo d("ZR64\nZA42.36\nZO71.06\n \nP\n");
    d.st.exec.mapUnchanged = true;
    EXPECT_EQ(d.step(), " ");
    EXPECT_FLOAT_EQ(d.st.settings.range, 64);
    EXPECT_FLOAT_EQ(d.st.settings.centreLat, 42.36f);
    EXPECT_FLOAT_EQ(d.st.settings.centreLon, 71.06f);
    EXPECT_FALSE(d.st.exec.mapUnchanged);  // the map key draws the new view
    EXPECT_DOUBLE_EQ(d.st.exec.demo.pacing, 1);

    d.advance(1);  // not more than the pacing interval yet
    EXPECT_EQ(d.step(), std::nullopt);
    d.advance(0.05);
    EXPECT_EQ(d.step(), "P");
}

// "Z@x" is Alt with x and "Z&" the ENTER key; the rest of the line answers
// their questions. "Z@" with no letter after it is no key, only the notice.
TEST(DemoScript, AltAndEnterLinesGiveTheirKeysAndAnswers) {
    Demo d("Z@SGP\nZ&~\nZ@\nZ@7\n");
    EXPECT_EQ(scriptStep(d.st), std::string("\0\x1f", 2));
    EXPECT_EQ(scriptAnswerKey(d.st), "G");
    EXPECT_EQ(scriptAnswerKey(d.st), "P");
    EXPECT_EQ(scriptAnswerKey(d.st), std::nullopt);
    d.advance(1.05);
    EXPECT_EQ(scriptStep(d.st), "\r");
    EXPECT_EQ(scriptAnswerLine(d.st), "~");
    d.advance(1.05);
    EXPECT_EQ(d.step(), "Z");
    EXPECT_NE(d.row(1).find("Hit [ to PAUSE"), std::string::npos);
    d.advance(1.05);
    EXPECT_EQ(scriptStep(d.st), doskey::extended(doskey::kAlt1 + 6));
}

TEST(DemoScript, DotCommandSetsThePacingInterval) {
    Demo d("Z.10\nP\nL\n");
    EXPECT_EQ(d.step(), "Z");
    EXPECT_DOUBLE_EQ(d.st.exec.demo.pacing, 10);
    d.advance(9.9);
    EXPECT_EQ(d.step(), std::nullopt);
    d.advance(0.2);
    EXPECT_EQ(d.step(), "P");
    EXPECT_DOUBLE_EQ(d.st.exec.demo.pacing, 1);
}

TEST(DemoScript, CommentLinesCostNoStepAndAnEmptyLineIsAStepWithoutKey) {
    Demo d("*one\n*two\n*three\n*four\nH\n\n*five\nL\n");
    EXPECT_EQ(d.step(), "H");
    d.advance(1.05);
    EXPECT_EQ(d.step(), std::nullopt);  // the empty line uses its step
    d.advance(0.5);
    EXPECT_EQ(d.step(), std::nullopt);
    d.advance(0.6);
    EXPECT_EQ(d.step(), "L");  // comments, however many, are skipped at once
}

TEST(DemoScript, AnswersSplitAtBracesAndTildeIsAnEmptyAnswer) {
    Demo d("IALPHA}~}GPS\nFQ\nS}ABC\n");
    EXPECT_EQ(scriptStep(d.st), "I");
    double value = 7;
    EXPECT_EQ(askLine(d.st, "First"), "ALPHA");
    EXPECT_EQ(askLine(d.st, "Second", value), "");
    EXPECT_DOUBLE_EQ(value, 7);  // an empty answer keeps the preset value
    EXPECT_EQ(askLine(d.st, "Third"), "GPS");
    EXPECT_EQ(scriptAnswerLine(d.st), std::nullopt);  // then the operator is asked

    d.advance(1.05);
    EXPECT_EQ(scriptStep(d.st), "F");
    EXPECT_EQ(askKey(d.st, "Quit?"), "Q");
    EXPECT_EQ(scriptAnswerKey(d.st), std::nullopt);

    // A "}" in the first position does not split.
    d.advance(1.05);
    EXPECT_EQ(scriptStep(d.st), "S");
    EXPECT_EQ(scriptAnswerLine(d.st), "}ABC");
}

TEST(DemoScript, AnswersLeftAfterTheCommandAreDiscarded) {
    Demo d("Ione}two\n");
    EXPECT_EQ(d.step(), "I");
    EXPECT_EQ(scriptAnswerLine(d.st), std::nullopt);
}

TEST(DemoScript, PauseKeysStopAndResumeAtOnce) {
    Demo d("Z.10\nP\nL\nH\n");
    EXPECT_EQ(d.step(), "Z");
    scriptCommand(d.st, "[");
    d.advance(600);
    EXPECT_EQ(d.step(), std::nullopt);
    scriptCommand(d.st, "]");
    EXPECT_EQ(d.step(), "P");  // at the next pass, without the 10 seconds
    // A scripted "[" pauses too; a typed "]" resumes.
    Demo e("[\nP\n");
    EXPECT_EQ(e.step(), "[");
    e.advance(100);
    EXPECT_EQ(e.step(), std::nullopt);
    scriptCommand(e.st, "]");
    EXPECT_EQ(e.step(), "P");
}

TEST(DemoScript, ResumeJustAfterMidnightStillStepsAtOnce) {
    Demo d("Z.10\nP\n");
    EXPECT_EQ(d.step(), "Z");
    scriptCommand(d.st, "[");
    d.f.fake.clock.set(2026, 12, 23, 0, 0, 2);
    scriptCommand(d.st, "]");
    EXPECT_EQ(d.step(), "P");
}

TEST(DemoScript, UnknownOrEmptyZCommandOnlyShowsTheNotice) {
    Demo d("Z\nZQ5\n");
    const float range = d.st.settings.range;
    EXPECT_EQ(d.step(), "Z");
    d.advance(1.05);
    EXPECT_EQ(d.step(), "Z");
    EXPECT_FLOAT_EQ(d.st.settings.range, range);
    EXPECT_NE(d.row(1).find("Hit [ to PAUSE"), std::string::npos);
    // A "Z" typed by the operator has no answer text: the same.
    scriptCommand(d.st, "Z");
    EXPECT_FLOAT_EQ(d.st.settings.range, range);
}

TEST(DemoScript, TextPanelDrawsItsBoxAndPrintsTheNextLines) {
    Demo d("Z>03,10,02,01,05\nThis is the map.\nPress a key.\nP\n");
    Display& disp = d.f.fake.display;
    d.st.exec.mapUnchanged = true;
    EXPECT_EQ(d.step(), "Z");
    EXPECT_EQ(cols(d.row(3), 10, 25), "This is the map.");
    EXPECT_EQ(cols(d.row(4), 10, 21), "Press a key.");
    EXPECT_EQ(disp.textBackgroundAt(0, 3, 10), 1);
    // The box: (8c - 16, 14r - 20) to (630, 14(r + n) - 6).
    EXPECT_EQ(disp.point(64, 22), 1);
    EXPECT_EQ(disp.point(630, 64), 1);
    EXPECT_EQ(disp.point(63, 30), 0);
    EXPECT_EQ(disp.point(300, 65), 0);
    EXPECT_DOUBLE_EQ(d.st.exec.demo.pacing, 5);
    EXPECT_FALSE(d.st.exec.mapUnchanged);
    d.advance(4.9);
    EXPECT_EQ(d.step(), std::nullopt);
    d.advance(0.2);
    EXPECT_EQ(d.step(), "P");  // the panel lines were not steps
}

TEST(DemoScript, TextPanelIsClampedAboveThePromptLine) {
    Demo d("Z>21,05,05,04,01\nrow 21\nrow 22\nrow 23\nrow 24\nrow 25\nL\n");
    EXPECT_EQ(d.step(), "Z");
    EXPECT_EQ(cols(d.row(21), 5, 10), "row 21");
    EXPECT_EQ(cols(d.row(22), 5, 10), "row 22");
    EXPECT_EQ(d.row(23).find("row"), std::string::npos);  // the prompt line
    EXPECT_EQ(d.row(25).find("row"), std::string::npos);
    EXPECT_EQ(d.f.fake.display.point(300, d.st.exec.geo.prompt.y1 + 1), 0);
    d.advance(1.05);
    EXPECT_EQ(d.step(), "L");  // every panel line was read
}

TEST(DemoScript, TextPanelAtTheEndOfTheScriptStopsAtItsLastLine) {
    Demo d("Z>03,10,04,01,01\nonly line\n");
    EXPECT_EQ(d.step(), "Z");
    EXPECT_EQ(cols(d.row(3), 10, 18), "only line");
    d.advance(1.05);
    EXPECT_EQ(d.step(), std::nullopt);  // the end: the script starts again
    d.advance(3.05);
    EXPECT_EQ(d.step(), "Z");
}

TEST(DemoScript, EndOfScriptPausesThreeSecondsAndStartsAgain) {
    Demo d("*demo\nP\nL\n");
    EXPECT_EQ(d.step(), "P");
    d.advance(1.05);
    EXPECT_EQ(d.step(), "L");
    d.advance(1.05);
    EXPECT_EQ(d.step(), std::nullopt);
    EXPECT_DOUBLE_EQ(d.st.exec.demo.pacing, 3);
    d.advance(2.9);
    EXPECT_EQ(d.step(), std::nullopt);
    d.advance(0.2);
    EXPECT_EQ(d.step(), "P");
}

TEST(DemoScript, BangCommandStartsAgainFromTheFirstLine) {
    Demo d("P\nZ!\nL\n");
    EXPECT_EQ(d.step(), "P");
    d.advance(1.05);
    EXPECT_EQ(d.step(), "Z");
    EXPECT_DOUBLE_EQ(d.st.exec.demo.pacing, 3);
    d.advance(3.05);
    EXPECT_EQ(d.step(), "P");
}

TEST(DemoScript, MissingScriptAtTheRestartEndsTheSteps) {
    Demo d("P\n");
    EXPECT_EQ(d.step(), "P");
    std::filesystem::remove(d.f.fake.dir.path() / "SYSTEM" / "DEMO-SYS.ZEL");
    for (int i = 0; i < 5; ++i) {
        d.advance(5);
        EXPECT_EQ(d.step(), std::nullopt);
    }
    EXPECT_FALSE(d.st.files.channel[kChannelScript].in.isOpen());
}

// Through the dispatcher, with the map kept on display page 1: a view command
// leaves the map marked changed, so the next return to the map draws the new
// view instead of showing the kept page.
TEST(DemoScript, ViewCommandsThroughTheDispatcherMarkTheMapChanged) {
    for (const char* operand : {"R64", "A42.5", "O71.5"}) {
        Demo d("P\n");
        d.f.fake.display.setPages(1, 1);
        d.st.exec.currentPage = page::kMap;
        d.st.exec.mapUnchanged = true;
        d.st.exec.demo.answer = operand;  // a "Z" typed with its operand
        std::string key = "Z";
        dispatchKey(d.st, key);
        EXPECT_FALSE(d.st.exec.mapUnchanged) << operand;
    }
}

// The bundled demonstration: its panels fit the screen and hold exactly their
// lines, its keys never quit, send, save over files or erase anything (the
// script also runs at a station with a TNC), and every key
// that asks a question carries its answer (a line question has no time limit).
TEST(DemoScript, BundledScriptIsWellFormed) {
    std::ifstream in(std::filesystem::path(ZELT_SOURCE_DIR) / "data/station/SYSTEM/DEMO-SYS.ZEL",
                     std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 20u);
    auto panelText = [](const std::string& t) {
        return t.empty() || (t[0] == ' ' && t.find_first_not_of(' ') != std::string::npos);
    };
    const std::set<char> safeKeys = {' ', 'Z', 'P', 'L', 'H', 'D', 'A', 'R', 'T', 'G', 'N',
                                     'W', 'J', 'Y', 'U', '?', '#', '>', 'O', 'M', 'F'};
    const std::string pages = "PLHART";  // off the map nothing is hooked
    const std::set<char> asking = {'W', 'J', 'U', '?', 'O', 'M', 'F'};
    int steps = 0;
    char lastKey = ' ';
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty() || l[0] == '*') continue;
        ++steps;
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + l);
        EXPECT_TRUE(safeKeys.count(l[0])) << "a key the demonstration must not use";
        // "D" kills a hooked station on the map: the script uses it on a page.
        if (l[0] == 'D') {
            EXPECT_NE(pages.find(lastKey), std::string::npos);
        }
        if (l[0] != 'Z') lastKey = l[0];
        if (asking.count(l[0])) {
            EXPECT_GE(l.size(), 2u) << "its question needs an answer";
        }
        if (l[0] != 'Z') continue;
        ASSERT_GE(l.size(), 2u);
        EXPECT_NE(std::string("AOR.>!@&").find(l[1]), std::string::npos);
        if (l[1] == '@') {
            EXPECT_EQ(l.substr(0, 4), "Z@SG") << "only the SETUP, GPS menu";
        }
        if (l[1] != '>') continue;
        ASSERT_EQ(l.size(), 16u);
        const int r = std::stoi(cols(l, 3, 4)), c = std::stoi(cols(l, 6, 7));
        const int n = std::stoi(cols(l, 9, 10)), p = std::stoi(cols(l, 15, 16));
        EXPECT_GE(r, 4);  // the range label and the cursor position stay visible
        EXPECT_LE(r + n - 1, 22);
        EXPECT_GE(p, 5);
        ASSERT_LE(i + n, lines.size() - 1);
        for (int k = 1; k <= n; ++k) {
            const std::string& t = lines[i + static_cast<size_t>(k)];
            EXPECT_TRUE(panelText(t)) << "panel line " << k << " looks like a step: " << t;
            EXPECT_LE(c + static_cast<int>(t.size()) - 1, 79) << "beyond the box: " << t;
        }
        if (i + n + 1 < lines.size()) {
            const std::string& after = lines[i + static_cast<size_t>(n) + 1];
            EXPECT_FALSE(!after.empty() && panelText(after)) << "panel too short: " << after;
        }
        i += static_cast<size_t>(n);
    }
    EXPECT_GT(steps, 40);
}

}  // namespace
}  // namespace zelt
