// Area objects: the box, circle, line or triangle whose size and colour ride
// in the 7-character field where an ordinary report carries course and speed.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

// The largest extent; it stands for about 400 miles.
constexpr int kMaxAreaExtent = 99;

// The extent of a difference in degrees: the integer part of the square root
// of |degrees| x 1500 + 1, held at 99. The extent n stands for
// (n x n - 1) / 1500 degrees.
int areaExtent(double degrees);

// The type character of an area: "B" box, "C" circle, "L" line, "T"
// triangle; filled adds 5 (not for a line); a line drawn to the west of the
// map centre is "6". Zero for an unknown type letter.
char areaType(char letter, bool filled, bool lineWest);

// The colour as the field carries it: an empty answer is "/5", one digit
// gets "/" in front, 10 to 15 stand as they are. Empty when the answer is not
// a colour 0-15.
std::string areaColour(std::string_view answer);

// The field itself: type + yy + colour + xx (7 characters).
std::string areaField(char type, int latExtent, std::string_view colour, int lonExtent);

// The corridor half-width prefix of a line, "{" + 3 digits + "}"; empty for
// an empty answer. ok is cleared when the answer is not a width 0-999.
std::string halfWidthPrefix(std::string_view answer, bool& ok);

}  // namespace zelt
