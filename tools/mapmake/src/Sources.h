// Reading the geographic inputs: TopoJSON topologies, GeoJSON files and city
// lists (CSV). Every input becomes plain features: polygons as closed rings and
// lines as open paths, in east-positive degrees.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Geo.h"

namespace mapmake {

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Feature {
    std::string id;                              // "id" of the feature, "" if none
    std::map<std::string, std::string> props;    // properties, numbers as text
    std::vector<Path> rings;                     // polygon rings (closed: first == last)
    std::vector<Path> lines;                     // line strings
    std::vector<LonLat> points;                  // point geometries
    Box box;                                     // of rings, lines and points

    // The value of a property, "id" for the feature id, "" if absent.
    std::string value(const std::string& key) const;
};

// One layer of features: a TopoJSON object or a whole GeoJSON file.
struct FeatureSet {
    std::string name;
    std::vector<Feature> features;
};

// A geographic file: its layers by name. A GeoJSON file has one layer named
// "" (and also reachable under any name, since it has no other).
struct GeoSource {
    std::string path;
    std::map<std::string, FeatureSet> objects;
    const FeatureSet& object(const std::string& name) const;
};

// Reads a TopoJSON ("type": "Topology") or GeoJSON (FeatureCollection, Feature
// or a bare geometry) file. Throws InputError with the reason.
GeoSource loadGeoFile(const std::string& path);
GeoSource parseGeoText(const std::string& text, const std::string& pathForMessages);

// A populated place of a city list.
struct City {
    std::string name;      // as in the file (UTF-8)
    std::string country;   // ISO code
    std::string admin;     // first-level division (US: state postal code)
    std::string feature;   // place class: PPLC capital, PPLA division seat, ...
    double population = 0;
    LonLat pos;
};

// Reads a CSV city list with a header line. Columns are found by name: name,
// population, lat (or latitude), lon (or lng, longitude), and optionally country,
// admin, feature. Fields may be quoted ("..." with "" for a quote).
std::vector<City> loadCities(const std::string& path);
std::vector<City> parseCities(const std::string& text, const std::string& pathForMessages);

// Splits one CSV line into fields (quotes honoured).
std::vector<std::string> splitCsvLine(const std::string& line);

std::string readWholeFile(const std::string& path);

}  // namespace mapmake
