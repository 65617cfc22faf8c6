// Window keys as DOS keys: an ASCII or control code, or "\0" followed by the
// scan character of an extended key.
#pragma once
#include <SDL.h>

#include <string>

namespace zelt {

// The DOS key for a key press, or "" when the press brings no key of its own
// (printable characters arrive as text input, modifiers alone are no keys).
std::string dosKeyForSdl(SDL_Keycode key, Uint16 mod);
// True when the text input that follows this key press must be dropped,
// because the press already made a key (Alt and Ctrl combinations).
bool sdlPressSwallowsText(SDL_Keycode key, Uint16 mod);

}  // namespace zelt
