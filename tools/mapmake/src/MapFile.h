// The station's map files: writing and reading the three formats.
//
// Header: origin latitude, origin longitude (west-positive), scale in map units
// per degree, four numbers the station does not use, and the format line
// ("Compressed", "LineFormat" or anything else for plain). Then the point
// records (a record with x = 0 is a segment header whose y is the attribute of
// the polyline that follows), an end header, and the labels: "text,lat,lon,size".
// Files use CR LF line ends, as DOS text files do.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace mapmake {

enum class MapFormat { Plain, Compressed, LineFormat };

MapFormat parseFormat(const std::string& name);   // "plain", "compressed", "lineformat"
const char* formatName(MapFormat f);

struct MapRecord {
    int x = 0;   // 0: segment header
    int y = 0;   // the attribute of a header
};

struct MapLabelRecord {
    std::string text;
    double lat = 0;
    double lonW = 0;   // west-positive
    double size = 0;
};

struct MapFileData {
    double originLat = 0;
    double originLonW = 0;   // west-positive
    double scale = 600;
    MapFormat format = MapFormat::Plain;
    std::string formatLine;  // the format line as read
    std::vector<MapRecord> records;   // headers and vertices, without the end header
    std::vector<MapLabelRecord> labels;
    double tolerance = 0;    // written as header line 6, for information

    // Records the station stores for this map: every header and vertex plus the
    // end header.
    int storedRecords() const { return static_cast<int>(records.size()) + 1; }
};

struct MapFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the file's bytes. Coded formats need every vertex within the code
// range (x 96..1599, y 48..799 at yAspect 1); a vertex outside throws.
std::string writeMapFile(const MapFileData& m);

// Reads a map file of any of the three formats as the station does (y at
// yAspect 1). Throws MapFormatError on a file the station could not load.
MapFileData readMapFile(const std::string& bytes);

// Code range of the coded formats.
constexpr int kCodedMinX = 96, kCodedMaxX = 1599, kCodedMinY = 48, kCodedMaxY = 799;

// The three code characters of vertex (x, y) in the coded formats.
std::string encodeVertex(int x, int y);
// Decodes three code characters.
void decodeVertex(unsigned char c1, unsigned char c2, unsigned char c3, int& x, int& y);

// Number text as the files hold it: up to `decimals` decimals, trailing zeros
// and a trailing point removed.
std::string numText(double v, int decimals = 4);

// Records a polyline of n vertices takes in the format (LineFormat splits long
// lines so that no text line is longer than the station reads at once).
int recordsForLine(MapFormat f, int n);
constexpr int kLineFormatMaxVertices = 80;

}  // namespace mapmake
