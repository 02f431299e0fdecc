// How the two period ports reach the engine: the calls that make it run the
// periods the ports hold, whatever it ran before.
//
// The engine keeps Speed (the slow end's period) strictly longer than
// Maximum Speed (the fast end's): a Speed at or below the Maximum Speed in
// use is refused and takes the program's requested Maximum Speed instead,
// and the other way round. One port at a time in port order, a pair the
// rule accepts could still be refused on the way (Speed lowered below the
// Maximum Speed still in use). A host restoring a session writes every port
// and runs once, so the pair goes in the one order the rule takes it from
// where the engine stands:
// - target (s, m) with s > m, in use (S, M) with S >= M (what the engine
//   always holds here). If s > M, Speed first (s is longer than M, so it is
//   accepted), then Maximum Speed (m is shorter than s). Otherwise s <= M
//   <= S, so Maximum Speed first (m is shorter than S), then Speed (s is
//   longer than m).
// - Equal ports (x, x): the same order. The second call is refused and
//   takes the value the first stored in the program, x: one steady rate.
// - Reversed ports (the fast period the longer): the gate runs between the
//   two with the longer one at the slow end, as for (max, min).
// The result is (max(s, m), min(s, m)) from any state: the values alone
// decide, never their history. Header only and pure, so the tests' VST
// renderers send the VST module the very calls the adapter makes.
#pragma once

#include <cstdint>

#include "engine/oscinda_parameters.h"

// A parameter change as the engine's setParameter takes it.
struct ParameterCall {
    std::int32_t parameter;
    float value;
};

// None, or both periods in the order to pass them.
struct PeriodCalls {
    ParameterCall calls[2];
    int count;
};

// speed, maxSpeed: the ports' values as parameters (clamped, not NaN).
// speedInUse, maxSpeedInUse: what the engine runs now.
constexpr PeriodCalls periodCallsFor(float speed, float maxSpeed, float speedInUse, float maxSpeedInUse) {
    const float slow = speed > maxSpeed ? speed : maxSpeed;
    const float fast = speed > maxSpeed ? maxSpeed : speed;
    if (slow == speedInUse && fast == maxSpeedInUse) return {{}, 0};
    const ParameterCall slowCall{kSpeedParam, slow};
    const ParameterCall fastCall{kMaxSpeedParam, fast};
    if (slow > maxSpeedInUse) return {{slowCall, fastCall}, 2};
    return {{fastCall, slowCall}, 2};
}
