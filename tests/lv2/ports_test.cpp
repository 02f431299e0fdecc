// The ports a host reads from the bundle: each where the adapter connects it
// (lv2/lv2_ports.h), with the range the adapter clamps to and, for the
// control inputs, the default a fresh instance runs.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/oscinda_core.h"
#include "lv2/lv2_ports.h"
#include "lv2/port_values.h"
#include "tests/lv2/lilv_host.h"
#include "tests/support/row_name.h"

namespace {

constexpr float kNone = NAN;

struct PortRow {
    std::string name;
    std::uint32_t index;
    std::string symbol;
    bool input;
    bool audio;
    float minimum;
    float maximum;
    float defaultValue;
    friend void PrintTo(const PortRow& row, std::ostream* out) { *out << row.name; }
};

class BundlePorts : public testing::TestWithParam<PortRow> {};

TEST_P(BundlePorts, AsTheTurtleFileDescribesThem) {
    const PortRow& row = GetParam();
    ASSERT_NE(Lv2Bundle::instance().plugin(), nullptr) << "no " OSCINDA_LV2_URI " in " OSCINDA_LV2_BUNDLE;
    const Lv2Bundle::Port* port = Lv2Bundle::instance().port(row.symbol);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->index, row.index);
    EXPECT_EQ(port->input, row.input);
    EXPECT_EQ(port->audio, row.audio);
    // NaN where the file gives no value; EXPECT_EQ would never match those.
    auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    EXPECT_PRED2(same, port->minimum, row.minimum);
    EXPECT_PRED2(same, port->maximum, row.maximum);
    EXPECT_PRED2(same, port->defaultValue, row.defaultValue);
}

INSTANTIATE_TEST_SUITE_P(EveryPort, BundlePorts,
                         testing::Values(PortRow{"Input", 0, "input", true, true, kNone, kNone, kNone},
                                         PortRow{"Output1", 1, "output_1", false, true, kNone, kNone, kNone},
                                         PortRow{"Output2", 2, "output_2", false, true, kNone, kNone, kNone},
                                         PortRow{"Depth", 3, "depth", true, false, 0.0f, 1.0f, 0.25f},
                                         PortRow{"Speed", 4, "speed", true, false, 0.05f, 1.0f, 0.5f},
                                         PortRow{"MaxSpeed", 5, "max_speed", true, false, 0.05f, 1.0f, 0.5f},
                                         PortRow{"ChangeRate", 6, "change_rate", true, false, 0.0f, 1.0f, 1.0f},
                                         PortRow{"Random", 7, "random", true, false, 0.0f, 1.0f, 0.0f},
                                         PortRow{"PingPong", 8, "ping_pong", true, false, 0.0f, 1.0f, 0.0f},
                                         PortRow{"SpeedInUse", 9, "speed_in_use", false, false, 0.05f, 1.0f, kNone},
                                         PortRow{"MaxSpeedInUse", 10, "max_speed_in_use", false, false, 0.05f, 1.0f,
                                                 kNone}),
                         rowName<PortRow>);

TEST(BundlePortCount, ElevenPorts) { EXPECT_EQ(Lv2Bundle::instance().ports().size(), 11u); }

// The adapter's table against the file: index, range, and the default the
// adapter counts a new effect as holding.
TEST(AdapterPortTable, AgreesWithTheTurtleFile) {
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    EXPECT_EQ(bundle.ports().size(), static_cast<std::size_t>(kNumOscindaLv2Ports));
    for (const ControlInput& input : kControlInputs) {
        SCOPED_TRACE(input.symbol);
        const Lv2Bundle::Port* port = bundle.port(input.symbol);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->index, static_cast<std::uint32_t>(input.port));
        EXPECT_TRUE(port->input && !port->audio);
        EXPECT_EQ(port->minimum, input.minimum);
        EXPECT_EQ(port->maximum, input.maximum);
        EXPECT_EQ(port->defaultValue, startingValueOfPort(input));
    }
    for (const ControlOutput& output : kControlOutputs) {
        SCOPED_TRACE(output.symbol);
        const Lv2Bundle::Port* port = bundle.port(output.symbol);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->index, static_cast<std::uint32_t>(output.port));
        EXPECT_TRUE(!port->input && !port->audio);
    }
}

// The adapter passes nothing for ports at their defaults, counting a fresh
// engine as running them: it must.
TEST(AdapterPortTable, DefaultsAreWhatAFreshEngineRuns) {
    const OscindaCore core(1);
    for (const ControlInput& input : kControlInputs) {
        SCOPED_TRACE(input.symbol);
        float value = 0.0f;
        ASSERT_TRUE(parameterValueOfPort(input, startingValueOfPort(input), value));
        EXPECT_EQ(core.getParameter(input.parameter), value);
    }
}

}  // namespace
