/*
 * Reads the monotonic clock as fractional seconds; only differences between readings matter.
 */
#include "frontend/Steady.h"

#include <chrono>

namespace zelt {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zelt
