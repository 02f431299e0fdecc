// The rate sweep: the period of each gate phase glides in a straight line,
// measured in scheduled samples, from one period setting to the other over
// one change, then turns back and glides the other way.
#pragma once

#include "engine/random_generator.h"
#include "host/aeffect.h"

// The parameter values one sweep call reads, as they stand when the phase
// begins. The two periods are used at every call; the change time and the
// Random switch only when a change ends.
struct SweepSettings {
    float speed = 0.0f;         // slow end of the sweep, period in seconds
    float maxSpeed = 0.0f;      // fast end of the sweep, period in seconds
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

    VstInt32 changeLength;        // samples in the current change, at least 1
    VstInt32 changePosition = 0;  // half-periods scheduled since the change began
    bool sweepRising = true;      // true: the period rises from maxSpeed toward speed
    RandomGenerator randomGenerator;
};
