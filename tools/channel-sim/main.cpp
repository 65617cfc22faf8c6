// channel-sim: a shared simulated radio channel for tests and demonstrations.
//
// A KISS-over-TCP hub on loopback: every data frame a client sends is heard by
// every other client (a station on kiss-tcp:127.0.0.1:PORT is a client), with
//  - --loss P: each copy of a frame is lost with probability P (0-1);
//  - --delay S: every copy arrives S seconds after it was sent;
//  - --digi CALL: a digipeater on the channel that repeats each frame whose
//    next unused digipeater is CALL, marking it repeated; the repeat is heard
//    by every client, the sender too, and is subject to the same loss.
// It prints the TCP port it listens on (or writes it to --port-file), and with
// --log FILE records each frame heard as its monitor line.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Ax25.h"
#include "platform/Kiss.h"
#include "SimTool.h"

using namespace zelt;

namespace {

struct Options {
    int port = 0;
    std::string portFile;
    double loss = 0;
    double delay = 0;
    std::optional<Ax25Address> digi;
    unsigned seed = 1;
    std::string log;
};

void usage() {
    std::cerr << "usage: channel-sim [options]\n"
                 "  --port N            TCP port on 127.0.0.1 (default: any free port)\n"
                 "  --port-file PATH    also write the port there\n"
                 "  --loss P            probability 0-1 that a copy of a frame is lost\n"
                 "  --delay SECONDS     time each copy takes to arrive\n"
                 "  --digi CALL         a digipeater that repeats frames sent through CALL\n"
                 "  --seed N            seed of the loss draws (default 1)\n"
                 "  --log FILE          record each frame heard as its monitor line\n";
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (simtool::Args args(argc, argv); args.next();) {
        const std::string& a = args.arg();
        std::string v;
        if (!args.value(v)) return false;
        char* end = nullptr;
        if (a == "--port") o.port = static_cast<int>(std::strtol(v.c_str(), &end, 10));
        else if (a == "--port-file") o.portFile = v;
        else if (a == "--loss") o.loss = std::strtod(v.c_str(), &end);
        else if (a == "--delay") o.delay = std::strtod(v.c_str(), &end);
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), &end, 10));
        else if (a == "--log") o.log = v;
        else if (a == "--digi") {
            o.digi = parseAx25Address(v);
            if (!o.digi) return false;
        } else return false;
        if (end && *end) return false;
    }
    return o.loss >= 0 && o.loss <= 1 && o.delay >= 0 && o.port >= 0 && o.port < 65536;
}

double now() { return simtool::nowSeconds(); }

struct Client {
    int fd = -1;
    KissDecoder decoder;
    std::string out;
};

// A copy of a frame on its way to one client.
struct Delivery {
    double at;
    Client* to;
    std::string kiss;
};

class Channel {
public:
    explicit Channel(const Options& o) : o_(o), random_(o.seed) {
        if (!o_.log.empty()) log_.open(o_.log, std::ios::app);
    }

    bool listen() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_ < 0) return false;
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(o_.port));
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
        if (::listen(listen_, 16) != 0) return false;
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        return true;
    }
    int port() const { return port_; }

    int run() {
        while (!simtool::stopRequested()) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            for (const Client& c : clients_)
                fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
            if (::poll(fds.data(), fds.size(), timeoutMs()) < 0 && errno != EINTR) return 1;
            if (fds[0].revents & POLLIN) accept();
            std::size_t i = 1;
            for (auto it = clients_.begin(); it != clients_.end() && i < fds.size(); ++i) {
                short ev = fds[i].revents;
                bool alive = true;
                if (ev & (POLLIN | POLLHUP | POLLERR)) alive = readFrom(*it);
                if (alive && (ev & POLLOUT)) alive = flush(*it);
                if (alive) {
                    ++it;
                } else {
                    drop(&*it);
                    ::close(it->fd);
                    it = clients_.erase(it);
                }
            }
            deliverDue();
        }
        return 0;
    }

private:
    const Options& o_;
    std::mt19937 random_;
    std::ofstream log_;
    int listen_ = -1;
    int port_ = 0;
    std::list<Client> clients_;
    std::deque<Delivery> pending_;  // in the order they fall due (one delay for all)

    int timeoutMs() const {
        if (pending_.empty()) return 200;
        double wait = pending_.front().at - now();
        return wait <= 0 ? 0 : static_cast<int>(wait * 1000) + 1;
    }

    void accept() {
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        clients_.push_back(Client{fd, {}, {}});
    }

    // False when the client has gone.
    bool readFrom(Client& c) {
        char buf[4096];
        ssize_t n = ::read(c.fd, buf, sizeof buf);
        if (n == 0) return false;
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        c.decoder.feed(std::string_view(buf, static_cast<std::size_t>(n)),
                       [&](int port, std::string_view payload) { heard(&c, port, payload); });
        return true;
    }

    bool flush(Client& c) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        c.out.erase(0, static_cast<std::size_t>(n));
        return true;
    }

    void drop(const Client* gone) {
        std::erase_if(pending_, [&](const Delivery& d) { return d.to == gone; });
    }

    // A frame sent by a client: every other client hears it; the digipeater
    // may repeat it.
    void heard(const Client* from, int port, std::string_view payload) {
        std::optional<Ax25Frame> f = parseAx25Frame(payload);
        if (log_ && f) log_ << formatMonitorLine(*f) << std::endl;
        send(from, kissEncode(port, payload));
        if (f && o_.digi && repeatThroughDigi(*f)) {
            if (log_) log_ << formatMonitorLine(*f) << std::endl;
            send(nullptr, kissEncode(port, encodeAx25Frame(*f)));
        }
    }

    // True when the frame's next unused digipeater is the digipeater's call;
    // that digipeater is then marked repeated.
    bool repeatThroughDigi(Ax25Frame& f) const {
        for (Ax25Address& d : f.digis) {
            if (d.repeated) continue;
            if (d.call != o_.digi->call || d.ssid != o_.digi->ssid) return false;
            d.repeated = true;
            return true;
        }
        return false;
    }

    // One copy to every client but the sender (none for the digipeater).
    void send(const Client* from, const std::string& kiss) {
        std::uniform_real_distribution<double> draw(0, 1);
        for (Client& c : clients_) {
            if (&c == from) continue;
            if (o_.loss > 0 && draw(random_) < o_.loss) continue;
            pending_.push_back(Delivery{now() + o_.delay, &c, kiss});
        }
        deliverDue();
    }

    void deliverDue() {
        const double t = now();
        while (!pending_.empty() && pending_.front().at <= t) {
            Delivery d = std::move(pending_.front());
            pending_.pop_front();
            d.to->out += d.kiss;
            flush(*d.to);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        usage();
        return 2;
    }
    simtool::catchStopSignals();

    Channel channel(o);
    if (!channel.listen()) {
        std::cerr << "channel-sim: cannot listen: " << std::strerror(errno) << "\n";
        return 1;
    }
    simtool::announce(std::to_string(channel.port()), o.portFile);
    return channel.run();
}
