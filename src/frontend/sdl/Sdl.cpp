/*
 * Shows the display's visible page in an SDL window, turns SDL events into DOS keys and mouse
 * states, and plays tones as a square wave. SdlPump::pump drives it: each round takes events,
 * signals and port data, presents a changed page, then returns if there is input or sleeps in poll
 * until something arrives or a deadline passes. The window and the mouse share fitAspect, so a
 * click lands on the pixel drawn under it. Sound samples are made on SDL's audio thread, so the
 * list of playing tones is touched under the device lock while a device is open.
 */
#include "frontend/sdl/Sdl.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "frontend/Cp437.h"
#include "frontend/PortWait.h"
#include "frontend/Steady.h"
#include "frontend/sdl/SdlKeys.h"
#include "frontend/sdl/WindowSystemFd.h"
#include "platform/Display.h"
#include "platform/SerialPort.h"

namespace zelt {

namespace {
constexpr double kFrameInterval = 1.0 / 60.0;  // at most 60 presents a second
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 960;
}  // namespace

// --------------------------------------------------------------- geometry

Viewport fitAspect(int windowW, int windowH) {
    Viewport v;
    // An empty window gets a default Viewport; windowToScreen and present test for a width or
    // height of zero before they use one.
    if (windowW <= 0 || windowH <= 0) return v;
    // The largest 4:3 rectangle in the window, centred.
    if (static_cast<long>(windowW) * 3 > static_cast<long>(windowH) * 4) {
        v.h = windowH;
        v.w = static_cast<int>(static_cast<long>(windowH) * 4 / 3);
    } else {
        v.w = windowW;
        v.h = static_cast<int>(static_cast<long>(windowW) * 3 / 4);
    }
    v.x = (windowW - v.w) / 2;
    v.y = (windowH - v.h) / 2;
    return v;
}

void windowToScreen(const Viewport& v, int wx, int wy, int screenW, int screenH, int& sx,
                    int& sy) {
    if (v.w <= 0 || v.h <= 0) {
        sx = sy = 0;
        return;
    }
    // A point in the black bars falls outside the screen and is clamped to the nearest edge pixel.
    // The screen size must be at least 1 each way, since std::clamp needs its lower bound not
    // above the upper.
    double fx = std::floor((wx - v.x) * static_cast<double>(screenW) / v.w);
    double fy = std::floor((wy - v.y) * static_cast<double>(screenH) / v.h);
    sx = static_cast<int>(std::clamp(fx, 0.0, screenW - 1.0));
    sy = static_cast<int>(std::clamp(fy, 0.0, screenH - 1.0));
}

void screenToWindow(const Viewport& v, int sx, int sy, int screenW, int screenH, int& wx,
                    int& wy) {
    // The first window pixel that lies in the screen pixel, so that the way
    // back gives the same pixel.
    if (screenW <= 0 || screenH <= 0) {
        wx = v.x;
        wy = v.y;
        return;
    }
    // The division rounds up. With 640 columns over 1440 window pixels, column 1 starts at 2.25
    // and becomes 3, which windowToScreen maps back to 1; rounding down would give 2, which maps
    // back to 0. This holds while the viewport has at least one pixel for each screen pixel.
    wx = v.x + static_cast<int>((static_cast<long>(sx) * v.w + screenW - 1) / screenW);
    wy = v.y + static_cast<int>((static_cast<long>(sy) * v.h + screenH - 1) / screenH);
}

// ----------------------------------------------------------------- window

SdlWindow::~SdlWindow() {
    // window_ is set just while this object holds the video subsystem: the paths of open that fail
    // earlier leave it null and have nothing left to release.
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindow::open(std::string& error) {
    // SDL would otherwise turn SIGINT and SIGTERM into quit events of its own, while the pump
    // takes signals from its pipe. The hint must be set before SDL is initialised.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's surface is the window system's own image (on X11 shared
    // memory), so that a present of a few rows sends only those rows; a
    // surface through a renderer would draw and swap the whole window each
    // time. Where the window system has no such image SDL falls back to a
    // renderer; falling back to the processor (no graphics card, a virtual
    // display), its rasterizer would keep a pool of threads that all wake for
    // each frame, and one 640 x 350 page is drawn as fast on the pump's own
    // thread. An operator's own choices in the environment are kept.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ::setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError() +
                " (run with --headless where there is no display)";
        return false;
    }
    int w = kDefaultWidth, h = kDefaultHeight;
    SDL_Rect usable;
    // A screen too small for the default gets the largest 4:3 window in nine tenths of its usable
    // area: 1366 x 768 gives 1229 x 691 and then 921 x 691. If that would be narrower than 320,
    // the default size stays.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (usable.w < w || usable.h < h)) {
        Viewport fit = fitAspect(usable.w * 9 / 10, usable.h * 9 / 10);
        if (fit.w >= 320) {
            w = fit.w;
            h = fit.h;
        }
    }
    window_ = SDL_CreateWindow("ZELT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Asking for the surface here reports a window that cannot be drawn in at start, not at the
    // first present. On failure window_ stays set and the destructor releases it.
    if (!SDL_GetWindowSurface(window_)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // Typed characters arrive as SDL_TEXTINPUT events, which SdlKeyboard::handle needs for the
    // keys that dosKeyForSdl does not map.
    SDL_StartTextInput();
    dirty_ = true;
    return true;
}

// This is in window coordinates, the units of mouse events. present fits its own viewport to the
// surface, because on a high-density screen the surface can have more pixels than the window has
// units.
Viewport SdlWindow::viewport() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return fitAspect(w, h);
}

// Draws the window rows that sample page rows first to last, and returns the rectangle they cover.
// In a window smaller than the page some page rows are sampled by no window row, so the result can
// have height 0, which means there is nothing to send.
SDL_Rect SdlWindow::drawRows(SDL_Surface* surface, const Viewport& v, int w, int h, int first,
                             int last) {
    // Nearest neighbour at the centre of each window pixel, as a texture
    // drawn over the viewport samples it.
    sourceColumn_.resize(static_cast<std::size_t>(v.w));
    for (int x = 0; x < v.w; ++x)
        sourceColumn_[x] = std::min(w - 1, static_cast<int>((2L * x + 1) * w / (2L * v.w)));
    row_.resize(static_cast<std::size_t>(v.w));
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                        surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    int top = -1, bottom = -1;
    // The lock comes before the pixels pointer is read, since a surface that needs locking has
    // valid pixels only while locked.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < v.h; ++y) {
        const int sy = std::min(h - 1, static_cast<int>((2L * y + 1) * h / (2L * v.h)));
        // sy never falls as y grows, so the wanted rows are contiguous: the ones before are
        // skipped and the first one after ends the loop.
        if (sy < first) continue;
        if (sy > last) break;
        if (top < 0) top = y;
        bottom = y;
        const uint32_t* src = rgb_.data() + static_cast<std::size_t>(sy) * w;
        uint8_t* out = pixels + static_cast<std::size_t>(v.y + y) * surface->pitch +
                       static_cast<std::size_t>(v.x) * surface->format->BytesPerPixel;
        // The page's own format straight into the surface where they agree.
        uint32_t* dst = direct ? reinterpret_cast<uint32_t*>(out) : row_.data();
        for (int x = 0; x < v.w; ++x) dst[x] = src[sourceColumn_[x]];
        if (!direct)
            SDL_ConvertPixels(v.w, 1, SDL_PIXELFORMAT_ARGB8888, row_.data(), v.w * 4,
                              surface->format->format, out, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (top < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{v.x, v.y + top, v.w, bottom - top + 1};
}

// Returns how many seconds a changed page still has to wait for its turn, or -1 when no present is
// waiting. The pump shortens its sleep by this, so a change held back is shown without any new
// event.
double SdlWindow::present(const Display& display, double now) {
    if (!window_) return -1;
    int page = display.visiblePage();
    uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = display.paletteRgb(i);
    // This cheap test comes before the page is converted. The palette is compared by itself, so a
    // change of colours alone also causes a redraw.
    bool changed = dirty_ || page != shownPage_ || display.mode() != shownMode_ ||
                   display.pageVersion(page) != shownVersion_ ||
                   std::memcmp(palette, shownPalette_, sizeof palette) != 0;
    if (!changed) return -1;
    // With the last present at 10.000 s, a change at 10.005 s waits about 0.0117 s more. A clock
    // that has gone back does not hold the page up, and neither does a negative lastPresent_.
    if (lastPresent_ >= 0 && now - lastPresent_ < kFrameInterval && now >= lastPresent_)
        return kFrameInterval - (now - lastPresent_);

    // The surface is asked for at each present, because a resize makes the earlier one invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return -1;
    const Viewport v = fitAspect(surface->w, surface->h);
    // Nothing has been recorded as shown yet, so the change stays pending for a later call.
    if (v.w <= 0 || v.h <= 0) return -1;
    const int w = display.width(), h = display.height();
    const std::size_t size = static_cast<std::size_t>(w) * h;
    rgb_.resize(size);
    visibleRgb(display, rgb_.data());
    // The alpha byte is made opaque in every pixel, which suits an ARGB surface and keeps alpha
    // from making equal rows differ in the comparison below.
    for (auto& p : rgb_) p |= 0xFF000000u;
    // These are recorded before the rows are compared, so a page that proves identical counts as
    // shown and is not converted again on the next call.
    shownPage_ = page;
    shownMode_ = display.mode();
    shownVersion_ = display.pageVersion(page);
    std::memcpy(shownPalette_, palette, sizeof palette);

    // The rows that differ from what the window shows; a page drawn over with
    // what it showed (a status line printed again) needs no present at all.
    // A new surface (the window resized) is drawn whole.
    int first = 0, last = h - 1;
    // The size is checked as well as the pointer, because a new surface may be allocated at the
    // address of the old one.
    const bool whole = dirty_ || shownRgb_.size() != size || surface != shownSurface_ ||
                       surface->w != shownSurfaceW_ || surface->h != shownSurfaceH_;
    shownSurface_ = surface;
    shownSurfaceW_ = surface->w;
    shownSurfaceH_ = surface->h;
    if (!whole) {
        auto rowDiffers = [&](int y) {
            const std::size_t at = static_cast<std::size_t>(y) * w;
            return std::memcmp(rgb_.data() + at, shownRgb_.data() + at, w * sizeof(uint32_t)) != 0;
        };
        while (first < h && !rowDiffers(first)) ++first;
        // lastPresent_ is left alone, so the next real change need not wait for a frame that was
        // not sent.
        if (first == h) return -1;
        while (last > first && !rowDiffers(last)) --last;
    }

    if (whole) {
        // Clears the bars around the viewport, which drawRows does not touch; a band update leaves
        // them as they are.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        drawRows(surface, v, w, h, 0, h - 1);
        SDL_UpdateWindowSurface(window_);
    } else {
        const SDL_Rect band = drawRows(surface, v, w, h, first, last);
        if (band.h > 0) SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }

    // The new image becomes the reference for the next comparison, and the old buffer is reused
    // for the next conversion.
    shownRgb_.swap(rgb_);
    dirty_ = false;
    lastPresent_ = now;
    ++frames_;
    return -1;
}

// --------------------------------------------------------------- keyboard

std::string SdlKeyboard::readKey() {
    if (keys_.empty()) return {};
    std::string k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

void SdlKeyboard::handle(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        std::string key = dosKeyForSdl(e.key.keysym.sym, e.key.keysym.mod);
        // A key mapped here may also send its text as a second event, which must not add a second
        // key. The flag is set anew at each key press, so a mapped key without text, such as a
        // cursor key, does not swallow the text of the next one.
        swallowText_ = !key.empty();
        if (!key.empty() && keys_.size() < 256) keys_.push_back(std::move(key));
    } else if (e.type == SDL_TEXTINPUT) {
        if (swallowText_) {
            swallowText_ = false;
            return;
        }
        // One event can carry several characters, and each becomes a key of its own. Keys beyond
        // 256 waiting are dropped.
        for (char c : cp437FromUtf8(e.text.text))
            if (keys_.size() < 256) keys_.push_back(std::string(1, c));
    }
}

// ------------------------------------------------------------------ mouse

MouseState SdlMouse::poll() {
    MouseState s;
    // The latch keeps a click that was pressed and released between two polls: it is reported as
    // down once and then cleared, while a button still held goes on being reported.
    s.left = leftHeld_ || leftLatched_;
    s.right = rightHeld_ || rightLatched_;
    s.x = std::clamp(x_, 0, display_.width() - 1);
    s.y = std::clamp(y_, 0, display_.height() - 1);
    leftLatched_ = rightLatched_ = false;
    return s;
}

void SdlMouse::setPosition(int x, int y) {
    x_ = std::clamp(x, 0, display_.width() - 1);
    y_ = std::clamp(y, 0, display_.height() - 1);
    SDL_Window* w = window_.window();
    // The pointer is moved only while it is over this window, so it is not pulled away from
    // another one. The position is stored either way, and poll reports it.
    if (w && SDL_GetMouseFocus() == w) {
        int wx, wy;
        screenToWindow(window_.viewport(), x_, y_, display_.width(), display_.height(), wx, wy);
        SDL_WarpMouseInWindow(w, wx, wy);
    }
}

void SdlMouse::handle(const SDL_Event& e) {
    auto place = [&](int wx, int wy) {
        windowToScreen(window_.viewport(), wx, wy, display_.width(), display_.height(), x_, y_);
    };
    switch (e.type) {
    case SDL_MOUSEMOTION: place(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
        // A press also sets the position, so the click counts where it was made even without a
        // motion event before it.
        place(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) leftHeld_ = leftLatched_ = true;
        if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = rightLatched_ = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) leftHeld_ = false;
        if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = false;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- speaker

SdlSpeaker::~SdlSpeaker() { closeDevice(); }

bool SdlSpeaker::openDevice() {
    if (device_) return true;
    // A failure is remembered, so later tones do not try to open the device again.
    if (failed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed_ = true;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlSpeaker::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked; SDL converts the rest, so fill can count on
    // 16-bit mono. rate_ must then come from have, or pitch and length would be wrong.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failed_ = true;
        return false;  // no sound device: tones stay silent
    }
    rate_ = have.freq > 0 ? have.freq : 48000;
    phase_ = 0;
    return true;
}

void SdlSpeaker::closeDevice() {
    if (!device_) return;
    // Closing ends the callback, so the list can be cleared afterwards without the lock. With
    // device_ at 0 the next tone opens the device again.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    playing_.clear();
}

void SdlSpeaker::sound(double frequency, double ticks) {
    // The tone enters the queue's schedule before the device is tried, so busy follows the same
    // timing on a station without sound.
    ScheduledTone t = queue_.add(frequency, ticks, steadySeconds());
    if (t.duration <= 0 || !openDevice()) return;
    // A tone of 0.25 s at 48000 Hz is 12000 samples; a very short one still gets one sample.
    long samples = std::max(1L, std::lround(t.duration * rate_));
    // The samples are queued before the device starts (a new device is
    // paused), so the tone plays from its first sample.
    SDL_LockAudioDevice(device_);
    playing_.push_back({isRest(frequency) ? 0.0 : frequency, samples});
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

// Closes the device after a spell of silence and returns the time at which to ask again, infinity
// when no device is open. The pump calls it before each sleep and wakes by that time.
double SdlSpeaker::closeWhenQuiet(double now) {
    if (!device_) return std::numeric_limits<double>::infinity();
    const double quietFrom = queue_.endTime();
    if (now < quietFrom + kQuietClose) return quietFrom + kQuietClose;
    SDL_LockAudioDevice(device_);
    const bool silent = playing_.empty();
    SDL_UnlockAudioDevice(device_);
    // The device has played out its silence by now: closing it makes no click.
    if (!silent) return now + kQuietClose / 4;
    closeDevice();
    return std::numeric_limits<double>::infinity();
}

bool SdlSpeaker::busy() const { return queue_.busy(steadySeconds()); }

void SdlSpeaker::callback(void* self, Uint8* stream, int len) {
    static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                         len / static_cast<int>(sizeof(int16_t)));
}

// Runs on the audio thread, where SDL holds the device lock during the callback. The whole buffer
// must be written, so what is left after the last tone is filled with silence.
void SdlSpeaker::fill(int16_t* out, int count) {
    constexpr int16_t kAmplitude = 6000;
    for (int i = 0; i < count; ++i) {
        while (!playing_.empty() && playing_.front().samples <= 0) playing_.pop_front();
        if (playing_.empty()) {
            std::fill(out + i, out + count, int16_t{0});
            return;
        }
        Playing& p = playing_.front();
        // Rests are counted down in samples like tones, so they keep their length.
        --p.samples;
        if (p.frequency <= 0 || p.frequency * 2 >= rate_) {
            out[i] = 0;  // a rest, or a tone above what the device can play
            continue;
        }
        // phase_ is the position within one wave, from 0 up to 1. At 480 Hz and 48000 samples a
        // second it grows by 0.01 a sample, giving 50 high and 50 low. It carries on over buffers
        // and tones, so the wave does not restart at each buffer.
        phase_ += p.frequency / rate_;
        phase_ -= std::floor(phase_);
        out[i] = phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    }
}

// ------------------------------------------------------------------- pump

SdlPump::SdlPump(Display& display, SerialPorts& ports, SdlWindow& window, SdlKeyboard& keyboard,
                 SdlMouse& mouse, SdlSpeaker& speaker, SignalPipe& signals,
                 SnapshotWriter& snapshots)
    : FrontEndPump(display, ports, signals, snapshots), window_(window), keyboard_(keyboard),
      mouse_(mouse), speaker_(speaker) {}

// Empties the event queue and returns true only for keyboard and mouse events. Closing the window
// sets quit_, which pump tests separately.
bool SdlPump::handleEvents() {
    bool input = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
            // The window's content may be lost or have a new size after these, so the next present
            // draws it whole.
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: window_.invalidate(); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            keyboard_.handle(e);
            input = true;
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_.handle(e);
            input = true;
            break;
        default: break;
        }
    }
    return input;
}

namespace {
// Without a window-system descriptor the window is looked at in slices.
constexpr double kWindowSlice = 0.010;
}  // namespace

void SdlPump::pump(double maxWaitSeconds) {
    // The value -2 stands for a descriptor not looked up yet; any other negative one makes the
    // loop wait in slices.
    if (windowFd_ == -2) windowFd_ = windowSystemFd(window_.window());
    double now = steadySeconds();
    // A wait without limit is cut to one second, after which pump returns to its caller even if
    // nothing happened.
    double wait = std::isfinite(maxWaitSeconds) ? std::max(0.0, maxWaitSeconds) : 1.0;
    const double end = now + wait;
    bool input = false;
    std::vector<pollfd> fds;
    for (;;) {
        // The call stands before the ||, so each source is served in every round even when input
        // is already true.
        input = handleEvents() || input;
        input = handleSignals() || input;
        input = fillPorts(ports_) || input;
        // A changed page is presented at once (at most 60 times a second).
        const double untilPresent = window_.present(display_, now);
        // The return comes after the present, so a page changed before this call is shown, if its
        // turn has come, even when input is already waiting.
        if (input || quit_ || keyboard_.hasKeys()) return;
        // Presenting may have read events from the server; they are taken
        // before the sleep, which then wakes only for new ones.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            now = steadySeconds();
            continue;
        }
        now = steadySeconds();
        double sleep = end - now;
        if (sleep <= 0) return;
        // The pump's own deadlines: the next present, a hung port's return,
        // the sound device closing after its silence.
        if (untilPresent >= 0) sleep = std::min(sleep, untilPresent);
        sleep = std::min(sleep, std::max(0.0, portWait_.nextRetry() - now));
        sleep = std::min(sleep, std::max(0.0, speaker_.closeWhenQuiet(now) - now));
        if (windowFd_ < 0) sleep = std::min(sleep, kWindowSlice);
        fds.clear();
        // The signal pipe must stay first, as fds[0] is read after the poll, and the ports must
        // start at firstPort for portWait_.check. The window's descriptor only ends the sleep; the
        // next round reads its events.
        fds.push_back({signals_.fd(), POLLIN, 0});
        if (windowFd_ >= 0) fds.push_back({windowFd_, POLLIN, 0});
        const std::size_t firstPort = fds.size();
        portWait_.add(ports_, fds, now);
        // The timeout is rounded up to whole milliseconds: 0.4 ms becomes 1, while rounding down
        // would give 0 and keep the loop spinning until the deadline.
        int n = ::poll(fds.data(), static_cast<nfds_t>(fds.size()),
                       static_cast<int>(std::ceil(sleep * 1000.0)));
        if (n > 0) {
            if (fds[0].revents) handleSignals(true);
            if (portWait_.check(fds, firstPort, steadySeconds())) input = fillPorts(ports_) || input;
        }
        now = steadySeconds();
    }
}

// -------------------------------------------------------------- front end

namespace {

// SDL itself: set up before the window's devices and shut down after them.
struct SdlLibrary {
    SdlLibrary() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }
    ~SdlLibrary() { SDL_Quit(); }
};

class WindowFrontEnd : public FrontEndBase {
public:
    WindowFrontEnd(Display& display, SerialPorts& ports, const FrontEndOptions& options)
        : FrontEndBase(display, options), mouse_(window_, display),
          pump_(display, ports, window_, keyboard_, mouse_, speaker_, signals_, snapshots_) {}
    // Opening is apart from the constructor so that a failure can be returned with its message.
    bool open(std::string& error) { return window_.open(error); }
    Keyboard& keyboard() override { return keyboard_; }
    Mouse& mouse() override { return mouse_; }
    Speaker& speaker() override { return speaker_; }
    EventPump& pump() override { return pump_; }

private:
    // The order matters: members are destroyed from last to first, so the speaker and the window
    // are released before SDL_Quit runs, and the pump goes before the devices it refers to.
    SdlLibrary sdl_;
    SdlWindow window_;
    SdlKeyboard keyboard_;
    SdlMouse mouse_;
    SdlSpeaker speaker_;
    SdlPump pump_;
};

}  // namespace

std::unique_ptr<FrontEnd> makeWindowFrontEnd(Display& display, SerialPorts& ports,
                                             const FrontEndOptions& options, std::string& error) {
    auto fe = std::make_unique<WindowFrontEnd>(display, ports, options);
    // On failure the front end is destroyed here, which releases whatever had been opened, and the
    // caller gets null with the reason in error.
    if (!fe->open(error)) return nullptr;
    return fe;
}

}  // namespace zelt
