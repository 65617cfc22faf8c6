// instr-sim: an instrument on a pseudo-terminal, for tests and demonstrations
// of the station: a GPS sending NMEA sentences, or a weather station sending
// its records.
//
// It prints the path of its pty (the station opens it as its instrument port,
// or as its TNC port in the single-port mode), then replays the records of a
// fixture file at line rate:
//  - each line of the file is one record, sent with a CR LF ending (or none
//    with --no-ending, for binary records written with --escapes);
//  - the bytes of a record leave at the pace of the baud rate given (10 bit
//    times per byte), and the records follow each other after --interval;
//  - --loop starts the file again at its end; --silent sends nothing at all
//    (a GPS that is plugged in but says nothing);
//  - --wait-for TEXT sends each record only after the station has written
//    TEXT (a polled weather station answering its request);
//  - everything the station writes can be recorded (--record), so that the
//    sentences it sends to a GPS can be checked.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "SimTool.h"

namespace {

using simtool::nowSeconds;

void usage() {
    std::cerr <<
        "usage: instr-sim [options]\n"
        "  --feed FILE         records to replay, one per line\n"
        "  --interval SECONDS  pause between records (default 1)\n"
        "  --group N           records sent back to back before each pause (default 1)\n"
        "  --baud N            pace the bytes at this baud rate (default 4800; 0 unpaced)\n"
        "  --loop              start the file again at its end\n"
        "  --silent            never send anything\n"
        "  --escapes           records use \\xHH, \\r, \\n, \\\\; a line \\wSECONDS just waits\n"
        "  --no-ending         send records without the CR LF ending\n"
        "  --wait-for TEXT     send each record after the station has written TEXT\n"
        "  --start-delay SECONDS  wait before the first record (default 0.5)\n"
        "  --record FILE       append every byte the station writes\n"
        "  --pty-file FILE     also write the pty path into FILE\n"
        "  --exit-after SECONDS  end this long after the last record (without --loop)\n";
}

struct Options {
    std::string feed, record, ptyFile, waitFor;
    double interval = 1.0;
    int group = 1;
    int baud = 4800;
    bool loop = false;
    bool silent = false;
    bool escapes = false;
    bool ending = true;
    double startDelay = 0.5;
    double exitAfter = -1;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (simtool::Args args(argc, argv); args.next();) {
        const std::string& a = args.arg();
        std::string v;
        if (args.isHelp()) {
            usage();
            std::exit(0);
        } else if (a == "--feed") {
            if (!args.value(o.feed)) return false;
        } else if (a == "--record") {
            if (!args.value(o.record)) return false;
        } else if (a == "--pty-file") {
            if (!args.value(o.ptyFile)) return false;
        } else if (a == "--wait-for") {
            if (!args.value(o.waitFor)) return false;
        } else if (a == "--interval") {
            if (!args.value(v)) return false;
            o.interval = std::max(0.0, std::atof(v.c_str()));
        } else if (a == "--group") {
            if (!args.value(v)) return false;
            o.group = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--baud") {
            if (!args.value(v)) return false;
            o.baud = std::max(0, std::atoi(v.c_str()));
        } else if (a == "--start-delay") {
            if (!args.value(v)) return false;
            o.startDelay = std::max(0.0, std::atof(v.c_str()));
        } else if (a == "--exit-after") {
            if (!args.value(v)) return false;
            o.exitAfter = std::atof(v.c_str());
        } else if (a == "--loop") {
            o.loop = true;
        } else if (a == "--silent") {
            o.silent = true;
        } else if (a == "--escapes") {
            o.escapes = true;
        } else if (a == "--no-ending") {
            o.ending = false;
        } else {
            std::cerr << "instr-sim: unknown option " << a << "\n";
            return false;
        }
    }
    return true;
}

// One record of the feed: its bytes, or a pause.
struct Item {
    std::string bytes;
    double pause = -1;  // >= 0: a wait instead of a record
};

Item prepare(std::string line, const Options& o) {
    Item item;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (o.escapes) {
        if (line.rfind("\\w", 0) == 0) {
            item.pause = std::max(0.0, std::atof(line.c_str() + 2));
            return item;
        }
        line = simtool::decodeEscapes(line);
    }
    item.bytes = line;
    if (o.ending) item.bytes += "\r\n";
    return item;
}

class Sim {
public:
    explicit Sim(const Options& o) : o_(o) {}

