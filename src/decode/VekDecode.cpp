#include "decode/VekDecode.h"

namespace zelt {

// Will rewrite the packed report into a position report; without the Vek
// decoder the line goes on unchanged.
void decodeVek(Station&) {}

}  // namespace zelt
