// The screen areas: message fields, the prompt line with its line and key
// questions, the status bar, the menu bar and the list-page counters.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

void showTop(Station& st, std::string_view message, int colour);
void showTopRight(Station& st, std::string_view message, int colour);
void showRow2(Station& st, std::string_view message, int colour);
void showRow2Status(Station& st, std::string_view message, int colour);
void showBottom(Station& st, std::string_view message, int colour);

// Line question on the prompt line: returns the answer upper-cased and sets
// value to its numeric value. An initial answer of "X" shows the prompt only.
std::string askLine(Station& st, std::string_view prompt, double& value,
                    std::string_view initial = "");
std::string askLine(Station& st, std::string_view prompt);
// Line input at a row and column of the screen (not the prompt line): the
// answer as typed (not upper-cased), after the initial text, which is shown
// and can be edited. A scripted answer is appended to the initial text.
std::string askLineAt(Station& st, int row, int col, std::string_view initial = "");
// One-key question: one upper-case character, or empty for ENTER or after
// 30 seconds without a key.
std::string askKey(Station& st, std::string_view prompt);
// The same question, telling its two empty answers apart: "" for ENTER,
// nothing (nullopt) after 30 seconds without a key.
std::optional<std::string> askKeyOrTimeOut(Station& st, std::string_view prompt);
// Waits for a key, at most 30 seconds.
std::string waitKey(Station& st);

// Prints text at a text row and column (both counted from 1) of the active
// page. A row off the text rows in use prints nothing; the column is held to
// 1..80.
void printAt(Station& st, int row, int col, std::string_view text);

void clearScreen(Station& st);
// Clears the map page: page 1, made active and visible, when the second page
// is available (the text pages keep page 0), else the one page.
void clearMapPage(Station& st);
void setTextRows(Station& st);
void drawStatusBar(Station& st);
void showMenuBar(Station& st);
// Page counter of the 16-line list pages; returns the last line index.
int showPageCounter(Station& st, int& first, int count);
void showPageFooter(Station& st, int colour, bool hint);

// The geometry of the screen areas for the rows and row height in use (also
// applied by setTextRows).
void computeGeometry(Station& st);
// The texts of the two status rows as drawStatusBar prints them (79 characters).
std::string statusRow1(Station& st);
std::string statusRow2(Station& st);
// Draws the second status row only.
void drawStatusRow2(Station& st);
// The frame of an area: an unfilled box in the colour (0 erases it).
void frameArea(Station& st, double x1, double y1, double x2, double y2, int colour);
// Leaves the doze: back to the graphics mode in use with its text layout.
void leaveDoze(Station& st);

}  // namespace zelt
