// Station plotting: every P-list entry drawn on the map from its entry alone.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Draws one entry (index 143 is the drawing slot). replay not 0 gives the
// replay look; mode 0 normal, 1 the new report of a commit, 2 its old position.
void DrwUnit(Station& st, int replay, int index, const std::string& filter, int dfColour,
             int mode);
// DrwUnit over the P-list with the current JUST filter.
void plotAllStations(Station& st);
// Moves the map centre so that the map follows a station; true when it moved.
bool autoTrack(Station& st, double lat, double lon);
// Age in hours of a report from columns 11-18 of its entry (type and time stamp).
double stationAge(Station& st, std::string_view typeAndStamp);
// The pixel at a bearing and distance from a position; distance limited in
// place to 8 x range.
void offsetPoint(Station& st, double bearing, double& distance, double lon, double lat,
                 double& x, double& y);
// The PHG circle mode of the plotting: 0 off, -1 circles on, 2 during the DF
// signal plot, 3 after it.
void setPhgMode(Station& st, int mode);
// Writes the label of one station next to its symbol.
void indocalls(Station& st, double x, double y, const std::string& symbol, double age,
               char mark, const std::string& label);

}  // namespace zelt
