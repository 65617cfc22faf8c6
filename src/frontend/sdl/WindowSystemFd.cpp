// Kept apart from the rest of the window code: the window-manager header brings
// the X11 headers and their macros along.
#include "frontend/sdl/WindowSystemFd.h"

#include <SDL_syswm.h>

namespace zelt {

namespace {

bool wmInfo(SDL_Window* window, SDL_SysWMinfo& info) {
    if (!window) return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
// The Wayland client library is the one SDL loaded; its functions are looked
// up by name so the program does not link to it.
template <typename Fn>
Fn waylandFunction(const char* name) {
    static void* library = SDL_LoadObject("libwayland-client.so.0");
    if (!library) return nullptr;
    return reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
}
#endif

}  // namespace

int windowSystemFd(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!wmInfo(window, info)) return -1;
    switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11:
        return info.info.x11.display ? ConnectionNumber(info.info.x11.display) : -1;
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    case SDL_SYSWM_WAYLAND: {
        using GetFd = int (*)(struct wl_display*);
        GetFd getFd = waylandFunction<GetFd>("wl_display_get_fd");
        return getFd && info.info.wl.display ? getFd(info.info.wl.display) : -1;
    }
#endif
    default: return -1;
    }
}

}  // namespace zelt
