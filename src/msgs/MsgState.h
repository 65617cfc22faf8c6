// State of messaging: incoming and outgoing lines, the bulletin and MAIL pages.
#pragma once

namespace zelt {

struct MsgState {
};

}  // namespace zelt
