// The latest-packet page as the decoders meet it.
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// Reprints L-list line index with its tag (" Bcn") on the latest-packet page
// when that page is shown.
void reprintLatestLine(Station& st, int llistIndex, std::string_view tag);

}  // namespace zelt
