// tnc-sim: a TNC-2 style terminal node controller on a pseudo-terminal, for
// tests and demonstrations of the station.
//
// It prints the path of its pty (the station opens it as its TNC port), then:
//  - starts in command mode with the prompt "cmd:"; Ctrl-C returns to it;
//  - in command mode echoes what is typed (while ECHO is on), answers each
//    command line with a line end and "cmd:", reports UNPROTO, MYCALL, MYALIAS
//    and the other settings when asked without an argument, and accepts the rest;
//  - "CONV" or "K" enters converse mode, where every line is a transmitted
//    packet, recorded one per line as source>destination,path:text;
//  - emits monitor lines from a file or its standard input at a chosen pace,
//    with CR or CR LF endings, optionally split across several writes (its
//    own echoes and replies wait until the rest of a split line is out);
//  - as a digipeater, plays each transmitted packet back with its call and "*".
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SimTool.h"

namespace {

using simtool::nowSeconds;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

void usage() {
    std::cerr <<
        "usage: tnc-sim [options]\n"
        "  --record FILE       append transmitted packets, one per line\n"
        "  --commands FILE     append every command-mode line received\n"
        "  --transcript FILE   append everything sent to the station, as written\n"
        "  --feed FILE         monitor lines to emit ('-' for standard input)\n"
        "  --interval SECONDS  pause between monitor lines (default 0.2)\n"
        "  --crlf              end monitor lines with CR LF (default CR)\n"
        "  --split N           write each monitor line in pieces of N bytes\n"
        "  --split-gap SECONDS pause between the pieces (default 0.05)\n"
        "  --escapes           feed lines use \\xHH, \\r, \\n, \\\\; a trailing \\c\n"
        "                      sends no line end; a line \\wSECONDS just waits\n"
        "  --feed-start WHEN   'conv' (default: after the first CONV or K) or 'now'\n"
        "  --feed-delay SECONDS  wait after the feed start (default 0.5)\n"
        "  --digi CALL         act as a digipeater with this call\n"
        "  --mycall CALL       initial MYCALL (default NOCALL)\n"
        "  --unproto TEXT      initial UNPROTO setting (default CQ)\n"
        "  --pty-file FILE     also write the pty path into FILE\n"
        "  --exit-after SECONDS  end this long after the feed is done\n";
}

struct Options {
    std::string record, commands, feed, ptyFile, digi, transcript;
    std::string mycall = "NOCALL";
    std::string unproto = "CQ";
    double interval = 0.2;
    bool crlf = false;
    std::size_t split = 0;
    double splitGap = 0.05;
    bool escapes = false;
    bool feedNow = false;
    double feedDelay = 0.5;
    double exitAfter = -1;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (simtool::Args args(argc, argv); args.next();) {
        const std::string& a = args.arg();
        std::string v;
        if (args.isHelp()) {
            usage();
            std::exit(0);
        } else if (a == "--record") {
            if (!args.value(o.record)) return false;
        } else if (a == "--commands") {
            if (!args.value(o.commands)) return false;
        } else if (a == "--transcript") {
            if (!args.value(o.transcript)) return false;
        } else if (a == "--feed") {
            if (!args.value(o.feed)) return false;
        } else if (a == "--pty-file") {
            if (!args.value(o.ptyFile)) return false;
        } else if (a == "--digi") {
            if (!args.value(o.digi)) return false;
            o.digi = upper(o.digi);
        } else if (a == "--mycall") {
            if (!args.value(o.mycall)) return false;
            o.mycall = upper(o.mycall);
        } else if (a == "--unproto") {
            if (!args.value(o.unproto)) return false;
        } else if (a == "--interval") {
            if (!args.value(v)) return false;
            o.interval = std::atof(v.c_str());
        } else if (a == "--split") {
            if (!args.value(v)) return false;
            o.split = static_cast<std::size_t>(std::max(0, std::atoi(v.c_str())));
        } else if (a == "--split-gap") {
            if (!args.value(v)) return false;
            o.splitGap = std::atof(v.c_str());
        } else if (a == "--feed-start") {
            if (!args.value(v)) return false;
            if (v != "now" && v != "conv") return false;
            o.feedNow = v == "now";
        } else if (a == "--feed-delay") {
            if (!args.value(v)) return false;
            o.feedDelay = std::atof(v.c_str());
        } else if (a == "--exit-after") {
            if (!args.value(v)) return false;
            o.exitAfter = std::atof(v.c_str());
        } else if (a == "--crlf") {
            o.crlf = true;
        } else if (a == "--escapes") {
            o.escapes = true;
        } else {
            std::cerr << "tnc-sim: unknown option " << a << "\n";
            return false;
        }
    }
    return true;
}

// One feed line made ready to send: its bytes, or a pause.
struct FeedItem {
    std::string bytes;
    double pause = -1;  // >= 0: a wait instead of a line
};

FeedItem prepareLine(const std::string& raw, const Options& o) {
    FeedItem item;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool ending = true;
    if (o.escapes) {
        if (line.rfind("\\w", 0) == 0) {
            item.pause = std::atof(line.c_str() + 2);
            return item;
        }
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\\c") == 0) {
            ending = false;
            line.resize(line.size() - 2);
        }
        line = simtool::decodeEscapes(line);
    }
    item.bytes = line;
    if (ending) item.bytes += o.crlf ? "\r\n" : "\r";
    return item;
}

