// State of the TNC link: ports in use, the path in force, pacing.
#pragma once

namespace zelt {

struct TncState {
};

}  // namespace zelt
