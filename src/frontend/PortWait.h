// The serial ports in a poll(2) wait. A port whose far end has gone (a pty
// without its other side) reports a hang-up on every poll; it is left out of
// the wait for a second at a time, so that waiting stays a real wait, while the
// ports' own polls notice when it comes back.
#pragma once
#include <poll.h>

#include <limits>
#include <map>
#include <vector>

namespace zelt {

class SerialPorts;

// Reads what waits on every open port into its buffer (reporting nothing: the
// station's own polls report errors). True when new bytes arrived.
bool fillPorts(SerialPorts& ports);

class PortWait {
public:
    // Appends the ports to wait on to fds.
    void add(const SerialPorts& ports, std::vector<pollfd>& fds, double now);
    // Looks at the results from index first on; true when a port has bytes.
    bool check(const std::vector<pollfd>& fds, std::size_t first, double now);
    // The steady time at which a hung port goes back into the wait (infinity
    // when none is left out), so that a wait ends in time for it.
    double nextRetry() const;

private:
    std::map<int, double> hungUntil_;
};

}  // namespace zelt
