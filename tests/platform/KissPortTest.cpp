/*
 * Splits port entries into a device and its options, then drives SerialPort against a loopback TCP
 * peer in the same thread. The peer listens before the port opens, so the connection completes in
 * the listen backlog and can be accepted afterwards. From then on the tests alternate between
 * sending from one end and calling poll() on the port, in loops bounded by two seconds. Error
 * results are numbers, 0 for success and 57 for a lost connection.
 */
#include "platform/Kiss.h"
#include "platform/PortDevice.h"
#include "platform/SerialPort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace zelt {
namespace {

// A kiss-tcp entry without a port gets 8001, while a plain tcp entry keeps its text. The colons
// inside an IPv6 bracket do not count as a port separator, so [::1] becomes tcp:[::1]:8001. A
// kiss-port of 99 falls back to 0, and the prefix matches in either case.
TEST(PortDevice, EntriesAndTheirOptions) {
    struct Case {
        const char* entry;
        PortDevice device;
    } cases[] = {
        {"/dev/ttyUSB0", {"/dev/ttyUSB0", false, 0, false, ""}},
        {"tcp:localhost:14580", {"tcp:localhost:14580", false, 0, false, ""}},
        {"kiss:/dev/ttyACM0", {"/dev/ttyACM0", true, 0, false, ""}},
        {"KISS-TCP:localhost", {"tcp:localhost:8001", true, 0, false, ""}},
        {"kiss-tcp:10.0.0.2:8100 kiss-port=2", {"tcp:10.0.0.2:8100", true, 2, false, ""}},
        {"kiss-tcp:[::1]", {"tcp:[::1]:8001", true, 0, false, ""}},
        {"kiss-tcp:[::1]:9000", {"tcp:[::1]:9000", true, 0, false, ""}},
        {"kiss:/dev/ttyUSB1 kiss-port=99", {"/dev/ttyUSB1", true, 0, false, ""}},
        // The login is the rest of the entry, blanks and all.
        {"tcp:feed.example:14580  receive-only login=user N0CALL pass -1 vers zelt 0.1  ",
         {"tcp:feed.example:14580", false, 0, true, "user N0CALL pass -1 vers zelt 0.1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parsePortDevice(c.entry), c.device) << c.entry;
}

// A loopback listener standing for a KISS TNC or a feed server.
class Peer {
public:
    // The zeroed address leaves the port number 0, so the kernel picks a free one; getsockname()
    // reads it back for hostPort(). This keeps test runs from colliding on a fixed port.
    Peer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Peer() {
        if (peer_ >= 0) ::close(peer_);
        ::close(listen_);
    }
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    // Waits at most two seconds, so a port that fails to connect gives false instead of blocking
    // the test. A second call replaces the connection, which is how the reconnect tests get their
    // new peer.
    bool accept() {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        if (peer_ >= 0) ::close(peer_);
        peer_ = ::accept(listen_, nullptr, nullptr);
        return peer_ >= 0;
    }
    void hangUp() {
        ::close(peer_);
        // Resetting to -1 keeps the destructor and the next accept() from closing a descriptor
        // number that may by then belong to something else.
        peer_ = -1;
    }
    // ASSERT_EQ needs a void function and on failure leaves only send(), not the calling test.
    void send(const std::string& bytes) { ASSERT_EQ(::write(peer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // What arrived within the time (at least `expected` bytes, or nothing more for 200 ms).
    std::string receive(std::size_t expected = 1) {
        std::string out;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{peer_, POLLIN, 0};
            // Short waits until the expected bytes are in, then a quiet time of 200 ms that also
            // catches surplus bytes. When nothing arrives, the loop runs its full two seconds and
            // returns an empty string.
            if (::poll(&p, 1, out.size() >= expected ? 200 : 50) <= 0) {
                if (out.size() >= expected) break;
                continue;
            }
            char buf[512];
            ssize_t n = ::read(peer_, buf, sizeof buf);
            // After a hang-up the descriptor stays readable, so without this exit the loop would
            // spin until the deadline.
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int listen_ = -1;
    int peer_ = -1;
    int port_ = 0;
};

// Returns everything waiting once count bytes are there, or whatever came within two seconds. A
// caller waiting for output that does not come therefore pays the full two seconds.
std::string pollFor(SerialPort& port, std::size_t count) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (port.waiting() < static_cast<int>(count) && std::chrono::steady_clock::now() < until) {
        // With no descriptor the entry count passed to poll() is 0, which turns the call into a
        // plain 20 ms sleep.
        pollfd p{port.fd(), POLLIN, 0};
        ::poll(&p, port.fd() >= 0 ? 1 : 0, 20);
        port.poll();
    }
    return port.read(4096);
}

TEST(KissPort, TheTnc2LayerOverKissTcp) {
    Peer tnc;
    SerialPort port;
    ASSERT_EQ(port.open("kiss-tcp:" + tnc.hostPort(), 9600), 0);
    ASSERT_TRUE(tnc.accept());
    ASSERT_NE(port.tnc2(), nullptr);

    // The layer answers at once; the KISS TNC sees frames only.
    EXPECT_EQ(port.write("\x03\x03\x03" "MYCALL N0CALL\rUN ZELT VIA WIDE1-1\rconv\r"), 0);
    // Each command is echoed with CR LF and followed by the cmd: prompt, except conv, after which
    // text is sent as packets. The leading control bytes are not echoed.
    EXPECT_EQ(port.read(4096), "MYCALL N0CALL\r\ncmd:UN ZELT VIA WIDE1-1\r\ncmd:conv\r\n");
    EXPECT_EQ(port.write("hello\r"), 0);
    Ax25Frame f;
    f.destination = {"ZELT", 0, false};
    f.source = {"N0CALL", 0, false};
    f.digis = {{"WIDE1", 1, false}};
    // The CR that ends the typed line triggers the packet and is not part of its text.
    f.info = "hello";
    const std::string sent = kissEncode(0, encodeAx25Frame(f));
    EXPECT_EQ(tnc.receive(sent.size()), sent);

    // A frame split across writes gives one monitor line.
    f.source = {"W1AW", 9, false};
    f.digis[0].repeated = true;
    f.info = "=4903.50N/07201.75W-";
    const std::string heard = kissEncode(0, encodeAx25Frame(f));
    // Nine bytes end inside the address fields, so neither part is a frame by itself.
    tnc.send(heard.substr(0, 9));
    pollFor(port, 1);
    tnc.send(heard.substr(9));
    // The full line is 43 bytes with CR LF; the wait ends at 40 and the read takes all that is
    // there.
    EXPECT_EQ(pollFor(port, 40), "W1AW-9>ZELT,WIDE1-1*:=4903.50N/07201.75W-\r\n");

    // A lost connection is reported once; the port reconnects, a frame cut
    // off by the loss is forgotten, and the layer keeps its settings.
    tnc.send(heard.substr(0, 12));
    // Lets the port take in the fragment before the connection goes, so that there is something to
    // forget.
    pollFor(port, 1);
    tnc.hangUp();
    int err = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (err == 0 && std::chrono::steady_clock::now() < until) {
        ::poll(nullptr, 0, 20);
        err = port.poll();
    }
    EXPECT_EQ(err, 57);
    // Set after the loss has been seen, so the next poll() may reconnect without delay.
    port.setReopenInterval(0);
    until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!port.connected() && std::chrono::steady_clock::now() < until) {
        ::poll(nullptr, 0, 20);
        port.poll();
    }
    ASSERT_TRUE(port.connected());
    ASSERT_TRUE(tnc.accept());
    // The tail of the cut frame comes first. Had the old twelve bytes survived, it would complete
    // them and give a second monitor line.
    tnc.send(heard.substr(12) + heard);
    EXPECT_EQ(pollFor(port, 40), "W1AW-9>ZELT,WIDE1-1*:=4903.50N/07201.75W-\r\n");
    EXPECT_EQ(port.write("again\r"), 0);
    f.source = {"N0CALL", 0, false};
    f.digis[0].repeated = false;
    f.info = "again";
    // No command was typed since the reconnect, so this frame proves that the call, the path and
    // the converse mode were kept.
    EXPECT_EQ(tnc.receive(), kissEncode(0, encodeAx25Frame(f)));
}

TEST(KissPort, AReceiveOnlyFeedWithItsLoginOnEveryConnect) {
    Peer feed;
    SerialPort port;
    ASSERT_EQ(port.open("tcp:" + feed.hostPort() + " receive-only login=user N0CALL pass -1", 9600), 0);
    ASSERT_TRUE(feed.accept());
    EXPECT_EQ(feed.receive(), "user N0CALL pass -1\r\n");
    EXPECT_EQ(port.write("\x03MYCALL N0CALL\rbeacon\r"), 0);
    // Takes the full two seconds, since silence is the expected result. The write above still
    // returned 0.
    EXPECT_EQ(feed.receive(), "");  // nothing is ever sent
    feed.send("W1AW>ZELT:hello\r\n");
    EXPECT_EQ(pollFor(port, 17), "W1AW>ZELT:hello\r\n");

    feed.hangUp();
    port.setReopenInterval(0);
    // The old connection counts as connected until poll() notices the hang-up, so the loss is
    // awaited first; otherwise the reconnect loop below would end at once.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (port.connected() && std::chrono::steady_clock::now() < until) {
        ::poll(nullptr, 0, 20);
        port.poll();
    }
    until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!port.connected() && std::chrono::steady_clock::now() < until) {
        ::poll(nullptr, 0, 20);
        port.poll();
    }
    ASSERT_TRUE(feed.accept());
    EXPECT_EQ(feed.receive(), "user N0CALL pass -1\r\n");
}

}  // namespace
}  // namespace zelt
