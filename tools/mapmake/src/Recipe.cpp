/*
 * Turns a JSON recipe into map files and, if asked, a map list. runRecipeFile parses the text and
 * runRecipe drives the work: Builder::plan settles name, area and size of the maps, the group pass
 * may shrink sizes, and then Builder::build draws the wanted ones. That order matters, because the
 * drawn extent follows from the final size. Sources reads a geographic file or city list on first
 * use and keeps it for later maps. Bad input ends the run through fail or a RecipeError that says
 * where in the recipe it stands.
 */
#include "Recipe.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "Labels.h"
#include "Lines.h"
#include "Sources.h"
#include "Text.h"

namespace mapmake {

using nlohmann::json;
namespace fs = std::filesystem;

// Returns the complaint, or an empty text for a good name. The name becomes a DOS file name before
// ".MAP", hence the eight characters and the refused device names. Lower case is refused, not
// converted.
std::string badMapName(const std::string& name) {
    if (name.empty() || name.size() > 8) return "a map name has 1 to 8 characters";
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return "a map name holds only A-Z, 0-9, \"-\" and \"_\"";
    static const std::set<std::string> devices = {"CON", "PRN", "AUX", "NUL", "CLOCK$",
        "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
        "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    if (devices.count(name)) return "\"" + name + "\" is a DOS device name";
    return "";
}

namespace {

// ---------------------------------------------------------------- helpers

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw RecipeError(where + ": " + what);
}

// Brings one value or a list to a list of texts. Null gives an empty list, which callers treat as
// no restriction. Numbers become their JSON text, so 36 and "36" select the same id.
std::vector<std::string> stringList(const json& v, const std::string& where) {
    std::vector<std::string> out;
    if (v.is_null()) return out;
    if (v.is_string()) { out.push_back(v.get<std::string>()); return out; }
    if (v.is_number()) { out.push_back(v.dump()); return out; }
    if (!v.is_array()) fail(where, "expected a text or a list of texts");
    for (auto& x : v) {
        if (x.is_string()) out.push_back(x.get<std::string>());
        else if (x.is_number()) out.push_back(x.dump());
        else fail(where, "expected texts in the list");
    }
    return out;
}

double number(const json& obj, const char* key, const std::string& where) {
    // Unlike numberOr, this refuses an explicit null as well as a missing key.
    if (!obj.contains(key)) fail(where, std::string("\"") + key + "\" is missing");
    if (!obj[key].is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    return obj[key].get<double>();
}

double numberOr(const json& obj, const char* key, double dflt, const std::string& where) {
    // Null counts as absent, so a map can set a key to null to get the default back in place of a
    // template's value.
    if (!obj.contains(key) || obj[key].is_null()) return dflt;
    if (!obj[key].is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    return obj[key].get<double>();
}

std::optional<int> attrOf(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key) || obj[key].is_null()) return std::nullopt;
    if (!obj[key].is_number_integer()) fail(where, std::string("\"") + key + "\" must be a whole number (an attribute)");
    int a = obj[key].get<int>();
    // A missing key gives no attribute at all, which is different from 0. 0 is refused along with
    // values above 15.
    if (a < 1 || a > 15) fail(where, std::string("\"") + key + "\": attributes are 1 to 15");
    return a;
}

// Replaces "{var}" in every text of a JSON value; a text that is exactly
// "{var}" takes the variable's value whatever its type.
json substitute(const json& v, const json& vars) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (auto& [k, val] : vars.items()) {
            std::string pat = "{" + k + "}";
            // Returning the value itself keeps its type: with p = 2, "{p}" becomes the number 2,
            // while "a{p}" becomes the text "a2".
            if (s == pat) return val;
            std::string rep = val.is_string() ? val.get<std::string>() : val.dump();
            // The search goes on behind the inserted text, so a value that contains its own
            // pattern cannot loop for ever. A variable handled later can still match inside text
            // inserted by an earlier one.
            for (size_t p = s.find(pat); p != std::string::npos; p = s.find(pat, p + rep.size()))
                s.replace(p, pat.size(), rep);
        }
        return s;
    }
    if (v.is_array()) {
        json out = json::array();
        for (auto& x : v) out.push_back(substitute(x, vars));
        return out;
    }
    if (v.is_object()) {
        json out = json::object();
        // Keys are copied as they are; substitution reaches only the values.
        for (auto& [k, x] : v.items()) out[k] = substitute(x, vars);
        return out;
    }
    return v;
}

// ---------------------------------------------------------------- sources

class Sources {
public:
    Sources(const json& decl, std::string dataDir, std::string recipeDir)
        : decl_(decl), dataDir_(std::move(dataDir)), recipeDir_(std::move(recipeDir)) {}

    // Loads a source on first use and then answers from the map. The object sits behind a
    // unique_ptr, so the reference stays valid while more sources are added; build relies on this
    // when it keeps pointers to feature sets in its layers.
    const GeoSource& geo(const std::string& name, const std::string& where) {
        auto it = geo_.find(name);
        if (it != geo_.end()) return *it->second;
        std::string path = resolve(name, where);
        if (isCsv(path)) fail(where, "source \"" + name + "\" is a city list, not a geographic file");
        if (!quiet_) std::cerr << "mapmake: reading " << path << "\n";
        auto src = std::make_unique<GeoSource>(loadGeoFile(path));
        return *(geo_[name] = std::move(src));
    }

    // Same scheme as geo, for city lists. The file extension decides which of the two may open a
    // source, so a name used for the wrong purpose fails before reading.
    const std::vector<City>& cities(const std::string& name, const std::string& where) {
        auto it = cities_.find(name);
        if (it != cities_.end()) return *it->second;
        std::string path = resolve(name, where);
        if (!isCsv(path)) fail(where, "source \"" + name + "\" is not a city list (.csv)");
        if (!quiet_) std::cerr << "mapmake: reading " << path << "\n";
        auto c = std::make_unique<std::vector<City>>(loadCities(path));
        return *(cities_[name] = std::move(c));
    }

