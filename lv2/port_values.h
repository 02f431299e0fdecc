// What a control port's value means to the effect, shared by the DSP binary
// (which passes port values on to the effect) and the UI (which shows them
// and writes the user's moves back): one conversion, so the two cannot
// disagree. Header only: the UI binary links none of the adapter.
#pragma once

#include <cmath>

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

// What a fresh instance runs, and the port's default: the parameter table's
// default (for the enabled port, on).
inline float startingValueOfPort(const ControlInput& input) { return input.defaultValue; }
