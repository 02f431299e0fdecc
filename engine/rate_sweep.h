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

// The phase that begins: its period, and its length in samples at the rate
// the sweep was asked at (halfPeriodSamples, engine/phase_length.h).
struct SweepPhase {
    float period = 0.0f;          // seconds
    std::int32_t halfPeriod = 0;  // samples
};

struct RateSweep {
    // Starts rising, with a first change of 10 s at sampleRate: the change
    // time is read only when a change ends, so the first one is sized here.
    explicit RateSweep(float sampleRate);

    // The phase that begins now: its period between the two settings, and
    // its length at sampleRate, by which the sweep advances.
    SweepPhase nextPhase(const SweepSettings& settings, float sampleRate);
    // The period (seconds) alone.
    float nextPeriod(const SweepSettings& settings, float sampleRate) { return nextPhase(settings, sampleRate).period; }

    std::int32_t changeLength;        // samples in the current change, at least 1
    std::int32_t changePosition = 0;  // half-periods scheduled since the change began
    bool sweepRising = true;          // true: the period rises from the fast end toward the slow end
    RandomGenerator randomGenerator;

private:
    // The step of the last call and what it was divided from (the bits of
    // the difference of the periods, and the change length): a phase
    // change mostly finds both the same, and the division is the slowest
    // operation of the call. Length 0 (never a change length) until the
    // first call.
    std::uint64_t stepDifferenceBits = 0;
    std::int32_t stepLength = 0;
    double step = 0.0;
};
