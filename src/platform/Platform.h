// The platform layer the station runs on: one object per device, gathered in
// Platform. The front ends (window, headless) and the test fakes supply the
// keyboard, mouse, clock, speaker and event pump; the display, serial ports,
// files and printer are the same everywhere.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelt {

class Display;
class SerialPorts;
class DosFiles;
class Printer;

// DOS keys: an ASCII or control code, or "\0" followed by the scan character
// for an extended key (F1 = "\0;" ... F10 = "\0D", Up "\0H", Alt-X "\0-", ...).
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Non-blocking: one key, or an empty string when none is waiting.
    virtual std::string readKey() = 0;
    // Drops keys already queued (start-up flush). Never drops standard input.
    virtual void flush() {}
    // True once no key can ever arrive again (the end of standard input).
    virtual bool inputEnded() const { return false; }
};

struct MouseState {
    bool left = false;   // latched since the last poll
    bool right = false;  // latched since the last poll
    int x = 0;           // screen pixels, 0..639
    int y = 0;           // 0..349 (or 0..199)
};

class Mouse {
public:
    virtual ~Mouse() = default;
    virtual bool reset() = 0;           // function 0: true when a mouse is present
    virtual MouseState poll() = 0;      // function 3
    virtual void setPosition(int x, int y) = 0;  // function 4
};

// The PC clock: seconds since midnight, the date and time of day. The offset
// lets the station lock its clock to a GPS without touching the system clock.
struct ClockReading {
    double secondsSinceMidnight = 0;
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading now() const = 0;
    double seconds() const { return now().secondsSinceMidnight; }
    // Moves the station's clock by delta seconds (TIME$ = ... of the GPS lock).
    virtual void adjust(double deltaSeconds) = 0;
};

// One tone of the speaker queue. 20000 Hz is a rest.
struct Tone {
    double frequency = 0;
    double ticks = 0;  // duration in ticks of 1/18.2 s
};

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void sound(double frequency, double ticks) = 0;  // SOUND f, d
    virtual void beep() { sound(800, 18.2 / 4); }             // BEEP
    virtual bool busy() const { return false; }                // tones still queued
};

// Keeps the front end alive while the station waits: handles window events,
// presents the visible page, reads ports into their buffers. Runs no station work.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Pumps once, then waits for input (keys, mouse and window events, port
    // bytes, signals) at most maxWaitSeconds, sleeping in one real wait on
    // every descriptor that can bring work. Returns at once when input is
    // already there. Deadlines of its own (the window's next present, a pending
    // ESC, a hung port's retry) shorten the sleep, never lengthen it.
    virtual void pump(double maxWaitSeconds) = 0;
    // True once the operator has asked the program to end (window closed,
    // SIGTERM, SIGINT); the station then quits as ESC at the quit question does.
    virtual bool quitRequested() const { return false; }
};

struct Platform {
    Display& display;
    Keyboard& keyboard;
    Mouse& mouse;
    Clock& clock;
    Speaker& speaker;
    SerialPorts& ports;
    DosFiles& files;
    Printer& printer;
    EventPump& pump;

    // The one platform wait: pumps events for the given seconds of the clock
    // (at least one pump), safe across midnight. Input arriving does not end it.
    void wait(double seconds);
    // Waits until input arrives or maxSeconds (the earliest deadline of the
    // caller) have passed, whichever comes first: one pump.
    void idle(double maxSeconds = kShortIdle);
    // The idle wait of callers that name no deadline of their own.
    static constexpr double kShortIdle = 0.01;
    // The longest idle wait: a deadline further away is waited for in steps of
    // this, so that a moved clock is noticed within a second.
    static constexpr double kLongestIdle = 1.0;
};

}  // namespace zelt
