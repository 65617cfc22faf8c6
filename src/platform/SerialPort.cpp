/*
 * Gives the station its COM ports over serial lines, TCP links, pipes and plain files. SerialPorts
 * picks the device for a port number and hands its entry to SerialPort::open(); from then on
 * fill() reopens a lost device, finishes a pending connect and moves what has arrived into
 * buffer_, where read() takes it. A port stays open while its device is gone. Errors met by fill()
 * wait in pendingError_ until poll() or write() hands them on. On a KISS port a Tnc2Layer stands
 * between the station's bytes and the link.
 */
#include "platform/SerialPort.h"
#include "platform/DosErrors.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zelt {

namespace {


// How long a write waits for a device that cannot take more bytes, and how long
// the first connect of a tcp: device may take, in milliseconds.
constexpr int kWriteTimeoutMs = 2000;
constexpr int kConnectTimeoutMs = 2000;
// The longest wait between tries of a tcp: device that keeps failing.
constexpr double kBackoffCap = 30.0;
// The wait stops growing at the larger of kBackoffCap and this many reopen intervals: an interval
// of 1 s gives 30 s, one of 5 s gives 80 s.
constexpr double kBackoffFactorCap = 16.0;

// A steady clock, so that setting the system time neither hurries nor holds up a reopen.
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// B0 stands for a rate that is not supported; open() turns it into an error.
speed_t speedFor(int baud) {
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

bool isTcpDevice(const std::string& device) {
    // At least one character must follow the prefix; splitTcp() relies on the prefix being there
    // when it cuts four characters off.
    return device.size() > 4 && (device.compare(0, 4, "tcp:") == 0 || device.compare(0, 4, "TCP:") == 0);
}

// "tcp:HOST:PORT" (HOST may be "[v6 address]"); false when malformed.
bool splitTcp(const std::string& device, std::string& host, std::string& service) {
    std::string rest = device.substr(4);
    // The last colon parts host and port, so those of a v6 address stay in the host:
    // "tcp:[::1]:8001" gives "::1" and "8001".
    std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon + 1 >= rest.size()) return false;
    host = rest.substr(0, colon);
    service = rest.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return !host.empty();
}

// Starts a non-blocking connect; returns the socket, or -1. connecting is set
// when the connection is still being made.
int startConnect(const std::string& device, bool& connecting) {
    connecting = false;
    std::string host, service;
    if (!splitTcp(device, host, service)) return -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    // An address that fails at once gives way to the next; the first that connects or is under way
    // is taken.
    for (addrinfo* a = found; a; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
        if (errno == EINPROGRESS) {
            connecting = true;
            break;
        }
        ::close(fd);
        // Without this a failure of the last address would return a closed descriptor.
        fd = -1;
    }
    ::freeaddrinfo(found);
    if (fd >= 0) {
        // Small writes go out at once instead of being gathered into larger segments.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// 1 when the pending connect succeeded, -1 when it failed, 0 while it goes on.
int connectResult(int fd, int timeoutMs) {
    // The socket turns writable when the connect ends, well or badly; SO_ERROR then tells which.
    pollfd p{fd, POLLOUT, 0};
    int n = ::poll(&p, 1, timeoutMs);
    if (n == 0) return 0;
    // An interrupted poll says nothing about the connect, so it counts as still going on.
    if (n < 0) return errno == EINTR ? 0 : -1;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return -1;
    return 1;
}

}  // namespace

SerialPort::~SerialPort() { close(); }

// Closes what was open, then opens the device, waiting up to kConnectTimeoutMs for a TCP connect.
// After an error the port is closed and fill() does not retry it; retries are for devices lost
// after a successful open.
int SerialPort::open(const std::string& device, int baud) {
    close();
    if (speedFor(baud) == B0) return doserr::kIllegalCall;
    device_ = device;
    spec_ = parsePortDevice(device);
    tnc2_.reset();
    if (spec_.kiss) tnc2_ = std::make_unique<Tnc2Layer>(spec_.kissPort);
    backoff_ = reopenInterval_;
    baud_ = baud;
    modem_ = kModemDtr | kModemRts;  // opening a COM port raises DTR and RTS
    int err = openDevice(true);
    if (err != 0) {
        closeFd();
        // openDevice() may have set the kind before it failed.
        kind_ = Kind::None;
        return err;
    }
    open_ = true;
    vanished_ = false;
    pendingError_ = 0;
    overflowReported_ = false;
    if (!connecting_) connectedNow();
    return 0;
}

// A connection made (or a device back): the login goes out, a KISS frame
// half received before is forgotten, the reopen wait starts afresh.
void SerialPort::connectedNow() {
    backoff_ = reopenInterval_;
    if (tnc2_) tnc2_->resetChannel();
    // writeLink() is used directly, so the login also goes out on a receive-only port and does not
    // pass through the TNC-2 layer.
    if (kind_ == Kind::Tcp && !spec_.login.empty()) writeLink(spec_.login + "\r\n");
}

const Tnc2Layer* SerialPort::tnc2() const { return tnc2_.get(); }

// Opens device_ and sets it up; leaves fd_ and kind_ set. Returns 0 or an error.
int SerialPort::openDevice(bool waitForConnect) {
    closeFd();
    connecting_ = false;
    if (isTcpDevice(spec_.link)) {
        kind_ = Kind::Tcp;
        bool connecting = false;
        fd_ = startConnect(spec_.link, connecting);
        if (fd_ < 0) return doserr::kDeviceUnavailable;
        if (connecting) {
            // A reopen must not hold up the station: 0 is returned with connecting_ set, and
            // fill() finishes the connect later.
            if (!waitForConnect) {
                connecting_ = true;
                return 0;
            }
            if (connectResult(fd_, kConnectTimeoutMs) != 1) return doserr::kDeviceUnavailable;
        }
        return 0;
    }

    // O_NOCTTY keeps the line from becoming the controlling terminal; O_NONBLOCK keeps the open
    // from waiting for a carrier.
    fd_ = ::open(spec_.link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return doserr::kDeviceUnavailable;
    if (!::isatty(fd_)) {
        kind_ = Kind::Other;
        return 0;
    }
    kind_ = Kind::Tty;
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return doserr::kDeviceUnavailable;
    ::cfmakeraw(&t);
    // Eight data bits, no parity, one stop bit, no flow control by wire or by XON/XOFF. CLOCAL
    // disregards the carrier line, CREAD turns the receiver on.
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With the descriptor non-blocking, VMIN 1 makes an empty line read as
    // EAGAIN, so that a read of 0 bytes means a hangup.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    speed_t speed = speedFor(baud_);
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return doserr::kIllegalCall;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return errno == EINVAL ? doserr::kIllegalCall : doserr::kDeviceUnavailable;
    // A line with modem-control lines answers TIOCMGET; a pty has none.
    int bits = 0;
    if (::ioctl(fd_, TIOCMGET, &bits) == 0) kind_ = Kind::SerialLine;
    ::tcflush(fd_, TCIFLUSH);
    // After a reopen this puts DTR and RTS back as the station last set them, since modem_
    // outlives the descriptor.
    applyModemControl();
    return 0;
}

// Unread bytes and an unreported error are lost here. Closing twice does no harm, and both open()
// and the destructor count on that.
void SerialPort::close() {
    closeFd();
    open_ = false;
    vanished_ = false;
    connecting_ = false;
    kind_ = Kind::None;
    buffer_.clear();
    overflowReported_ = false;
    pendingError_ = 0;
}

void SerialPort::closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SerialPort::isOpen() const { return open_; }

// open_ alone tells whether the station holds the port; the device behind it may be gone or still
// connecting.
bool SerialPort::connected() const { return open_ && !vanished_ && !connecting_; }

const std::string& SerialPort::device() const { return device_; }

void SerialPort::setReopenInterval(double seconds) {
    reopenInterval_ = seconds < 0 ? 0 : seconds;
    backoff_ = reopenInterval_;
}

int SerialPort::fd() const { return connected() ? fd_ : -1; }

// The reopen wait counts from this moment. open_ and buffer_ are left alone, so bytes received
// before the loss can still be read.
void SerialPort::markVanished() {
    closeFd();
    vanished_ = true;
    connecting_ = false;
    lastAttempt_ = monotonicSeconds();
}

// A result of 0 may mean that a TCP connect has merely begun; vanished_ then stays set until
// fill() sees it through.
int SerialPort::reopen() {
    lastAttempt_ = monotonicSeconds();
    int err = openDevice(false);
    if (err != 0) {
        closeFd();
        // Just TCP devices wait longer after each failure; a serial line is tried again at the
        // plain interval.
        if (kind_ == Kind::Tcp)
            backoff_ = std::min(backoff_ * 2, std::max(kBackoffCap, reopenInterval_ * kBackoffFactorCap));
        return err;
    }
    if (!connecting_) {
        // Cleared before connectedNow(), whose login write may fail and mark the device vanished
        // again.
        vanished_ = false;
        connectedNow();
    }
    return 0;
}

// Returns 0 or a DOS error. A loss not yet reported is returned in place of sending, and these
// bytes are dropped; a waiting overflow is left for poll().
int SerialPort::write(std::string_view bytes) {
    if (!open_) return doserr::kBadFileNumber;
    if (!connected()) fill();  // may find the device back
    if (pendingError_ == doserr::kDeviceIo) {
        // The device vanished and the station has not heard of it yet.
        pendingError_ = 0;
        return doserr::kDeviceIo;
    }
    // A receive-only port never transmits.
    if (spec_.receiveOnly) return 0;
    if (tnc2_) {
        // The TNC-2 layer answers at once, connected or not; its frames go
        // out while the KISS TNC is there.
        toStation_.clear();
        toChannel_.clear();
        tnc2_->fromStation(bytes, toStation_, toChannel_);
        // The layer's replies join the receive buffer, so the station reads them as if they had
        // come over the line.
        int err = keep(toStation_.data(), toStation_.size());
        if (err != 0 && pendingError_ == 0) pendingError_ = err;
        if (!connected() || toChannel_.empty()) return 0;
        return writeLink(toChannel_);
    }
    // While the device is gone the bytes are lost (the loss was reported).
    if (!connected()) return 0;
    return writeLink(bytes);
}

// Sends to the link itself, past the receive-only check and the TNC-2 layer. The waits add up over
// the whole call: 40 steps of 50 ms use up kWriteTimeoutMs. After such a timeout the device still
// counts as connected, and part of the bytes may have gone out.
int SerialPort::writeLink(std::string_view bytes) {
    std::size_t done = 0;
    int waitedMs = 0;
    while (done < bytes.size()) {
        ssize_t n;
        // MSG_NOSIGNAL turns a closed peer into EPIPE; a plain write would raise SIGPIPE and could
        // end the station.
        if (kind_ == Kind::Tcp)
            n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        else
            n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitedMs >= kWriteTimeoutMs) return doserr::kDeviceIo;  // the device takes nothing
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 50);
            waitedMs += 50;
            continue;
        }
        // EIO, EPIPE, ECONNRESET, ENXIO...: the device went away.
        markVanished();
        return doserr::kDeviceIo;
    }
    return 0;
}

