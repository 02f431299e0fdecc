// What a control port's value means to the effect, shared by the DSP binary
// (which passes port values on to the effect) and the UI (which shows them
// and writes the user's moves back): one conversion, so the two cannot
// disagree. Header only: the UI binary links none of the adapter.
#pragma once

#include <atomic>
#include <cmath>

#include "engine/oscinda_core.h"
#include "lv2/lv2_ports.h"

// The parameter value a port's value gives, false when it gives none (NaN
// leaves the parameter as it is). Continuous ports are clamped to their
// range; a switch is on (1) for any value above 0 and off (0) otherwise.
inline bool parameterValueOfPort(const ControlInput& input, float portValue, float& value) {
    if (std::isnan(portValue)) return false;
    if (input.kind == ControlKind::kToggle) {
        value = portValue > 0.0f ? 1.0f : 0.0f;
        return true;
    }
    value = portValue < input.minimum ? input.minimum : portValue > input.maximum ? input.maximum : portValue;
    return true;
}

// The first program's value of the parameter behind a port: what a new
// effect starts with, and the port's default.
inline float startingValueOfPort(const ControlInput& input) {
    // A program record as the bank starts: what the effect's construction
    // applies, program 0.
    const ProgramRecord first;
    constexpr auto kRelaxed = std::memory_order_relaxed;
    switch (input.parameter) {
    case kDepthParam: return first.depth.load(kRelaxed);
    case kSpeedParam: return first.speed.load(kRelaxed);
    case kMaxSpeedParam: return first.maxSpeed.load(kRelaxed);
    case kChangeRateParam: return first.changeRate.load(kRelaxed);
    case kRandomParam: return first.random.load(kRelaxed);
    default: return 0.0f;  // Ping Pong is stored nowhere; its switch starts off
    }
}
