// The control input ports as the effect hears them: each run() passes every
// port whose value changed since it was last passed on to the effect's
// setParameter, in port order, as a VST host passes a parameter change. A
// port left alone is not passed again, so the effect's ordering rule for the
// two speeds sees each change once, as it does from a VST host.
#pragma once

#include "engine/oscinda_core.h"
#include "lv2/lv2_ports.h"

class ControlInputs {
public:
    // As a new effect stands: every port counts as holding the first
    // program's value (the ports' defaults), so ports at their defaults pass
    // nothing and the effect keeps what the program gave it.
    ControlInputs();

    // Where the port's value is read from; other ports are not ours.
    void connect(OscindaLv2Port port, const float* value);

    // Passes each changed port on; unconnected ports pass nothing.
    void applyChanges(OscindaCore& core);

    // For a new effect in place of the old: the first program's values again.
    void restart();

private:
    const float* ports[kNumControlInputs] = {};
    float passed[kNumControlInputs] = {};  // as passed on: clamped, switches 1 or 0
};
