// Basic geometry of the map maker. Inside mapmake longitudes are east-positive
// degrees, as in GeoJSON and TopoJSON; the station's files are west-positive and
// the conversion happens only where those files are written and read.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace mapmake {

constexpr double kDegPerRad = 57.29577951308232;

struct LonLat {
    double lon = 0;
    double lat = 0;
    bool operator==(const LonLat&) const = default;
};

using Path = std::vector<LonLat>;

// A longitude/latitude rectangle. West may be below -180 or east above 180 when
// a map is unwrapped about a centre far from Greenwich (Alaska, the Pacific).
struct Box {
    double west = std::numeric_limits<double>::infinity();
    double south = std::numeric_limits<double>::infinity();
    double east = -std::numeric_limits<double>::infinity();
    double north = -std::numeric_limits<double>::infinity();

    static Box of(double west, double south, double east, double north) {
        Box b;
        b.west = west; b.south = south; b.east = east; b.north = north;
        return b;
    }
    bool empty() const { return !(west <= east && south <= north); }
    void add(const LonLat& p) {
        west = std::min(west, p.lon); east = std::max(east, p.lon);
        south = std::min(south, p.lat); north = std::max(north, p.lat);
    }
    void add(const Box& b) {
        if (b.empty()) return;
        west = std::min(west, b.west); east = std::max(east, b.east);
        south = std::min(south, b.south); north = std::max(north, b.north);
    }
    bool contains(const LonLat& p) const {
        return p.lon >= west && p.lon <= east && p.lat >= south && p.lat <= north;
    }
    bool intersects(const Box& b) const {
        return !empty() && !b.empty() && b.west <= east && b.east >= west &&
               b.south <= north && b.north >= south;
    }
    Box grown(double dLon, double dLat) const {
        return of(west - dLon, south - dLat, east + dLon, north + dLat);
    }
    double centreLon() const { return (west + east) / 2; }
    double centreLat() const { return (south + north) / 2; }
};

// The longitude equal to lon modulo 360 that lies within 180 degrees of centre.
inline double unwrapLon(double lon, double centre) {
    double d = std::remainder(lon - centre, 360.0);
    return centre + d;
}

inline double cosDeg(double deg) { return std::cos(deg / kDegPerRad); }

}  // namespace mapmake
