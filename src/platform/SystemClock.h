// The station's real clock: the local date and time of day of the system,
// moved by an offset of the station's own (the GPS lock sets the station's
// time without touching the system clock).
#pragma once
#include "platform/Platform.h"

namespace zelt {

class SystemClock : public Clock {
public:
    ClockReading now() const override;
    void adjust(double deltaSeconds) override;
    double offset() const { return offset_; }

protected:
    // Seconds since the epoch, with fractions (tests give a fixed time).
    virtual double systemTime() const;

private:
    double offset_ = 0;
};

}  // namespace zelt
