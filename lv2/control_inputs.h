// The control input ports as the effect hears them. Each run() reads every
// port; what a port holds now is its state, never the way it got there:
// - Depth, Change Rate, Random and Ping Pong pass on to the effect's
//   setParameter when they differ from what was last passed, in port order,
//   as a VST host passes a parameter change;
// - the two periods pass as a pair, in the order that makes the engine run
//   what the ports hold (lv2/period_calls.h), and only when it runs
//   something else.
// A NaN port counts as holding the last value it had; so does an
// unconnected one (the port's default until it has had another).
#pragma once

#include "engine/oscinda_core.h"
#include "lv2/lv2_ports.h"

class ControlInputs {
public:
    // As a new effect stands: every port at its default, which is what the
    // effect runs.
    ControlInputs();

    // Where the port's value is read from; other ports are not ours.
    void connect(OscindaLv2Port port, const float* value);

    // Reads every port and passes the changes on.
    void applyChanges(OscindaCore& core);

    // For a new effect in place of the old: the defaults again.
    void restart();

private:
    // Reads the connected, non-NaN ports into held.
    void read();

    const float* ports[kNumControlInputs] = {};
    // By row, as parameter values: clamped, switches 1 or 0.
    float held[kNumControlInputs] = {};    // what the ports hold
    float passed[kNumControlInputs] = {};  // what the effect was last told (the periods aside)
};
