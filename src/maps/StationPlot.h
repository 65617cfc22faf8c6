// Station plotting: every P-list entry drawn on the map from its entry alone.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// The look of a drawing: the usual one, or the track replay's (cyan, with
// the previous course vector drawn over in black).
enum class PlotLook { Usual, Replay };

// What a drawing of an entry is for.
enum class PlotMode {
    Plain,        // the map's drawing of the entry
    NewReport,    // the new report of a commit (red in DX mode)
    OldPosition,  // the old position of a commit's station, drawn over in dark blue
};

// Draws one entry (index 143 is the drawing slot); dfColour (0-9) colours
// the DF signal plot. Sets st.plot.drawnFlag: -1 when the entry lay in the
// drawing area or is an area object, else 0. The error location becomes
// "DrwUnit. Sym=" and the symbol.
void DrwUnit(Station& st, PlotLook look, int index, const std::string& filter, int dfColour,
             PlotMode mode);
// DrwUnit over the P-list (0 to the count) with the current JUST filter.
void plotAllStations(Station& st);
// Moves the map centre so that the map follows a station at (lat, lon); true
// when it moved. A followed P-list entry (not -1) is offered to the NMEA
// output.
bool autoTrack(Station& st, double lat, double lon, int followed = -1);
// Age in hours (0 to 48) of a report from columns 11-18 of its entry (type and
// time stamp), against the current UTC time stamp.
double stationAge(Station& st, std::string_view typeAndStamp);
// The pixel at a bearing (degrees) and distance (nautical miles) from a
// position; the distance is limited in place to 8 x range. A bearing of 0
// means no offset.
void offsetPoint(Station& st, double bearing, double& distance, double lon, double lat,
                 double& x, double& y);
// The PHG circle mode of the plotting: 0 off, -1 circles on, 2 during the DF
// signal plot, 3 after it.
void setPhgMode(Station& st, int mode);
// Writes the label of one station next to its symbol at pixel (x, y).
void indocalls(Station& st, double x, double y, const std::string& symbol, double age,
               char mark, const std::string& label);

}  // namespace zelt
