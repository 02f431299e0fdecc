// The LV2 plug-in's ports as oscinda.ttl numbers them, and for each control
// port the effect parameter behind it. The Turtle file says the same in its
// own words; tests/lv2 reads it through lilv and holds it to this table.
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
    std::int32_t parameter;
    float minimum;
    float maximum;
    ControlKind kind;
};

// In port order, which is also the parameters' order: changes found in one
// run() reach the effect in this order. The speeds' lower bound is the
// effect's own floor (20 Hz); their upper bound and the others' ranges are
// the 0..1 a VST host sends.
inline constexpr ControlInput kControlInputs[] = {
    {kDepthPort, "depth", kDepthParam, 0.0f, 1.0f, ControlKind::kContinuous},
    {kSpeedPort, "speed", kSpeedParam, 0.05f, 1.0f, ControlKind::kContinuous},
    {kMaxSpeedPort, "max_speed", kMaxSpeedParam, 0.05f, 1.0f, ControlKind::kContinuous},
    {kChangeRatePort, "change_rate", kChangeRateParam, 0.0f, 1.0f, ControlKind::kContinuous},
    {kRandomPort, "random", kRandomParam, 0.0f, 1.0f, ControlKind::kToggle},
    {kPingPongPort, "ping_pong", kPingPongParam, 0.0f, 1.0f, ControlKind::kToggle},
};
inline constexpr int kNumControlInputs = static_cast<int>(sizeof(kControlInputs) / sizeof(kControlInputs[0]));

// The control outputs: the value of a parameter the effect has in use, which
// the ordering of the two speeds may keep apart from its input port.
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
