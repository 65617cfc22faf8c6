// The command dispatcher: every key of a main-loop pass reaches its action here.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Runs the action of the upper-cased key (which a handler may rewrite).
void dispatchKey(Station& st, std::string& key);
// The quit command: asks the quit question and ends the program (EndProgram)
// on ESC, "Q" or "X"; any other answer goes back to the loop.
void quitCommand(Station& st);

}  // namespace zelt
