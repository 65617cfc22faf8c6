// The bulletin page store: bulletins and announcements kept in key order,
// received or own.
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// Files one bulletin from sender to addressee ("BLN" + identifier, with a
// group name for a group bulletin); body is the field from the colon after
// the addressee. A group bulletin outside the group list is not filed, an
// exact copy of a stored line changes nothing, a line with the key of a
// stored one replaces it, any other goes in at its place in key order.
void fileBulletin(Station& st, std::string_view sender, std::string_view addressee,
                  std::string_view body);

}  // namespace zelt
