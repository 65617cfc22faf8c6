/*
 * Turns the text of geographic files and city lists into plain in-memory records. parseGeoText
 * parses the JSON and picks a reader by its "type": readTopology decodes the shared arcs first and
 * then builds geometries out of them, while readGeoJson takes coordinates as they stand. Both
 * readers store a feature's shapes before calling finishBox, because the box is computed from what
 * is already stored. City lists go a separate way, one line at a time through splitCsvLine, with
 * columns found from the header. Rejected input surfaces as an InputError whose message begins
 * with the path.
 */
#include "Sources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mapmake {

using nlohmann::json;

std::string Feature::value(const std::string& key) const {
    // "id" is answered from the field, so an entry of that name in props is not consulted. An
    // absent property and one stored as "" look the same to the caller.
    if (key == "id") return id;
    auto it = props.find(key);
    return it == props.end() ? std::string() : it->second;
}

// Tries the exact name first, then falls back to the sole object whatever it is called; this is
// how a GeoJSON layer, stored under "", answers to any name. With several objects a wrong name
// throws and lists the known ones. The reference points into this GeoSource, which must outlive
// it.
const FeatureSet& GeoSource::object(const std::string& name) const {
    auto it = objects.find(name);
    if (it != objects.end()) return it->second;
    if (objects.size() == 1) return objects.begin()->second;
    std::string known;
    for (auto& [k, v] : objects) known += (known.empty() ? "" : ", ") + k;
    throw InputError(path + ": no object \"" + name + "\" (it has: " + known + ")");
}

// Binary mode hands the bytes over unchanged, line ends included. An empty file gives "", and it
// is left to the parsers to reject it.
std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(path + ": cannot open");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::string scalarText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    // Integers must be tested before the general number case, since is_number() is true for them
    // too. That way 1234567890123456 keeps all its digits instead of being rounded to 15.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) {
        std::ostringstream s;
        // Fifteen significant digits hide binary rounding noise, so 0.1 comes out as "0.1".
        s.precision(15);
        s << v.get<double>();
        return s.str();
    }
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // A null becomes "", the same text value() gives for an absent property; arrays and objects
    // below keep their JSON text.
    if (v.is_null()) return "";
    return v.dump();
}

void readProps(const json& obj, Feature& f) {
    if (obj.contains("id")) f.id = scalarText(obj["id"]);
    if (obj.contains("properties") && obj["properties"].is_object())
        for (auto& [k, v] : obj["properties"].items()) f.props[k] = scalarText(v);
}

// Call this after the geometry is stored. A feature without any shape leaves its box as
// constructed.
void finishBox(Feature& f) {
    for (auto& r : f.rings) for (auto& p : r) f.box.add(p);
    for (auto& l : f.lines) for (auto& p : l) f.box.add(p);
    for (auto& p : f.points) f.box.add(p);
}

// Repeats the first point at the end unless it is already there: A B C becomes A B C A, and A B C
// A stays as it is. The callers' size test comes after this, so it counts the closing point.
void closeRing(Path& r) {
    if (r.size() >= 2 && !(r.front() == r.back())) r.push_back(r.front());
}

// ---- TopoJSON ----

struct Topology {
    // Absolute positions, already decoded. They must all be loaded before join() or geometry() is
    // used, since indices are checked against this size.
    std::vector<Path> arcs;
    bool quantized = false;
    // Applied only when quantized is set: degrees are the grid value times the scale plus the
    // translation.
    double sx = 1, sy = 1, tx = 0, ty = 0;
    std::string path;

    // Converts one position of a point geometry. Unlike arc points these are not differences from
    // a previous point, so only the transform applies: with sx 0.01 and tx -180, a grid x of 7500
    // gives -105.
    LonLat position(const json& pos) const {
        if (!pos.is_array() || pos.size() < 2) throw InputError(path + ": bad position");
        double x = pos[0].get<double>(), y = pos[1].get<double>();
        if (quantized) return {x * sx + tx, y * sy + ty};
        return {x, y};
    }

    // The points of a list of arc indices (negative ~i: arc i reversed), joined.
    Path join(const json& indices) const {
        Path out;
        for (auto& jv : indices) {
            long long i = jv.get<long long>();
            bool rev = i < 0;
            // The complement, not the negation, gives the arc: -1 means arc 0 reversed and -2
            // means arc 1 reversed, which leaves arc 0 a reversed form too.
            long long k = rev ? ~i : i;
            if (k < 0 || k >= static_cast<long long>(arcs.size()))
                throw InputError(path + ": arc index " + std::to_string(i) + " out of range");
            const Path& a = arcs[static_cast<size_t>(k)];
            size_t n = a.size();
            for (size_t j = 0; j < n; ++j) {
                // With arc 0 = A B C and arc 1 = D C, the indices 0, -2 read A B C and then C D;
                // the second C is skipped and the result is A B C D.
                const LonLat& p = rev ? a[n - 1 - j] : a[j];
                // consecutive arcs share their joining point: write it once
                if (j == 0 && !out.empty() && out.back() == p) continue;
                out.push_back(p);
            }
        }
        return out;
    }

