// State of the transmit scheduler: periods and next times of the own reports, the path tables in use.
#pragma once

namespace zelt {

struct XmitState {
};

}  // namespace zelt