    void setQuiet(bool q) { quiet_ = q; }

private:
    static bool isCsv(const std::string& p) {
        std::string e = fs::path(p).extension().string();
        return upperAscii(e) == ".CSV";
    }
    // Looks for a relative file in the data directory first and then beside the recipe, so a copy
    // in the data directory wins. If neither has it, the path in the preferred directory is
    // returned, and that is the path the loader is given.
    std::string resolve(const std::string& name, const std::string& where) {
        if (!decl_.contains(name)) fail(where, "no source named \"" + name + "\" in \"sources\"");
        const json& d = decl_[name];
        std::string file = d.is_string() ? d.get<std::string>() : d.value("file", "");
        if (file.empty()) fail("sources." + name, "needs a file name");
        fs::path p(file);
        if (p.is_absolute()) return file;
        if (!dataDir_.empty() && fs::exists(fs::path(dataDir_) / p)) return (fs::path(dataDir_) / p).string();
        if (fs::exists(fs::path(recipeDir_) / p)) return (fs::path(recipeDir_) / p).string();
        if (!dataDir_.empty()) return (fs::path(dataDir_) / p).string();   // let the reader report it
        return (fs::path(recipeDir_) / p).string();
    }

    json decl_;
    std::string dataDir_, recipeDir_;
    bool quiet_ = false;
    std::map<std::string, std::unique_ptr<GeoSource>> geo_;
    std::map<std::string, std::unique_ptr<std::vector<City>>> cities_;
};

// ---------------------------------------------------------------- selection

using Select = std::function<bool(const Feature&)>;

// Longitude box of points that may wrap the 180th meridian: the narrower of the
// plain box and the box with longitudes taken in 0..360.
Box wrapAwareBox(const std::vector<LonLat>& pts) {
    Box plain, shifted;
    for (auto p : pts) {
        plain.add(p);
        if (p.lon < 0) p.lon += 360;
        shifted.add(p);
    }
    if (plain.empty()) return plain;
    // Points at 170 and -170 make a plain box 340 degrees wide but a shifted one from 170 to 190,
    // so the shifted one wins. The small margin keeps the plain box when both are equally wide.
    if (shifted.east - shifted.west < plain.east - plain.west - 1e-9) {
        // The whole box moves by one offset, so its width survives while its centre returns to the
        // usual range.
        double c = unwrapLon(shifted.centreLon(), 0);
        double d = c - shifted.centreLon();
        return Box::of(shifted.west + d, shifted.south, shifted.east + d, shifted.north);
    }
    return plain;
}


// Builds one test per key, and a feature must pass them all. A null selection gives an empty
// function, which callers must check before calling and which stands for every feature. An empty
// object gives a function that accepts everything.
Select compileSelect(const json& sel, const Box* area, double areaCentreLon, const std::string& where) {
    if (sel.is_null()) return {};
    if (!sel.is_object()) fail(where, "\"select\" must be an object");
    std::vector<Select> tests;
    for (auto& [key, val] : sel.items()) {
        std::string w = where + ".select." + key;
        if (key == "ids") {
            auto ids = stringList(val, w);
            std::set<std::string> s(ids.begin(), ids.end());
            tests.push_back([s](const Feature& f) { return s.count(f.id) > 0; });
        } else if (key == "idPrefix") {
            auto ps = stringList(val, w);
            tests.push_back([ps](const Feature& f) {
                // rfind from position 0 can match only at the start, so this is a prefix test.
                for (auto& p : ps) if (f.id.rfind(p, 0) == 0) return true;
                return false;
            });
        } else if (key == "where" || key == "except") {
            if (!val.is_object()) fail(w, "expected an object of property: value(s)");
            std::vector<std::pair<std::string, std::set<std::string>>> conds;
            for (auto& [prop, vs] : val.items()) {
                auto list = stringList(vs, w + "." + prop);
                conds.push_back({prop, std::set<std::string>(list.begin(), list.end())});
            }
            bool negate = key == "except";
            // "where" needs a hit on every listed property, while a single hit on one property is
            // enough for "except" to reject. Values within one property are alternatives in both
            // cases.
            tests.push_back([conds, negate](const Feature& f) {
                for (auto& [prop, vs] : conds) {
                    bool hit = vs.count(f.value(prop)) > 0;
                    if (negate && hit) return false;
                    if (!negate && !hit) return false;
                }
                return true;
            });
        } else if (key == "inArea") {
            // areaOf passes no area, because there the selection is what defines it.
            if (!area) fail(w, "\"inArea\" needs the map's area");
            if (!val.is_number()) fail(w, "expected a margin in degrees");
            double m = val.get<double>();
            Box b = area->grown(m, m);
            tests.push_back([b, areaCentreLon](const Feature& f) {
                Box fb = f.box;
                if (fb.empty()) return false;
                // A box narrower than half the globe is moved as a whole to the side of the map:
                // with the map centred on -170, a feature centred on 175 is tested at -185. Only
                // boxes are compared, so a feature can pass although its outline stays outside.
                if (fb.east - fb.west < 180) {
                    double d = unwrapLon(fb.centreLon(), areaCentreLon) - fb.centreLon();
                    fb = Box::of(fb.west + d, fb.south, fb.east + d, fb.north);
                    return fb.intersects(b);
                }
                // A box of 180 degrees or more says little about where the feature lies, often
                // because it crosses the 180th meridian. Its ring vertices are moved and tested
                // one by one instead.
                for (auto& r : f.rings)
                    for (auto p : r) {
                        p.lon = unwrapLon(p.lon, areaCentreLon);
                        if (b.contains(p)) return true;
                    }
                return false;
            });
        } else {
            fail(w, "unknown selection (ids, idPrefix, where, except, inArea)");
        }
    }
    return [tests](const Feature& f) {
        for (auto& t : tests) if (!t(f)) return false;
        return true;
    };
}

// ---------------------------------------------------------------- one map

struct MapPlan {
    json j;
    std::string name;
    std::string where;
    Box area;               // east-positive, centre longitude within -180..180
    double maxRange = 0;
    double size = 0;
};

