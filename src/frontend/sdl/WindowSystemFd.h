// The descriptor of the window system's connection (X11 or Wayland), so that
// the window's event pump can sleep on it beside the ports and signals instead
// of looking at the window in short slices.
#pragma once
#include <SDL.h>

namespace zelt {

// The connection's descriptor, or -1 when the window system gives none (then
// the pump falls back to short slices). Pumping SDL's events sends what is
// buffered for the server and reads all that came, so after a pump with no
// event left the descriptor turns readable exactly when new events arrive.
int windowSystemFd(SDL_Window* window);

}  // namespace zelt
