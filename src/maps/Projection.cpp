// The projection of the map view onto the screen.
#include "maps/Projection.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Station.h"

namespace zelt {

namespace {
constexpr double kDegPerRadian = 57.296;
constexpr double kPixelAspect = 1.3714286;  // 48/35: the pixel shape of 640 x 350 on 4:3
}  // namespace

void initMapGeometry(Station& st) {
    MapState& m = st.maps;
    const double yAspect = st.exec.yAspect;
    const double yCentre = st.exec.yCentre;
    m.pvTop = yCentre;
    m.pvDepth = 700 * yAspect;
    m.pvScale = yAspect * (m.pvDepth * 350) / 4;
    m.pvSlope = 320 / yCentre;
}

void computeCosCentreLat(Station& st) {
    st.maps.cosCentreLat = std::cos(st.settings.centreLat / kDegPerRadian);
}

void computeDerivedValues(Station& st) {
    MapState& m = st.maps;
    const double range = st.settings.range;
    m.pixelsPerDegree = range != 0 ? 10000 / range : 10000;
    m.xAspect = kPixelAspect * m.cosCentreLat;
    m.pixelsPerDegreeLat = m.pixelsPerDegree * st.exec.yAspect;
}

double xPixel(const Station& st, double lon) {
    return (st.settings.centreLon - lon) * st.maps.pixelsPerDegree * st.maps.xAspect + 320;
}

double yPixel(const Station& st, double lat) {
    return (st.settings.centreLat - lat) * st.maps.pixelsPerDegree * st.exec.yAspect +
           st.exec.yCentre;
}

double Xval(Station& st, double lon) {
    st.trap.location = "in Xval";
    const double d = st.settings.centreLon - lon;
    const double a = d / st.settings.range;
    if (a > 2) return 20000;
    if (a >= -2) return d * st.maps.pixelsPerDegree * st.maps.xAspect + 320;
    return -20000;
}

double Yval(Station& st, double lat) {
    st.trap.location = "in Yval";
    const double d = st.settings.centreLat - lat;
    const double a = d / st.settings.range;
    if (a > 2) return 20000;
    if (a >= -2) return d * st.maps.pixelsPerDegree * st.exec.yAspect + st.exec.yCentre;
    return -20000;
}

void pixelToLatLon(const Station& st, double x, double y, double& lat, double& lon) {
    const MapState& m = st.maps;
    lon = st.settings.centreLon - (x - 320) / (m.pixelsPerDegree * m.xAspect);
    lat = st.settings.centreLat - (y - st.exec.yCentre) / (m.pixelsPerDegree * st.exec.yAspect);
}

void perspectiveTransform(const Station& st, double& x, double& y) {
    const MapState& m = st.maps;
    // Rows below the clamp would reach the vanishing depth; the clamp follows
    // the screen height so that the 200-line modes stay in range too.
    const double clamp = 360 * st.exec.yAspect;
    if (y > clamp) y = clamp;
    const double yp = m.pvScale / (m.pvDepth - y) + m.pvTop;
    const double xp = 640 - yp * m.pvSlope + (yp - st.exec.yCentre) * x / st.exec.yCentre;
    x = xp;
    y = yp;
}

double powerOfTwoRange(double range) {
    if (!(range > 0)) return range;
    return std::pow(2.0, basicInt(std::log(range) / std::log(2.0) + 0.000001));
}

void applyRangeLimits(Station& st) {
    float& range = st.settings.range;
    const float asked = range;
    if (range > 8192) range = 8192;
    const MapSlot& slot = st.maps.slots[st.maps.currentSlot];
    if (range < 0.125f && slot.scale < 2400) range = 0.125f;
    if (range < 0.03125f) range = 0.03125f;
    // The label range was scaled with the range asked for: it follows the
    // range as clamped, so the labels keep their detail at the limit.
    if (range != asked && asked > 0) st.maps.labelDetailRange *= range / asked;
}

}  // namespace zelt
