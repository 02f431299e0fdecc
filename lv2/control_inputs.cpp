/*
 * Keeps three arrays, indexed by row of kControlInputs: the port pointers, held (the last value
 * read) and passed (the last value sent to the core). restart sets passed equal to held at the
 * defaults, so applyChanges calls setParameter only once a port moves. The two periods skip passed
 * and go through periodCallsFor, which compares them against what the core reports it runs.
 */
#include "lv2/control_inputs.h"

#include "lv2/period_calls.h"
#include "lv2/port_values.h"

namespace {

// Gives -1 when no row carries the parameter, and the static_assert below turns that into a build
// error.
constexpr int rowOf(std::int32_t parameter) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].parameter == parameter) return row;
    return -1;
}

constexpr int kSpeedRow = rowOf(kSpeedParam);
constexpr int kMaxSpeedRow = rowOf(kMaxSpeedParam);
static_assert(kSpeedRow >= 0 && kMaxSpeedRow >= 0, "both periods have a port");

}  // namespace

ControlInputs::ControlInputs() { restart(); }

void ControlInputs::connect(OscindaLv2Port port, const float* value) {
    for (int row = 0; row < kNumControlInputs; ++row)
        if (kControlInputs[row].port == port) ports[row] = value;
}

void ControlInputs::read() {
    for (int row = 0; row < kNumControlInputs; ++row) {
        // An unconnected port, or one that parameterValueOfPort rejects, keeps its earlier held
        // value.
        float value = 0.0f;
        if (ports[row] != nullptr && parameterValueOfPort(kControlInputs[row], *ports[row], value)) held[row] = value;
    }
}

void ControlInputs::applyChanges(OscindaCore& core) {
    read();
    for (int row = 0; row < kNumControlInputs; ++row) {
        if (row == kMaxSpeedRow) continue;  // passed with Speed
        if (row == kSpeedRow) {
            const PeriodCalls periods = periodCallsFor(
                held[kSpeedRow], held[kMaxSpeedRow], core.getParameter(kSpeedParam), core.getParameter(kMaxSpeedParam));
            for (int call = 0; call < periods.count; ++call)
                core.setParameter(periods.calls[call].parameter, periods.calls[call].value);
            continue;
        }
        if (held[row] == passed[row]) continue;
        passed[row] = held[row];
        core.setParameter(kControlInputs[row].parameter, held[row]);
    }
}

void ControlInputs::restart() {
    for (int row = 0; row < kNumControlInputs; ++row) {
        held[row] = startingValueOfPort(kControlInputs[row]);
        passed[row] = held[row];
    }
}
