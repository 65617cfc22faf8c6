// From features to the polylines of a map file: every edge of the selected
// features is classed (shared by two selected features, on the outline, or
// against a feature that was not selected), written once even where several
// features or layers hold it, clipped to the map's area, chained into polylines
// that break where three edges meet or the class changes, and simplified with
// Douglas-Peucker at a tolerance searched so that the map fits its record budget.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Geo.h"
#include "Sources.h"

namespace mapmake {

// One layer of a map: features of one set and the attribute of each edge class.
// An absent attribute means those edges are not drawn.
struct LineLayer {
    const FeatureSet* set = nullptr;
    std::function<bool(const Feature&)> selected;   // empty: every feature
    std::optional<int> shared;      // edge between two selected features
    std::optional<int> outline;     // edge of one selected feature, nobody on the other side
    std::optional<int> neighbour;   // edge between a selected and an unselected feature
    std::optional<int> lines;       // line strings of selected features
    // A guide layer draws nothing: its edges that carry an attribute mark where
    // outline edges of the later layers take that attribute instead (a national
    // border running along a coastline-only outline).
    bool guide = false;
};

struct LineOptions {
    double centreLon = 0;        // longitudes are unwrapped to within 180 degrees of it
    Box clip;                    // in unwrapped degrees
    double guideDistance = 0.05; // degrees
};

struct Polyline {
    int attr = 0;
    Path pts;                    // closed when pts.front() == pts.back()
    // Vertices other lines meet (junctions, ends, changes of class): simplifying
    // keeps them, so that lines stay joined. Empty: only the two ends.
    std::vector<char> fixed;
    bool closed() const { return pts.size() > 2 && pts.front() == pts.back(); }
    bool isFixed(size_t i) const { return i == 0 || i + 1 == pts.size() || (i < fixed.size() && fixed[i]); }
};

// Classes, merges, clips and chains the edges of the layers.
std::vector<Polyline> buildPolylines(const std::vector<LineLayer>& layers, const LineOptions& opt);

// Clips one path to a box; returns the pieces inside.
std::vector<Path> clipPath(const Path& p, const Box& box);

// Chains segments with attributes into polylines. A line goes on through a
// junction along the straightest unused edge of its class, so that few lines
// (and few header records) are needed; the junctions stay fixed vertices.
struct Segment {
    LonLat a, b;
    int attr = 0;
};
std::vector<Polyline> chainSegments(const std::vector<Segment>& segs);

// A polyline in map units: attribute and integer vertices.
struct UnitLine {
    int attr = 0;
    std::vector<std::pair<int, int>> pts;
};

// Douglas-Peucker ranks of every vertex, so that simplifying at any tolerance is
// a filter: a vertex is kept when its rank exceeds the tolerance (degrees of
// latitude; longitude differences count times the cosine of the latitude).
struct RankedLine {
    const Polyline* line = nullptr;
    std::vector<double> rank;
};
// weight (optional) scales the rank of each vertex: detail that matters less
// (outside the map's own area) goes first.
using WeightFn = std::function<double(const LonLat&)>;
std::vector<RankedLine> rankVertices(const std::vector<Polyline>& lines, const WeightFn& weight = {});

// Converts a longitude/latitude to map units.
using UnitFn = std::function<std::pair<int, int>(const LonLat&)>;
// Records one polyline of n vertices takes in the map file (header included).
using RecordFn = std::function<int(int)>;

// The lines at tolerance tol: filtered, converted, repeated vertices removed,
// lines that shrank to a dot (or rings to less than a triangle) dropped.
std::vector<UnitLine> simplifyAt(const std::vector<RankedLine>& ranked, double tol, const UnitFn& toUnits);

struct Simplified {
    std::vector<UnitLine> lines;
    double tolerance = 0;   // degrees
    int records = 0;        // records the lines take, without the end record
};

// The smallest tolerance at which the lines take at most budget records.
Simplified simplifyToBudget(const std::vector<Polyline>& lines, int budget, const UnitFn& toUnits,
                            const RecordFn& recordsOf, const WeightFn& weight = {});

}  // namespace mapmake
