// The gate: a closed phase at gain Depth, then an open phase at full level
// entered and left through linear ramps, each phase as long as its owner
// says when it begins. The state carries over from block to block; nothing
// resets it.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/gate_state.h"
#include "engine/ramp_gains.h"

class Gate {
public:
    // What the gate needs from its owner: the length in samples of each
    // phase that begins (half of a gate period).
    class PhaseLengths {
    public:
        virtual std::int32_t nextHalfPeriod() = 0;

    protected:
        ~PhaseLengths() = default;
    };

    // closedGain: Depth, written by other threads; phaseLengths: who sizes
    // each phase. Both outlive the gate.
    Gate(const std::atomic<float>& closedGain, PhaseLengths& phaseLengths) : depth(closedGain), phases(phaseLengths) {}

    // Runs the gate over count samples of in, into both outputs. Any of the
    // three buffers may be another one or overlap it; nothing outside the
    // count samples of each is read or written. Depth is read once, as the
    // block begins.
    void process(const float* in, float* first, float* second, std::int32_t count);

    // The per-sample rules' state; the owner sizes the first phase.
    GateState state;

private:
    // Blocks where some buffers are shared: the same buffer, or (a sample
    // at a time) buffers that overlap.
    [[gnu::noinline]] void processShared(const float* in, float* first, float* second, std::int32_t count);
    // Each kept out of the functions that call it, whose every call would
    // otherwise pay for the registers and the frame it needs: blocks that
    // take more than one run, and buffers that overlap.
    [[gnu::noinline]] void processSeparateRuns(const float* in, float* first, float* second, std::int32_t count);
    [[gnu::noinline]] void processSharedRuns(const float* in, float* first, float* second, std::int32_t count);
    [[gnu::noinline]] void processSampleBySample(const float* in, float* first, float* second, std::int32_t count);

    const std::atomic<float>& depth;
    PhaseLengths& phases;
    RampGains rampGains;  // the ramps' gains at the Depth last used
};
