// Station plotting, first form: each entry is marked by one pixel at its
// position in colour 7. The full plotting (colours by report type and age,
// course vectors, labels, circles) replaces these bodies.
#include "maps/StationPlot.h"

#include "core/Record.h"
#include "core/Station.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "stations/StationTable.h"

namespace zelt {

void DrwUnit(Station& st, int replay, int index, const std::string& filter, int dfColour,
             int mode) {
    (void)replay;
    (void)filter;
    (void)dfColour;
    (void)mode;
    if (index < 0 || index >= kPListRecords) return;
    const EntryPosition pos = entryPosition(st.tables.plist[index]);
    if (pos.lat == 0 && pos.lon == 0) return;
    st.platform.display.pset(Xval(st, pos.lon), Yval(st, pos.lat), 7);
}

void plotAllStations(Station& st) {
    for (int i = 0; i <= st.tables.plistCount && i < kPListRecords; ++i) DrwUnit(st, 0, i, "", 0, 0);
}

bool autoTrack(Station& st, double lat, double lon) {
    (void)st;
    (void)lat;
    (void)lon;
    return false;
}

double stationAge(Station& st, std::string_view typeAndStamp) {
    (void)st;
    (void)typeAndStamp;
    return 0;
}

void offsetPoint(Station& st, double bearing, double& distance, double lon, double lat,
                 double& x, double& y) {
    (void)bearing;
    if (distance > 8 * st.settings.range) distance = 8 * st.settings.range;
    x = Xval(st, lon);
    y = Yval(st, lat);
}

void setPhgMode(Station& st, int mode) {
    (void)st;
    (void)mode;
}

void indocalls(Station& st, double x, double y, const std::string& symbol, double age,
               char mark, const std::string& label) {
    (void)st;
    (void)x;
    (void)y;
    (void)symbol;
    (void)age;
    (void)mark;
    (void)label;
}

}  // namespace zelt
