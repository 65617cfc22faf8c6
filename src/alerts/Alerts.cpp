// Tone signals and the Morse sender.
#include "alerts/Alerts.h"

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"

namespace zelt {

namespace {

constexpr double kMorseHz = 800;
constexpr double kRestHz = 20000;  // the speaker's silent tone

// The full-screen text display (dozing): no sound at all.
bool onTextDisplay(const Station& st) {
    return st.exec.dozing || st.platform.display.inTextMode();
}

bool beepsOn(const Station& st) { return st.settings.beepsOff == 0; }

// Waits until the clock has advanced by more than the given seconds; a wrap
// at midnight restarts the count.
void pauseOnClock(Station& st, double seconds) {
    double start = st.platform.clock.seconds();
    double now = start;
    // The cap on passes ends the pause even when the clock stands still, so a stopped clock cannot
    // hold the caller for ever.
    for (int guard = 0; guard < 100000; ++guard) {
        // One wait for what is left of the pause (a key does not end it).
        st.platform.wait(seconds - (now - start) + kPastThreshold);
        now = st.platform.clock.seconds();
        if (now < start) start = now;  // midnight
        if (now - start > seconds) return;
    }
}

}  // namespace

const std::string& morseTable() {
    static const std::string table =
        "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**"
        "M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--X-**-Y-*--Z--**"
        ".*-*-*-,--**--=-***-A/-**-*?**--**"
        "1*----2**---3***--4****-5*****6-****7--***8---**9----*0-----";
    return table;
}

std::string morseElements(char c) {
    const std::string& t = morseTable();
    char u = upper(std::string(1, c))[0];
    auto isElement = [](char e) { return e == '*' || e == '-' || e == ' '; };
    // Walk the table character by character, each followed by its run of
    // elements, so that element marks are never taken for characters.
    std::size_t i = 0;
    // i stands on a sendable character at the top of each pass, because the step at the bottom
    // skips that character and its whole run. Asking for "*" or "-" therefore finds nothing and
    // gives an empty result.
    while (i < t.size()) {
        std::string run;
        for (std::size_t j = i + 1; j < t.size() && run.size() < 16 && isElement(t[j]); ++j)
            run += t[j];
        // The first match wins. "A" occurs a second time, before "/", with no elements after it,
        // so the entry near the start of the table has to stay ahead of that one.
        if (t[i] == u) return run;
        i += 1 + run.size();
    }
    return {};
}

void toneSignal(Station& st, int kind) {
    // Tested before the kind is looked at, so even kind 1, which still sounds with beeps off, is
    // silent here.
    if (onTextDisplay(st)) return;
    Speaker& sp = st.platform.speaker;
    bool on = beepsOn(st);
    switch (kind) {
    case 1:
        sp.sound(700, on ? 1 : 0.3);
        break;
    case 2:
        if (on) sp.sound(700, 1);
        break;
    case 13:
        if (on) sp.sound(3000, 1);
        break;
    case 14:
        if (!on) return;
        // Eight tones, each followed by a pause of just over 0.1 s on the station clock, so the
        // caller is held up for roughly a second.
        for (int i = 0; i < 8; ++i) {
            sp.sound(2000, 1);
            pauseOnClock(st, 0.1);
        }
        break;
    default:
        break;
    }
}

void sendMorse(Station& st, std::string_view text) {
    if (!beepsOn(st) || onTextDisplay(st)) return;
    if (text.size() > 3) showTopRight(st, "Paused - Sending CW", 14);
    // The floor is written back to the settings, not just used here. It also keeps a speed of 0
    // out of the division below.
    if (st.settings.cwSpeedWpm < 5) st.settings.cwSpeedWpm = 5;
    // At 20 WPM a dot is 15 / 20 = 0.75 and a dash 2.25; at the floor of 5 a dot is 3.
    double dot = 15.0 / st.settings.cwSpeedWpm;
    Speaker& sp = st.platform.speaker;
    for (char c : text) {
        std::string elements = morseElements(c);
        // A character without a code adds no rest either, so its neighbours sound as if they were
        // adjacent.
        if (elements.empty()) continue;
        for (char e : elements) {
            if (e == '*') sp.sound(kMorseHz, dot);
            else if (e == '-') sp.sound(kMorseHz, 3 * dot);
            else sp.sound(kRestHz, 3 * dot);
            sp.sound(kRestHz, dot);
        }
        // Together with the one-dot rest after the last element this leaves 4 dots between
        // letters. A blank in the text has three " " elements in the table, so it lasts 3 * (3 +
        // 1) + 3 = 15 dots.
        sp.sound(kRestHz, 3 * dot);
    }
}

void cwAnnounce(Station& st, std::string_view text) {
    if (st.exec.sw.cwEnabled) sendMorse(st, text);
}

void cwReadAllLine(Station& st) {
    if (!st.exec.sw.cwEnabled || st.allPage.count < 1) return;
    // Lines are counted from 1 here, so index count is the newest line and the test above keeps an
    // empty page out.
    const std::string& line = st.allPage.lines[st.allPage.count];
    sendMorse(st, "de " + left(line, 9) + rtrim(mid(line, 25)));
}

void cwEnable(Station& st) { st.exec.sw.cwEnabled = true; }
void cwDisable(Station& st) { st.exec.sw.cwEnabled = false; }

void cwSetSpeed(Station& st) {
    double v = st.settings.cwSpeedWpm;
    askLine(st, "Speed in WPM", v);
    // No range check at this point: a speed below 5 is stored as it is and raised by the next
    // sendMorse that gets past its beeps and display tests.
    st.settings.cwSpeedWpm = single(v);
}

void cwTest(Station& st) {
    // Goes straight to sendMorse, so the test sounds with the announcement mode off, though not
    // with beeps off. Row 0 of plist is the station's own record, with the name in its first 9
    // columns.
    sendMorse(st, "test de " + rtrim(left(st.tables.plist[0], 9)));
}

void cwCommand(Station& st, char key) {
    switch (key) {
    case 'E': cwEnable(st); break;
    case 'D': cwDisable(st); break;
    case 'F':
        // Flips between 0 and -1, the flag values of the settings; outside DX mode the key changes
        // nothing.
        if (st.settings.dxMode != 0) st.settings.dxFreq = st.settings.dxFreq != 0 ? 0 : -1;
        break;
    case 'S': cwSetSpeed(st); break;
    case 'T': cwTest(st); break;
    default: break;
    }
}

void cwMenu(Station& st) {
    std::string k = askKey(st, "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test");
    if (!k.empty()) cwCommand(st, k[0]);
    // Redrawn even when the question was left without an answer.
    drawStatusBar(st);
}

}  // namespace zelt
