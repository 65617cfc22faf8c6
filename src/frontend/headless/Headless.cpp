#include "frontend/headless/Headless.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>

#include "platform/Display.h"
#include "platform/SerialPort.h"

namespace zelt {

// ---------------------------------------------------------------- keyboard

namespace {
constexpr std::size_t kMaxQueuedKeys = 512;  // stop reading input beyond this
}

struct HeadlessKeyboard::Saved {
    termios mode;
};

HeadlessKeyboard::HeadlessKeyboard(int fd) : fd_(fd) {
    if (fd_ < 0 || ::fcntl(fd_, F_GETFD) < 0) {
        eof_ = true;  // no input at all: no keys ever arrive
        return;
    }
    if (::isatty(fd_)) {
        if (::tcgetpgrp(fd_) != ::getpgrp()) {
            // Started in the background of a terminal: reading it or changing
            // its mode would stop the program, so the terminal gives no keys.
            eof_ = true;
            return;
        }
        decoder_ = KeyDecoder(true);
        termios mode;
        if (::tcgetattr(fd_, &mode) == 0) {
            saved_ = std::make_unique<Saved>(Saved{mode});
            // Raw input, one byte at a time, no echo and no signal keys (Ctrl-C
            // is key 3, as the station expects); output is left as it was.
            mode.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
            mode.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
            mode.c_cflag &= ~(CSIZE | PARENB);
            mode.c_cflag |= CS8;
            mode.c_cc[VMIN] = 1;
            mode.c_cc[VTIME] = 0;
            raw_ = ::tcsetattr(fd_, TCSANOW, &mode) == 0;
        }
    }
}

HeadlessKeyboard::~HeadlessKeyboard() { restoreTerminal(); }

void HeadlessKeyboard::restoreTerminal() {
    if (raw_ && saved_) ::tcsetattr(fd_, TCSANOW, &saved_->mode);
    raw_ = false;
}

int HeadlessKeyboard::waitFd() const {
    if (eof_ || decoder_.queued() >= kMaxQueuedKeys) return -1;
    return fd_;
}

bool HeadlessKeyboard::readAvailable() {
    if (waitFd() < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & POLLNVAL) {
        eof_ = true;
        return true;
    }
    char buf[4096];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
        decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), steadySeconds());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        eof_ = true;  // the end of the input: the station keeps running
    }
    return true;
}

std::string HeadlessKeyboard::readKey() {
    readAvailable();
    decoder_.settle(steadySeconds());
    return decoder_.pop();
}

// ----------------------------------------------------------------- speaker

namespace {
constexpr std::size_t kMaxRecord = 100000;
}

HeadlessSpeaker::HeadlessSpeaker(std::filesystem::path recordFile) : file_(std::move(recordFile)) {}

void HeadlessSpeaker::sound(double frequency, double ticks) {
    ScheduledTone t = queue_.add(frequency, ticks, steadySeconds());
    if (t.duration <= 0) return;
    double played = t.duration * kTicksPerSecond;
    if (record_.size() >= kMaxRecord)
        record_.erase(record_.begin(), record_.begin() + kMaxRecord / 2);
    record_.push_back({frequency, played});
    if (file_.empty()) return;
    if (!out_.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app);
    }
    if (out_) {
        char line[64];
        std::snprintf(line, sizeof line, "%g %g\n", frequency, played);
        out_ << line << std::flush;
    }
}

bool HeadlessSpeaker::busy() const { return queue_.busy(steadySeconds()); }

// -------------------------------------------------------------------- pump

HeadlessPump::HeadlessPump(Display& display, SerialPorts& ports, HeadlessKeyboard& keyboard,
                           SignalPipe& signals, SnapshotWriter& snapshots)
    : FrontEndPump(display, ports, signals, snapshots), keyboard_(keyboard) {}

void HeadlessPump::pump(double maxWaitSeconds) {
    ++pumps_;
    // What has arrived already is handled at once, without waiting.
    bool arrived = handleSignals();
    arrived = keyboard_.readAvailable() || arrived;
    arrived = fillPorts(ports_) || arrived;
    // A key decoded earlier and not yet read is input too: no sleep over it.
    if (arrived || quit_ || keyboard_.hasKeys()) return;

    double now = steadySeconds();
    double wait = std::isfinite(maxWaitSeconds) ? std::max(0.0, maxWaitSeconds) : 1.0;
    // The pump's own deadlines: a pending ESC completes, a hung port returns.
    wait = std::min(wait, std::max(0.0, keyboard_.deadline() - now));
    wait = std::min(wait, std::max(0.0, portWait_.nextRetry() - now));

    std::vector<pollfd> fds;
    fds.push_back({signals_.fd(), POLLIN, 0});
    int keyFd = keyboard_.waitFd();
    if (keyFd >= 0) fds.push_back({keyFd, POLLIN, 0});
    std::size_t firstPort = fds.size();
    portWait_.add(ports_, fds, now);
    int ms = static_cast<int>(std::ceil(wait * 1000.0));
    int n = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), ms);
    if (n < 0) handleSignals();  // a signal's handler broke the wait
    if (n <= 0) return;
    if (fds[0].revents) handleSignals(true);
    if (keyFd >= 0 && fds[1].revents) keyboard_.readAvailable();
    if (portWait_.check(fds, firstPort, steadySeconds())) ports_.fillAll();
}

// --------------------------------------------------------------- front end

namespace {

class HeadlessFrontEnd : public FrontEndBase {
public:
    HeadlessFrontEnd(Display& display, SerialPorts& ports, const FrontEndOptions& options)
        : FrontEndBase(display, options), keyboard_(options.inputFd),
          speaker_(options.snapshotDir / "tones.txt"),
          pump_(display, ports, keyboard_, signals_, snapshots_) {}
    ~HeadlessFrontEnd() override { keyboard_.restoreTerminal(); }
    Keyboard& keyboard() override { return keyboard_; }
    Mouse& mouse() override { return mouse_; }
    Speaker& speaker() override { return speaker_; }
    EventPump& pump() override { return pump_; }

private:
    void beforeLastSnapshot() override { keyboard_.restoreTerminal(); }

    HeadlessKeyboard keyboard_;
    HeadlessMouse mouse_;
    HeadlessSpeaker speaker_;
    HeadlessPump pump_;
};

}  // namespace

std::unique_ptr<FrontEnd> makeHeadlessFrontEnd(Display& display, SerialPorts& ports,
                                               const FrontEndOptions& options, std::string&) {
    return std::make_unique<HeadlessFrontEnd>(display, ports, options);
}

}  // namespace zelt