// Accepts three forms, tried in this order: "of" for the extent of selected features, a centre
// with half sizes, or four edges. "pad" widens only the first form. The result may reach past 180,
// but its centre does not.
Box areaOf(const json& a, Sources& sources, const std::string& where) {
    if (!a.is_object()) fail(where, "\"area\" must be an object");
    Box b;
    if (a.contains("of")) {
        const json& of = a["of"];
        std::string w = where + ".of";
        const GeoSource& src = sources.geo(of.value("source", ""), w);
        const FeatureSet& set = src.object(of.value("object", ""));
        Select sel = compileSelect(of.contains("select") ? of["select"] : json(), nullptr, 0, w);
        // "limit": only the parts within this box count (a country without its
        // far islands or overseas departments).
        std::optional<Box> limit;
        if (of.contains("limit") && !of["limit"].is_null()) {
            const json& l = of["limit"];
            limit = Box::of(number(l, "west", w + ".limit"), number(l, "south", w + ".limit"),
                            number(l, "east", w + ".limit"), number(l, "north", w + ".limit"));
        }
        std::vector<LonLat> pts;
        int n = 0;
        auto take = [&](const LonLat& p) {
            if (!limit) { pts.push_back(p); return; }
            // The point is moved to the limit's side of the 180th meridian before the test, and
            // kept in that position, so a limit across the meridian collects points that lie
            // together.
            LonLat q{unwrapLon(p.lon, limit->centreLon()), p.lat};
            if (limit->contains(q)) pts.push_back(q);
        };
        for (auto& f : set.features) {
            if (sel && !sel(f)) continue;
            ++n;
            for (auto& r : f.rings) for (auto& p : r) take(p);
            for (auto& l : f.lines) for (auto& p : l) take(p);
            for (auto& p : f.points) take(p);
        }
        // Two different mistakes get two messages: a selection that matches nothing, and a limit
        // that cuts away everything selected.
        if (n == 0) fail(w, "selects no feature");
        if (pts.empty()) fail(w, "nothing of the selected features lies within the limit");
        b = wrapAwareBox(pts);
        double pad = numberOr(a, "pad", 0, where);
        b = b.grown(pad, pad);
    } else if (a.contains("halfHeight") || a.contains("halfWidth")) {
        double lat = number(a, "lat", where), lon = number(a, "lon", where);
        double hh = number(a, "halfHeight", where), hw = number(a, "halfWidth", where);
        b = Box::of(lon - hw, lat - hh, lon + hw, lat + hh);
    } else {
        b = Box::of(number(a, "west", where), number(a, "south", where), number(a, "east", where),
                    number(a, "north", where));
    }
    if (b.empty()) fail(where, "the area is empty (west must be below east, south below north)");
    if (b.south < -90 || b.north > 90) fail(where, "latitudes must lie within -90 .. 90");
    // Keep the centre longitude within -180 .. 180.
    double c = b.centreLon(), d = unwrapLon(c, 0) - c;
    // West 170 and east 200 have their centre at 185, so both edges move by -360 and the box
    // becomes -190 to -160.
    return Box::of(b.west + d, b.south, b.east + d, b.north);
}

// The area the map can show: views the station gives this map reach the size
// in nautical miles from the centre, plus the screen's own half-size.
Box visibleExtent(const Box& area, double size) {
    double lat0 = area.centreLat(), lon0 = area.centreLon();
    double hh = (area.north - area.south) / 2;
    // A view of range r may be centred (size - r) / 60 degrees from the middle and shows 1.05 x r
    // / 60 more. The sum is largest at r = size, which leaves 1.05 x size / 60.
    double latHalf = 1.05 * size / 60;
    // Far from the equator the station accepts views far to the east and west
    // (its test shrinks longitudes by the cosine); views are taken up to 70
    // degrees. A map that is not a whole-world map keeps 30 degrees clear of the
    // longitude opposite its centre, where its lines are cut.
    double lonHalf = 0;
    // Tries 201 ranges from 0 to size and keeps the widest result. A small range lets the view
    // move further from the centre latitude, where the cosine is smaller and the accepted
    // longitudes reach further; a large range shows more around its centre.
    for (int i = 0; i <= 200; ++i) {
        double r = size * i / 200.0;
        double reach = std::min((size - r) / 60, hh);
        double phi = std::min(70.0, std::fabs(lat0) + reach);
        // The station's test allows a centre offset of (size - r) / (45 x cos), and half the
        // screen adds 1.05 x r / (45 x cos). Together that is size + 0.05 x r over the same
        // divisor.
        lonHalf = std::max(lonHalf, (size + 0.05 * r) / (45 * cosDeg(phi)));
    }
    lonHalf = std::min(lonHalf, area.east - area.west >= 300 ? 180.0 : 150.0);
    return Box::of(lon0 - lonHalf, std::max(-90.0, lat0 - latHalf), lon0 + lonHalf, std::min(90.0, lat0 + latHalf));
}

// Keeps two significant digits: 1234 becomes 1200 and 0.0567 becomes 0.056. It has to round down,
// because a larger scale would push coordinates past the limit the scale was computed from.
double roundDownTwoDigits(double v) {
    if (v <= 0) return v;
    double p = std::pow(10.0, std::floor(std::log10(v)) - 1);
    return std::floor(v / p) * p;
}

// Maps degrees to map units, with x growing east and y growing south from the origin. The result
// never has x = 0, so a vertex cannot be mistaken for a header; a point on the origin's meridian
// is moved one unit to the side it rounded from.
struct Projection {
    double originLat = 0, originLon = 0, scale = 1;
    std::pair<int, int> operator()(const LonLat& p) const {
        double fx = (p.lon - originLon) * scale;
        int x = static_cast<int>(std::lround(fx));
        int y = static_cast<int>(std::lround((originLat - p.lat) * scale));
        if (x == 0) x = fx < 0 ? -1 : 1;   // x = 0 marks a header
        return {x, y};
    }
};

class Builder {
public:
    Builder(const json& recipe, Sources& sources, const BuildOptions& opt)
        : sources_(sources), opt_(opt) {
        defaults_ = recipe.contains("defaults") ? recipe["defaults"] : json::object();
        templates_ = recipe.contains("templates") ? recipe["templates"] : json::object();
    }

