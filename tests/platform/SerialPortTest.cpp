/*
 * Exercises SerialPort and SerialPorts on real descriptors: the master side of a pty plays the
 * device on a serial line, and a loopback listener plays a TCP device. All of it runs in one
 * thread, so the tests send from the far end and then call poll() or fill() on the port in loops
 * with a deadline. Results are numeric codes with 0 for success: 5 for a bad rate, 52 for a write
 * to a closed port, 57 for a lost device, 64 for a bad port number, 68 for a failed open and 69
 * for an overflow. Losses and overflows are reported once, so the order of the calls that could
 * pick up a report matters.
 */
#include "platform/SerialPort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "support/FakePlatform.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;

// The far end of a pty: what a TNC on the line would see.
class Pty {
public:
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK lets
    // the loops below run without hanging. If a step fails the slave name stays empty. The name is
    // copied at once because ptsname() reuses a static buffer, and some tests hold two ptys.
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave_ = ::ptsname(master_);
    }
    ~Pty() { close(); }
    // Closing the master hangs up the slave, which is how a test unplugs the device. The -1 makes
    // the later destructor call harmless.
    void close() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    const std::string& slave() const { return slave_; }
    // Retries when the non-blocking write takes nothing or only a part. The port does not read
    // meanwhile, so the bytes must fit in the kernel's pty buffer; the largest send here is 2100
    // bytes.
    void send(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
        }
    }
    // Everything the station sent within a short time.
    std::string receive(std::size_t expected) {
        std::string out;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Ends as soon as the expected count is reached and does not wait for surplus bytes.
        while (out.size() < expected && std::chrono::steady_clock::now() < until) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[256];
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int master_ = -1;
    std::string slave_;
};

// Polls the port until a condition holds or two seconds pass; returns the
// first error poll() gave (0 when none).
template <class Done>
int pollUntil(SerialPort& port, Done done) {
    // A timeout looks the same as success when no error came, so callers check the condition again
    // where it matters. The condition is tested after poll(), so the port is polled at least once
    // even if it already holds.
    int first = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        if (port.fd() >= 0) {
            pollfd p{port.fd(), POLLIN, 0};
            ::poll(&p, 1, 20);
        } else {
            // poll() ignores a negative descriptor, so this is a 20 ms sleep that keeps the loop
            // from spinning while the device is missing.
            pollfd none{-1, 0, 0};
            ::poll(&none, 1, 20);
        }
        int e = port.poll();
        if (first == 0) first = e;
        if (done()) break;
    }
    return first;
}

// Waits for bytes sent to the port to arrive, polls them in, and returns the
// first error poll() gave.
int settle(SerialPort& port) {
    // Serves cases where waiting() cannot show that bytes came, such as a full buffer. Up to a
    // second is allowed for the first bytes, then 20 ms of silence ends the wait, because a pty
    // may deliver one send in several parts.
    int first = 0;
    int waitMs = 1000;
    for (;;) {
        pollfd p{port.fd(), POLLIN, 0};
        if (port.fd() < 0 || ::poll(&p, 1, waitMs) <= 0) break;
        int e = port.poll();
        if (first == 0) first = e;
        waitMs = 20;
    }
    return first;
}

