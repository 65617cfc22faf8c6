/*
 * Detects new port input and builds the port part of a poll wait; add and check share a map from
 * descriptor to the time its port may return.
 */
#include "frontend/PortWait.h"

#include <algorithm>

#include "platform/SerialPort.h"

namespace zelt {

bool fillPorts(SerialPorts& ports) {
    auto total = [&ports] {
        long n = 0;
        for (int i = 1; i <= 4; ++i) n += ports.port(i).waiting();
        return n;
    };
    // Input is judged by the change in bytes waiting, summed over ports 1 to 4.
    long before = total();
    ports.fillAll();
    return total() != before;
}

void PortWait::add(const SerialPorts& ports, std::vector<pollfd>& fds, double now) {
    for (int fd : ports.fds()) {
        if (fd < 0) continue;
        auto it = hungUntil_.find(fd);
        if (it != hungUntil_.end()) {
            if (now < it->second) continue;
            hungUntil_.erase(it);
        }
        fds.push_back({fd, POLLIN, 0});
    }
}

bool PortWait::check(const std::vector<pollfd>& fds, std::size_t first, double now) {
    bool input = false;
    for (std::size_t i = first; i < fds.size(); ++i) {
        // Tested first, so a hung-up port that still has bytes counts as input and is not held
        // back.
        if (fds[i].revents & POLLIN) {
            input = true;
        } else if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // A hang-up seen at 12.0 keeps the descriptor out of add until 13.0.
            hungUntil_[fds[i].fd] = now + 1.0;
        }
    }
    return input;
}

double PortWait::nextRetry() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& [fd, until] : hungUntil_) next = std::min(next, until);
    return next;
}

}  // namespace zelt
