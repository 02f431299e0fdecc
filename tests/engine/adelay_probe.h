// White-box access to one ADelay for tests whose subject is its own gate and
// sweep as the effect built and drove them (construction, the wiring of the
// settings into the sweep, one generator per instance).
#pragma once

#include "engine/adelay.h"

class ADelayProbe {
public:
    explicit ADelayProbe(ADelay& probed) : effect(probed) {}

    const GateState& gate() const { return effect.gate.state; }
    // Tests seed its generator instead of the clock, and end its change.
    RateSweep& sweep() { return effect.sweep; }

    // What the effect hands its sweep at a phase change.
    SweepSettings sweepSettings() const { return effect.sweepSettings(); }
    // One phase change as the gate asks for it: advances the effect's sweep.
    VstInt32 nextHalfPeriod() { return effect.nextHalfPeriod(); }

    const ProgramRecord& program(VstInt32 index) const { return effect.programs[index]; }

private:
    ADelay& effect;
};
