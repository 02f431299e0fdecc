// The gate's per-sample loop as the effect ran it before it worked a run at a
// time: every sample walks the rules on its own. Kept as the reference the
// effect's loop must match bit for bit; it runs on a gate state of its own
// and asks nextHalfPeriod() for the length of every phase that begins.
#pragma once

#include <cstdint>

#include "engine/gate_state.h"

namespace reference_gate {

// Ramp length in samples: the opening counter's restart value.
constexpr std::int32_t kRampLength = 20;
// Gain step per ramp sample, 1/20 rounded to float (slightly above 0.05).
constexpr float kRampStep = static_cast<float>(1.0 / kRampLength);
// The closing ramp runs while at most this many samples of the phase are
// left. A number of its own, not the ramp length.
constexpr std::int32_t kClosingThreshold = 20;

// Ramp gain for counter value count: depth at count 20 (a hair below),
// rising by (1 - depth) / 20 per step as the counter falls. Double, then
// rounded to float before it multiplies the sample.
inline float rampGain(float depth, std::int32_t count) {
    const double d = depth;
    return static_cast<float>(d + (1.0 - static_cast<double>(kRampStep) * count) * (1.0 - d));
}

// One block at the Depth gateDepth.
template <class NextHalfPeriod>
void processReplacing(GateState& gate, float gateDepth, NextHalfPeriod nextHalfPeriod, float** inputs, float** outputs,
                      std::int32_t sampleFrames) {
    if (sampleFrames <= 0) return;
    if (inputs == nullptr || outputs == nullptr || inputs[0] == nullptr || outputs[0] == nullptr ||
        outputs[1] == nullptr)
        return;
    // Not restrict: the host may hand the same buffer in and out, and the
    // second output then sees what the first stored.
    const float* in = inputs[0];
    float* first = outputs[0];
    float* second = outputs[1];

    // The phase change: the next phase's length, both counters restarted.
    const auto beginPhase = [&](bool closed) {
        gate.halfPeriodLeft = nextHalfPeriod();
        gate.closedPhase = closed;
        gate.rampUpCount = kRampLength;
        gate.rampDownCount = 1;
    };

    for (std::int32_t i = 0; i < sampleFrames; ++i) {
        if (gate.closedPhase) {
            // depth * x in float equals the double product rounded to float:
            // the exact product of two floats fits in a double.
            const float closedValue = gateDepth * in[i];
            second[i] = closedValue;
            first[i] = closedValue;
            if (gate.halfPeriodLeft <= 0) beginPhase(false);
        } else {
            if (gate.rampUpCount >= 2) {
                first[i] = rampGain(gateDepth, gate.rampUpCount) * in[i];
                --gate.rampUpCount;
            } else if (gate.halfPeriodLeft > kClosingThreshold) {
                first[i] = in[i];
            } else {
                first[i] = rampGain(gateDepth, gate.rampDownCount) * in[i];
                ++gate.rampDownCount;
            }
            // Same choice with the counters as just left: one ramp step ahead.
            if (gate.rampUpCount >= 2)
                second[i] = rampGain(gateDepth, gate.rampUpCount) * in[i];
            else if (gate.halfPeriodLeft > kClosingThreshold)
                second[i] = in[i];
            else
                second[i] = rampGain(gateDepth, gate.rampDownCount) * in[i];
            if (gate.halfPeriodLeft <= 0) beginPhase(true);
        }
        --gate.halfPeriodLeft;
    }
}

}  // namespace reference_gate
