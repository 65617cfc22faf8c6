// The MAPS menu and its submenus. Each returns the redraw action the
// dispatcher carries out.
#pragma once
#include <string>

namespace zelt {

struct Station;

enum MapAction {
    kMapNothing = 0,
    kMapRedraw = 1,        // full redraw
    kMapStations = 2,      // re-plot the stations over the present map
    kMapLabels = 3,        // re-plot the labels
    kMapZoomKey = 4,       // perform the zoom/home key handed back in zoomKey
    kMapBorders = 6,       // border display only
    kMapAlternate = 7,     // the alternate map over the present screen
    kMapSaveView = 8,      // save the view
    kMapReloadList = 9,    // reload the map list and redraw
};

// The MAPS menu. zoomKey receives the extended key ("\0Q", "\0I", "\0G") for action 4.
int mapsMenu(Station& st, std::string& zoomKey);
int featuresMenu(Station& st);
int mapConfigMenu(Station& st);
int showMenu(Station& st);
int plotsMenu(Station& st);

// Carries out an action of the menu (all but 4, which is the caller's key).
void performMapAction(Station& st, int action);

}  // namespace zelt
