// The map page: the full redraw, the map lines with their attributes, the map
// labels, the map borders display, the frame texts, the lock and the background.
#pragma once
#include <string>

#include "maps/MapState.h"

namespace zelt {

struct Station;

// The full redraw of the map page.
void redrawMap(Station& st);
// The switches of what the map shows, as they stand now.
MapShows mapShows(const Station& st);
// Clears the page (noClearMode 0), draws the current slot's lines and the frame texts.
void PltLines(Station& st);
// The labels of the current slot.
void PlotLabels(Station& st);
// One label text at a pixel, with the symbol of a "$" or "#" text, row offset r.
void dolabels(Station& st, double x, double y, const std::string& text, int r, int colour);
// Centre mark and, in the border display, the box and name of map list entry i.
void MapBrdrs(Station& st, int entry, bool fillPass);
// The border pass over every map list entry (fill first when overlapFill).
void drawAllBorders(Station& st);

// The frame texts at the end of the lines: scale bar, features off, track memory.
void drawFrameTexts(Station& st);
// The fill of the track-history buffer in its box at the bottom right (also
// on the positions page).
void drawTrackMemory(Station& st);
// The range label at the top left (with the altitude scale in the perspective view).
void drawRangeLabel(Station& st);

// The alternate map drawn over the present screen without choosing again.
void drawAlternateMap(Station& st);

// Stations re-plotted over the present map; labels re-plotted.
void replotStations(Station& st);
void replotLabels(Station& st);

// F3 and F4: halve or double labelDetailRange; in the border display the
// border display is drawn again, otherwise F3 redraws labels and overlays and
// F4 redraws the whole map.
void labelDetailSmaller(Station& st);
void labelDetailLarger(Station& st);
// The border display ("MapOverlaps" with fill, "Borders" without).
void showBorderDisplay(Station& st, bool fill);
// Leaves the border display (space bar): full redraw.
void leaveBorderDisplay(Station& st);

// The map lock: locks the current slot or releases it, drawing the frame.
void toggleMapLock(Station& st);
// The background toggle: text colour 8 on 15, or 15 on 0.
void toggleBackground(Station& st);
// Applies the text colours of the background setting.
void applyTextColours(Station& st);

// While it lives, drawing goes to the page that holds the map: with two
// pages the map is kept on page 1, also while another page is shown from
// page 0, so that the cursor, the lock frame and the plots of the map menu
// land on the map and not over the text page. The visible page is kept.
class MapPageDrawing {
public:
    explicit MapPageDrawing(Station& st);
    ~MapPageDrawing();
    MapPageDrawing(const MapPageDrawing&) = delete;
    MapPageDrawing& operator=(const MapPageDrawing&) = delete;

private:
    Station& st_;
    int savedActive_ = -1;
};

}  // namespace zelt
