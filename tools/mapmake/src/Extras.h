// The two small system files made from tables: SYSTEM\CAPGRID.dat (the CAP grid
// areas, one per sectional chart) and SYSTEM\DXcalls.dat (callsign prefixes at a
// position of their country or call area).
#pragma once
#include <string>
#include <vector>

#include "Sources.h"

namespace mapmake {

struct CapGrid {
    std::string name;      // up to 6 characters
    double north = 0;      // latitude of the north edge
    double westW = 0;      // west edge, west-positive
    int columns = 0;       // quarter-degree cells east-west
    int rows = 0;          // quarter-degree cells north-south
    std::string note;
};

// Table lines: "NAME NORTH WEST COLUMNS ROWS [note...]" with WEST west-positive;
// "#" starts a comment line. Throws InputError on a bad line.
std::vector<CapGrid> parseCapGridTable(const std::string& text);
// The 24-character record: name in 1-6, north in 8-12, west in 14-18, columns
// in 20-21, rows in 23-24. Throws InputError when a value does not fit.
std::string capGridRecord(const CapGrid& g);
// The whole file (CR LF). The station needs 37 records, record 0 beginning "ALB".
std::string capGridFile(const std::vector<CapGrid>& grids);
// Reads a record back.
CapGrid parseCapGridRecord(const std::string& record);

struct DxCall {
    std::string text;
    double lat = 0;
    double lonW = 0;
};

// Table lines: "TEXT ISO" (at the capital of the country with that ISO code),
// "TEXT ISO @Place name" (at that place of the country), or "TEXT ISO LAT LON"
// (east-positive degrees). "#" starts a comment line.
std::vector<DxCall> resolveDxTable(const std::string& text, const std::vector<City>& cities);
// "TEXT,lat,lon" records (west-positive) ending with "END,0,0", CR LF.
std::string dxCallsFile(const std::vector<DxCall>& calls);

}  // namespace mapmake
