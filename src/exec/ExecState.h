// State of the executive: screen geometry, the current page, keys, prompts, time stamps.
#pragma once

namespace zelt {

struct ExecState {
};

}  // namespace zelt
