// The demonstration script: one step per line, read at the pace of the pacing
// interval. The first character of a line is the key, the rest its answers
// (or the operands of a "Z" command). Lines beginning with "*" are comments.
#include "exec/DemoScript.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <vector>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"

namespace zelt {

namespace {

// Pause after the last line before the script starts again from its first.
constexpr double kRestartPause = 3;
// A text panel box is laid out on 14-pixel rows whatever the display mode.
constexpr int kPanelRowPixels = 14;

InFile& scriptFile(Station& st) { return st.files.channel[kChannelScript].in; }

// The next line of the script, or nothing at its end (or when it is closed).
std::optional<std::string> readScriptLine(Station& st) {
    InFile& f = scriptFile(st);
    if (!f.isOpen() || f.eof()) return std::nullopt;
    int error = 0;
    std::string line = f.readLine(error);
    if (error != 0) return std::nullopt;
    return line;
}

// Closes the script and opens it again at its first line. A script that has
// gone missing stays closed: the station goes on without its steps.
void rewindScript(Station& st) {
    const std::string keepName = st.trap.fileName;
    if (openDemoScript(st) != 0) scriptFile(st).close();
    st.trap.fileName = keepName;
}

// Light panel colours take black text, the others white.
int panelTextColour(int panelColour) {
    switch (panelColour) {
        case 7:
        case 10:
        case 11:
        case 14:
        case 15: return 0;
        default: return 15;
    }
}

// The two-digit number at a character position of the panel operand.
int operandNumber(const std::string& operand, int position) {
    return static_cast<int>(basicInt(val(mid(operand, position, 2))));
}

// "Z>rr,cc,nn,kk,pp": a filled box in colour k from row r, column c over n
// rows, the next n script lines printed in it, and the pacing interval p.
void textPanel(Station& st, const std::string& operand) {
    Display& d = st.platform.display;
    const ExecState& e = st.exec;
    const int r = operandNumber(operand, 1);
    const int c = operandNumber(operand, 4);
    int n = operandNumber(operand, 7);
    const int k = std::clamp(operandNumber(operand, 10), 0, 15);
    st.exec.demo.pacing = val(mid(operand, 13, 2));

    // The panel's lines are always read, so that they never become steps;
    // only the rows that fit above the prompt line are shown.
    std::vector<std::string> lines;
    for (int i = 0; i < std::max(n, 0); ++i) {
        auto line = readScriptLine(st);
        if (!line) break;
        lines.push_back(*line);
    }
    const int lastRow = e.geo.promptRow - 1;
    const int row = std::clamp(r, 1, std::max(1, lastRow));
    const int col = std::clamp(c, 1, 80);
    n = std::min(static_cast<int>(lines.size()), lastRow - row + 1);
    if (n <= 0) return;

    const double bottom =
        std::min<double>(kPanelRowPixels * (row + n) - 6, e.geo.prompt.y1 - 1);
    d.line(8.0 * col - 16, kPanelRowPixels * row - 20, 630, bottom, k, LineForm::BoxFill);
    const int fg = d.foreground();
    const int bg = d.background();
    d.setColour(panelTextColour(k), k);
    for (int i = 0; i < n; ++i) {
        d.locate(row + i, col);
        d.print(left(lines[static_cast<size_t>(i)], 81 - col));
    }
    d.setColour(fg, bg);
    // The map kept for a quick return no longer matches what is on the screen.
    markMapChanged(st);
}

// "ZA", "ZO" and "ZR": the map centre latitude, its longitude or the range
// for the next map drawing. Returns false for any other command.
bool setView(Station& st, const std::string& command, const std::string& operand) {
    Settings& s = st.settings;
    if (command == "A")
        s.centreLat = single(val(operand));
    else if (command == "O")
        s.centreLon = single(val(operand));
    else if (command == "R")
        s.range = single(val(operand));
    else
        return false;
    markMapChanged(st);
    return true;
}

// A script line that takes no step: a comment, or a view line, which is set
// at once so that the map the next step draws comes without a wait.
bool takesNoStep(Station& st, const std::string& line) {
    if (left(line, 1) == "*") return true;
    return left(line, 1) == "Z" && setView(st, mid(line, 2, 1), mid(line, 3));
}

// "Z@x": Alt with the letter or digit x; "Z&": ENTER. The rest of the line
// answers the key's questions. Nothing for any other line.
std::optional<std::string> namedKey(const std::string& line) {
    if (left(line, 2) == "Z&") return std::string("\r");
    if (left(line, 2) != "Z@") return std::nullopt;
    const std::string letter = mid(line, 3, 1);
    const int scan = letter.empty() ? 0 : doskey::altScan(letter[0]);
    if (scan == 0) return std::nullopt;
    return doskey::extended(scan);
}

}  // namespace

int openDemoScript(Station& st) {
    InFile& script = scriptFile(st);
    script.close();
    st.trap.fileName = "system\\DEMO-SYS." + st.exec.configExt;
    return script.open(st.platform.files, st.trap.fileName);
}

double scriptSecondsToStep(Station& st) {
    const DemoScriptState& demo = st.exec.demo;
    if (demo.paused || !scriptFile(st).isOpen()) return std::numeric_limits<double>::infinity();
    // A step is due once more than the pacing has passed, either way.
    const double e = elapsedSince(demo.lastStepTime, st.platform.clock.seconds());
    return std::fabs(e) > demo.pacing ? 0.0 : demo.pacing - e + kPastThreshold;
}

std::optional<std::string> scriptStep(Station& st) {
    DemoScriptState& demo = st.exec.demo;
    if (demo.paused || !scriptFile(st).isOpen()) return std::nullopt;
    const double now = st.platform.clock.seconds();
    if (std::fabs(elapsedSince(demo.lastStepTime, now)) <= demo.pacing) return std::nullopt;
    demo.lastStepTime = now;

    std::optional<std::string> line;
    do {
        line = readScriptLine(st);
    } while (line && takesNoStep(st, *line));

    if (!line) {
        // The end of the script: a short pause, then it runs again from the top.
        rewindScript(st);
        demo.answer.clear();
        demo.pacing = kRestartPause;
        return std::nullopt;
    }

    if (auto key = namedKey(*line)) {
        demo.answer = mid(*line, key->size() == 1 ? 3 : 4);
        demo.pacing = 1;
        return key;
    }
    demo.answer = mid(*line, 2);
    if (left(demo.answer, 1) != "Z") demo.pacing = 1;
    if (line->empty()) return std::nullopt;
    return line->substr(0, 1);
}

std::optional<std::string> scriptAnswerLine(Station& st) {
    std::string& text = st.exec.demo.answer;
    if (text.empty()) return std::nullopt;
    // A "}" after the first character ends this answer; the rest waits for
    // the next question.
    const int cut = instr(text, "}", 2);
    std::string answer;
    if (cut > 0) {
        answer = left(text, cut - 1);
        text = mid(text, cut + 1);
    } else {
        answer = text;
        text.clear();
    }
    return answer;
}

std::optional<std::string> scriptAnswerKey(Station& st) {
    std::string& text = st.exec.demo.answer;
    if (text.empty()) return std::nullopt;
    std::string answer = left(text, 1);
    text.erase(0, 1);
    return answer;
}

void scriptDiscardAnswers(Station& st) { st.exec.demo.answer.clear(); }

void scriptSetPacing(Station& st, double seconds) { st.exec.demo.pacing = seconds; }

void scriptCommand(Station& st, const std::string& key) {
    DemoScriptState& demo = st.exec.demo;
    if (key == "[") {
        demo.paused = true;
        return;
    }
    if (key == "]") {
        demo.paused = false;
        // The next step is due at the next pass, also just after midnight.
        demo.lastStepTime = st.platform.clock.seconds() - demo.pacing - 1;
        return;
    }

    const std::string command = left(demo.answer, 1);
    const std::string operand = mid(demo.answer, 2);
    demo.answer.clear();
    if (setView(st, command, operand)) {
        // A typed "Z" with view operands works as a script line would.
    } else if (command == "!") {
        demo.pacing = 3;
        rewindScript(st);
    } else if (command == ".") {
        demo.pacing = val(operand);
    } else if (command == ">") {
        textPanel(st, operand);
    }
    demo.answer.clear();
    showTop(st, "Hit [ to PAUSE or ] to move to next screen", 14);
}

}  // namespace zelt
