// The operator's own heading, power-height-gain and direction-finding entries.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// A DF bearing expires this long after it was entered.
constexpr double kBeamHeadingLife = 7200;

// The answer of a heading or bearing question as a true bearing of three
// digits: "R" adds the vehicle heading (without one the result is "000",
// with the notice and tone 1), "M" adds the magnetic variation; the result
// is brought into 1..360.
std::string trueBearing(Station& st, std::string_view answer);
// True for a bearing answer: a number, optionally ending in "R" or "M".
bool isBearingAnswer(std::string_view answer);

// The digits of a power-height-gain field from the answers (empty answers
// take the defaults); the first digit is the power, or for DFS the signal
// strength.
struct PhgAnswers {
    std::string first, height, gain, direction;
};
std::string phgField(bool dfs, const PhgAnswers& a);
// Writes the 8-character field into columns 38-45 of the record unless it is
// an area object; a comment from column 38 first moves to column 46 unless
// the columns hold a field or a course and speed already.
void writePhgField(std::string& record, const std::string& field);
// The PHG or DFS questions over the record.
void phgQuestions(Station& st, std::string& record, bool dfs);

// The DF bearing question over a record (the own entry, or an object in the
// record editor). Writes a bearing report or, for "0", a DFS report; false
// when nothing was written. For the own entry a bearing starts the
// beam-heading time and makes the position report due at once.
bool dfBearingEntry(Station& st, std::string& record, bool ownEntry);
// The range digit of a DF report: INT(log2(range) + 0.00001) held to 0..9.
char rangeDigit(double range);

// INPUT MY, Heading: "Your Vehicle heading (End with M for magnetic)".
void headingEntry(Station& st);
// INPUTS, PwrHtGain: "Enter your transmitter power in watts (10)" and the rest.
void phgEntry(Station& st);
// INPUTS, DF: "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)".
void dfEntry(Station& st);
// Hourly tick: a DF bearing entered more than 7200 seconds ago is cancelled.
void expireBeamHeading(Station& st);

}  // namespace zelt
