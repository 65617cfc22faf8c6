/*
 * Plays the text side of a TNC-2 on top of KISS frames. fromStation() hands each byte to
 * commandByte() or converseByte() by the current mode; both gather text in line_ and act on it at
 * CR, one by running command(), the other by sending UI frames built from the settings that
 * command() made. fromChannel() works the other way in either mode, from the KISS decoder through
 * heard() to monitor lines. Output is appended to the caller's strings, so several answers or
 * frames can gather there.
 */
#include "platform/Tnc2Layer.h"

#include <algorithm>
#include <cctype>

namespace zelt {

namespace {

constexpr char kCtrlC = 3;
// Limits line_ in both modes; characters past it are not stored until CR or Ctrl-C empties the
// line.
constexpr std::size_t kTypedLineCap = 1024;
constexpr std::size_t kPacketLength = 256;  // the most an AX.25 information field holds

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The commands by their short and long names.
enum class Command { Other, MyCall, Unproto, MyAlias, Echo, Converse };

Command commandFor(const std::string& word) {
    if (word == "MY" || word == "MYCALL" || word == "M") return Command::MyCall;
    if (word == "UN" || word == "U" || word == "UNPROTO") return Command::Unproto;
    if (word == "MYA" || word == "MYALIAS") return Command::MyAlias;
    if (word == "E" || word == "ECHO") return Command::Echo;
    if (word == "K" || word == "CONV" || word == "CONVERSE") return Command::Converse;
    return Command::Other;
}

// "A,B C" -> {"A", "B", "C"}.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Separators in a row give no empty word: in "A, B" the comma ends A, then the space at
        // index 2 gives j == i and is skipped.
        std::size_t j = s.find_first_of(", ", i);
        if (j == std::string_view::npos) j = s.size();
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

}  // namespace

// The mask keeps the port within 0 to 15, so 17 becomes 1.
Tnc2Layer::Tnc2Layer(int kissPort) : kissPort_(kissPort & 0x0F) {}

// The mode is tested for every byte, so a single write may hold "K", CR and then text to send.
// Ctrl-C is taken before either mode sees it and drops a half-typed line.
void Tnc2Layer::fromStation(std::string_view bytes, std::string& toStation, std::string& toChannel) {
    for (char c : bytes) {
        if (c == kCtrlC) {
            line_.clear();
            if (!commandMode_) {
                commandMode_ = true;
                toStation += "\r\ncmd:";
            }
            continue;
        }
        if (commandMode_)
            commandByte(c, toStation, toChannel);
        else
            converseByte(c, toChannel);
    }
}

void Tnc2Layer::commandByte(char c, std::string& toStation, std::string&) {
    if (c == '\n') return;
    if (c == '\r') {
        toStation += "\r\n";
        std::string line;
        // Emptying line_ before the command runs lets converse mode start with no leftover text.
        line.swap(line_);
        command(line, toStation);
        return;
    }
    // Backspace or DEL; on an empty line nothing is echoed, so the prompt is not rubbed out.
    if (c == 8 || c == 127) {
        if (!line_.empty()) {
            line_.pop_back();
            if (echo_) toStation += "\b \b";
        }
        return;
    }
    if (line_.size() < kTypedLineCap) line_ += c;
    if (echo_) toStation += c;
}

void Tnc2Layer::command(std::string_view raw, std::string& toStation) {
    std::string_view line = trimmed(raw);
    std::size_t sp = line.find(' ');
    // Without a space sp is npos: the whole line is the word and arg stays empty, which asks for a
    // report.
    const std::string word = upper(line.substr(0, sp));
    const std::string_view arg = sp == std::string_view::npos ? std::string_view{} : trimmed(line.substr(sp + 1));
    bool ok = true;
    switch (commandFor(word)) {
    case Command::Converse:
        commandMode_ = false;
        return;  // converse mode has no prompt
    case Command::MyCall:
        if (arg.empty()) {
            toStation += "MYCALL " + formatAx25Address(myCall_) + "\r\n";
        } else if (auto a = parseAx25Address(arg); a && !a->repeated) {
            myCall_ = *a;
        } else {
            ok = false;
        }
        break;
    case Command::Unproto:
        if (arg.empty())
            toStation += "UNPROTO " + unprotoText() + "\r\n";
        else
            ok = setUnproto(arg);
        break;
    case Command::MyAlias:
        if (arg.empty())
            toStation += "MYALIAS " + myAlias_ + "\r\n";
        else
            myAlias_ = upper(arg);
        break;
    case Command::Echo:
        if (arg.empty())
            toStation += std::string("ECHO ") + (echo_ ? "ON" : "OFF") + "\r\n";
        else
            echo_ = upper(arg) != "OFF";
        break;
    case Command::Other:
        break;
    }
    if (!ok) toStation += "?bad parameter\r\n";
    toStation += "cmd:";
}

// "DEST", "DEST VIA A,B", "DEST V A B", "DEST,A,B"; false (nothing changed)
// when a call is not valid or there are more than 8 digipeaters.
bool Tnc2Layer::setUnproto(std::string_view arg) {
    std::vector<std::string_view> w = words(arg);
    if (w.empty()) return false;
    auto dest = parseAx25Address(w[0]);
    if (!dest || dest->repeated) return false;
    // The digipeaters start after an optional VIA: "CQ VIA A,B" splits into four words and first
    // becomes 2, while "CQ,A,B" leaves it at 1.
    std::size_t first = 1;
    if (first < w.size()) {
        std::string via = upper(w[first]);
        if (via == "VIA" || via == "V") ++first;
    }
    std::vector<Ax25Address> digis;
    for (std::size_t i = first; i < w.size(); ++i) {
        auto d = parseAx25Address(w[i]);
        if (!d || d->repeated || digis.size() == kAx25MaxDigis) return false;
        digis.push_back(*d);
    }
    // Stored only once every call has parsed, so a bad digipeater leaves the old path whole.
    destination_ = *dest;
    digis_ = std::move(digis);
    return true;
}

std::string Tnc2Layer::unprotoText() const {
    std::string out = formatAx25Address(destination_);
    for (std::size_t i = 0; i < digis_.size(); ++i) {
        out += i == 0 ? " VIA " : ",";
        out += formatAx25Address(digis_[i]);
    }
    return out;
}

void Tnc2Layer::converseByte(char c, std::string& toChannel) {
    if (c == '\n') return;
    if (c != '\r') {
        if (line_.size() < kTypedLineCap) line_ += c;
        return;
    }
    std::string text;
    text.swap(line_);
    // A line of 600 characters goes out as frames of 256, 256 and 88; an empty one never enters
    // the loop.
    for (std::size_t at = 0; at < text.size(); at += kPacketLength)
        transmit(std::string_view(text).substr(at, kPacketLength), toChannel);
}

void Tnc2Layer::transmit(std::string_view text, std::string& toChannel) {
    Ax25Frame f;
    f.destination = destination_;
    f.source = myCall_;
    f.digis = digis_;
    f.info.assign(text);
    appendKissFrame(kissPort_, encodeAx25Frame(f), toChannel);
}

void Tnc2Layer::fromChannel(std::string_view bytes, std::string& toStation) {
    decoder_.feed(bytes, [&](int port, std::string_view payload) { heard(port, payload, toStation); });
}

void Tnc2Layer::heard(int port, std::string_view payload, std::string& toStation) {
    if (port != kissPort_) return;
    Ax25Frame& f = heard_;
    if (!parseAx25Frame(payload, f) || !f.isUi()) return;
    // An own frame is shown once a digipeater has marked it as repeated, which tells the operator
    // that it was relayed.
    const bool repeated = std::any_of(f.digis.begin(), f.digis.end(), [](const Ax25Address& d) { return d.repeated; });
    if (!repeated && f.source == myCall_) return;  // the own frame sent back
    appendMonitorLine(f, toStation);
    toStation += "\r\n";
}

// Only the decoder starts anew; mode, typed line, calls and path outlast a reconnection.
void Tnc2Layer::resetChannel() {
    decoder_.reset();
}

}  // namespace zelt