void SerialPort::drain() {
    if (connected() && (kind_ == Kind::Tty || kind_ == Kind::SerialLine)) ::tcdrain(fd_);
}

// Reads until the device has no more, which the non-blocking descriptor reports as EAGAIN. Bytes
// without room are still read and dropped, so a full buffer does not stop the loop.
int SerialPort::readAvailable() {
    char chunk[4096];
    int newError = 0;
    for (;;) {
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            int err;
            if (tnc2_) {
                toStation_.clear();
                // Raw KISS bytes do not reach the buffer, just what the layer makes of them, which
                // may be nothing while a frame is incomplete.
                tnc2_->fromChannel(std::string_view(chunk, static_cast<std::size_t>(n)), toStation_);
                err = keep(toStation_.data(), toStation_.size());
            } else {
                err = keep(chunk, static_cast<std::size_t>(n));
            }
            if (err != 0) newError = err;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n == 0 && kind_ == Kind::Other) {
            // A plain file or pipe at its end: nothing more for now.
            break;
        }
        // End of file on a tty or socket, or a read error: the device vanished.
        markVanished();
        return newError ? newError : doserr::kDeviceIo;
    }
    // Looks for a hangup that the reads did not show. While POLLIN is set there is still something
    // to read, so the decision is left to a later call.
    if (kind_ != Kind::Other) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) {
            markVanished();
            return newError ? newError : doserr::kDeviceIo;
        }
    }
    return newError;
}

