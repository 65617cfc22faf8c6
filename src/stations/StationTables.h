// The P-list (station entries) and the L-list (heard list) with their per-entry values.
#pragma once

namespace zelt {

struct StationTables {
};

}  // namespace zelt
