// The gate's state between two samples: which phase runs, how many of its
// samples are left, and where the two ramp counters stand. The per-sample
// rules read and step these four values and nothing else, so the effect's
// run-wise loop and a per-sample loop on a state of its own can be compared
// value for value.
#pragma once

#include <cstdint>

#include "engine/ramp_gains.h"

struct GateState {
    bool closedPhase = true;
    std::int32_t halfPeriodLeft = 0;  // samples left in the current phase
    std::int32_t rampUpCount = kRampLength;
    std::int32_t rampDownCount = 1;

    // Ends the current phase and starts the next one, halfPeriod samples
    // long. Both counters restart, though only an open phase reads them.
    void beginPhase(bool closed, std::int32_t halfPeriod) {
        halfPeriodLeft = halfPeriod;
        closedPhase = closed;
        rampUpCount = kRampLength;
        rampDownCount = 1;
    }
};
