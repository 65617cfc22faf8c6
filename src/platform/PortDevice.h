// What a port map entry names: the device and how to speak over it.
//   /dev/ttyUSB0                a TNC-2 (or any text device) on a serial line
//   tcp:HOST:PORT               the same over TCP
//   kiss:/dev/ttyUSB0           a KISS TNC on a serial line
//   kiss-tcp:HOST[:PORT]        a KISS TNC over TCP (port 8001 when none is given)
// followed, separated by blanks, by options:
//   receive-only                nothing is ever sent to the device
//   kiss-port=N                 the KISS port (0-15) frames are sent on and heard from
//   login=TEXT                  TEXT (the rest of the entry) and CR LF are sent on
//                               every connect of a tcp: device (a feed server's login)
#pragma once
#include <string>
#include <string_view>

namespace zelt {

constexpr int kKissTcpDefaultPort = 8001;

struct PortDevice {
    std::string link;       // the device opened: a path or "tcp:HOST:PORT"
    bool kiss = false;      // a KISS TNC behind the station's own TNC-2 layer
    int kissPort = 0;
    bool receiveOnly = false;
    std::string login;
    bool operator==(const PortDevice&) const = default;
};

PortDevice parsePortDevice(std::string_view entry);

}  // namespace zelt