class Sim {
public:
    explicit Sim(const Options& o) : o_(o) {
        settings_["UNPROTO"] = o.unproto;
        settings_["MYCALL"] = o.mycall;
        settings_["MYALIAS"] = "";
        settings_["ECHO"] = "ON";
    }

    bool open() {
        return simtool::openRawPty(master_, slave_, ptyPath_);
    }

    const std::string& ptyPath() const { return ptyPath_; }

    int run() {
        if (!o_.feed.empty() && o_.feed != "-") {
            std::ifstream in(o_.feed, std::ios::binary);
            if (!in) {
                std::cerr << "tnc-sim: cannot read " << o_.feed << "\n";
                return 2;
            }
            std::string line;
            while (std::getline(in, line)) feed_.push_back(prepareLine(line, o_));
            feedClosed_ = true;
        } else if (o_.feed == "-") {
            ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
            stdinFeed_ = true;
        } else {
            feedClosed_ = true;
        }
        if (o_.feedNow) startFeed();
        send("cmd:");

        while (!simtool::stopRequested()) {
            double now = nowSeconds();
            if (feedDoneAt_ > 0 && o_.exitAfter >= 0 && now - feedDoneAt_ >= o_.exitAfter) break;
            std::vector<pollfd> fds{{master_, POLLIN, 0}};
            if (stdinFeed_ && !feedClosed_) fds.push_back({0, POLLIN, 0});
            // Sleep until the station writes, a feed line arrives or the next
            // line is due; with nothing left to feed only the first two count.
            int timeoutMs = 50;
            const bool feedWaiting = feedStarted_ && (!pending_.empty() || !feed_.empty());
            if (feedWaiting) {
                timeoutMs = nextFeedAt_ <= now
                                ? 0
                                : std::min(timeoutMs, static_cast<int>((nextFeedAt_ - now) * 1000) + 1);
            }
            ::poll(fds.data(), fds.size(), timeoutMs);
            readStation();
            if (fds.size() > 1 && (fds[1].revents & (POLLIN | POLLHUP))) readStdinFeed();
            pumpFeed();
        }
        return 0;
    }

private:
    const Options& o_;
    int master_ = -1;
    int slave_ = -1;
    std::string ptyPath_;
    std::map<std::string, std::string> settings_;
    bool commandMode_ = true;
    std::string lineIn_;  // the line being typed by the station
    std::deque<FeedItem> feed_;
    bool stdinFeed_ = false;
    bool feedClosed_ = false;
    std::string stdinPartial_;
    bool feedStarted_ = false;
    double nextFeedAt_ = 0;
    double feedDoneAt_ = -1;
    std::string pending_;   // the rest of a split line still to send
    std::string deferred_;  // answers held until the split line is out
    bool seenConv_ = false;

