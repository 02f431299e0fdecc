/*
 * Keeps the LV2 ports' values for an editor written against AudioEffectX. Host port events fill
 * inputs (control inputs) and inUse (speeds reported on output ports), and the AudioEffectX
 * overrides read these back, write the user's changes through the host's write function, and turn
 * edit brackets into touch grabs. Rows are found by a linear search of kControlInputs or
 * kControlOutputs, by port or by parameter index, with -1 for none. The editor learns of each
 * change through editorParameterHook when one is set.
 */
#include "lv2ui/port_backed_effect.h"

#include <cmath>
#include <cstring>

#include "host/editor_parameter_hook.h"
#include "lv2/port_values.h"

namespace {

// The row of a table for a port or a parameter, -1 for none.
int inputRowOfPort(std::uint32_t port) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].port == port) return row;
    return -1;
}

int inputRowOfParameter(VstInt32 parameter) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].parameter == parameter) return row;
    return -1;
}

int outputRowOfPort(std::uint32_t port) {
    for (int row = 0; row < kNumControlOutputs; ++row)
        if (kControlOutputs[row].port == port) return row;
    return -1;
}

int outputRowOfParameter(VstInt32 parameter) {
    for (int row = 0; row < kNumControlOutputs; ++row)
        if (kControlOutputs[row].parameter == parameter) return row;
    return -1;
}

}  // namespace

PortBackedEffect::PortBackedEffect(const HostPorts& hostPorts, PanelSizeListener& listener)
    : AudioEffectX(nullptr, 0, kNumOscindaParams), host(hostPorts), sizeListener(listener) {
    for (int row = 0; row < kNumControlInputs; ++row) inputs[row] = startingValueOfPort(kControlInputs[row]);
}

bool PortBackedEffect::portEvent(std::uint32_t port, std::uint32_t bufferSize, std::uint32_t format,
                                 const void* buffer) {
    // Anything but one float in format 0 is refused before the buffer is read, so a shorter buffer
    // is never overrun.
    if (format != 0 || bufferSize != sizeof(float) || buffer == nullptr) return false;
    float portValue = 0.0f;
    std::memcpy(&portValue, buffer, sizeof portValue);  // the host's buffer may not be aligned

    if (const int row = inputRowOfPort(port); row >= 0) {
        float value = 0.0f;
        // When parameterValueOfPort refuses the value, inputs keeps its old value and the event
        // counts as not taken.
        if (!parameterValueOfPort(kControlInputs[row], portValue, value)) return false;
        inputs[row] = value;
        showParameter(kControlInputs[row].parameter, value);
        return true;
    }
    if (const int row = outputRowOfPort(port); row >= 0) {
        // A speed in use: what the input port of the same parameter may hold.
        const VstInt32 parameter = kControlOutputs[row].parameter;
        float value = 0.0f;
        if (!parameterValueOfPort(kControlInputs[inputRowOfParameter(parameter)], portValue, value)) return false;
        inUse[row] = value;
        inUseReported[row] = true;
        // The editor is handed the requested value from getParameter, not the reported speed, so
        // the slider stays where the user put it.
        showParameter(parameter, getParameter(parameter));
        return true;
    }
    return false;
}

void PortBackedEffect::setParameter(VstInt32 index, float value) {
    const int row = inputRowOfParameter(index);
    if (row < 0) return;
    const ControlInput& input = kControlInputs[row];
    float portValue = 0.0f;
    // The conversion that reads port events also turns the editor's value into the port's, because
    // port and parameter units are the same here; a refused value writes nothing.
    if (!parameterValueOfPort(input, value, portValue)) return;
    inputs[row] = portValue;
    // inputs changes even when there is no write function, so the editor still sees its own move.
    if (host.write != nullptr) host.write(host.controller, input.port, sizeof portValue, 0, &portValue);
    showParameter(index, portValue);
}

float PortBackedEffect::getParameter(VstInt32 index) {
    const int row = inputRowOfParameter(index);
    return row >= 0 ? inputs[row] : 0.0f;
}

float PortBackedEffect::valueInUse(VstInt32 index) {
    const int row = outputRowOfParameter(index);
    // Until the DSP reports on the output port, the requested value is answered instead; a
    // parameter with no output row always answers getParameter.
    return row >= 0 && inUseReported[row] ? inUse[row] : getParameter(index);
}

bool PortBackedEffect::beginEdit(VstInt32 index) {
    touch(index, true);
    // Always true, even when the host offers no touch feature and nothing is sent.
    return true;
}

bool PortBackedEffect::endEdit(VstInt32 index) {
    touch(index, false);
    return true;
}

bool PortBackedEffect::sizeWindow(VstInt32 width, VstInt32 height) {
    sizeListener.panelSizeRequested(width, height);
    return true;
}

void PortBackedEffect::showParameter(VstInt32 index, float value) {
    if (editorParameterHook != nullptr) editorParameterHook->setParameter(index, value);
}

void PortBackedEffect::touch(VstInt32 index, bool grabbed) {
    const int row = inputRowOfParameter(index);
    // A parameter without an input row, or a host without a usable touch function, sends nothing.
    if (row < 0 || host.touch == nullptr || host.touch->touch == nullptr) return;
    host.touch->touch(host.touch->handle, kControlInputs[row].port, grabbed);
}