// Into the receive buffer; 69 the first time bytes are dropped for want of room.
int SerialPort::keep(const char* bytes, std::size_t n) {
    // The inner min keeps the unsigned subtraction from wrapping. The newest bytes are the ones
    // dropped: with room for 10 and n = 25, the first 10 are kept.
    std::size_t room = kReceiveBufferSize - std::min(buffer_.size(), kReceiveBufferSize);
    std::size_t kept = std::min(room, n);
    buffer_.insert(buffer_.end(), bytes, bytes + kept);
    // One report per overflow; read() or discard() arms it again once there is room.
    if (kept < n && !overflowReported_) {
        overflowReported_ = true;
        return doserr::kCommOverflow;
    }
    return 0;
}

// Takes the port through its stages in order: a reopen when due, the outcome of a pending connect,
// then reading. It returns early where a stage is not finished and parks errors in pendingError_.
void SerialPort::fill() {
    if (!open_) return;
    // vanished_ stays set during a connect, so connecting_ must be tested too, or a second connect
    // would replace the pending one.
    if (vanished_ && !connecting_) {
        if (monotonicSeconds() - lastAttempt_ < backoff_) return;
        if (reopen() != 0) return;
    }
    if (connecting_) {
        int r = connectResult(fd_, 0);
        if (r == 0) return;
        if (r < 0) {
            markVanished();
            // reopen() had counted this try as begun, not failed, so the longer wait is set here.
            backoff_ = std::min(backoff_ * 2, std::max(kBackoffCap, reopenInterval_ * kBackoffFactorCap));
            return;
        }
        connecting_ = false;
        vanished_ = false;
        connectedNow();
    }
    int err = readAvailable();
    // Keep the first unreported error; a vanished device outranks an overflow.
    if (err != 0 && (pendingError_ == 0 || err == doserr::kDeviceIo)) pendingError_ = err;
}