    void send(const std::string& bytes) {
        if (!o_.transcript.empty()) {
            std::ofstream out(o_.transcript, std::ios::app | std::ios::binary);
            out << bytes;
        }
        std::size_t done = 0;
        int spins = 0;
        while (done < bytes.size() && spins < 2000) {
            ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return;
            ++spins;
            ::usleep(1000);
        }
    }

    // What the TNC says to the station (echoes, replies, prompts, digipeated
    // packets) goes out after a monitor line that is being sent in pieces:
    // the TNC's output is one stream in which every line is whole.
    void answer(const std::string& bytes) {
        if (pending_.empty()) {
            send(bytes);
        } else {
            deferred_ += bytes;
        }
    }

    static void appendLine(const std::string& file, const std::string& line) {
        if (file.empty()) return;
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line << "\n";
    }

    void startFeed() {
        if (feedStarted_) return;
        feedStarted_ = true;
        nextFeedAt_ = nowSeconds() + o_.feedDelay;
    }

    void readStation() {
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) return;
            for (ssize_t i = 0; i < n; ++i) byteFromStation(buf[i]);
        }
    }

    void readStdinFeed() {
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(0, buf, sizeof buf);
            if (n == 0) {
                feedClosed_ = true;
                if (!stdinPartial_.empty()) feed_.push_back(prepareLine(stdinPartial_, o_));
                stdinPartial_.clear();
                return;
            }
            if (n < 0) return;
            stdinPartial_.append(buf, static_cast<std::size_t>(n));
            std::size_t nl;
            while ((nl = stdinPartial_.find('\n')) != std::string::npos) {
                feed_.push_back(prepareLine(stdinPartial_.substr(0, nl), o_));
                stdinPartial_.erase(0, nl + 1);
            }
        }
    }

    void pumpFeed() {
        if (!feedStarted_) return;
        double now = nowSeconds();
        if (now < nextFeedAt_) return;
        if (!pending_.empty()) {
            std::size_t n = std::min(pending_.size(), o_.split);
            send(pending_.substr(0, n));
            pending_.erase(0, n);
            if (pending_.empty() && !deferred_.empty()) {
                send(deferred_);
                deferred_.clear();
            }
            nextFeedAt_ = now + (pending_.empty() ? o_.interval : o_.splitGap);
            return;
        }
        if (feed_.empty()) {
            if (feedClosed_ && feedDoneAt_ < 0) feedDoneAt_ = now;
            return;
        }
        FeedItem item = std::move(feed_.front());
        feed_.pop_front();
        if (item.pause >= 0) {
            nextFeedAt_ = now + item.pause;
            return;
        }
        if (o_.split > 0 && item.bytes.size() > o_.split) {
            send(item.bytes.substr(0, o_.split));
            pending_ = item.bytes.substr(o_.split);
            nextFeedAt_ = now + o_.splitGap;
            return;
        }
        send(item.bytes);
        nextFeedAt_ = now + o_.interval;
    }

    void byteFromStation(char c) {
        if (c == 3) {  // Ctrl-C: command mode
            lineIn_.clear();
            if (!commandMode_) {
                commandMode_ = true;
                answer("\r\ncmd:");
            }
            return;
        }
        if (commandMode_) {
            commandByte(c);
        } else {
            converseByte(c);
        }
    }

    bool echoOn() const { return upper(settings_.at("ECHO")) != "OFF"; }

    void commandByte(char c) {
        if (c == '\n') return;
        if (c == '\r') {
            answer("\r\n");  // the echoed line end, or the line end of the answer
            std::string line = lineIn_;
            lineIn_.clear();
            appendLine(o_.commands, line);
            command(line);
            return;
        }
        if (c == 8 || c == 127) {
            if (!lineIn_.empty()) {
                lineIn_.pop_back();
                if (echoOn()) answer("\b \b");
            }
            return;
        }
        if (lineIn_.size() < 1024) lineIn_ += c;
        if (echoOn()) answer(std::string(1, c));
    }

    // The TNC-2 commands the station uses, by their short and long names.
    static std::string canonical(const std::string& word) {
        static const std::map<std::string, std::string> names{
            {"UN", "UNPROTO"},  {"U", "UNPROTO"},    {"UNPROTO", "UNPROTO"},
            {"MY", "MYCALL"},   {"MYCALL", "MYCALL"}, {"MYA", "MYALIAS"},
            {"MYALIAS", "MYALIAS"}, {"E", "ECHO"},   {"ECHO", "ECHO"},
            {"B", "BEACON"},    {"BEACON", "BEACON"}, {"BT", "BTEXT"},
            {"BTEXT", "BTEXT"}};
        auto it = names.find(word);
        return it == names.end() ? word : it->second;
    }

    void command(const std::string& raw) {
        std::string line = trim(raw);
        std::string reply;
        if (!line.empty()) {
            std::size_t sp = line.find(' ');
            std::string word = upper(line.substr(0, sp));
            std::string arg = sp == std::string::npos ? "" : trim(line.substr(sp + 1));
            std::string name = canonical(word);
            if (name == "CONV" || name == "CONVERSE" || name == "K") {
                commandMode_ = false;
                if (!seenConv_) {
                    seenConv_ = true;
                    startFeed();
                }
                return;  // converse mode has no prompt
            }
            if (arg.empty()) {
                auto it = settings_.find(name);
                if (it != settings_.end()) reply = name + " " + it->second + "\r\n";
            } else {
                if (name == "MYCALL" || name == "UNPROTO") arg = upper(arg);
                settings_[name] = arg;
            }
        }
        answer(reply + "cmd:");
    }

    void converseByte(char c) {
        if (c == '\n') return;
        if (c != '\r') {
            if (lineIn_.size() < 1024) lineIn_ += c;
            return;
        }
        std::string text = lineIn_;
        lineIn_.clear();
        if (text.empty()) return;
        transmit(text);
    }

    // Splits the UNPROTO setting "DEST VIA A,B" (or "DEST V A,B", "DEST,A,B").
    void destinationAndPath(std::string& dest, std::vector<std::string>& path) const {
        std::string u = upper(trim(settings_.at("UNPROTO")));
        std::string rest;
        std::size_t sp = u.find_first_of(" ,");
        dest = u.substr(0, sp);
        if (sp != std::string::npos) {
            rest = trim(u.substr(sp + 1));
            if (rest.rfind("VIA ", 0) == 0) rest = rest.substr(4);
            else if (rest.rfind("V ", 0) == 0) rest = rest.substr(2);
        }
        std::string item;
        for (char ch : rest + ",") {
            if (ch == ',' || ch == ' ') {
                if (!item.empty()) path.push_back(item);
                item.clear();
            } else {
                item += ch;
            }
        }
    }

    void transmit(const std::string& text) {
        std::string dest;
        std::vector<std::string> path;
        destinationAndPath(dest, path);
        const std::string source = upper(trim(settings_.at("MYCALL")));
        std::string header = source + ">" + dest;
        for (const auto& p : path) header += "," + p;
        appendLine(o_.record, header + ":" + text);
        if (!o_.digi.empty()) {
            // Heard back through the digipeater: its call, marked used, takes
            // the place of the first path element.
            std::string back = source + ">" + dest + "," + o_.digi + "*";
            for (std::size_t i = 1; i < path.size(); ++i) back += "," + path[i];
            answer(back + ":" + text + (o_.crlf ? "\r\n" : "\r"));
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

    Sim sim(o);
    if (!sim.open()) {
        std::cerr << "tnc-sim: cannot open a pty: " << std::strerror(errno) << "\n";
        return 1;
    }
    simtool::announce(sim.ptyPath(), o.ptyFile);
    return sim.run();
}
