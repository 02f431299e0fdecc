#include "lv2/control_inputs.h"

#include <cmath>

ControlInputs::ControlInputs() { restart(); }

void ControlInputs::connect(OscindaLv2Port port, const float* value) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].port == port) ports[row] = value;
}

namespace {

constexpr int rowOf(VstInt32 parameter) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].parameter == parameter) return row;
    return -1;
}
constexpr int kSpeedRow = rowOf(kSpeedParam);
constexpr int kMaxSpeedRow = rowOf(kMaxSpeedParam);
static_assert(kSpeedRow >= 0 && kMaxSpeedRow >= 0, "both speeds have a port");

}  // namespace

void ControlInputs::applyChanges(AudioEffect& effect) {
    float values[kNumControlInputs] = {};
    bool changed[kNumControlInputs] = {};
    for (int row = 0; row < kNumControlInputs; ++row) {
        if (ports[row] == nullptr) continue;
        changed[row] = parameterValue(kControlInputs[row], *ports[row], values[row]) && values[row] != passed[row];
    }
    int order[kNumControlInputs];
    for (int row = 0; row < kNumControlInputs; ++row) order[row] = row;
    if (changed[kSpeedRow] && changed[kMaxSpeedRow] &&
        maxSpeedGoesFirst(effect, values[kSpeedRow], values[kMaxSpeedRow])) {
        order[kSpeedRow] = kMaxSpeedRow;
        order[kMaxSpeedRow] = kSpeedRow;
    }
    for (const int row : order) {
        if (!changed[row]) continue;
        passed[row] = values[row];
        effect.setParameter(kControlInputs[row].parameter, values[row]);
    }
}

bool ControlInputs::maxSpeedGoesFirst(AudioEffect& effect, float speed, float maxSpeed) {
    // The effect takes Speed only above the Maximum Speed in use, and Maximum
    // Speed only below the Speed in use.
    const bool speedFirstRefused = !(effect.getParameter(kMaxSpeedParam) < speed);
    const bool maxSpeedFirstTakesBoth = effect.getParameter(kSpeedParam) > maxSpeed && maxSpeed < speed;
    return speedFirstRefused && maxSpeedFirstTakesBoth;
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