// Hands over the parked error and clears it, so each is reported once.
int SerialPort::poll() {
    fill();
    int e = pendingError_;
    pendingError_ = 0;
    return e;
}

int SerialPort::waiting() const { return static_cast<int>(buffer_.size()); }

// Does not wait: it gives fewer bytes than count, or none, when the buffer holds less.
std::string SerialPort::read(std::size_t count) {
    std::size_t n = std::min(count, buffer_.size());
    std::string out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    if (buffer_.size() < kReceiveBufferSize) overflowReported_ = false;
    return out;
}

// A parked error survives this; only the bytes go.
void SerialPort::discard() {
    buffer_.clear();
    overflowReported_ = false;
}

// The value is remembered for any kind of device but reaches the wires of a real serial line only.
// A later open() sets DTR and RTS again.
void SerialPort::setModemControl(int value) {
    modem_ = value & 0xFF;
    applyModemControl();
}

int SerialPort::modemControl() const { return modem_; }

void SerialPort::applyModemControl() {
    if (kind_ != Kind::SerialLine || fd_ < 0) return;
    int bits = 0;
    // The present bits are read first so that the other modem lines are written back unchanged.
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) return;
    bits = (modem_ & kModemDtr) ? (bits | TIOCM_DTR) : (bits & ~TIOCM_DTR);
    bits = (modem_ & kModemRts) ? (bits | TIOCM_RTS) : (bits & ~TIOCM_RTS);
    ::ioctl(fd_, TIOCMSET, &bits);
}

