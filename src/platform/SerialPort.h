// Serial ports COM1: to COM4: mapped to devices through the port map
// (PORTS.CFG in the station directory, overridden by --port COMn=DEVICE).
// A device is a serial line, a pty, or tcp:HOST:PORT, and kiss:DEVICE or
// kiss-tcp:HOST:PORT for a KISS TNC behind the station's own TNC-2 layer (see
// platform/PortDevice.h for the options). Each port has a 2048-byte receive
// buffer filled by non-blocking reads whenever the platform waits.
#pragma once
#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PortDevice.h"
#include "platform/Tnc2Layer.h"

namespace zelt {

constexpr int kModemDtr = 1;
constexpr int kModemRts = 2;
constexpr std::size_t kReceiveBufferSize = 2048;

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device at the baud rate (8N1, raw, no flow control).
    // Returns 0 or an error number (68 device unavailable, 5 bad baud rate).
    int open(const std::string& device, int baud);
    void close();
    bool isOpen() const;
    const std::string& device() const;

    // Writes all bytes; returns 0 or an error number (57 I/O error, 52 when
    // the port is not open). While a vanished device is away the bytes are
    // dropped, after one 57.
    int write(std::string_view bytes);
    // Waits until written bytes have left (tcdrain).
    void drain();

    // Moves waiting bytes into the receive buffer. Returns 0, or 69 once per
    // overflow (the excess is dropped), or 57 when the device vanished (it is
    // reopened by later polls, at most once a second, when it comes back).
    // Errors that fill() met since the last poll() are returned here.
    int poll();
    int waiting() const;                  // LOC: bytes in the receive buffer
    std::string read(std::size_t count);  // INPUT$: up to count bytes
    void discard();                       // empties the receive buffer

    // Software modem-control register (DTR bit 0, RTS bit 1); on a real serial
    // line the modem-control ioctls follow it.
    void setModemControl(int value);
    int modemControl() const;

    int fd() const;  // for the platform wait; -1 when closed

    // Moves waiting bytes into the receive buffer like poll(), but keeps any
    // error met for the next poll() or write() instead of returning it. The
    // platform's event pump calls this, so that the station still hears of an
    // overflow or a vanished device through its own poll().
    void fill();
    // True while the device is there; false while a vanished device is being
    // waited for (the port still counts as open).
    bool connected() const;
    // How often a vanished device is tried again (seconds, default 1). A tcp:
    // device that keeps failing is tried less and less often: the wait
    // doubles after each failed try, up to 16 times this interval or 30
    // seconds (whichever is longer), and is back to this interval once
    // connected.
    void setReopenInterval(double seconds);
    // The TNC-2 layer in front of a KISS TNC, or nullptr for a text device.
    const Tnc2Layer* tnc2() const;

private:
    enum class Kind { None, Tty, SerialLine, Tcp, Other };
    int fd_ = -1;
    std::string device_;
    int baud_ = 0;
    int modem_ = kModemDtr | kModemRts;
    std::deque<char> buffer_;
    bool open_ = false;          // open from the station's view
    bool overflowReported_ = false;
    bool vanished_ = false;
    bool connecting_ = false;    // tcp: connect still in progress
    Kind kind_ = Kind::None;
    int pendingError_ = 0;       // met by fill(), not yet reported
    double reopenInterval_ = 1.0;
    double lastAttempt_ = 0;     // monotonic seconds of the last reopen try
    double backoff_ = 1.0;       // the wait before the next reopen try
    PortDevice spec_;            // what device_ names
    std::unique_ptr<Tnc2Layer> tnc2_;
    std::string toStation_;      // the TNC-2 layer's output, scratch
    std::string toChannel_;
    int openDevice(bool waitForConnect);
    void connectedNow();
    int writeLink(std::string_view bytes);
    int keep(const char* bytes, std::size_t n);
    int reopen();
    void applyModemControl();
    void markVanished();
    int readAvailable();  // 0, 69 or 57 newly met
    void closeFd();
};

class SerialPorts {
public:
    // Reads PORTS.CFG ("COM1: /dev/ttyUSB0" lines) in the station directory.
    void loadPortMap(const std::filesystem::path& stationDir);
    // --port COM1=DEVICE, which wins over the file.
    void overridePort(int number, const std::string& device);
    std::string deviceFor(int number) const;  // default /dev/ttyS0 .. /dev/ttyS3

    // Opens "COM1:" .. "COM4:" at the baud rate. Returns 0 or an error number.
    int open(int number, int baud);
    SerialPort& port(int number);  // 1..4
    // Polls every open port; returns the first error number met (69, 57) or 0.
    // Errors of the other ports stay for the next call.
    int pollAll();
    // fill() on every open port: the event pump's read, which reports nothing.
    void fillAll();
    std::vector<int> fds() const;

private:
    std::map<int, std::string> fileMap_;
    std::map<int, std::string> overrides_;
    std::array<SerialPort, 4> ports_;
    SerialPort none_;  // what port() gives for a number outside 1..4: never opened
};

// "COM2:" -> 2; 0 when the text names no port.
int comPortNumber(std::string_view name);

}  // namespace zelt
