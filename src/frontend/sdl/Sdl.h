// The window front end: the 640 x 350 screen in an SDL window of the 4:3 shape
// of the original display (1280 x 960 at first, resizable, aspect kept), keys
// as DOS keys, the mouse in screen pixels, tones as square waves.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frontend/FrontEndBase.h"
#include "frontend/ToneQueue.h"
#include "platform/Platform.h"

namespace zelt {

class Display;
class SerialPorts;

// Where the screen sits in a window: the largest 4:3 rectangle, centred.
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
};
Viewport fitAspect(int windowW, int windowH);
// A window position as a screen pixel (clamped to the screen).
void windowToScreen(const Viewport& v, int wx, int wy, int screenW, int screenH,
                    int& sx, int& sy);
void screenToWindow(const Viewport& v, int sx, int sy, int screenW, int screenH,
                    int& wx, int& wy);

// The window shows the visible page scaled into its own pixels (nearest
// neighbour, the page's 4:3 rectangle centred, black around it). It draws
// into the window's surface and hands the window system only the rows that
// changed since the last present, so that a status line ticking once a
// second costs a sliver of the window, not the whole frame.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool open(std::string& error);
    // Presents the visible page when it or the palette changed (or the window
    // needs it), at most 60 times a second. Returns the seconds until the next
    // present is allowed when a change is waiting, else a negative value.
    double present(const Display& display, double now);
    void invalidate() { dirty_ = true; }
    Viewport viewport() const;  // in window coordinates (mouse)
    SDL_Window* window() const { return window_; }
    int frames() const { return frames_; }

private:
    // Scales the page rows first..last (0-based, inclusive) into the surface
    // and returns the band of window rows they cover.
    SDL_Rect drawRows(SDL_Surface* surface, const Viewport& v, int w, int h, int first, int last);

    SDL_Window* window_ = nullptr;
    uint64_t shownVersion_ = ~uint64_t{0};
    int shownPage_ = -1;
    int shownMode_ = -1;
    uint32_t shownPalette_[16] = {};
    bool dirty_ = true;
    double lastPresent_ = -1;
    int frames_ = 0;
    std::vector<uint32_t> rgb_;
    std::vector<uint32_t> shownRgb_;  // the pixels last presented
    const SDL_Surface* shownSurface_ = nullptr;  // and the surface they went to
    int shownSurfaceW_ = 0, shownSurfaceH_ = 0;
    std::vector<int> sourceColumn_;   // for each column of the viewport
    std::vector<uint32_t> row_;       // one scaled row before its conversion
};

class SdlKeyboard : public Keyboard {
public:
    std::string readKey() override;
    void flush() override { keys_.clear(); }
    void handle(const SDL_Event& e);
    bool hasKeys() const { return !keys_.empty(); }

private:
    std::deque<std::string> keys_;
    bool swallowText_ = false;
};

class SdlMouse : public Mouse {
public:
    SdlMouse(SdlWindow& window, const Display& display) : window_(window), display_(display) {}
    bool reset() override { return true; }
    MouseState poll() override;
    void setPosition(int x, int y) override;
    void handle(const SDL_Event& e);

private:
    SdlWindow& window_;
    const Display& display_;
    int x_ = 0, y_ = 0;
    bool leftHeld_ = false, rightHeld_ = false;
    bool leftLatched_ = false, rightLatched_ = false;
};

// Square waves through SDL audio. The device opens with a tone and closes once
// the tone queue has been silent for a moment (a paused device still wakes its
// thread many times a second); the next tone opens it again, its samples queued
// before the device starts, so no start of a tone is lost. With no audio device
// the tones are timed but silent.
class SdlSpeaker : public Speaker {
public:
    SdlSpeaker() = default;
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;
    void sound(double frequency, double ticks) override;
    bool busy() const override;
    // For the pump: closes the device once it has been silent for kQuietClose
    // at steady time now. Returns the steady time of the next look (infinity
    // while the device is closed).
    double closeWhenQuiet(double now);
    bool deviceOpen() const { return device_ != 0; }
    static constexpr double kQuietClose = 1.0;  // seconds of silence

private:
    struct Playing {
        double frequency;
        long samples;
    };
    static void callback(void* self, Uint8* stream, int len);
    void fill(int16_t* out, int count);
    bool openDevice();
    void closeDevice();

    ToneQueue queue_;
    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;  // no device could be opened: tones stay silent
    int rate_ = 48000;
    std::deque<Playing> playing_;  // guarded by the audio device lock
    double phase_ = 0;
};

class SdlPump : public FrontEndPump {
public:
    SdlPump(Display& display, SerialPorts& ports, SdlWindow& window, SdlKeyboard& keyboard,
            SdlMouse& mouse, SdlSpeaker& speaker, SignalPipe& signals,
            SnapshotWriter& snapshots);
    void pump(double maxWaitSeconds) override;

private:
    bool handleEvents();  // true when input arrived
    SdlWindow& window_;
    SdlKeyboard& keyboard_;
    SdlMouse& mouse_;
    SdlSpeaker& speaker_;
    int windowFd_ = -2;  // -2: not looked up yet, -1: none
};

}  // namespace zelt