    // Appends the shapes of g to f without clearing it, so the members of a nested collection all
    // end up in one feature. A geometry without a type adds nothing, and the feature keeps its
    // properties.
    void geometry(const json& g, Feature& f) const {
        std::string type = g.value("type", "");
        if (type == "Polygon") {
            // Four points is the least for a closed ring: three corners and the repeated first
            // one. A two-point ring closes to A B A and is dropped. Outer rings and holes go into
            // the same list.
            for (auto& ring : g["arcs"]) { Path r = join(ring); closeRing(r); if (r.size() >= 4) f.rings.push_back(std::move(r)); }
        } else if (type == "MultiPolygon") {
            for (auto& poly : g["arcs"])
                for (auto& ring : poly) { Path r = join(ring); closeRing(r); if (r.size() >= 4) f.rings.push_back(std::move(r)); }
        } else if (type == "LineString") {
            Path l = join(g["arcs"]);
            if (l.size() >= 2) f.lines.push_back(std::move(l));
        } else if (type == "MultiLineString") {
            for (auto& line : g["arcs"]) { Path l = join(line); if (l.size() >= 2) f.lines.push_back(std::move(l)); }
        } else if (type == "Point") {
            f.points.push_back(position(g["coordinates"]));
        } else if (type == "MultiPoint") {
            for (auto& p : g["coordinates"]) f.points.push_back(position(p));
        } else if (type == "GeometryCollection") {
            for (auto& sub : g["geometries"]) geometry(sub, f);
        } else if (type.empty() || type == "null") {
        } else {
            throw InputError(path + ": unknown geometry type " + type);
        }
    }
};

GeoSource readTopology(const json& doc, const std::string& path) {
    Topology t;
    t.path = path;
    if (doc.contains("transform")) {
        auto& tr = doc["transform"];
        t.quantized = true;
        t.sx = tr["scale"][0].get<double>(); t.sy = tr["scale"][1].get<double>();
        t.tx = tr["translate"][0].get<double>(); t.ty = tr["translate"][1].get<double>();
    }
    if (!doc.contains("arcs") || !doc["arcs"].is_array()) throw InputError(path + ": topology without arcs");
    for (auto& a : doc["arcs"]) {
        Path p;
        // The running sum starts afresh for each arc, because the first position of a quantized
        // arc is absolute and the later ones are differences: (10,5), (2,-1) decodes to grid
        // points (10,5), (12,4). The sum is kept in grid units and transformed per point, so
        // scaling errors do not add up.
        double x = 0, y = 0;
        for (auto& pos : a) {
            if (t.quantized) {
                x += pos[0].get<double>(); y += pos[1].get<double>();
                p.push_back({x * t.sx + t.tx, y * t.sy + t.ty});
            } else {
                p.push_back({pos[0].get<double>(), pos[1].get<double>()});
            }
        }
        t.arcs.push_back(std::move(p));
    }
    GeoSource src;
    src.path = path;
    if (!doc.contains("objects") || !doc["objects"].is_object()) throw InputError(path + ": topology without objects");
    for (auto& [name, obj] : doc["objects"].items()) {
        FeatureSet set;
        set.name = name;
        auto addOne = [&](const json& g) {
            Feature f;
            readProps(g, f);
            t.geometry(g, f);
            finishBox(f);
            set.features.push_back(std::move(f));
        };
        // A collection at the top of an object is a layer, so each member becomes a feature with
        // its own id and properties. Any other geometry makes a layer of one feature.
        if (obj.value("type", "") == "GeometryCollection") {
            for (auto& g : obj["geometries"]) addOne(g);
        } else {
            addOne(obj);
        }
        src.objects[name] = std::move(set);
    }
    return src;
}

// ---- GeoJSON ----

LonLat geoPos(const json& p, const std::string& path) {
    if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
        throw InputError(path + ": bad coordinate");
    return {p[0].get<double>(), p[1].get<double>()};
}

// Consecutive equal points are written once. This happens before the callers test the length, so a
// ring A A B A shrinks to A B A and is dropped as too short.
Path geoPath(const json& a, const std::string& path) {
    Path out;
    for (auto& p : a) {
        LonLat q = geoPos(p, path);
        if (!out.empty() && out.back() == q) continue;
        out.push_back(q);
    }
    return out;
}

