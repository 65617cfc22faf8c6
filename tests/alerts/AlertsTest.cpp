/*
 * Checks the Morse sender, the signal tones and the CW commands against a fake station whose
 * speaker records tones instead of sounding them. A test sets the settings or switches, calls the
 * alert function, then compares the recorded tones, the display row or the stored settings. For
 * Morse the tones are first turned back into dots, dashes and gaps, which also checks their
 * timing. The recorded list keeps growing within a test, so it is cleared wherever a later check
 * must see only its own tones.
 */
#include "alerts/Alerts.h"

#include <gtest/gtest.h>

#include "core/Record.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::FakeStation;
using test::record;

// GoogleTest builds a new fixture for each test, so settings and tones do not carry over from one
// test to another. The tones member refers to the speaker's own list, so clearing it empties the
// recording itself.
struct Alerts : ::testing::Test {
    FakeStation fs;
    Station& st = fs.st;
    std::vector<Tone>& tones = fs.fake.speaker.tones;

    // The tones as text: "." dot, "-" dash, "_" a three-dot rest (the letter
    // gap, or an element of the blank). Checks that every element is followed
    // by a one-dot rest and that every duration is a multiple of the dot.
    std::string decode(double dot) {
        std::string s;
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const Tone& t = tones[i];
            bool element = t.frequency == 800 || (t.frequency == 20000 && t.ticks == 3 * dot &&
                                                   i + 1 < tones.size() &&
                                                   tones[i + 1].ticks == dot);
            if (t.frequency == 800) {
                // Exact comparison works for the dots used here: 0.75 and its triple 2.25 have
                // exact binary values.
                EXPECT_TRUE(t.ticks == dot || t.ticks == 3 * dot) << i;
                s += t.ticks == dot ? "." : "-";
            } else {
                // A tone that is not at 800 must be a rest, which is recorded at 20000. A one-dot
                // rest only separates elements and adds nothing to the text.
                EXPECT_EQ(t.frequency, 20000) << i;
                EXPECT_TRUE(t.ticks == dot || t.ticks == 3 * dot) << i;
                if (t.ticks == 3 * dot) s += "_";
            }
            if (element && t.frequency == 800) {
                EXPECT_LT(i + 1, tones.size());
                // The expectation above reports a missing rest but does not stop the test, so this
                // guard keeps the index inside the list.
                if (i + 1 < tones.size()) {
                    EXPECT_EQ(tones[i + 1].frequency, 20000);
                    EXPECT_EQ(tones[i + 1].ticks, dot);
                }
            }
        }
        return s;
    }
};

TEST_F(Alerts, MorseTableCodes) {
    // In the table "*" is a dot and "-" a dash, and lower case gives the same code as upper case.
    EXPECT_EQ(morseElements('A'), "*-");
    EXPECT_EQ(morseElements('z'), "--**");
    EXPECT_EQ(morseElements('4'), "****-");
    EXPECT_EQ(morseElements('/'), "-**-*");
    EXPECT_EQ(morseElements('.'), "*-*-*-");
    EXPECT_EQ(morseElements(','), "--**--");
    EXPECT_EQ(morseElements('='), "-***-");
    EXPECT_EQ(morseElements('?'), "**--**");
    EXPECT_EQ(morseElements('0'), "-----");
    // The blank is made of three elements that are rests, so it passes through the sender like a
    // letter.
    EXPECT_EQ(morseElements(' '), "   ");
    // Element marks are not characters.
    EXPECT_EQ(morseElements('*'), "");
    EXPECT_EQ(morseElements('-'), "");
    EXPECT_EQ(morseElements('#'), "");
}

TEST_F(Alerts, HiHiHiAtTwentyWords) {
    sendMorse(st, "HI HI HI");
    // A dot lasts 15 ticks divided by the words per minute: 15 / 20 = 0.75.
    double dot = 15.0 / 20;
    // H I, a blank (three rests), H I, a blank, H I.
    // H, I, a word space (three rests and the letter gap), H, I, ...
    EXPECT_EQ(decode(dot), "...._.._____...._.._____...._.._");
    EXPECT_EQ(rtrim(fromCol(st.platform.display.textRow(0, 1), 61)), "Paused - Sending CW");
}

TEST_F(Alerts, CallsignLowerCaseAndSkippedCharacters) {
    sendMorse(st, "z4/#");
    // The "#" has no code and leaves no gap either: the text ends with the one gap after "/".
    EXPECT_EQ(decode(0.75), "--.._....-_-..-._");
    tones.clear();
    // Cleared so that nothing the longer text left on the row can be taken for a notice from the
    // next call.
    st.platform.display.clear();
    sendMorse(st, "N");
    EXPECT_EQ(decode(0.75), "-._");
    // Three characters or fewer: no notice.
    EXPECT_EQ(rtrim(fromCol(st.platform.display.textRow(0, 1), 61)), "");
    tones.clear();
    sendMorse(st, "");
    // Text made only of characters without a code sounds like empty text: not at all.
    sendMorse(st, "*-*");
    EXPECT_TRUE(tones.empty());
}