    bool open() {
        return simtool::openRawPty(master_, slave_, path_);
    }

    const std::string& path() const { return path_; }

    bool load() {
        if (o_.feed.empty()) return true;
        std::ifstream in(o_.feed, std::ios::binary);
        if (!in) {
            std::cerr << "instr-sim: cannot read " << o_.feed << "\n";
            return false;
        }
        std::string line;
        while (std::getline(in, line)) items_.push_back(prepare(line, o_));
        return true;
    }

    int run() {
        next_ = nowSeconds() + o_.startDelay;
        while (!simtool::stopRequested()) {
            const double now = nowSeconds();
            if (doneAt_ > 0 && o_.exitAfter >= 0 && now - doneAt_ >= o_.exitAfter) break;
            int timeoutMs = 50;
            if (sending()) timeoutMs = next_ <= now ? 0 : std::min(50, static_cast<int>((next_ - now) * 1000) + 1);
            pollfd fd{master_, POLLIN, 0};
            ::poll(&fd, 1, timeoutMs);
            readStation();
            pump();
        }
        return 0;
    }

private:
    const Options& o_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::vector<Item> items_;
    std::size_t pos_ = 0;       // next record
    std::string out_;           // bytes of the record being sent
    int inGroup_ = 0;           // records sent since the last pause
    double next_ = 0;           // when the next byte or record may go
    double doneAt_ = -1;
    std::string heard_;         // what the station wrote, for --wait-for
    int requests_ = 0;          // requests heard and not yet answered

    bool sending() const { return !o_.silent && (!out_.empty() || pos_ < items_.size()); }

    void readStation() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) return;
            const std::string bytes(buf, static_cast<std::size_t>(n));
            if (!o_.record.empty()) {
                std::ofstream rec(o_.record, std::ios::app | std::ios::binary);
                rec << bytes;
            }
            if (o_.waitFor.empty()) continue;
            heard_ += bytes;
            std::size_t at;
            while ((at = heard_.find(o_.waitFor)) != std::string::npos) {
                ++requests_;
                heard_.erase(0, at + o_.waitFor.size());
            }
            if (heard_.size() > o_.waitFor.size()) heard_.erase(0, heard_.size() - o_.waitFor.size());
        }
    }

    // Bytes at the baud rate: one byte every 10 bit times.
    double byteTime() const { return o_.baud > 0 ? 10.0 / o_.baud : 0; }

    void sendBytes(double now) {
        std::size_t n = out_.size();
        if (o_.baud > 0) {
            // At most the bytes whose time has come since the last write.
            n = std::max<std::size_t>(1, static_cast<std::size_t>((now - next_) / byteTime()) + 1);
            n = std::min(n, out_.size());
        }
        const ssize_t w = ::write(master_, out_.data(), n);
        if (w > 0) out_.erase(0, static_cast<std::size_t>(w));
        next_ = now + (w > 0 ? static_cast<double>(w) * byteTime() : 0.01);
        if (out_.empty()) {
            if (++inGroup_ >= o_.group) {
                inGroup_ = 0;
                next_ += o_.interval;
            }
        }
    }

    void pump() {
        if (o_.silent) return;
        const double now = nowSeconds();
        if (now < next_) return;
        if (!out_.empty()) {
            sendBytes(now);
            return;
        }
        if (pos_ >= items_.size()) {
            if (o_.loop && !items_.empty()) {
                pos_ = 0;
            } else {
                if (doneAt_ < 0) doneAt_ = now;
                return;
            }
        }
        if (!o_.waitFor.empty()) {
            if (requests_ == 0) return;
            --requests_;
        }
        const Item& item = items_[pos_++];
        if (item.pause >= 0) {
            next_ = now + item.pause;
            return;
        }
        out_ = item.bytes;
        if (!out_.empty()) sendBytes(now);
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

    Sim sim(o);
    if (!sim.load()) return 2;
    if (!sim.open()) {
        std::cerr << "instr-sim: cannot open a pty: " << std::strerror(errno) << "\n";
        return 1;
    }
    simtool::announce(sim.path(), o.ptyFile);
    return sim.run();
}
