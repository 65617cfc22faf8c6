// State of the audible alerts: the Morse table and the CW announcement mode.
#pragma once

namespace zelt {

struct AlertState {
};

}  // namespace zelt
