// The rate sweep: the period of each gate phase glides in a straight line,
// measured in scheduled samples, from one period setting to the other over
// one change, then turns back and glides the other way.
#pragma once

#include <cstdint>

#include "engine/random_generator.h"

// The parameter values one sweep call reads, as they stand when the phase
// begins. The two periods are used at every call; the change time and the
// Random switch only when a change ends.
struct SweepSettings {
    float slowPeriod = 0.0f;    // the slow end (Speed), seconds
    float fastPeriod = 0.0f;    // the fast end (Maximum Speed), seconds
    float changeTime = 0.0f;    // seconds per change before random shortening
    bool randomChange = false;  // shorten each change by a random draw
};

struct RateSweep {
    // Starts rising, with a first change of 10 s at sampleRate: the change
    // time is read only when a change ends, so the first one is sized here.
    explicit RateSweep(float sampleRate);

    // The period (seconds) for the phase that begins now, between the two
    // settings; advances the sweep by that phase's length at sampleRate.
    float nextPeriod(const SweepSettings& settings, float sampleRate);

    std::int32_t changeLength;        // samples in the current change, at least 1
    std::int32_t changePosition = 0;  // half-periods scheduled since the change began
    bool sweepRising = true;          // true: the period rises from the fast end toward the slow end
    RandomGenerator randomGenerator;
};
