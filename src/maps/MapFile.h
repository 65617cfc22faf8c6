// Map files: the three formats (plain, "Compressed", "LineFormat"), their
// labels, the path rules of map names, and the three memory slots.
#pragma once
#include <string>
#include <string_view>

#include "maps/MapState.h"

namespace zelt {

struct Station;
class DosFiles;

// The DOS path of a map list entry's name: ".MAP" added when the name has no
// "." from its third character on, "MAPS\" in front unless it begins with a
// drive, "\" or "..".
std::string mapFilePath(std::string_view name);

// Decodes one three-character vertex code of the compressed formats.
void decodeVertex(unsigned char c1, unsigned char c2, unsigned char c3, double yAspect,
                  int& x, int& y);

// Reads a map file into a slot (its points, labels, origin and scale; the
// slot's name and useCount are left alone). Returns 0 or the file error
// (53 not found, 76 path not found, 64 bad name); format is the format line.
int readMapFile(const DosFiles& files, std::string_view dosPath, double yAspect,
                MapSlot& slot, std::string& format);

// Makes currentSlot hold chosenEntry, loading the map file when needed.
void ensureMapLoaded(Station& st);

// After a change of graphics mode: the maps held in memory were read with the
// line heights of the old mode (oldYAspect), so each is read again with the
// heights of the mode in use; a map whose file can no longer be read has its
// points rescaled in place instead.
void refitHeldMaps(Station& st, double oldYAspect);

}  // namespace zelt