// ---------------------------------------------------------------------------

int comPortNumber(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    // One colon is taken off after the blanks, so " com2: " gives 2.
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (name.size() != 4) return 0;
    if (std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M')
        return 0;
    if (name[3] < '1' || name[3] > '4') return 0;
    return name[3] - '0';
}

// Replaces the entries of an earlier load and leaves the overrides alone. Without a file the map
// stays empty and deviceFor() falls back to its defaults.
void SerialPorts::loadPortMap(const std::filesystem::path& stationDir) {
    fileMap_.clear();
    std::filesystem::path file = stationDir / "PORTS.CFG";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // The station directory's names match without regard to case.
        for (const auto& entry : std::filesystem::directory_iterator(stationDir, ec)) {
            std::string name = entry.path().filename().string();
            std::string upper = name;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper == "PORTS.CFG") {
                file = entry.path();
                break;
            }
        }
    }
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // A '#' starts a comment anywhere in the line, so no entry can contain one.
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        auto notBlank = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
        auto first = std::find_if(line.begin(), line.end(), notBlank);
        line.erase(line.begin(), first);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) continue;
        // "COM1: DEVICE", also "COM1 DEVICE" and "COM1=DEVICE".
        std::size_t cut = line.find_first_of(" \t=");
        if (cut == std::string::npos) continue;
        int number = comPortNumber(std::string_view(line).substr(0, cut));
        if (number == 0) continue;
        std::string device = line.substr(cut);
        // Skips the whole separator: "COM1 = /dev/ttyUSB0" is cut after "COM1", and " = " is
        // passed over here.
        std::size_t start = device.find_first_not_of(" \t=");
        if (start == std::string::npos) continue;
        // A later line for the same port replaces the earlier one.
        fileMap_[number] = device.substr(start);
    }
}

void SerialPorts::overridePort(int number, const std::string& device) { overrides_[number] = device; }

// An override wins over the file, and the file over the default, where COM1 is /dev/ttyS0.
std::string SerialPorts::deviceFor(int number) const {
    if (auto it = overrides_.find(number); it != overrides_.end()) return it->second;
    if (auto it = fileMap_.find(number); it != fileMap_.end()) return it->second;
    return "/dev/ttyS" + std::to_string(number - 1);
}

int SerialPorts::open(int number, int baud) {
    if (number < 1 || number > 4) return doserr::kBadFileName;
    return ports_[static_cast<std::size_t>(number - 1)].open(deviceFor(number), baud);
}

SerialPort& SerialPorts::port(int number) {
    // A number out of range gets the spare port none_, so the caller has a valid reference in
    // either case.
    if (number < 1 || number > 4) return none_;
    return ports_[static_cast<std::size_t>(number - 1)];
}

// Returns one error a call, the lowest port's. Once it is found, later ports are just filled and
// keep theirs parked: if COM1 and COM3 both fail, COM3's is returned by a later call that finds
// nothing on COM1.
int SerialPorts::pollAll() {
    int first = 0;
    for (SerialPort& p : ports_) {
        if (!p.isOpen()) continue;
        if (first == 0)
            first = p.poll();
        else
            p.fill();
    }
    return first;
}

// Empties the devices into their buffers without taking any error away from pollAll().
void SerialPorts::fillAll() {
    for (SerialPort& p : ports_)
        if (p.isOpen()) p.fill();
}

// Lost and still connecting ports are left out, as their fd() is -1. Collect the list anew before
// each wait, since a fill may close or replace a descriptor.
std::vector<int> SerialPorts::fds() const {
    std::vector<int> out;
    for (const SerialPort& p : ports_)
        if (p.fd() >= 0) out.push_back(p.fd());
    return out;
}

}  // namespace zelt