TEST_F(Alerts, SpeedFloorIsStored) {
    st.settings.cwSpeedWpm = 3;
    sendMorse(st, "E");
    // The raised speed is written back to the settings, not just used for this one text.
    EXPECT_EQ(st.settings.cwSpeedWpm, 5);
    ASSERT_FALSE(tones.empty());
    // E is a single dot, so the first tone shows the speed in use: 15 / 5 = 3 ticks.
    EXPECT_DOUBLE_EQ(tones[0].ticks, 3.0);
}

TEST_F(Alerts, NoMorseWithBeepsOffOrOnTextDisplay) {
    st.settings.beepsOff = -1;
    sendMorse(st, "TEST");
    EXPECT_TRUE(tones.empty());
    EXPECT_EQ(rtrim(st.platform.display.textRow(0, 1)), "");
    st.settings.beepsOff = 0;
    // Beeps are on again here, so the silence that follows comes from dozing alone, for Morse and
    // signal tones alike.
    st.exec.dozing = true;
    sendMorse(st, "TEST");
    toneSignal(st, 1);
    EXPECT_TRUE(tones.empty());
}

TEST_F(Alerts, ToneKinds) {
    struct Case {
        int kind;
        bool beepsOff;
        std::vector<std::pair<double, double>> expect;
    };
    // With beeps off, kind 1 still sounds but is cut to 0.3 ticks, while 2, 13 and 14 fall silent.
    // Kind 3 has no tone even with beeps on.
    const Case cases[] = {
        {1, false, {{700, 1}}},   {1, true, {{700, 0.3}}}, {2, false, {{700, 1}}},
        {2, true, {}},            {13, false, {{3000, 1}}}, {13, true, {}},
        {14, true, {}},           {3, false, {}},
    };
    for (const Case& c : cases) {
        tones.clear();
        st.settings.beepsOff = c.beepsOff ? -1 : 0;
        toneSignal(st, c.kind);
        // Stops the test on a length mismatch, because the loop below indexes both lists by the
        // same count.
        ASSERT_EQ(tones.size(), c.expect.size()) << c.kind << " " << c.beepsOff;
        for (std::size_t i = 0; i < tones.size(); ++i) {
            EXPECT_EQ(tones[i].frequency, c.expect[i].first);
            EXPECT_EQ(tones[i].ticks, c.expect[i].second);
        }
    }
}

TEST_F(Alerts, AlarmToneHasEightBeepsWithPauses) {
    double start = fs.fake.clock.seconds();
    toneSignal(st, 14);
    ASSERT_EQ(tones.size(), 8u);
    for (const Tone& t : tones) {
        EXPECT_EQ(t.frequency, 2000);
        EXPECT_EQ(t.ticks, 1);
    }
    double spent = fs.fake.clock.seconds() - start;
    // The tones alone would not show the pauses, so the fake clock is measured. Shared over eight
    // beeps, the bounds are 0.1 and 0.15 second a beep.
    EXPECT_GT(spent, 0.8);
    EXPECT_LT(spent, 1.2);
}

TEST_F(Alerts, CwCommands) {
    st.tables.plist[0] = record("NOCALL-9  @");
    cwCommand(st, 'E');
    EXPECT_TRUE(st.exec.sw.cwEnabled);
    // Sends "TEST DE" and the callsign from the first table entry. Each "____" below is the three
    // rests of a blank and its gap.
    cwCommand(st, 'T');
    // The "-" of the callsign has no code and is skipped.
    EXPECT_EQ(decode(0.75),
              "-_._..._-_" "____" "-.._._" "____" "-._---_-.-._.-_.-.._.-.._----._");
    cwCommand(st, 'D');
    EXPECT_FALSE(st.exec.sw.cwEnabled);

    // The answer is queued before the call, because the command reads it from the keyboard while
    // it runs.
    fs.fake.keyboard.type("30\r");
    cwCommand(st, 'S');
    EXPECT_EQ(st.settings.cwSpeedWpm, 30);
    fs.fake.keyboard.type("\r");
    cwCommand(st, 'S');
    EXPECT_EQ(st.settings.cwSpeedWpm, 30);  // an empty answer keeps it

    cwCommand(st, 'F');  // not in DX mode: nothing
    EXPECT_EQ(st.settings.dxFreq, 0);
    st.settings.dxMode = -1;
    cwCommand(st, 'F');
    EXPECT_NE(st.settings.dxFreq, 0);
}

TEST_F(Alerts, AnnouncementsOnlyInCwMode) {
    st.allPage.count = 1;
    st.allPage.lines[1] = record("NOCALL-9  221200 >status text here");
    // With CW mode off both calls must stay silent, although a line is waiting in the page.
    cwReadAllLine(st);
    cwAnnounce(st, "FN20");
    EXPECT_TRUE(tones.empty());
    st.exec.sw.cwEnabled = true;
    cwAnnounce(st, "E");
    EXPECT_EQ(decode(0.75), "._");
    // Without this the tones of the "E" would satisfy the last check by themselves.
    tones.clear();
    cwReadAllLine(st);
    EXPECT_FALSE(tones.empty());
}

}  // namespace
}  // namespace zelt
