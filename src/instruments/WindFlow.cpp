// The wind-flow display: the winds of the weather stations interpolated
// over a grid of the map, one arrow line per grid point.
#include <cmath>
#include <string_view>
#include <vector>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "instruments/WeatherCommands.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr std::string_view kWindSymbols = "$(*:<@QT_egptw{W";
constexpr int kArrowColour = 7, kPointColour = 9;
constexpr double kRadians = 57.3;

struct WindPoint {
    double x = 0, y = 0;
    double weight = 0;  // 9 ln(s + 2), 0 without wind
    double angle = 0;   // (90 - direction) in radians
};

std::vector<WindPoint> windStations(Station& st) {
    std::vector<WindPoint> out;
    const StationTables& t = st.tables;
    for (int i = 0; i <= t.plistCount && i < kPListCapacity; ++i) {
        const std::string& e = t.plist[static_cast<std::size_t>(i)];
        if (kWindSymbols.find(colChar(e, 37)) == std::string_view::npos || colChar(e, 37) == ' ') continue;
        const EntryPosition p = entryPosition(e);
        const double s = val(cols(e, 42, 44)), d = val(cols(e, 38, 40));
        out.push_back({Xval(st, p.lon), Yval(st, p.lat), s > 0 ? 9 * std::log(s + 2) : 0, (90 - d) / kRadians});
    }
    return out;
}

// The arrow of one grid point, weighted by the inverse square distance; a
// station on the point itself gives its own wind there.
void gridArrow(Station& st, const std::vector<WindPoint>& winds, double X, double Y) {
    const double k = st.maps.cosCentreLat != 0 ? st.maps.cosCentreLat : 1;
    double sw = 0, su = 0, sv = 0;
    for (const WindPoint& p : winds) {
        const double d2 = (X - p.x) * (X - p.x) + (Y - p.y) * (Y - p.y);
        const double u = p.weight * std::cos(p.angle) / k, v = -p.weight * std::sin(p.angle);
        if (d2 == 0) {
            sw = 1, su = u, sv = v;
            break;
        }
        const double w = 1 / d2;
        sw += w;
        su += w * u;
        sv += w * v;
    }
    Display& d = st.platform.display;
    if (sw != 0) d.line(X, Y, X + su / sw, Y + sv / sw, kArrowColour);
    d.circle(X, Y, 1, kPointColour);
}

}  // namespace

void WindFlow(Station& st) {
    const std::vector<WindPoint> winds = windStations(st);
    for (int Y = 16; Y <= 316; Y += 24)
        for (int X = 20; X <= 640; X += 30) gridArrow(st, winds, X, Y);
}

}  // namespace zelt
