// Sounds that announce events: the tone signals by kind and the Morse sender.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Tone kinds in use.
constexpr int kToneRefusal = 1;   // refusals and attention (a click with beeps off)
constexpr int kToneNotice = 2;    // a file saved, a setting accepted
constexpr int kToneSending = 13;  // a line written to the TNC
constexpr int kToneAlarm = 14;    // a station alarm is pending

// Plays the tone pattern of the kind; nothing on the full-screen text display.
void toneSignal(Station& st, int kind);
// Queues the text in Morse at the CW speed; nothing with beeps off or on the
// full-screen text display. Characters without a code are skipped.
void sendMorse(Station& st, std::string_view text);
// Sends the text only in the CW announcement mode.
void cwAnnounce(Station& st, std::string_view text);
// In the CW announcement mode reads out the newest ALL page line:
// "de " + its name + its text from column 25. Called after an append.
void cwReadAllLine(Station& st);

// The Morse table: each sendable character followed by its elements
// ("*" dot, "-" dash, " " word space).
const std::string& morseTable();
// The elements of one character (upper-cased first), empty when it has none.
std::string morseElements(char c);

// The CW commands of the CONTROLS menu.
void cwEnable(Station& st);
void cwDisable(Station& st);
void cwSetSpeed(Station& st);   // asks "Speed in WPM"
void cwTest(Station& st);       // "test de " + own callsign
// Runs the CW command of one menu key: E, D, F (dxFreq, DX mode only), S, T.
void cwCommand(Station& st, char key);
// Asks the CW menu question and runs the answer.
void cwMenu(Station& st);

}  // namespace zelt
