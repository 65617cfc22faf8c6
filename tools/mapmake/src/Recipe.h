// Map recipes: a JSON file naming the sources, the maps to make (area, largest
// range, layers with the attribute of each edge class, city and region labels)
// and optionally the map list to write. README.md describes the format.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "MapFile.h"
#include "MapList.h"

namespace mapmake {

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BuildOptions {
    std::string dataDir;                // sources are looked up here first
    std::string outDir = ".";           // station directory: MAPS/ and MAPLISTS/ go here
    std::vector<std::string> only;      // make only these maps (the list is still written)
    bool quiet = false;
};

struct MapReport {
    ListEntry entry;
    std::string file;       // path written
    int records = 0;        // stored point records, end header included
    int labels = 0;
    int regionLabels = 0;
    double tolerance = 0;   // degrees
    double scale = 0;
    Box clip;
    bool built = false;
};

struct RecipeReport {
    std::vector<MapReport> maps;
    std::optional<MapList> list;
    std::string listFile;   // path written, "" if none
};

RecipeReport runRecipeFile(const std::string& recipePath, const BuildOptions& opt);
RecipeReport runRecipe(const nlohmann::json& recipe, const std::string& recipeDir, const BuildOptions& opt);

// Checks a map name for the station: 1 to 8 characters A-Z, 0-9, "-" or "_",
// not a DOS device name. Returns "" when fine, else the reason.
std::string badMapName(const std::string& name);

}  // namespace mapmake
