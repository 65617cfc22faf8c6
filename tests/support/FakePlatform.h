// A platform for unit tests: a manual clock, scripted keys, a recording
// speaker, an in-memory display, a temporary station directory. Waiting moves
// the manual clock forward, so timers run without real time passing.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Station.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/SerialPort.h"

namespace zelt::test {

class FakeKeyboard : public Keyboard {
public:
    std::deque<std::string> keys;
    std::string readKey() override;
    // Queues every character of the text as one key each ("\r" for ENTER).
    void type(const std::string& text);
    // Queues an extended key: "\0" + its scan character (doskey::k...).
    void extended(int scan);
};

class FakeMouse : public Mouse {
public:
    bool present = false;
    MouseState state;
    bool reset() override { return present; }
    MouseState poll() override;
    void setPosition(int x, int y) override { state.x = x; state.y = y; }
};

class ManualClock : public Clock {
public:
    ManualClock();
    ClockReading now() const override { return reading_; }
    void adjust(double deltaSeconds) override { advance(deltaSeconds); }
    // Sets the date and time of day.
    void set(int year, int month, int day, int hour, int minute, double second = 0);
    // Moves the clock forward (or back), rolling the date at midnight.
    void advance(double seconds);

private:
    ClockReading reading_;
    double fraction_ = 0;
};

class RecordingSpeaker : public Speaker {
public:
    std::vector<Tone> tones;
    void sound(double frequency, double ticks) override { tones.push_back({frequency, ticks}); }
};

// Each pump moves the manual clock by the wait asked for (at least stepSeconds)
// and polls the serial ports. Input scheduled with arriveAfter ends the wait
// it falls in, as input ends a real wait: that pump moves the clock only to
// the moment of the arrival.
class FakePump : public EventPump {
public:
    FakePump(ManualClock& clock, SerialPorts& ports) : clock_(clock), ports_(ports) {}
    void pump(double maxWaitSeconds) override;
    // arrival (a key typed, bytes written to a port's far end) runs once the
    // pumps have moved the clock by seconds from now.
    void arriveAfter(double seconds, std::function<void()> arrival);
    double stepSeconds = 0.01;
    int pumps = 0;
    bool quit = false;
    bool quitRequested() const override { return quit; }

private:
    struct Arrival {
        double at;  // on the pumps' own count of seconds
        std::function<void()> arrive;
    };
    ManualClock& clock_;
    SerialPorts& ports_;
    double pumped_ = 0;  // seconds the pumps have moved the clock
    std::vector<Arrival> arrivals_;  // in order of arrival
};

// A temporary directory removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file (creating folders) below the directory.
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

struct FakePlatform {
    FakePlatform();
    explicit FakePlatform(const std::filesystem::path& stationDir);

    TempDir dir;
    Display display;
    FakeKeyboard keyboard;
    FakeMouse mouse;
    ManualClock clock;
    RecordingSpeaker speaker;
    SerialPorts ports;
    DosFiles files;
    Printer printer;
    FakePump pump;
    Platform platform;
};

// A station over a fake platform, with the display in mode 9 and page 0.
struct FakeStation {
    FakeStation();
    FakePlatform fake;
    Station st;
};

}  // namespace zelt::test