TEST(SerialPort, PtyBytesBothWaysAndTheWaitingCount) {
    Pty tnc;
    ASSERT_FALSE(tnc.slave().empty());
    SerialPort port;
    ASSERT_EQ(port.open(tnc.slave(), 9600), 0);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.connected());
    EXPECT_GE(port.fd(), 0);
    EXPECT_EQ(port.device(), tnc.slave());

    // Raw: CR, LF and control bytes pass unchanged both ways.
    const std::string out = std::string("MYCALL N0CALL\r\n\x03\x11\x13\x7f", 19);
    // With terminal output processing left on, the LF would reach the far end as CR LF.
    EXPECT_EQ(port.write(out), 0);
    port.drain();
    EXPECT_EQ(tnc.receive(out.size()), out);

    // In line mode the CR would become LF and 0x04 and 0x1a would be acted on instead of
    // delivered. The length 16 is given explicitly and matches the waiting count below.
    const std::string in = std::string("N0CALL>APZ:!\r\n\x04\x1a", 16);
    tnc.send(in);
    EXPECT_EQ(pollUntil(port, [&] { return port.waiting() == 16; }), 0);
    EXPECT_EQ(port.waiting(), 16);
    EXPECT_EQ(port.read(6), "N0CALL");
    EXPECT_EQ(port.waiting(), 10);
    // Asking for more than is there returns the ten bytes left instead of waiting for a hundred.
    EXPECT_EQ(port.read(100), in.substr(6));
    EXPECT_EQ(port.waiting(), 0);
    EXPECT_EQ(port.read(5), "");

    tnc.send("junk");
    pollUntil(port, [&] { return port.waiting() == 4; });
    port.discard();
    EXPECT_EQ(port.waiting(), 0);

    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.fd(), -1);
    // A closed port refuses the write with 52, unlike an open port whose device is missing, which
    // returns 0.
    EXPECT_EQ(port.write("x"), 52);
}

TEST(SerialPort, OverflowAt2048IsReportedOnceAndTheExcessDropped) {
    Pty tnc;
    SerialPort port;
    ASSERT_EQ(port.open(tnc.slave(), 4800), 0);
    tnc.send(std::string(2048, 'a'));
    EXPECT_EQ(pollUntil(port, [&] { return port.waiting() == 2048; }), 0);  // exactly full is no overflow

    tnc.send("bbbbbbbbbb");
    EXPECT_EQ(settle(port), 69);
    tnc.send("cccccccccc");
    // The report stays silent for as long as the buffer remains full; the read below makes room
    // and arms it again.
    EXPECT_EQ(settle(port), 0);  // the same overflow, not reported again
    EXPECT_EQ(port.waiting(), 2048);
    EXPECT_EQ(port.read(2048), std::string(2048, 'a'));  // the excess was dropped

    // Room again: a later overflow is a new one. The pump's fill() keeps the
    // report for the station's own poll().
    tnc.send(std::string(2000, 'd'));
    pollUntil(port, [&] { return port.waiting() == 2000; });
    // Of these 100 bytes 48 fit, since 2000 + 48 = 2048, and the other 52 are dropped.
    tnc.send(std::string(100, 'e'));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (port.waiting() < 2048 && std::chrono::steady_clock::now() < until) port.fill();
    EXPECT_EQ(port.waiting(), 2048);
    EXPECT_EQ(port.poll(), 69);
    EXPECT_EQ(port.poll(), 0);
    EXPECT_EQ(port.read(2048), std::string(2000, 'd') + std::string(48, 'e'));
}

TEST(SerialPort, ModemControlRegisterAndOpenErrors) {
    Pty tnc;
    SerialPort port;
    // Both failed opens leave the port closed but reusable: the same object opens properly further
    // down.
    EXPECT_EQ(port.open(tnc.slave(), 1234), 5);  // a rate the line cannot run at
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.open("/nonexistent/ttyUSB9", 9600), 68);
    EXPECT_FALSE(port.isOpen());

    ASSERT_EQ(port.open(tnc.slave(), 1200), 0);
    // A pty has no modem lines, so what is read back here is the register the port keeps for
    // itself.
    EXPECT_EQ(port.modemControl(), kModemDtr | kModemRts);  // opening raises DTR and RTS
    port.setModemControl(port.modemControl() & ~kModemDtr);  // switch the line to the GPS
    EXPECT_EQ(port.modemControl() & kModemDtr, 0);
    EXPECT_EQ(port.modemControl(), kModemRts);
    port.setModemControl(kModemDtr | kModemRts | 8);  // OUT2 as a DOS program writes it
    // DTR and RTS make 3, and the extra bit 8 is kept although no constant here names it: 3 + 8 =
    // 11.
    EXPECT_EQ(port.modemControl(), 11);
    EXPECT_EQ(port.write("still works\r"), 0);
    EXPECT_EQ(tnc.receive(12), "still works\r");
}