    // A map with its templates: each template named in "use" (a name or a list,
    // applied in order, each with its own "use" first) gives the keys the map
    // does not set; a key "name+" appends its list to the list of "name".
    json withTemplates(const json& obj, const std::string& where, int depth) {
        // Nesting deeper than 16 is taken as a circle, which would otherwise recurse without end.
        if (depth > 16) fail(where, "templates use each other in a circle");
        json base = json::object();
        if (obj.contains("use")) {
            for (auto& t : stringList(obj["use"], where + ".use")) {
                if (!templates_.contains(t)) fail(where, "no template \"" + t + "\"");
                json tj = withTemplates(templates_[t], where + " (template " + t + ")", depth + 1);
                mergeInto(base, tj);
            }
        }
        // The object's own keys are merged after its templates, so they win. "use" has done its
        // work by then and is removed, or it would be refused as an unknown key.
        json own = obj;
        own.erase("use");
        mergeInto(base, own);
        return base;
    }
    // Three rules: "name+" appends to the list under "name", "vars" objects are merged key by key
    // so a map can change one variable, and other keys replace the old value whole.
    static void mergeInto(json& base, const json& add) {
        for (auto& [k, v] : add.items()) {
            if (k.size() > 1 && k.back() == '+') {
                std::string key = k.substr(0, k.size() - 1);
                // If there is no list to append to, an empty one is started, so "layers+" also
                // works without a "layers" below it. A value that is not a list is replaced by the
                // new list.
                if (!base.contains(key) || !base[key].is_array()) base[key] = json::array();
                if (v.is_array()) for (auto& x : v) base[key].push_back(x);
                else base[key].push_back(v);
            } else if (k == "vars" && base.contains("vars") && base["vars"].is_object() && v.is_object()) {
                for (auto& [vk, vv] : v.items()) base["vars"][vk] = vv;
            } else {
                base[k] = v;
            }
        }
    }

    // Settles all that can be known without drawing. Templates come first and variables after
    // them, so a map's own "vars" can fill placeholders in the templates it uses. Unknown keys are
    // checked last, which also catches misspelt ones that came from a template.
    MapPlan plan(const json& raw, size_t index) {
        std::string where = "maps[" + std::to_string(index) + "]";
        if (!raw.is_object()) fail(where, "each map is an object");
        // A map without "use" skips the merge, so a "name+" key in it is refused as unknown.
        json j = raw.contains("use") ? withTemplates(raw, where, 0) : raw;
        if (j.contains("vars")) j = substitute(j, j["vars"]);
        for (auto& [k, v] : j.items()) {
            static const std::set<std::string> known = {"name", "comment", "area", "maxRange", "fitMargin", "size",
                "clip", "format", "maxPoints", "maxLabels", "guideDistance", "minLabelRange", "outsideWeight",
                "layers", "cities", "regions", "vars", "note", "group"};
            if (!known.count(k)) fail(where + " (" + j.value("name", "") + ")", "unknown key \"" + k + "\"");
        }
        MapPlan s;
        s.j = j;
        s.name = j.value("name", "");
        s.where = where + " (" + s.name + ")";
        if (auto bad = badMapName(s.name); !bad.empty()) fail(s.where, bad);
        if (!j.contains("area")) fail(s.where, "\"area\" is missing");
        s.area = areaOf(j["area"], sources_, s.where + ".area");
        if (j.contains("maxRange") && j["maxRange"].is_string() && j["maxRange"] == "fit") {
            // The smallest power of two at which the whole area is on the screen:
            // 1.05 x range nautical miles up and down, 320 pixels left and right.
            double hh = (s.area.north - s.area.south) / 2, hw = (s.area.east - s.area.west) / 2;
            // The larger need of the two directions wins. A half-height of 5 degrees needs 300 /
            // 1.05 = 285.7 nautical miles, which becomes a range of 512 unless the width needs
            // more.
            double need = std::max(hh * 60 / 1.05, hw * cosDeg(s.area.centreLat()) * kXAspect * 10000 / 320);
            need *= numberOr(j, "fitMargin", 1, s.where);
            // The small subtraction keeps a need that is already a power of two from being doubled
            // by a rounding error in the logarithm. The floor of 0.125 keeps the logarithm away
            // from zero.
            s.maxRange = std::pow(2.0, std::ceil(std::log2(std::max(need, 0.125)) - 1e-9));
        } else {
            s.maxRange = number(j, "maxRange", s.where);
        }
        if (s.maxRange <= 0) fail(s.where, "\"maxRange\" must be above 0 (or \"fit\")");
        // An explicit size is taken as it is and also exempts the map from the group pass in
        // runRecipe.
        s.size = j.contains("size") ? number(j, "size", s.where) : entrySize(s.area, s.maxRange);
        return s;
    }

    // Looks in the map, then in the recipe's defaults, then falls back to dflt. The error names
    // the place where the bad value stands.
    double setting(const MapPlan& s, const char* key, double dflt) {
        if (s.j.contains(key)) return number(s.j, key, s.where);
        if (defaults_.contains(key)) return number(defaults_, key, "defaults");
        return dflt;
    }

