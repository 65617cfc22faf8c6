// The map cursor, zooming and panning, the zoom bar, map offsets and saved views.
#include "maps/Cursor.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/PositionDecode.h"
#include "exec/Screen.h"
#include "maps/MapRender.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"

namespace zelt {

// Keeps the cursor in two linked forms, latitude and longitude in cursorLat and cursorLon and
// pixels in cursorX and cursorY. Key and mouse handlers change the geographic form and end in
// setCursor, which derives the pixels from it. Because the glyph is drawn by exclusive-or, it must
// be erased at the old pixels before they change. Zooming and recalled views change the range or
// centre in the settings and go on to redrawMap, except for zoomBarClick, which leaves the redraw
// to its caller.
void drawCursorGlyph(Station& st) {
    const MapState& m = st.maps;
    const PixelBlock& image = st.exec.markerImage;
    if (image.width == 0 || image.height == 0) return;
    if (!(m.cursorX > 4 && m.cursorX < 635 && m.cursorY > 3 && m.cursorY < 343 * st.exec.yAspect))
        return;
    st.platform.display.putXor(static_cast<int>(roundHalfEven(m.cursorX - 4)),
                               static_cast<int>(roundHalfEven(m.cursorY - 3)), image);
}

void setCursor(Station& st) {
    MapState& m = st.maps;
    // Pixel (0, 0) lies outside the limits in drawCursorGlyph, so the erasing call of the next
    // setCursor draws nothing.
    if (st.exec.dozing) {
        // Nothing is drawn while the display dozes; no glyph is left to erase.
        m.cursorX = 0;
        m.cursorY = 0;
        return;
    }
    MapPageDrawing onMap(st);
    // Erases the glyph at the old pixels, so this call has to precede the new cursorX and cursorY;
    // after them it would leave the old glyph behind.
    drawCursorGlyph(st);
    // Longitude is west-positive: with centre 77, cursor 78, 100 pixels per degree and xAspect 1,
    // x is 220, left of the middle.
    m.cursorX = (st.settings.centreLon - m.cursorLon) * m.pixelsPerDegree * m.xAspect + 320;
    m.cursorY = m.pixelsPerDegree * (st.settings.centreLat - m.cursorLat) * st.exec.yAspect +
                st.exec.yCentre;
    if (m.perspectiveView) perspectiveTransform(st, m.cursorX, m.cursorY);
    drawCursorGlyph(st);

    const std::string pos = positionText(m.cursorLat, m.cursorLon);
    Display& d = st.platform.display;
    d.locate(2, 3);
    d.print(left(pos, 8));
    d.locate(3, 2);
    d.print(mid(pos, 10, 9));
}

void moveCursorPixels(Station& st, double north, double west) {
    MapState& m = st.maps;
    // A scale of 0 is replaced by 1 to keep the division defined. At 100 pixels per degree, 5
    // pixels move the cursor 0.05 degree.
    const double perDegree = m.pixelsPerDegreeLat != 0 ? m.pixelsPerDegreeLat : 1;
    m.cursorLat += north / perDegree;
    m.cursorLon += west / perDegree;
    setCursor(st);
}

bool cursorArrowKey(Station& st, char scan) {
    switch (static_cast<unsigned char>(scan)) {
        case doskey::kUp: moveCursorPixels(st, 5, 0); return true;
        case doskey::kDown: moveCursorPixels(st, -5, 0); return true;
        case doskey::kLeft: moveCursorPixels(st, 0, 5); return true;
        case doskey::kRight: moveCursorPixels(st, 0, -5); return true;
        default: return false;
    }
}

bool cursorDigitKey(Station& st, char digit) {
    switch (digit) {
        case '8': moveCursorPixels(st, 20, 0); return true;
        case '2': moveCursorPixels(st, -20, 0); return true;
        case '4': moveCursorPixels(st, 0, 20); return true;
        case '6': moveCursorPixels(st, 0, -20); return true;
        default: return false;
    }
}

void cursorToCentre(Station& st) {
    st.maps.cursorLat = st.settings.centreLat;
    st.maps.cursorLon = st.settings.centreLon;
    if (st.exec.currentPage == page::kMap) setCursor(st);
}

void cursorToPixel(Station& st, int x, int y) {
    pixelToLatLon(st, x, y, st.maps.cursorLat, st.maps.cursorLon);
    setCursor(st);
}

void recentre(Station& st) {
    st.settings.centreLat = static_cast<float>(st.maps.cursorLat);
    st.settings.centreLon = static_cast<float>(st.maps.cursorLon);
    redrawMap(st);
}

// Scaling labelDetailRange with the range keeps their ratio. The new view is centred on the
// cursor, and factor 1 merely re-centres.
void zoom(Station& st, double factor) {
    st.settings.range = static_cast<float>(st.settings.range * factor);
    st.maps.labelDetailRange *= factor;
    recentre(st);
}

bool zoomKeyFactor(char scan, double& factor) {
    // The cast matters for codes above 127: as a signed char, 132 would be -124 and match no case.
    switch (static_cast<unsigned char>(scan)) {
        case doskey::kPgUp: factor = 2; return true;
        case doskey::kPgDn: factor = 0.5; return true;
        case doskey::kCtrlPgUp: factor = 8; return true;
        case doskey::kCtrlPgDn: factor = 0.125; return true;
        case doskey::kHome: factor = 1; return true;
        default: return false;
    }
}

void openZoomBar(Station& st) {
    Display& d = st.platform.display;
    const double ya = st.exec.yAspect;
    d.locate(st.exec.textRows / 2 + 1, 26);
    d.print("ZOOM .1 .2 .5  1  2  4  8  16");
    d.line(186, 168 * ya, 440, 182 * ya, 14, LineForm::Box);
    // A second opening before a click keeps the position saved by the first.
    if (!st.exec.zoomCursorSaved) {
        st.exec.zoomCursorSaved = true;
        st.exec.zoomSavedLat = static_cast<float>(st.maps.cursorLat);
        st.exec.zoomSavedLon = static_cast<float>(st.maps.cursorLon);
    }
    st.exec.zoomBarShown = true;
}

// INT rounds downwards, so the 24-pixel steps also work left of 312: x = 300 gives -0.5, then -1
// and factor 0.5; x = 340 gives 1.17, then 1 and factor 2.
double zoomBarFactor(int x) { return std::pow(2.0, basicInt((x - 312) / 24.0)); }

void zoomBarClick(Station& st, int x) {
    const double factor = zoomBarFactor(x);
    st.settings.range = static_cast<float>(st.settings.range * factor);
    st.maps.labelDetailRange *= factor;
    // The cursor goes back to where it stood when the bar opened, so that a redraw centred on it
    // does not follow the click on the bar.
    if (st.exec.zoomCursorSaved) {
        st.maps.cursorLat = st.exec.zoomSavedLat;
        st.maps.cursorLon = st.exec.zoomSavedLon;
    }
    st.exec.zoomCursorSaved = false;
    st.exec.zoomBarShown = false;
}

SavedView savedView(const Station& st, int index) {
    switch (index) {
        case 1: return SavedView{st.maps.listViewLat, st.maps.listViewLon, st.maps.listViewRange};
        case 3:
        case 5:
        case 7:
        // Entries 3, 5, 7 and 9 lie in array slots 0, 1, 2 and 3.
        case 9: return st.settings.savedViews[static_cast<size_t>((index - 3) / 2)];
        default: return SavedView{};
    }
}

bool recallView(Station& st, int digit) {
    const SavedView v = savedView(st, digit);
    // Latitude 0 marks an empty entry; the test comes before the current view is changed.
    if (v.lat == 0) return false;
    st.settings.centreLat = v.lat;
    st.settings.centreLon = v.lon;
    st.settings.range = v.range;
    st.maps.labelDetailRange = v.range;
    redrawMap(st);
    return true;
}

void saveViewPrompt(Station& st) {
    const std::string answer = askKey(st, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
    if (answer.size() != 1) return;
    const char c = answer[0];
    if (c != '3' && c != '5' && c != '7' && c != '9') return;
    SavedView& v = st.settings.savedViews[static_cast<size_t>((c - '3') / 2)];
    v.lat = st.settings.centreLat;
    v.lon = st.settings.centreLon;
    v.range = st.settings.range;
}

void editMapOffsets(Station& st) {
    double value = st.settings.mapOffsetUpYards;
    std::string answer = askLine(
        st, "Offset map UP or DOWN(-). Enter offset in yards(" + strNum(value) + ")", value);
    // An empty answer keeps the old offset, and the second prompt follows either way.
    if (!answer.empty()) st.settings.mapOffsetUpYards = static_cast<float>(value);
    value = st.settings.mapOffsetLeftYards;
    answer = askLine(
        st, "Offset map LEFT or RIGHT(-). Enter offset in yards(" + strNum(value) + ")", value);
    if (!answer.empty()) st.settings.mapOffsetLeftYards = static_cast<float>(value);
}

}  // namespace zelt