TEST(SerialPort, AVanishedDeviceIsReportedOnceAndReopenedWhenBack) {
    test::TempDir dir;
    auto usb = std::make_unique<Pty>();
    // The replacement pty may get another slave name, so the port is opened through a link whose
    // path stays the same.
    fs::path link = dir.path() / "ttyUSB0";  // as a device link names a USB adapter
    fs::create_symlink(usb->slave(), link);
    SerialPort port;
    ASSERT_EQ(port.open(link.string(), 9600), 0);
    // Differs from the DTR and RTS that open() raises, so the check after the reopen can tell a
    // restored register from a fresh one.
    port.setModemControl(kModemRts);

    usb->close();  // the adapter is pulled
    EXPECT_EQ(pollUntil(port, [&] { return !port.connected(); }), 57);
    EXPECT_TRUE(port.isOpen());  // still open from the station's view
    EXPECT_FALSE(port.connected());
    EXPECT_EQ(port.fd(), -1);
    EXPECT_EQ(port.poll(), 0);         // reported once
    EXPECT_EQ(port.write("lost"), 0);  // bytes for a missing device are lost quietly
    EXPECT_EQ(port.waiting(), 0);

    usb = std::make_unique<Pty>();  // plugged in again
    // create_symlink() fails on an existing path, so the old link has to go first.
    fs::remove(link);
    fs::create_symlink(usb->slave(), link);
    EXPECT_EQ(port.poll(), 0);
    EXPECT_FALSE(port.connected());  // not tried again within the second
    port.setReopenInterval(0);
    EXPECT_EQ(port.poll(), 0);
    ASSERT_TRUE(port.connected());
    EXPECT_EQ(port.modemControl(), kModemRts);  // the register survives the reopen
    EXPECT_EQ(port.write("back\r"), 0);
    EXPECT_EQ(usb->receive(5), "back\r");
    usb->send("hi");
    pollUntil(port, [&] { return port.waiting() == 2; });
    EXPECT_EQ(port.read(2), "hi");

    // A write that finds the device gone reports it itself, once.
    usb->close();
    // A long interval keeps reopen attempts out of this part.
    port.setReopenInterval(60);
    // The port is not polled in this loop, so the 57 can only come from write(). The write is
    // repeated because the first one need not notice the hang-up.
    int e = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (e == 0 && std::chrono::steady_clock::now() < until) e = port.write("x");
    EXPECT_EQ(e, 57);
    EXPECT_EQ(port.write("x"), 0);
    EXPECT_EQ(port.poll(), 0);
}

class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    std::string device() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
    // Returns a descriptor that the caller has to close, or -1 when no connection comes within two
    // seconds.
    int accept() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return -1;
        return ::accept(fd_, nullptr, nullptr);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(SerialPort, TcpDeviceBothWaysAndReconnect) {
    Listener tnc;
    SerialPort port;
    ASSERT_EQ(port.open(tnc.device(), 9600), 0);
    int peer = tnc.accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(port.write("KISS OFF\r"), 0);
    char buf[32] = {};
    pollfd p{peer, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 2000), 0);
    // The string receives buf as a pointer and copies from it after read() has run, so the order
    // in which the arguments are evaluated does not matter.
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(::read(peer, buf, sizeof buf))), "KISS OFF\r");
    ASSERT_EQ(::write(peer, "cmd:", 4), 4);
    pollUntil(port, [&] { return port.waiting() == 4; });
    EXPECT_EQ(port.read(10), "cmd:");
    // A socket has no modem lines either, yet the register reads as after any open.
    EXPECT_EQ(port.modemControl(), kModemDtr | kModemRts);

    ::close(peer);  // the far end goes away
    EXPECT_EQ(pollUntil(port, [&] { return !port.connected(); }), 57);
    EXPECT_TRUE(port.isOpen());
    port.setReopenInterval(0);
    pollUntil(port, [&] { return port.connected(); });
    ASSERT_TRUE(port.connected());
    // The listener stayed open through the loss, so the reconnect waited in its backlog.
    peer = tnc.accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(port.write("again"), 0);
    p.fd = peer;
    ASSERT_GT(::poll(&p, 1, 2000), 0);
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(::read(peer, buf, sizeof buf))), "again");
    ::close(peer);

    SerialPort refused;
    // Relies on nothing listening on port 1 of the loopback address.
    EXPECT_EQ(refused.open("tcp:127.0.0.1:1", 9600), 68);
    EXPECT_EQ(refused.open("tcp:nohostport", 9600), 68);
}