    // Draws one planned map and writes its file. The steps depend on each other: size gives the
    // clip box, the box gives the scale and origin, and lines are simplified in those map units
    // before records and labels are put together.
    MapReport build(const MapPlan& s) {
        MapReport rep;
        rep.entry = {s.name, s.area.centreLat(), -s.area.centreLon(), s.size, s.j.value("comment", "")};
        // The comment ends up on one line of the map list, where a line break would split the
        // entry.
        for (char& c : rep.entry.comment) if (c == '\r' || c == '\n') c = ' ';
        std::string fmtName = s.j.value("format", defaults_.value("format", "plain"));
        MapFormat fmt;
        try { fmt = parseFormat(fmtName); } catch (const MapFormatError& e) { fail(s.where, e.what()); }
        int maxPoints = static_cast<int>(setting(s, "maxPoints", 3000));
        int maxLabels = static_cast<int>(setting(s, "maxLabels", 199));
        if (maxPoints < 2 || maxPoints > 3000) fail(s.where, "\"maxPoints\" is 2 to 3000 (the station's table)");
        if (maxLabels < 0 || maxLabels > 199) fail(s.where, "\"maxLabels\" is 0 to 199 (the station's table)");
        double guide = setting(s, "guideDistance", 0.05);
        double minLabelRange = setting(s, "minLabelRange", 1);

        double lat0 = s.area.centreLat(), lon0 = s.area.centreLon();
        Box clip = visibleExtent(s.area, s.size);
        if (s.j.contains("clip")) {
            const json& c = s.j["clip"];
            std::string w = s.where + ".clip";
            Box lim = Box::of(numberOr(c, "west", clip.west, w), numberOr(c, "south", clip.south, w),
                              numberOr(c, "east", clip.east, w), numberOr(c, "north", clip.north, w));
            // The recipe's clip box can only shrink the computed extent. Edges it leaves out keep
            // their computed value.
            clip = Box::of(std::max(clip.west, lim.west), std::max(clip.south, lim.south),
                           std::min(clip.east, lim.east), std::min(clip.north, lim.north));
            if (clip.empty()) fail(w, "the clip box leaves nothing of the map's area");
        }
        rep.clip = clip;

        Projection proj;
        if (fmt == MapFormat::Plain) {
            // The origin is the centre, so the farthest edge sets the scale and coordinates stay
            // within 32000 either way. An edge 7 degrees off gives 4571, rounded down to 4500, and
            // so at most 31500. The scale is capped at 60000.
            double ext = std::max({clip.north - lat0, lat0 - clip.south, clip.east - lon0, lon0 - clip.west});
            proj.originLat = lat0;
            proj.originLon = lon0;
            proj.scale = roundDownTwoDigits(std::min(32000.0 / ext, 60000.0));
        } else {
            // The tighter direction sets the scale. A box 10 degrees wide and 5 high allows 1503 /
            // 10 = 150.3 and 751 / 5 = 150.2, so the scale is 150.
            double sc = std::min((kCodedMaxX - kCodedMinX) / (clip.east - clip.west),
                                 (kCodedMaxY - kCodedMinY) / (clip.north - clip.south));
            sc = roundDownTwoDigits(sc);
            proj.scale = sc;
            // The origin lies north-west of the clip box by the smallest codes, so the box's
            // north-west corner lands on (96,48) and the rest of the box has larger coordinates.
            proj.originLat = clip.north + kCodedMinY / sc;
            proj.originLon = clip.west - kCodedMinX / sc;
        }
        rep.scale = proj.scale;

        // Lines.
        std::vector<LineLayer> layers;
        if (s.j.contains("layers")) {
            size_t li = 0;
            for (auto& lj : s.j["layers"]) {
                std::string w = s.where + ".layers[" + std::to_string(li++) + "]";
                LineLayer L;
                const GeoSource& src = sources_.geo(lj.value("source", ""), w);
                // The layer keeps a plain pointer into the source. Sources holds loaded files
                // until the run ends, so it stays valid for buildPolylines.
                L.set = &src.object(lj.value("object", ""));
                L.selected = compileSelect(lj.contains("select") ? lj["select"] : json(), &s.area, lon0, w);
                L.shared = attrOf(lj, "shared", w);
                L.outline = attrOf(lj, "outline", w);
                L.neighbour = attrOf(lj, "neighbour", w);
                L.lines = attrOf(lj, "lines", w);
                L.guide = lj.value("guide", false);
                for (auto& [k, v] : lj.items()) {
                    static const std::set<std::string> known = {"source", "object", "select", "shared", "outline",
                                                                "neighbour", "lines", "guide", "note"};
                    if (!known.count(k)) fail(w, "unknown key \"" + k + "\"");
                }
                layers.push_back(std::move(L));
            }
        }
        LineOptions lo;
        lo.centreLon = lon0;
        lo.clip = clip;
        lo.guideDistance = guide;
        auto polylines = buildPolylines(layers, lo);
        double outsideWeight = setting(s, "outsideWeight", 1);
        Box area = s.area;
        WeightFn weight;
        // With a weight of 1 inside and outside are equal, and the function is left empty.
        if (outsideWeight != 1)
            weight = [area, outsideWeight](const LonLat& p) { return area.contains(p) ? 1.0 : outsideWeight; };
        // One record of the budget is kept back for the end header and added again in rep.records
        // below. Costs come from recordsForLine, so the extra headers and repeated vertices of
        // split LineFormat lines are counted too.
        Simplified simp = simplifyToBudget(polylines, maxPoints - 1, proj,
                                           [fmt](int n) { return recordsForLine(fmt, n); }, weight);
        rep.tolerance = simp.tolerance;

        // Labels.
        std::vector<LabelCandidate> cands;
        addCityLabels(s, clip, lon0, cands);
        addRegionLabels(s, clip, lon0, minLabelRange, cands);
        auto placed = placeLabels(std::move(cands), maxLabels, minLabelRange);

        MapFileData m;
        m.originLat = proj.originLat;
        m.originLonW = -proj.originLon;
        m.scale = proj.scale;
        m.format = fmt;
        m.tolerance = simp.tolerance;
        for (auto& l : simp.lines) {
            // A header and its vertices must stay together in this order, since the writers and
            // drawMap tie vertices to the header before them.
            m.records.push_back({0, l.attr});
            for (auto& [x, y] : l.pts) m.records.push_back({x, y});
        }
        for (auto& p : placed) {
            // West-positive, unwrapped like the lines (beyond 180 for the far
            // Aleutians on a map of Alaska), so that each label sits where the
            // map's lines put its place.
            m.labels.push_back({p.text, p.pos.lat, -p.pos.lon, p.size});
            if (p.region) ++rep.regionLabels;
        }
        rep.records = simp.records + 1;
        rep.labels = static_cast<int>(m.labels.size());

        fs::path dir = fs::path(opt_.outDir) / "MAPS";
        fs::create_directories(dir);
        fs::path file = dir / (s.name + ".MAP");
        std::string bytes;
        // A coded format throws for a vertex outside its range; the error is passed on with the
        // map's name.
        try { bytes = writeMapFile(m); } catch (const MapFormatError& e) { fail(s.where, e.what()); }
        // Binary mode keeps the CR LF pairs and the code bytes as they were built.
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        if (!out) fail(s.where, "cannot write " + file.string());
        rep.file = file.string();
        rep.built = true;
        return rep;
    }

private:
    // Labels need not show beyond the largest range the map is ever drawn at;
    // ranges go by powers of two, so the cap is the power of two below the size.
    static double labelCap(const MapPlan& s) { return std::pow(2.0, std::floor(std::log2(std::max(s.size, 1.0)))); }

