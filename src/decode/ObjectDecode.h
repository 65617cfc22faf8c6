// Objects and items: positions of things that are not stations, sent by a
// station on their behalf, stored under their own names. Queries and the
// remote-control packets, which the dispatch reaches beside them, have
// files of their own.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "decode/Queries.h"
#include "decode/RemoteControl.h"

namespace zelt {

struct Station;

// What an object says (information field starting with the object name):
// positions 1-9 the name, 10 the state, 11-17 the time stamp, 18-25 the
// latitude ending in "N" or "S", then the rest of a position report.
struct ObjectReport {
    std::string name;  // 9 characters, blank-padded
    char state = '*';  // "*" live, "_" killed
};

// Empty when position 25 is not "N" or "S" or the state is neither "*" nor
// "_": the packet is then no object.
std::optional<ObjectReport> parseObject(std::string_view info);

// Decodes the object of st.decode.pkt (information field starting with the
// object name): rewrites the line under the object's name with the sender's
// tag "<" + the last 4 characters of its callsign + ">" in information-field
// positions 65-70, finds the object's entry, sets the object flag. A killed
// object we hold takes the position path as a "-" report. Returns false when
// the packet is finished here: an object named like the own station is
// ignored ("My:"). Otherwise the packet goes on through the dispatch.
bool decodeObject(Station& st);

}  // namespace zelt
