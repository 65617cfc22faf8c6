// The one projection of the map: latitude and longitude (west-positive) to
// screen pixels under the current view, its inverse for the mouse, the tilted
// perspective view, and the range rules of the view.
#pragma once

namespace zelt {

struct Station;

// Sets the display-dependent constants from yCentre and yAspect (start-up and
// after a change of graphics mode): the perspective constants.
void initMapGeometry(Station& st);

// cosCentreLat from the view centre.
void computeCosCentreLat(Station& st);
// pixelsPerDegree, xAspect and pixelsPerDegreeLat from the range and cosCentreLat.
void computeDerivedValues(Station& st);

// Pixel column of a longitude, pixel row of a latitude; far points give the
// sentinels +20000 / -20000.
double Xval(Station& st, double lon);
double Yval(Station& st, double lat);
// The same projection without the sentinels.
double xPixel(const Station& st, double lon);
double yPixel(const Station& st, double lat);

// Inverse of the plan projection.
void pixelToLatLon(const Station& st, double x, double y, double& lat, double& lon);

// The perspective view of a projected pixel, in place.
void perspectiveTransform(const Station& st, double& x, double& y);

// A range rounded down to a power of two: 2 ^ INT(ln(r) / ln(2) + 0.000001).
double powerOfTwoRange(double range);

// The limits of the range applied before every redraw: at most 8192, at least
// 0.125 (0.03125 when the map in memory has a scale of 2400 or more).
void applyRangeLimits(Station& st);

}  // namespace zelt