    // Gathers candidates from all city sets of the map first, then sorts them by population and
    // drops doubles across the sets. Doing it per set would let the same town through twice.
    void addCityLabels(const MapPlan& s, const Box& clip, double lon0, std::vector<LabelCandidate>& out) {
        if (!s.j.contains("cities")) return;
        size_t ci = 0;
        struct Seen { std::string text; LonLat pos; };
        std::vector<Seen> seen;
        std::vector<LabelCandidate> mine;
        for (auto& cj : s.j["cities"]) {
            std::string w = s.where + ".cities[" + std::to_string(ci++) + "]";
            for (auto& [k, v] : cj.items()) {
                static const std::set<std::string> known = {"source", "country", "admin", "exceptAdmin",
                    "minPopulation", "capitals", "inArea", "factor", "maxSize", "note"};
                if (!known.count(k)) fail(w, "unknown key \"" + k + "\"");
            }
            const auto& cities = sources_.cities(cj.value("source", ""), w);
            auto countries = stringList(cj.value("country", json()), w);
            auto admins = stringList(cj.value("admin", json()), w);
            auto exceptAdmins = stringList(cj.value("exceptAdmin", json()), w);
            // Feature codes that count as a capital. An empty list given in the recipe makes no
            // city one.
            auto capitals = stringList(cj.value("capitals", json::array({"PPLC"})), w);
            double minPop = numberOr(cj, "minPopulation", 0, w);
            double factor = numberOr(cj, "factor", 1, w);
            double maxSize = numberOr(cj, "maxSize", 8192, w);
            // "inArea" narrows the accepted places to the map's area plus a margin, but not beyond
            // the clip box, where no lines are drawn.
            Box within = clip;
            if (cj.contains("inArea")) {
                double m = number(cj, "inArea", w);
                Box a = s.area.grown(m, m);
                within = Box::of(std::max(a.west, clip.west), std::max(a.south, clip.south),
                                 std::min(a.east, clip.east), std::min(a.north, clip.north));
            }
            auto in = [](const std::vector<std::string>& v, const std::string& x) {
                // An empty list accepts everything, so a filter that is left out does not
                // restrict.
                return v.empty() || std::find(v.begin(), v.end(), x) != v.end();
            };
            for (const City& c : cities) {
                if (c.population < minPop) continue;
                if (!in(countries, c.country) || !in(admins, c.admin)) continue;
                if (!exceptAdmins.empty() && std::find(exceptAdmins.begin(), exceptAdmins.end(), c.admin) != exceptAdmins.end()) continue;
                // Moves the city to the map's side of the 180th meridian before the box test; the
                // label keeps this position.
                LonLat p{unwrapLon(c.pos.lon, lon0), c.pos.lat};
                if (!within.contains(p)) continue;
                std::string text = cityLabelText(c.name);
                if (text.empty()) continue;
                bool capital = std::find(capitals.begin(), capitals.end(), c.feature) != capitals.end();
                LabelCandidate lc;
                lc.text = text;
                lc.pos = p;
                // No label needs to show beyond the largest range the map serves;
                // held there, the region names (first among equals) come first.
                lc.showRange = std::min({citySize(c.population, capital) * factor, maxSize, labelCap(s)});
                lc.priority = c.population;
                mine.push_back(lc);
            }
        }
        // The same place listed twice (or by two label sets): keep the bigger one.
        std::stable_sort(mine.begin(), mine.end(), [](const LabelCandidate& a, const LabelCandidate& b) {
            return a.priority > b.priority;
        });
        // Also one place under two names ("Lexington" and "Lexington-Fayette").
        auto firstWord = [](const std::string& t) { return t.substr(0, t.find_first_of(" -")); };
        for (auto& lc : mine) {
            bool dup = false;
            for (auto& sn : seen) {
                double d = std::max(std::fabs(sn.pos.lat - lc.pos.lat), std::fabs(sn.pos.lon - lc.pos.lon));
                // The list runs from large to small population, so the label already seen is the
                // bigger place and the later one is dropped. Distances are in degrees. The looser
                // match on the first word has the wider limit of 0.1, against 0.05 for equal
                // texts.
                if ((sn.text == lc.text && d < 0.05) || (firstWord(sn.text) == firstWord(lc.text) && d < 0.1)) {
                    dup = true;
                    break;
                }
            }
            if (dup) continue;
            seen.push_back({lc.text, lc.pos});
            out.push_back(lc);
        }
    }

