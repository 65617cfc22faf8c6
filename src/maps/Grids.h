// Plots over the map: CAP grids, range rings with the distance and bearing to
// the cursor, Maidenhead grid squares, and the DX callsigns file.
#pragma once
#include <string>

namespace zelt {

struct Station;

void drawCapGrids(Station& st);
void drawRangeRings(Station& st);
void drawGridSquares(Station& st);
void showDxCalls(Station& st);

// The 6-character locator of a position (west-positive longitude).
std::string gridSquare(double lat, double lon);
// Great-circle distance (nautical miles) and bearing (degrees) from one point to another.
void distanceBearing(double lat1, double lon1, double lat2, double lon2, double& nmiles,
                     double& bearing);

}  // namespace zelt
