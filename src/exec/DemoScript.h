// The demonstration script that feeds keys and answers to the station.
#pragma once
#include <optional>
#include <string>

namespace zelt {

struct Station;

// Opens "system\DEMO-SYS." + the configuration extension on its own channel.
// Returns 0 or the error number of the open.
int openDemoScript(Station& st);
// The key of a due script step, or nothing.
std::optional<std::string> scriptStep(Station& st);
// Seconds of the station's clock until the next script step is due: 0 when it
// is due now, infinity while the script is paused or closed.
double scriptSecondsToStep(Station& st);
// An answer for a line question or a one-key question, or nothing (then the
// operator is asked).
std::optional<std::string> scriptAnswerLine(Station& st);
std::optional<std::string> scriptAnswerKey(Station& st);
// Drops what remains of the current step's answers (after each command).
void scriptDiscardAnswers(Station& st);
// Sets the pacing interval between two steps (seconds).
void scriptSetPacing(Station& st, double seconds);

// The keys "Z" (the script command in the answer text: A, O, R, "!", ".",
// ">"), "[" (pause the script) and "]" (go on at once), typed or scripted.
void scriptCommand(Station& st, const std::string& key);

}  // namespace zelt
