// State of the receive pass: the line buffer, the new-record buffer, the raw-line ring, counters.
#pragma once

namespace zelt {

struct DecodeState {
};

}  // namespace zelt
