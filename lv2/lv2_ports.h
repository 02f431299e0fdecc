// The LV2 plug-in's ports as the adapter numbers them, and for each control
// input the effect parameter behind it. The control inputs' symbols, ranges
// and kinds come from the parameter table; the Turtle file is written from
// this table and that one (lv2/oscinda_description.cpp), and tests/lv2
// reads it back through lilv.
//
// Hosts save sessions by symbol and older hosts by index: a port keeps both
// for good, and new ports go at the end.
#pragma once

#include <cstdint>

#include "engine/oscinda_parameters.h"

enum OscindaLv2Port : std::uint32_t {
    kInputPort = 0,
    kFirstOutputPort,
    kSecondOutputPort,
    kDepthPort,
    kSpeedPort,
    kMaxSpeedPort,
    kChangeRatePort,
    kRandomPort,
    kPingPongPort,
    kSpeedInUsePort,
    kMaxSpeedInUsePort,
    kEnabledPort,
    kNumOscindaLv2Ports
};

// How a control input's value becomes the parameter's.
enum class ControlKind {
    kContinuous,  // clamped to the port's range, passed on as it is
    kToggle,      // on for any value above 0 (the LV2 rule), passed on as 1 or 0
};

struct ControlInput {
    OscindaLv2Port port;
    const char* symbol;
    std::int32_t parameter;  // kNoParameter for a port the effect does not hear
    float minimum;
    float maximum;
    ControlKind kind;
    // The port's default: what a fresh instance runs.
    float defaultValue;
};

constexpr std::int32_t kNoParameter = -1;

// A switch in every format is a toggle here; so is Ping Pong, a switch that
// changes nothing.
constexpr ControlKind controlKindOf(ParameterKind kind) {
    return kind == ParameterKind::kContinuous ? ControlKind::kContinuous : ControlKind::kToggle;
}

// The row of a port over a parameter, every fact but the port's number taken
// from the parameter table.
constexpr ControlInput controlInputOf(OscindaLv2Port port, std::int32_t parameter) {
    const ParameterInfo& info = kOscindaParameters[parameter];
    return {port, info.symbol, parameter, info.minimum, info.maximum, controlKindOf(info.kind), info.defaultValue};
}

// The effect's parameters, in port order, which is also the parameters'
// order: changes found in one run() reach the effect in this order (the two
// periods as a pair, lv2/period_calls.h).
inline constexpr ControlInput kControlInputs[] = {
    controlInputOf(kDepthPort, kDepthParam),       controlInputOf(kSpeedPort, kSpeedParam),
    controlInputOf(kMaxSpeedPort, kMaxSpeedParam), controlInputOf(kChangeRatePort, kChangeRateParam),
    controlInputOf(kRandomPort, kRandomParam),     controlInputOf(kPingPongPort, kPingPongParam),
};
inline constexpr int kNumControlInputs = static_cast<int>(sizeof(kControlInputs) / sizeof(kControlInputs[0]));
static_assert(kNumControlInputs == kNumOscindaParams, "a control input for every parameter");
static_assert(kControlInputs[kNumControlInputs - 1].port == kPingPongPort, "the parameters' ports in one run");

// The plug-in's on/off switch (lv2:enabled), which hosts that bypass a
// plug-in set to 0: no parameter of the effect, so a row of its own. The
// outputs glide to the dry input and back (lv2/bypass_fade.h). Unconnected,
// the plug-in is enabled.
inline constexpr ControlInput kEnabledInput = {kEnabledPort,         "enabled", kNoParameter, 0.0f, 1.0f,
                                               ControlKind::kToggle, 1.0f};

// The control outputs: the value of a parameter the effect has in use. The
// two periods run as their ports hold them, but for a pair the gate cannot
// run as it is (equal, or the fast one longer), which these tell apart.
struct ControlOutput {
    OscindaLv2Port port;
    const char* symbol;
    std::int32_t parameter;
};

inline constexpr ControlOutput kControlOutputs[] = {
    {kSpeedInUsePort, "speed_in_use", kSpeedParam},
    {kMaxSpeedInUsePort, "max_speed_in_use", kMaxSpeedParam},
};
inline constexpr int kNumControlOutputs = static_cast<int>(sizeof(kControlOutputs) / sizeof(kControlOutputs[0]));
