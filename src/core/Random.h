// The station's one random source: the transmit mark, the alternate-path
// draws, the spread of new stations' times and the times given to loaded
// stations all draw from it. Tests fix it: draws queued in `fixed` are handed
// out first, in order; after them the engine runs. The scheduler pass reseeds
// the engine from the clock unless that is switched off.
#pragma once
#include <deque>
#include <random>

namespace zelt {

struct StationRandom {
    std::minstd_rand engine{1};
    std::deque<double> fixed;       // draws in [0, 1) handed out first
    bool reseedFromClock = true;    // the scheduler pass reseeds the engine

    // The next draw in [0, 1).
    double next() {
        if (!fixed.empty()) {
            double r = fixed.front();
            fixed.pop_front();
            return r;
        }
        double r = std::generate_canonical<double, 32>(engine);
        return r < 1.0 ? r : 0.0;
    }
    // A draw in [0, limit).
    double below(double limit) { return next() * limit; }
    void seed(unsigned value) { engine.seed(value == 0 ? 1u : value); }
};

}  // namespace zelt
