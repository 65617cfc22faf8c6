/*
 * Takes a port map entry apart, word by word. The first word names the device and whether it
 * speaks KISS; each later word goes to applyOption(), which may itself consume the rest of the
 * entry. Unknown options are passed over without an error.
 */
#include "platform/PortDevice.h"

#include <cctype>

namespace zelt {

namespace {

// prefix must be given in lower case, as only s is lowered.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts the word off the front of rest; an empty result means nothing but blanks was left.
std::string_view nextWord(std::string_view& rest) {
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i])) ++i;
    std::size_t j = i;
    while (j < rest.size() && !isBlank(rest[j])) ++j;
    std::string_view w = rest.substr(i, j - i);
    rest.remove_prefix(j);
    return w;
}

// "HOST", "HOST:PORT", "[v6]", "[v6]:PORT" -> "tcp:HOST:PORT".
std::string kissTcpLink(std::string_view hostPort) {
    const std::size_t bracket = hostPort.rfind(']');
    // Colons inside a v6 address are not a port, so the search starts at the bracket: "[::1]"
    // becomes "tcp:[::1]:8001".
    const bool hasPort = hostPort.find(':', bracket == std::string_view::npos ? 0 : bracket) != std::string_view::npos;
    std::string link = "tcp:" + std::string(hostPort);
    if (!hasPort) link += ":" + std::to_string(kKissTcpDefaultPort);
    return link;
}

void applyOption(std::string_view word, std::string_view& rest, PortDevice& d) {
    if (startsWithNoCase(word, "receive-only")) {
        d.receiveOnly = true;
    } else if (startsWithNoCase(word, "kiss-port=")) {
        int v = 0;
        // Digits stop counting once v reaches 100, so a long number cannot overflow; above 15 the
        // port becomes 0.
        for (char c : word.substr(10))
            if (c >= '0' && c <= '9' && v < 100) v = v * 10 + (c - '0');
        d.kissPort = v <= 15 ? v : 0;
    } else if (startsWithNoCase(word, "login=")) {
        // The login is the rest of the entry, blanks and all.
        std::string text(word.substr(6));
        text += rest;
        while (!text.empty() && isBlank(text.back())) text.pop_back();
        d.login = text;
        // Emptying rest ends the caller's loop, so words of the login are not taken as options.
        rest = {};
    }
}

}  // namespace

PortDevice parsePortDevice(std::string_view entry) {
    PortDevice d;
    std::string_view rest = entry;
    std::string_view device = nextWord(rest);
    if (startsWithNoCase(device, "kiss-tcp:")) {
        d.kiss = true;
        d.link = kissTcpLink(device.substr(9));
    } else if (startsWithNoCase(device, "kiss:")) {
        d.kiss = true;
        d.link = std::string(device.substr(5));
    } else {
        d.link = std::string(device);
    }
    for (std::string_view w = nextWord(rest); !w.empty(); w = nextWord(rest)) applyOption(w, rest, d);
    return d;
}

}  // namespace zelt