    // Makes one candidate per feature, however many rings it has. The name goes on the ring with
    // the largest area, shown up to the range that regionShowRange returns for its width and
    // height.
    void addRegionLabels(const MapPlan& s, const Box& clip, double lon0, double minRange,
                         std::vector<LabelCandidate>& out) {
        if (!s.j.contains("regions")) return;
        size_t ri = 0;
        for (auto& rj : s.j["regions"]) {
            std::string w = s.where + ".regions[" + std::to_string(ri++) + "]";
            for (auto& [k, v] : rj.items()) {
                static const std::set<std::string> known = {"source", "object", "select", "name", "code",
                    "codes", "names", "maxRange", "order", "note"};
                if (!known.count(k)) fail(w, "unknown key \"" + k + "\"");
            }
            const GeoSource& src = sources_.geo(rj.value("source", ""), w);
            const FeatureSet& set = src.object(rj.value("object", ""));
            Select sel = compileSelect(rj.contains("select") ? rj["select"] : json(), &s.area, lon0, w);
            std::string nameProp = rj.value("name", "name");
            std::string codeProp = rj.value("code", "");
            json codes = rj.value("codes", json::object());
            json names = rj.value("names", json::object());
            // The default is 4096 or the map's own cap, whichever is smaller. A "maxRange" in the
            // recipe replaces both.
            double maxR = numberOr(rj, "maxRange", std::min(4096.0, labelCap(s)), w);
            std::string order = rj.value("order", "after");
            if (order != "before" && order != "after") fail(w, "\"order\" is \"before\" or \"after\" (the cities)");
            for (const Feature& f : set.features) {
                if (sel && !sel(f)) continue;
                if (f.rings.empty()) continue;
                std::string name = f.value(nameProp);
                std::string code = codeProp.empty() ? "" : f.value(codeProp);
                // Overrides for the code are looked up by id and then by name. This comes before
                // the name is replaced, so the keys in "codes" are the names as the source has
                // them.
                if (codes.contains(f.id) && codes[f.id].is_string()) code = codes[f.id].get<std::string>();
                else if (codes.contains(name) && codes[name].is_string()) code = codes[name].get<std::string>();
                if (names.contains(name) && names[name].is_string()) name = names[name].get<std::string>();
                else if (names.contains(f.id) && names[f.id].is_string()) name = names[f.id].get<std::string>();
                if (name.empty()) continue;
                std::string text = regionLabelText(code, name);
                int len = shownLength(text);
                if (len <= 0) continue;
                // The largest ring, unwrapped about the map centre.
                const Path* best = nullptr;
                double bestArea = -1;
                for (const Path& r : f.rings) {
                    double a = 0;
                    // Sums cross products along the ring, which gives twice its area. The last
                    // point must repeat the first, because no closing edge is added here.
                    for (size_t i = 0; i + 1 < r.size(); ++i) {
                        double x1 = unwrapLon(r[i].lon, lon0), x2 = unwrapLon(r[i + 1].lon, lon0);
                        // An edge longer than 180 degrees jumps between the two sides of the
                        // longitude opposite the centre and would spoil the sum.
                        if (std::fabs(x2 - x1) > 180) continue;
                        a += x1 * r[i + 1].lat - x2 * r[i].lat;
                    }
                    // The cosine of one vertex's latitude makes areas in square degrees roughly
                    // comparable between north and south.
                    a = std::fabs(a) / 2 * cosDeg(r[0].lat);
                    if (a > bestArea) { bestArea = a; best = &r; }
                }
                if (!best) continue;
                Path ring = *best;
                for (auto& p : ring) p.lon = unwrapLon(p.lon, lon0);
                Box rb;
                for (auto& p : ring) rb.add(p);
                if (rb.east - rb.west > 180) continue;   // cut by the longitude opposite the centre
                LonLat anchor;
                double width;
                interiorPoint(ring, rb, anchor, width);
                // The anchor is tested, not the shifted label point computed below.
                if (!clip.contains(anchor)) continue;
                double R = regionShowRange(width, rb.north - rb.south, anchor.lat, len, maxR, minRange);
                if (R <= 0) continue;
                // The text ends at the label's point: move the point east by half
                // the text so that the name sits centred on the region.
                // (The station writes the text in the cells left of the point's
                // cell and in the row above it: half a row down, half the text
                // and one cell to the east.)
                double ppd = pixelsPerDegree(std::min(R, s.maxRange));
                // A character is 8 pixels wide, so a text of 6 moves by half its 48 pixels plus
                // one cell: 4 x 6 + 8 = 32.
                double eastDeg = (4.0 * len + 8) / (ppd * kXAspect * cosDeg(anchor.lat));
                LabelCandidate lc;
                lc.text = text;
                lc.pos = {anchor.lon + eastDeg, anchor.lat - 7.0 / ppd};
                lc.showRange = R;
                lc.priority = bestArea;
                lc.region = true;
                lc.beforeCities = order == "before";
                out.push_back(lc);
            }
        }
    }

    // A point inside the ring near its centre: on the parallel through the
    // centroid, the middle of the widest stretch inside the ring (which also
    // gives the width there).
    static void interiorPoint(const Path& ring, const Box& rb, LonLat& at, double& width) {
        // a becomes twice the signed area, so dividing by 3 x a gives the centroid. A ring with
        // almost no area has no usable one and takes the centre of its box instead.
        double cx = 0, cy = 0, a = 0;
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            double f = ring[i].lon * ring[i + 1].lat - ring[i + 1].lon * ring[i].lat;
            a += f;
            cx += (ring[i].lon + ring[i + 1].lon) * f;
            cy += (ring[i].lat + ring[i + 1].lat) * f;
        }
        double lat = rb.centreLat();
        if (std::fabs(a) > 1e-12) lat = cy / (3 * a);
        double lonC = std::fabs(a) > 1e-12 ? cx / (3 * a) : rb.centreLon();
        std::vector<double> xs;
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            const LonLat &p = ring[i], &q = ring[i + 1];
            // One end counts as on or below the parallel and the other must be above it. A vertex
            // exactly on the parallel is thus counted once, crossings come in pairs, and a level
            // edge cannot cause a division by zero.
            if ((p.lat <= lat && q.lat > lat) || (q.lat <= lat && p.lat > lat))
                xs.push_back(p.lon + (lat - p.lat) / (q.lat - p.lat) * (q.lon - p.lon));
        }
        std::sort(xs.begin(), xs.end());
        // Stands if the parallel crosses no edge.
        at = {rb.centreLon(), lat};
        width = rb.east - rb.west;
        double bestW = -1;
        // Sorted crossings taken two by two are the stretches inside the ring. With 0, 2, 5 and 9
        // the stretches are 0..2 and 5..9.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            double w = xs[i + 1] - xs[i];
            bool holds = lonC >= xs[i] && lonC <= xs[i + 1];
            // The stretch that holds the centroid wins at once, even if another is wider.
            // Otherwise the widest is kept: for a centroid at 3 in 0..2 and 5..9 that is the point
            // 7 with width 4.
            if (holds) { at = {(xs[i] + xs[i + 1]) / 2, lat}; width = w; return; }
            if (w > bestW) { bestW = w; at = {(xs[i] + xs[i + 1]) / 2, lat}; width = w; }
        }
    }

    // Both references belong to runRecipe or its caller and must outlive the Builder. The defaults
    // and templates are copies.
    Sources& sources_;
    const BuildOptions& opt_;
    json defaults_, templates_;
};

}  // namespace

