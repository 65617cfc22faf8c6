// The ALL page lines and the digipeaters page state.
#pragma once

namespace zelt {

struct AllPageState {
};

}  // namespace zelt
