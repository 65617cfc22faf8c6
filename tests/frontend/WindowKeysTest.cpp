/*
 * Checks how SDL input becomes what a DOS program reads: key strings, code page 437 bytes and
 * mouse positions in screen pixels. A key press either gives a DOS key itself or leaves the
 * character to the text event after it, and the two together must make one key. The events are
 * built by hand and passed to handle(), and readKey() or poll() then shows the result, so no
 * window has to be opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Cp437.h"
#include "frontend/sdl/Sdl.h"
#include "frontend/sdl/SdlKeys.h"
#include "platform/Display.h"

namespace zelt {
namespace {

using namespace std::string_literals;

TEST(WindowKeys, EveryNamedKeyHasItsDosForm) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string dos;
    };
    // Strings that begin with NUL need the s suffix: without it "\0H" would become an empty
    // string, which here means that the press gives no key. Extended keys are NUL plus a scan
    // code. Ctrl with a letter gives its place in the alphabet, so N is 14 (\x0e) and Z is 26
    // (\x1a), and the added Shift in the Z and Alt-M rows changes nothing.
    const std::vector<Case> cases = {
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_KP_ENTER, KMOD_NONE, "\r"},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_TAB, KMOD_NONE, "\t"},
        {SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {SDLK_F1, KMOD_NONE, "\0;"s},
        {SDLK_F2, KMOD_NONE, "\0<"s},
        {SDLK_F10, KMOD_NONE, "\0D"s},
        {SDLK_HOME, KMOD_NONE, "\0G"s},
        {SDLK_UP, KMOD_NONE, "\0H"s},
        {SDLK_PAGEUP, KMOD_NONE, "\0I"s},
        {SDLK_LEFT, KMOD_NONE, "\0K"s},
        {SDLK_RIGHT, KMOD_NONE, "\0M"s},
        {SDLK_END, KMOD_NONE, "\0O"s},
        {SDLK_DOWN, KMOD_NONE, "\0P"s},
        {SDLK_PAGEDOWN, KMOD_NONE, "\0Q"s},
        {SDLK_INSERT, KMOD_NONE, "\0R"s},
        {SDLK_DELETE, KMOD_NONE, "\0S"s},
        {SDLK_PAGEUP, KMOD_LCTRL, "\0\x84"s},
        {SDLK_PAGEDOWN, KMOD_RCTRL, "\0v"s},
        {SDLK_e, KMOD_LALT, "\0\x12"s},
        {SDLK_t, KMOD_LALT, "\0\x14"s},
        {SDLK_s, KMOD_LALT, "\0\x1f"s},
        {SDLK_x, KMOD_LALT, "\0\x2d"s},
        {SDLK_n, KMOD_LALT, "\0\x31"s},
        {SDLK_q, KMOD_LALT, "\0\x10"s},
        {SDLK_m, KMOD_LALT | KMOD_LSHIFT, "\0\x32"s},
        {SDLK_1, KMOD_LALT, "\0\x78"s},
        {SDLK_n, KMOD_LCTRL, "\x0e"},
        {SDLK_a, KMOD_LCTRL, "\x01"},
        {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, "\x1a"},
        {SDLK_c, KMOD_LCTRL, "\x03"},
        {SDLK_LEFTBRACKET, KMOD_LCTRL, "\x1b"},
        {SDLK_F1, KMOD_LSHIFT, "\0\x54"s},
        {SDLK_F10, KMOD_LALT, "\0\x71"s},
        {SDLK_TAB, KMOD_LSHIFT, "\0\x0f"s},
        {SDLK_KP_8, KMOD_NONE, "\0H"s},    // the keypad without Num Lock
        {SDLK_KP_3, KMOD_NONE, "\0Q"s},
        {SDLK_KP_8, KMOD_NUM, ""},        // with it, the digit comes as text
        {SDLK_a, KMOD_NONE, ""},          // printable keys come as text
        {SDLK_a, KMOD_LSHIFT, ""},
        {SDLK_q, KMOD_RALT | KMOD_MODE, ""},  // AltGr makes characters
        {SDLK_LSHIFT, KMOD_LSHIFT, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dosKeyForSdl(c.key, c.mod), c.dos) << SDL_GetKeyName(c.key) << " mod " << c.mod;
        // A press that gives a key must also swallow the text event that may follow it, or one
        // stroke would be read twice. A press that gives none must let the text through, or the
        // character would be lost.
        EXPECT_EQ(sdlPressSwallowsText(c.key, c.mod), !c.dos.empty());
    }
}

SDL_Event keyDown(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// Copies the text into the event's fixed array, cutting it to fit and always ending it with NUL.
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

TEST(WindowKeys, TextInputAndPressesMakeOneKeyEach) {
    SdlKeyboard kb;
    kb.handle(keyDown(SDLK_a, KMOD_LSHIFT));
    kb.handle(text("A"));
    kb.handle(keyDown(SDLK_x, KMOD_LALT));
    kb.handle(text("x"));  // the text of an Alt press is not a second key
    // This plain press comes straight after a swallowed Alt text. It has to end the swallowing, or
    // the é that follows would be lost too.
    kb.handle(keyDown(SDLK_e, KMOD_NONE));
    kb.handle(text("\xc3\xa9"));  // e acute: code 130
    kb.handle(keyDown(SDLK_RETURN, KMOD_NONE));
    std::vector<std::string> keys;
    for (std::string k = kb.readKey(); !k.empty(); k = kb.readKey()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "\0-"s, "\x82", "\r"}));
    kb.handle(keyDown(SDLK_F1, KMOD_NONE));
    // flush discards the F1 that is already queued, so the next read finds nothing.
    kb.flush();
    EXPECT_EQ(kb.readKey(), "");
}

TEST(WindowKeys, Cp437Text) {
    EXPECT_EQ(cp437FromUtf8("Az \xc3\xbc\xc2\xa3\xc3\x89\xc2\xb0"), "Az \x81\x9c\x90\xf8");
    EXPECT_EQ(cp437FromUnicode(U'\u2591'), 176);
    // The result is an int, so code 255 for the no-break space stays distinct from -1, which means
    // no such character.
    EXPECT_EQ(cp437FromUnicode(U'\u00a0'), 255);
    EXPECT_EQ(cp437FromUnicode(U'\u20ac'), -1);           // no euro sign in the PC set
    // The literal is split after \xac because a hex escape would otherwise take the following "b"
    // as another digit.
    EXPECT_EQ(cp437FromUtf8("a\xe2\x82\xac" "b\xff"), "ab");  // unmapped and broken bytes dropped
}

TEST(WindowGeometry, AspectKeptAndMouseInScreenPixels) {
    // The picture is kept at 4:3 and centred. In 1920 by 1080 the height limits it: 1080 * 4 / 3 =
    // 1440 wide, with bars of (1920 - 1440) / 2 = 240. In 800 by 1000 the width limits it: 600
    // high, with bars of 200.
    Viewport full = fitAspect(1280, 960);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.w, 1280);
    EXPECT_EQ(full.h, 960);
    Viewport wide = fitAspect(1920, 1080);
    EXPECT_EQ(wide.w, 1440);
    EXPECT_EQ(wide.h, 1080);
    EXPECT_EQ(wide.x, 240);
    Viewport tall = fitAspect(800, 1000);
    EXPECT_EQ(tall.w, 800);
    EXPECT_EQ(tall.h, 600);
    EXPECT_EQ(tall.y, 200);

    int sx, sy;
    // The result is rounded down: 1279 * 640 / 1280 is 639.5 and gives 639, so the last window
    // pixel still lands inside the screen.
    windowToScreen(full, 1279, 959, 640, 350, sx, sy);
    EXPECT_EQ(sx, 639);
    EXPECT_EQ(sy, 349);
    windowToScreen(wide, 100, -5, 640, 350, sx, sy);  // in the bar: clamped
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    windowToScreen(wide, 240 + 720, 540, 640, 350, sx, sy);
    EXPECT_EQ(sx, 320);
    EXPECT_EQ(sy, 175);
    // A pointer set by the station reads back as the same pixel.
    for (const Viewport& v : {full, wide, tall, fitAspect(700, 500)}) {
        // The round trip can be exact only while the viewport has at least one window pixel for
        // each screen pixel. The tightest case is 700 by 500, where the picture is about 666 wide
        // for 640 columns.
        for (int x = 0; x < 640; x += 7) {
            for (int y = 0; y < 350; y += 5) {
                int wx, wy;
                screenToWindow(v, x, y, 640, 350, wx, wy);
                windowToScreen(v, wx, wy, 640, 350, sx, sy);
                ASSERT_EQ(sx, x);
                ASSERT_EQ(sy, y);
            }
        }
    }
}

}  // namespace
}  // namespace zelt

namespace zelt {
namespace {

TEST(WindowMouse, PressesAreLatchedBetweenPolls) {
    Display display;
    display.setMode(9);
    SdlWindow window;  // not opened: the position stays at the corner
    SdlMouse mouse(window, display);
    EXPECT_TRUE(mouse.reset());
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // The copy takes over the left button, so only the type differs. It is a separate event from
    // here on, which is why the right-button part sets the button in both.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    mouse.handle(down);
    mouse.handle(up);  // a short click between two polls
    MouseState s = mouse.poll();
    EXPECT_TRUE(s.left);
    EXPECT_FALSE(s.right);
    // The first poll reported the click and used up the latch. With the button already released,
    // the second must see nothing.
    EXPECT_FALSE(mouse.poll().left);

    down.button.button = SDL_BUTTON_RIGHT;
    mouse.handle(down);  // held down: seen on every poll until released
    EXPECT_TRUE(mouse.poll().right);
    EXPECT_TRUE(mouse.poll().right);
    up.button.button = SDL_BUTTON_RIGHT;
    mouse.handle(up);
    EXPECT_FALSE(mouse.poll().right);

    // Positions are clamped to the 640 by 350 pixels of mode 9, so 700 becomes 639 and -3 becomes
    // 0.
    mouse.setPosition(700, -3);
    s = mouse.poll();
    EXPECT_EQ(s.x, 639);
    EXPECT_EQ(s.y, 0);
}

}  // namespace
}  // namespace zelt
