// The engine's construction, in the order the gate and the sweep rely on,
// and the one place where the gate and the sweep meet (each new phase's
// length).
#include "engine/oscinda_core.h"

OscindaCore::OscindaCore(std::uint32_t randomSeed, Observer* parameterObserver)
    : observer(parameterObserver), sweep(kInitialSampleRate) {
    // The gate starts closed and the sweep rising, its first change 10 s at
    // the rate held now, whatever Change Rate says. Both periods are still 0
    // here, so this first period is 0 and the first closed phase lasts a
    // single sample.
    gate.state.halfPeriodLeft = nextHalfPeriod();
    sweep.randomGenerator.seed(randomSeed);
    setProgram(0);
}

SweepSettings OscindaCore::sweepSettings() const {
    return {slowPeriod.load(kRelaxed), fastPeriod.load(kRelaxed), changeTime.load(kRelaxed),
            randomChange.load(kRelaxed)};
}

std::int32_t OscindaCore::nextHalfPeriod() {
    // The length the sweep advanced by, at the one rate it was asked at, so
    // its position grows by exactly what the gate counts down.
    return sweep.nextPhase(sweepSettings(), getSampleRate()).halfPeriod;
}