TEST(SerialPorts, PortMapFromFileAndOptions) {
    test::TempDir dir;
    // Covers both separators, names in either case, leading blanks, a trailing comment and a CR LF
    // ending. Only the first separator splits the line, so the colons of a tcp device survive.
    // COM2 has no line and keeps its default; COM9 and the garbage line are passed over.
    dir.write("ports.cfg",
              "# the station's serial ports\n"
              "COM1: /dev/ttyUSB0\n"
              "  com3:   tcp:localhost:8001   # the TNC simulator\r\n"
              "COM4=/dev/ttyACM0\n"
              "COM9: /dev/ignored\n"
              "garbage\n");
    SerialPorts ports;
    ports.loadPortMap(dir.path());
    EXPECT_EQ(ports.deviceFor(1), "/dev/ttyUSB0");
    EXPECT_EQ(ports.deviceFor(2), "/dev/ttyS1");
    EXPECT_EQ(ports.deviceFor(3), "tcp:localhost:8001");
    EXPECT_EQ(ports.deviceFor(4), "/dev/ttyACM0");
    ports.overridePort(1, "/dev/pts/7");
    EXPECT_EQ(ports.deviceFor(1), "/dev/pts/7");

    SerialPorts defaults;
    defaults.loadPortMap(dir.path() / "missing");
    // COM numbers start at 1 and the default devices at 0, so COM1 is /dev/ttyS0.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(defaults.deviceFor(n), "/dev/ttyS" + std::to_string(n - 1));

    EXPECT_EQ(ports.open(5, 9600), 64);
    // Number 0 is no COM port, but asking for it gives a closed port.
    EXPECT_FALSE(ports.port(0).isOpen());

    // The ports the station opens are polled together.
    Pty tnc, gps;
    ports.overridePort(1, tnc.slave());
    ports.overridePort(2, gps.slave());
    ASSERT_EQ(ports.open(1, 9600), 0);
    ASSERT_EQ(ports.open(2, 4800), 0);
    EXPECT_EQ(ports.fds().size(), 2u);
    // 52 bytes more than the buffer holds, so only the second port overflows. The combined poll
    // must hand on that one error, and the first port's bytes must remain readable.
    gps.send(std::string(2100, '$'));
    tnc.send("cmd:");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((ports.port(1).waiting() < 4 || ports.port(2).waiting() < 2048) &&
           std::chrono::steady_clock::now() < until)
        ports.fillAll();
    EXPECT_EQ(ports.pollAll(), 69);
    EXPECT_EQ(ports.pollAll(), 0);
    EXPECT_EQ(ports.port(1).read(4), "cmd:");
}

// Only 1 to 4 count as ports, and 0 means none of them. The colon is optional, and surrounding
// blanks and letter case do not matter.
TEST(SerialPorts, ComPortNumber) {
    struct Case {
        const char* name;
        int number;
    } cases[] = {{"COM1:", 1}, {"COM2:", 2}, {"com3:", 3}, {"COM4", 4}, {" COM2: ", 2},
                 {"COM5:", 0}, {"COM0:", 0}, {"NONE", 0}, {"", 0}, {"COM", 0}, {"LPT1:", 0}};
    for (const Case& c : cases) EXPECT_EQ(comPortNumber(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace zelt
