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
    kMapGoHome = 10,       // the Home key handed back in zoomKey, then the MAPS-GO notice
    kMapNewList = 11,      // redraw after a change of map list, then offer the list's view
};

// The MAPS menu. zoomKey receives the extended key ("\0Q", "\0I", "\0G") for
// actions 4 and 10.
int mapsMenu(Station& st, std::string& zoomKey);
int featuresMenu(Station& st);
int mapConfigMenu(Station& st);
int showMenu(Station& st);
int plotsMenu(Station& st);

// Carries out an action of the menu (all but 4 and 10, which are the caller's key).
void performMapAction(Station& st, int action);
// The notice of MAPS, "G", shown once the Home key has redrawn the map.
void goHomeNotice(Station& st);

}  // namespace zelt
