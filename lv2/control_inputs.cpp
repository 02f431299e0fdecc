#include "lv2/control_inputs.h"

#include <cmath>

ControlInputs::ControlInputs() { restart(); }

void ControlInputs::connect(OscindaLv2Port port, const float* value) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].port == port) ports[row] = value;
}

void ControlInputs::applyChanges(AudioEffect& effect) {
    for (int row = 0; row < kNumControlInputs; ++row) {
        if (ports[row] == nullptr) continue;
        const ControlInput& input = kControlInputs[row];
        float value = 0.0f;
        if (!parameterValue(input, *ports[row], value) || value == passed[row]) continue;
        passed[row] = value;
        effect.setParameter(input.parameter, value);
    }
}

void ControlInputs::restart() {
    for (int row = 0; row < kNumControlInputs; ++row) passed[row] = startingValue(kControlInputs[row]);
}

bool ControlInputs::parameterValue(const ControlInput& input, float portValue, float& value) {
    if (std::isnan(portValue)) return false;
    if (input.kind == ControlKind::kToggle) {
        value = portValue > 0.0f ? 1.0f : 0.0f;
        return true;
    }
    value = portValue < input.minimum ? input.minimum : portValue > input.maximum ? input.maximum : portValue;
    return true;
}

float ControlInputs::startingValue(const ControlInput& input) {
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