void geoGeometry(const json& g, Feature& f, const std::string& path) {
    // A null geometry is a feature without a shape. It has to leave here, because value() on a
    // null JSON value throws.
    if (g.is_null()) return;
    std::string type = g.value("type", "");
    const json& c = g.contains("coordinates") ? g["coordinates"] : json();
    if (type == "Polygon") {
        for (auto& ring : c) { Path r = geoPath(ring, path); closeRing(r); if (r.size() >= 4) f.rings.push_back(std::move(r)); }
    } else if (type == "MultiPolygon") {
        for (auto& poly : c)
            for (auto& ring : poly) { Path r = geoPath(ring, path); closeRing(r); if (r.size() >= 4) f.rings.push_back(std::move(r)); }
    } else if (type == "LineString") {
        Path l = geoPath(c, path);
        if (l.size() >= 2) f.lines.push_back(std::move(l));
    } else if (type == "MultiLineString") {
        for (auto& line : c) { Path l = geoPath(line, path); if (l.size() >= 2) f.lines.push_back(std::move(l)); }
    } else if (type == "Point") {
        f.points.push_back(geoPos(c, path));
    } else if (type == "MultiPoint") {
        for (auto& p : c) f.points.push_back(geoPos(p, path));
    } else if (type == "GeometryCollection") {
        for (auto& sub : g["geometries"]) geoGeometry(sub, f, path);
    } else {
        throw InputError(path + ": unknown geometry type \"" + type + "\"");
    }
}

GeoSource readGeoJson(const json& doc, const std::string& path) {
    FeatureSet set;
    auto addFeature = [&](const json& feat) {
        Feature f;
        readProps(feat, f);
        geoGeometry(feat.contains("geometry") ? feat["geometry"] : json(), f, path);
        finishBox(f);
        set.features.push_back(std::move(f));
    };
    // A collection gives one feature per member and a single Feature gives one. Anything else is
    // taken as a bare geometry, so an unknown or missing type is refused in geoGeometry.
    std::string type = doc.value("type", "");
    if (type == "FeatureCollection") {
        for (auto& feat : doc["features"]) addFeature(feat);
    } else if (type == "Feature") {
        addFeature(doc);
    } else {
        Feature f;
        geoGeometry(doc, f, path);
        finishBox(f);
        set.features.push_back(std::move(f));
    }
    GeoSource src;
    src.path = path;
    src.objects[""] = std::move(set);
    return src;
}

}  // namespace

GeoSource parseGeoText(const std::string& text, const std::string& path) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw InputError(path + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw InputError(path + ": not a GeoJSON or TopoJSON object");
    // The readers convert values without testing each type first; a mismatch thrown by the JSON
    // library, such as text where a number belongs, is turned into an InputError here. InputErrors
    // thrown by the readers pass through unchanged.
    try {
        if (doc.value("type", "") == "Topology") return readTopology(doc, path);
        return readGeoJson(doc, path);
    } catch (const json::exception& e) {
        throw InputError(path + ": unexpected content: " + e.what());
    }
}

GeoSource loadGeoFile(const std::string& path) { return parseGeoText(readWholeFile(path), path); }

// ---- city lists ----

std::vector<std::string> splitCsvLine(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside a quoted field stands for one quote, and the extra ++i
                // steps over its second half: "a ""b"", c",5 gives the fields a "b", c and 5.
                if (i + 1 < line.size() && line[i + 1] == '"') { cur += '"'; ++i; }
                else quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r' && c != '\n') {
            cur += c;
        }
    }
    // The last field has no comma after it, so it is added here. An empty line therefore gives one
    // empty field, not none.
    out.push_back(cur);
    return out;
}

std::vector<City> parseCities(const std::string& text, const std::string& path) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) throw InputError(path + ": empty city list");
    auto head = splitCsvLine(line);
    auto col = [&](std::initializer_list<const char*> names) -> int {
        // Header names must match exactly, case included. The leftmost matching column wins,
        // whatever the order of the accepted names.
        for (size_t i = 0; i < head.size(); ++i)
            for (auto n : names) if (head[i] == n) return static_cast<int>(i);
        return -1;
    };
    int cName = col({"name"}), cPop = col({"population", "pop"}), cLat = col({"lat", "latitude"}),
        cLon = col({"lon", "lng", "longitude"}), cCountry = col({"country", "country_code"}),
        cAdmin = col({"admin", "admin1", "state"}), cFeat = col({"feature", "feature_code"});
    if (cName < 0 || cLat < 0 || cLon < 0)
        throw InputError(path + ": the header needs the columns name, lat and lon");
    std::vector<City> out;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line == "\r") continue;
        auto f = splitCsvLine(line);
        // An optional column missing from the header (-1) and a row that is too short both read as
        // "".
        auto get = [&](int c) { return c >= 0 && c < static_cast<int>(f.size()) ? f[static_cast<size_t>(c)] : std::string(); };
        City c;
        c.name = get(cName);
        c.country = get(cCountry);
        c.admin = get(cAdmin);
        c.feature = get(cFeat);
        // An empty latitude or longitude makes std::stod throw and rejects the whole list, whereas
        // an empty population counts as 0.
        try {
            c.pos.lat = std::stod(get(cLat));
            c.pos.lon = std::stod(get(cLon));
            std::string p = get(cPop);
            c.population = p.empty() ? 0 : std::stod(p);
        } catch (const std::exception&) {
            throw InputError(path + ": line " + std::to_string(lineNo) + ": bad number");
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<City> loadCities(const std::string& path) { return parseCities(readWholeFile(path), path); }

}  // namespace mapmake
