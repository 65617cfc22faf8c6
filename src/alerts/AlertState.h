// State of the audible alerts. The CW announcement mode is the CONTROLS
// switch exec.sw.cwEnabled; the speed and the beeps switch are settings.
#pragma once

namespace zelt {

struct AlertState {
};

}  // namespace zelt
