// Oscinda's six parameters: their numbers and the one table that every
// format, the panel and the core read.
//
// Speed and Maximum Speed are gate periods in seconds, a full closed and
// open cycle each: Speed the longer one (the slow end of the sweep), Maximum
// Speed the shorter (the fast end). Their names are the ones hosts have saved
// automation under; generic host panels show names that say what they are.
#pragma once

#include <cstdint>

#include "engine/parameter_table.h"

enum OscindaParameter : std::int32_t {
    kDepthParam = 0,
    kSpeedParam,
    kMaxSpeedParam,
    kChangeRateParam,
    kRandomParam,
    kPingPongParam,
    kNumOscindaParams
};

// The defaults are what a fresh instance runs: its first program applied to
// the engine (which keeps Maximum Speed 0.8 out, being no shorter than Speed).
inline constexpr ParameterInfo kOscindaParameterRows[kNumOscindaParams] = {
    {"depth", "Depth", "Depth", "amount", ParameterUnit::kCoefficient, 0.0f, 1.0f, 0.25f, ParameterKind::kContinuous,
     false, "Level of the closed phase: 0 silences it, 1 makes the gate inaudible."},
    {"speed", "Speed", "Slow Period (Speed)", "amount", ParameterUnit::kSeconds, 0.05f, 1.0f, 0.5f,
     ParameterKind::kContinuous, true,
     "Gate period at the slow end of the sweep: one closed and one open phase, 0.05 s (20 Hz) to 1 s (1 Hz). The "
     "gate glides between the two periods, the longer one at the slow end."},
    {"max_speed", "Maximum Speed", "Fast Period (Maximum Speed)", "amount", ParameterUnit::kSeconds, 0.05f, 1.0f, 0.5f,
     ParameterKind::kContinuous, true,
     "Gate period at the fast end of the sweep, the shorter of the two. Equal to the slow period, the gate holds "
     "one steady rate."},
    {"change_rate", "Change Rate", "Change Rate", "sec.", ParameterUnit::kNone, 0.0f, 1.0f, 1.0f,
     ParameterKind::kContinuous, false,
     "Length of one glide from one period to the other: (value + 0.1) x 15 seconds, so 1.5 s at 0, 9 s at 0.5 and "
     "16.5 s at 1."},
    {"random", "Random", "Random", "", ParameterUnit::kNone, 0.0f, 1.0f, 0.0f, ParameterKind::kSwitch, false,
     "Shortens each glide at random to between half and all of its length."},
    {"ping_pong", "Ping Pong", "Ping Pong", "", ParameterUnit::kNone, 0.0f, 1.0f, 0.0f, ParameterKind::kPlaceholder,
     false, "Disabled: changes nothing."},
};

inline constexpr ParameterTable kOscindaParameters{kOscindaParameterRows, kNumOscindaParams};

// The shortest gate period, 20 Hz: both periods are floored at it.
inline constexpr float kShortestPeriod = kOscindaParameterRows[kSpeedParam].minimum;
static_assert(kOscindaParameterRows[kMaxSpeedParam].minimum == kShortestPeriod);
