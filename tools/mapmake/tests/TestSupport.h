// Shared helpers of the map maker's tests.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace mapmake::test {

inline std::filesystem::path root() { return MAPMAKE_ROOT; }
inline std::filesystem::path fixtures() { return root() / "tests" / "fixtures" / "mapmake"; }
inline std::filesystem::path station() { return root() / "data" / "station"; }
inline std::filesystem::path recipes() { return std::filesystem::path(MAPMAKE_TOOL_DIR) / "recipes"; }

// The raw geographic data: $ZELT_GEODATA, or ../shared/geodata beside the tree.
// Empty when it is not there (the tests that need it skip).
inline std::filesystem::path geodata() {
    std::filesystem::path p;
    if (const char* e = std::getenv("ZELT_GEODATA")) p = e;
    else p = root().parent_path() / "shared" / "geodata";
    if (std::filesystem::exists(p / "counties-10m.json") && std::filesystem::exists(p / "cities.csv")) return p;
    return {};
}

// A fresh scratch directory for one test.
inline std::filesystem::path scratch(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() / ("mapmake-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace mapmake::test