// Plans all maps before building the first, since the name check and the group pass need the whole
// set. Maps left out by opt.only are planned too, so that the list is complete.
RecipeReport runRecipe(const json& recipe, const std::string& recipeDir, const BuildOptions& opt) {
    if (!recipe.is_object()) throw RecipeError("a recipe is a JSON object");
    for (auto& [k, v] : recipe.items()) {
        static const std::set<std::string> known = {"sources", "list", "defaults", "templates", "maps", "note"};
        if (!known.count(k)) throw RecipeError("unknown top-level key \"" + k + "\"");
    }
    if (!recipe.contains("maps") || !recipe["maps"].is_array() || recipe["maps"].empty())
        throw RecipeError("a recipe needs \"maps\": a list of maps");
    Sources sources(recipe.value("sources", json::object()), opt.dataDir, recipeDir);
    sources.setQuiet(opt.quiet);
    Builder builder(recipe, sources, opt);

    std::vector<MapPlan> plans;
    std::set<std::string> names;
    for (size_t i = 0; i < recipe["maps"].size(); ++i) {
        plans.push_back(builder.plan(recipe["maps"][i], i));
        // Two maps of one name would write the same file.
        if (!names.insert(plans.back().name).second)
            throw RecipeError("two maps are named " + plans.back().name);
    }
    // Maps of one group never cover each other's centres: the station takes
    // the last map in the list that holds the view, and a view centred on one
    // city must not be handed to the map of the next one.
    for (auto& a : plans) {
        std::string g = a.j.value("group", "");
        // Maps without a group, or with a size set in the recipe, keep their size.
        if (g.empty() || a.j.contains("size")) continue;
        double lat = a.area.centreLat(), lon = a.area.centreLon();
        for (auto& b : plans) {
            if (&a == &b || b.j.value("group", "") != g) continue;
            double blat = b.area.centreLat(), blon = b.area.centreLon();
            double dlon = std::fabs(unwrapLon(blon, lon) - lon);
            // The distance between centres in the measure chooseEntry uses, with the cosine taken
            // at the other map's centre, because that is where the view would be.
            double d = std::max(60 * std::fabs(blat - lat), 45 * cosDeg(blat) * dlon);
            // The result is a whole number below d: 120 gives 119 and 120.7 gives 120. A view
            // centred on b then fails a's test at any range.
            if (a.size >= d) a.size = std::floor(d - 0.5);
        }
        // A note, not an error: the map is still built with the reduced size.
        if (a.size < entrySize(a.area, 4) && !opt.quiet)
            std::cerr << "mapmake: note: " << a.name << ": its group leaves it a size of " << a.size
                      << ", too small for its area at ranges above 4; make the area smaller\n";
    }
    // A misspelt name would otherwise build nothing without a word.
    for (auto& o : opt.only)
        if (!names.count(o)) throw RecipeError("no map named " + o + " in the recipe");

    RecipeReport report;
    for (auto& s : plans) {
        bool want = opt.only.empty() || std::find(opt.only.begin(), opt.only.end(), s.name) != opt.only.end();
        MapReport r;
        if (want) {
            r = builder.build(s);
            if (!opt.quiet)
                std::cerr << "mapmake: " << s.name << ": " << r.records << " records, " << r.labels << " labels ("
                          << r.regionLabels << " regions), tolerance " << numText(r.tolerance, 5)
                          << " deg, scale " << numText(r.scale, 1) << ", size " << numText(s.size, 0)
                          << ", drawn area " << numText(r.clip.west, 2) << " " << numText(r.clip.south, 2) << " "
                          << numText(r.clip.east, 2) << " " << numText(r.clip.north, 2) << "\n";
        } else {
            // A map that is not built still needs its entry, or a partial run would write a list
            // without it.
            r.entry = {s.name, s.area.centreLat(), -s.area.centreLon(), s.size, s.j.value("comment", "")};
        }
        report.maps.push_back(r);
    }

    if (recipe.contains("list")) {
        const json& lj = recipe["list"];
        MapList list;
        list.lat = number(lj, "lat", "list");
        // Recipes count longitudes east-positive, list files west-positive.
        list.lonW = -number(lj, "lon", "list");
        list.range = number(lj, "range", "list");
        if (lj.contains("notes")) list.notes = stringList(lj["notes"], "list.notes");
        // Such a note would be read back as the marker, and the notes after it as entries.
        for (auto& n : list.notes)
            if (n == "* BEGIN *") throw RecipeError("list.notes: a note cannot be \"* BEGIN *\"");
        // The first map is the fallback (entry 1); the others follow from the
        // largest size to the smallest, since the station takes the last entry
        // that holds the view.
        std::vector<ListEntry> rest;
        for (size_t i = 1; i < report.maps.size(); ++i) rest.push_back(report.maps[i].entry);
        // Equal sizes keep the order of the recipe, so the later map wins where both hold a view.
        // Small maps must come after large ones, or the large ones would hide them.
        std::stable_sort(rest.begin(), rest.end(), [](const ListEntry& a, const ListEntry& b) { return a.size > b.size; });
        list.entries.push_back(report.maps[0].entry);
        list.entries.insert(list.entries.end(), rest.begin(), rest.end());
        // Stops at the count where the station starts to warn, before its table of 170 is full.
        if (static_cast<int>(list.entries.size()) >= kListWarnEntries)
            throw RecipeError("the list has " + std::to_string(list.entries.size()) +
                              " maps; the station takes fewer than 168");
        std::string file = lj.value("file", "");
        // "MAPLIST." has 8 characters, so a total of 9 to 11 leaves 1 to 3 for the extension.
        if (file.rfind("MAPLIST.", 0) != 0 || file.size() > 11 || file.size() < 9)
            throw RecipeError("list.file must be \"MAPLIST.\" and 1 to 3 characters");
        fs::path dir = fs::path(opt.outDir) / "MAPLISTS";
        fs::create_directories(dir);
        fs::path path = dir / file;
        std::ofstream out(path, std::ios::binary);
        out << writeMapList(list);
        if (!out) throw RecipeError("cannot write " + path.string());
        report.list = list;
        report.listFile = path.string();
    } else if (!opt.quiet) {
        // Without a "list" the entry lines go to standard output for use elsewhere; progress goes
        // to standard error and does not mix with them.
        for (auto& r : report.maps) std::cout << entryLine(r.entry) << "\n";
    }
    return report;
}

RecipeReport runRecipeFile(const std::string& recipePath, const BuildOptions& opt) {
    json recipe;
    try {
        // Only the parsing is inside the try block, so errors raised while the recipe is carried
        // out keep their own messages.
        recipe = json::parse(readWholeFile(recipePath), nullptr, true, true);   // comments allowed
    } catch (const json::exception& e) {
        throw RecipeError(recipePath + ": not valid JSON: " + e.what());
    }
    std::string dir = fs::path(recipePath).parent_path().string();
    // A recipe named without a directory has an empty parent path; "." makes its sources resolve
    // in the current directory.
    if (dir.empty()) dir = ".";
    return runRecipe(recipe, dir, opt);
}

}  // namespace mapmake
