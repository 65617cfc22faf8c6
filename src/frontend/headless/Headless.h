// The headless front end: no window and no sound device. Keys come from
// standard input, signals ask for snapshots or the end, and the pump waits on
// standard input, the serial ports and the signal pipe with poll(2), so an idle
// station uses almost no CPU.
#pragma once
#include <deque>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/FrontEndBase.h"
#include "frontend/Steady.h"
#include "frontend/ToneQueue.h"
#include "platform/Platform.h"

namespace zelt {

class Display;
class SerialPorts;

// Turns input bytes into DOS keys. Each byte is a key, NUL and the byte after
// it make one extended key, a line feed right after a carriage return is
// dropped and a lone line feed is ENTER. From a terminal, the escape sequences
// of the cursor and function keys become their DOS keys, ESC followed at once
// by a letter is that Alt letter, and DEL is backspace; a lone ESC is ESC once
// nothing follows it for a moment.
class KeyDecoder {
public:
    explicit KeyDecoder(bool terminal = false) : terminal_(terminal) {}
    static constexpr double kEscapeWait = 0.05;  // seconds

    void feed(std::string_view bytes, double now);
    // Completes a lone ESC (or an unfinished sequence) once its wait is over.
    void settle(double now);
    // The next key, or "" when none is complete.
    std::string pop();
    std::size_t queued() const { return keys_.size(); }
    // When settle must run to complete a pending ESC; infinity when none is.
    double deadline() const;

private:
    enum class State { Normal, Nul, Esc, Csi, Ss3, CsiBracket };
    void byte(unsigned char c, double now);
    void plain(unsigned char c);
    void finishCsi(char final);
    void emit(std::string key) { keys_.push_back(std::move(key)); }
    void emitExtended(int scan) { keys_.push_back(std::string(1, '\0') + static_cast<char>(scan)); }
    void abandonSequence();

    bool terminal_;
    State state_ = State::Normal;
    bool lastCr_ = false;
    std::string seq_;      // bytes of the escape sequence after ESC
    double escTime_ = 0;
    std::deque<std::string> keys_;
};

// Keys from a file descriptor (standard input). A terminal is put in raw mode
// and restored at the end. At the end of the input no more keys arrive.
class HeadlessKeyboard : public Keyboard {
public:
    explicit HeadlessKeyboard(int fd = 0);
    ~HeadlessKeyboard() override;
    HeadlessKeyboard(const HeadlessKeyboard&) = delete;
    HeadlessKeyboard& operator=(const HeadlessKeyboard&) = delete;

    std::string readKey() override;
    void flush() override {}  // never drops standard input
    bool inputEnded() const override { return eof_ && decoder_.queued() == 0; }

    // For the pump: the descriptor to wait on (-1 at the end of the input or
    // while enough keys are queued), reading what is there, and the time by
    // which a pending ESC must be completed.
    int waitFd() const;
    bool readAvailable();  // true when bytes (or the end) arrived
    double deadline() const { return decoder_.deadline(); }
    bool atEnd() const { return eof_; }
    bool hasKeys() const { return decoder_.queued() > 0; }
    void restoreTerminal();

private:
    int fd_;
    bool eof_ = false;
    bool raw_ = false;
    struct Saved;
    std::unique_ptr<Saved> saved_;
    KeyDecoder decoder_;
};

class HeadlessMouse : public Mouse {
public:
    bool reset() override { return false; }
    MouseState poll() override { return {}; }
    void setPosition(int, int) override {}
};

// No sound device: the tones that would play are recorded, in memory and, once
// a tone arrives, as lines "FREQUENCY TICKS" in DIR/tones.txt.
class HeadlessSpeaker : public Speaker {
public:
    explicit HeadlessSpeaker(std::filesystem::path recordFile = {});
    void sound(double frequency, double ticks) override;
    bool busy() const override;
    const std::vector<Tone>& record() const { return record_; }

private:
    ToneQueue queue_;
    std::vector<Tone> record_;
    std::filesystem::path file_;
    std::ofstream out_;
};

class HeadlessPump : public FrontEndPump {
public:
    HeadlessPump(Display& display, SerialPorts& ports, HeadlessKeyboard& keyboard,
                 SignalPipe& signals, SnapshotWriter& snapshots);
    void pump(double maxWaitSeconds) override;
    void requestQuit() { quit_ = true; }
    int pumps() const { return pumps_; }

private:
    HeadlessKeyboard& keyboard_;
    int pumps_ = 0;
};

}  // namespace zelt
