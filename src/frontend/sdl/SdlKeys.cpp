/*
 * Turns one SDL key press and its modifiers into the string a DOS program would read. Named keys
 * are settled first, then the function keys, then the keypad when Num Lock is off, and last the
 * ASCII range with Alt or Ctrl. An empty result leaves the key to SDL's text input, and
 * sdlPressSwallowsText asks the same function, so press and text cannot both deliver a character.
 */
#include "frontend/sdl/SdlKeys.h"

#include "platform/DosKeys.h"

namespace zelt {

using namespace doskey;

namespace {

// The plain, Ctrl and Alt forms of a cursor-block key.
std::string navKey(int plain, int ctrl, int alt, bool isCtrl, bool isAlt) {
    // Alt wins when both modifiers are held. Shift is not passed in, so Shift+Home reads as Home.
    return extended(isAlt ? alt : isCtrl ? ctrl : plain);
}

std::string ctrlCode(int code) { return std::string(1, static_cast<char>(code)); }

}  // namespace

std::string dosKeyForSdl(SDL_Keycode key, Uint16 mod) {
    bool shift = mod & KMOD_SHIFT;
    bool ctrl = mod & KMOD_CTRL;
    // AltGr makes characters, not Alt keys.
    bool alt = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !(mod & KMOD_MODE) && !ctrl);
    // Needed for the left Alt, which passes the test above even while the mode key is down.
    if (mod & KMOD_MODE) alt = false;
    bool numLock = mod & KMOD_NUM;

    // Enter, Tab, Escape, Backspace and Delete have keycodes below 128, so they must be handled
    // before the ASCII part, which would return an empty string for them.
    switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return ctrl ? "\n" : "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_TAB:
        if (alt) return extended(165);
        if (ctrl) return extended(148);
        if (shift) return extended(kShiftTab);
        return "\t";
    case SDLK_BACKSPACE:
        if (alt) return extended(14);
        return ctrl ? "\x7f" : "\b";
    case SDLK_INSERT: return navKey(kInsert, kCtrlInsert, 162, ctrl, alt);
    case SDLK_DELETE: return navKey(kDelete, kCtrlDelete, 163, ctrl, alt);
    case SDLK_HOME: return navKey(kHome, kCtrlHome, 151, ctrl, alt);
    case SDLK_END: return navKey(kEnd, kCtrlEnd, 159, ctrl, alt);
    case SDLK_PAGEUP: return navKey(kPgUp, kCtrlPgUp, 153, ctrl, alt);
    case SDLK_PAGEDOWN: return navKey(kPgDn, kCtrlPgDn, 161, ctrl, alt);
    case SDLK_UP: return navKey(kUp, kCtrlUp, 152, ctrl, alt);
    case SDLK_DOWN: return navKey(kDown, kCtrlDown, 160, ctrl, alt);
    case SDLK_LEFT: return navKey(kLeft, kCtrlLeft, 155, ctrl, alt);
    case SDLK_RIGHT: return navKey(kRight, kCtrlRight, 157, ctrl, alt);
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return extended(functionScan(static_cast<int>(key - SDLK_F1) + 1, shift, ctrl, alt));

    // The keypad without Num Lock is the cursor block; with it, its digits
    // arrive as text.
    if (!numLock) {
        switch (key) {
        case SDLK_KP_7: return navKey(kHome, kCtrlHome, 151, ctrl, alt);
        case SDLK_KP_8: return navKey(kUp, kCtrlUp, 152, ctrl, alt);
        case SDLK_KP_9: return navKey(kPgUp, kCtrlPgUp, 153, ctrl, alt);
        case SDLK_KP_4: return navKey(kLeft, kCtrlLeft, 155, ctrl, alt);
        case SDLK_KP_6: return navKey(kRight, kCtrlRight, 157, ctrl, alt);
        case SDLK_KP_1: return navKey(kEnd, kCtrlEnd, 159, ctrl, alt);
        case SDLK_KP_2: return navKey(kDown, kCtrlDown, 160, ctrl, alt);
        case SDLK_KP_3: return navKey(kPgDn, kCtrlPgDn, 161, ctrl, alt);
        case SDLK_KP_0: return navKey(kInsert, kCtrlInsert, 162, ctrl, alt);
        case SDLK_KP_PERIOD: return navKey(kDelete, kCtrlDelete, 163, ctrl, alt);
        default: break;
        }
    }

    // Keys without a character, such as a lone Shift, have keycodes far above 127 in SDL; so do
    // the keypad digits while Num Lock is on.
    if (key < 0 || key > 127) return {};
    char c = static_cast<char>(key);
    if (alt) {
        int scan = altScan(c);
        return scan ? extended(scan) : std::string();
    }
    if (ctrl) {
        // SDL gives letters in lower case even with Shift held, so this range is enough: 'c'
        // becomes code 3.
        if (c >= 'a' && c <= 'z') return ctrlCode(c - 'a' + 1);
        switch (c) {
        case '[': return ctrlCode(27);
        case '\\': return ctrlCode(28);
        case ']': return ctrlCode(29);
        case '6': return ctrlCode(30);
        case '-': return ctrlCode(31);
        case '2': return extended(3);  // Ctrl-@: the NUL character
        default: return {};
        }
    }
    return {};  // a printable key: its character comes as text input
}

bool sdlPressSwallowsText(SDL_Keycode key, Uint16 mod) {
    return !dosKeyForSdl(key, mod).empty();
}

}  // namespace zelt
