// The main loop and its input sources.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Repeats mainLoopPass until the program ends (EndProgram propagates).
void mainLoop(Station& st);
// One pass of the main loop.
void mainLoopPass(Station& st);
// Turns mouse movement and clicks into cursor moves and a key (possibly empty).
std::string pollMouse(Station& st);
// The key for this pass, upper-cased: keyboard, pending key or script step.
// Empty when there is none. Also sets exec.lastKey and exec.scanChar.
std::string nextKey(Station& st);
// The tail run after each dispatched key.
void afterCommand(Station& st);
// True when the receive pass is due: a TNC attached, more than 5 characters
// waiting on its port and the port serving the TNC.
bool receiveDue(Station& st);
// True when the transmit scheduler is due: more than 4.5 seconds between the
// clock and the transmit mark, either way, safe across midnight.
bool transmitDue(Station& st);
// Seconds of the station's clock until the main loop has work that no input
// brings: the transmit scheduler, the script's next step, a partial TNC line
// ending, or at once when a key or received lines already wait.
double secondsUntilDue(Station& st);

}  // namespace zelt
