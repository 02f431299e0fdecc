/*
 * Holds the plug-in's control-port values for the LV2 panel through EditorParameters. portEvent
 * fills inputs and inUse from the host, and the getters read them back. setValue stores a user
 * change in inputs and passes it to the host's write function, while beginEdit and endEdit send
 * touch grabs. Rows come from rowWhere, a linear search of kControlInputs or kControlOutputs by
 * port or by parameter. Each accepted change is announced to the panel set by showOn, and dropped
 * while none is set.
 */
#include "lv2ui/port_parameters.h"

#include <cstddef>
#include <cstring>

#include "editor/oscinda_editor.h"
#include "lv2/port_values.h"

namespace {

// The row of a table whose entry matches, -1 for none.
template <class Row, std::size_t Count, class Matches>
int rowWhere(const Row (&rows)[Count], Matches matches) {
    // Count comes from the array type, so the search covers the whole table; when two rows share a
    // key, the first match wins.
    for (std::size_t row = 0; row < Count; ++row)
        if (matches(rows[row])) return static_cast<int>(row);
    return -1;
}

int inputRowOfPort(std::uint32_t port) {
    return rowWhere(kControlInputs, [&](const ControlInput& input) { return input.port == port; });
}

int inputRowOfParameter(std::int32_t parameter) {
    return rowWhere(kControlInputs, [&](const ControlInput& input) { return input.parameter == parameter; });
}

int outputRowOfPort(std::uint32_t port) {
    return rowWhere(kControlOutputs, [&](const ControlOutput& output) { return output.port == port; });
}

int outputRowOfParameter(std::int32_t parameter) {
    return rowWhere(kControlOutputs, [&](const ControlOutput& output) { return output.parameter == parameter; });
}

}  // namespace

PortParameters::PortParameters(const HostPorts& hostPorts) : host(hostPorts) {
    for (int row = 0; row < kNumControlInputs; ++row) inputs[row] = startingValueOfPort(kControlInputs[row]);
}

bool PortParameters::portEvent(std::uint32_t port, std::uint32_t bufferSize, std::uint32_t format, const void* buffer) {
    // For example, eight bytes in format 0 are refused before any read, and nothing changes.
    if (format != 0 || bufferSize != sizeof(float) || buffer == nullptr) return false;
    float portValue = 0.0f;
    std::memcpy(&portValue, buffer, sizeof portValue);  // the host's buffer may not be aligned

    if (const int row = inputRowOfPort(port); row >= 0) {
        float value = 0.0f;
        // A value the conversion refuses leaves inputs as it was and reports the event as not
        // taken.
        if (!parameterValueOfPort(kControlInputs[row], portValue, value)) return false;
        inputs[row] = value;
        show(kControlInputs[row].parameter);
        return true;
    }
    if (const int row = outputRowOfPort(port); row >= 0) {
        // A speed in use: what the input port of the same parameter may hold.
        const std::int32_t parameter = kControlOutputs[row].parameter;
        float value = 0.0f;
        if (!parameterValueOfPort(kControlInputs[inputRowOfParameter(parameter)], portValue, value)) return false;
        inUse[row] = value;
        inUseReported[row] = true;
        // The panel is told the parameter index, not the port, so it can read the new speed
        // through getValueInUse.
        show(parameter);
        return true;
    }
    return false;
}

void PortParameters::setValue(std::int32_t index, float value) {
    const int row = inputRowOfParameter(index);
    if (row < 0) return;
    const ControlInput& input = kControlInputs[row];
    float portValue = 0.0f;
    if (!parameterValueOfPort(input, value, portValue)) return;
    // inputs is set before the write and the notice, so a panel that reads getValue from
    // parameterChanged sees the new value.
    inputs[row] = portValue;
    if (host.write != nullptr) host.write(host.controller, input.port, sizeof portValue, 0, &portValue);
    show(index);
}

// LV2 records every write to a port; the host decides what to automate.
void PortParameters::setValueAutomated(std::int32_t index, float value) { setValue(index, value); }

float PortParameters::getValue(std::int32_t index) {
    const int row = inputRowOfParameter(index);
    return row >= 0 ? inputs[row] : 0.0f;
}

float PortParameters::getValueInUse(std::int32_t index) {
    const int row = outputRowOfParameter(index);
    // Before the DSP's first report, the requested value from getValue is answered; a parameter
    // with no output row always gets getValue.
    return row >= 0 && inUseReported[row] ? inUse[row] : getValue(index);
}

void PortParameters::beginEdit(std::int32_t index) { touch(index, true); }

void PortParameters::endEdit(std::int32_t index) { touch(index, false); }

void PortParameters::show(std::int32_t index) {
    // Before showOn, and after the UI's destructor calls showOn(nullptr), changes are kept but not
    // shown.
    if (shownOn != nullptr) shownOn->parameterChanged(index);
}

void PortParameters::touch(std::int32_t index, bool grabbed) {
    const int row = inputRowOfParameter(index);
    if (row < 0 || host.touch == nullptr || host.touch->touch == nullptr) return;
    // grabbed is true from beginEdit and false from endEdit, sent for the input port of that
    // parameter.
    host.touch->touch(host.touch->handle, kControlInputs[row].port, grabbed);
}
