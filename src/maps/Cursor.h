// The map cursor (an exclusive-or glyph with the position read-out), the cursor
// keys, zooming and re-centring, the mouse zoom bar, the map offsets and the
// saved views.
#pragma once
#include "core/Settings.h"

namespace zelt {

struct Station;

// Draws the cursor glyph at (cursorX, cursorY) by exclusive-or (a second call
// erases it). Nothing outside the glyph limits.
void drawCursorGlyph(Station& st);
// Erases the glyph, projects the cursor position, draws the glyph and prints
// the latitude at row 2, column 3 and the longitude at row 3, column 2.
void setCursor(Station& st);

// Moves the cursor by the given pixels of latitude: north > 0 adds to the
// latitude, west > 0 adds to the longitude; then setCursor.
void moveCursorPixels(Station& st, double north, double west);
// Arrow keys by scan character: "H" up, "P" down, "K" left, "M" right (5 pixels).
bool cursorArrowKey(Station& st, char scan);
// One-key digits 8, 2, 4, 6 (20 pixels); false for any other key.
bool cursorDigitKey(Station& st, char digit);
// ESC: the cursor returns to the view centre.
void cursorToCentre(Station& st);
// Mouse movement to pixel (x, y).
void cursorToPixel(Station& st, int x, int y);

// The centre becomes the cursor; full redraw.
void recentre(Station& st);
// Multiplies range and labelDetailRange by the factor, then recentre.
void zoom(Station& st, double factor);
// The zoom keys of the map page by scan character: "I" PgUp x2, "Q" PgDn x0.5,
// code 132 Ctrl+PgUp x8, "V"/"v" Ctrl+PgDn x0.125, "G" Home x1. False otherwise.
bool zoomKeyFactor(char scan, double& factor);

// Right button on the map: shows the zoom bar and remembers the cursor.
void openZoomBar(Station& st);
// Left click at pixel column x while the bar is shown: multiplies the range
// (and labelDetailRange) by 2 ^ INT((x - 312) / 24), puts the cursor back and
// closes the bar. The caller then performs Home, whose redraw removes the bar.
void zoomBarClick(Station& st, int x);
double zoomBarFactor(int x);

// Saved views 0..10: entry 1 is the map list default, 3, 5, 7 and 9 are kept
// in the CFIG file, the others are always empty (latitude 0).
SavedView savedView(const Station& st, int index);
// A digit key: recalls entry d when it is not empty (view, labelDetailRange,
// full redraw) and returns true; false leaves the digit to its other meaning.
bool recallView(Station& st, int digit);
// "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9".
void saveViewPrompt(Station& st);

// The two offset prompts of the map configuration menu.
void editMapOffsets(Station& st);

}  // namespace zelt
