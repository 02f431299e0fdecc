#include "lv2/control_inputs.h"

#include "lv2/port_values.h"

ControlInputs::ControlInputs() { restart(); }

void ControlInputs::connect(OscindaLv2Port port, const float* value) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].port == port) ports[row] = value;
}

void ControlInputs::applyChanges(OscindaCore& core) {
    for (int row = 0; row < kNumControlInputs; ++row) {
        if (ports[row] == nullptr) continue;
        const ControlInput& input = kControlInputs[row];
        float value = 0.0f;
        if (!parameterValueOfPort(input, *ports[row], value) || value == passed[row]) continue;
        passed[row] = value;
        core.setParameter(input.parameter, value);
    }
}

void ControlInputs::restart() {
    for (int row = 0; row < kNumControlInputs; ++row) passed[row] = startingValueOfPort(kControlInputs[row]);
}
