// State of symbol drawing and station plotting.
#pragma once

namespace zelt {

struct PlotState {
};

}  // namespace zelt
