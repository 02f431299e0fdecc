// The ports a host reads from the bundle: each where the adapter connects it
// (lv2/lv2_ports.h), with the range the adapter clamps to and, for the
// control inputs, the default a fresh instance runs; what generic host
// panels show of them (names, comments, units, scales, switches, hidden
// ports, port groups, the enabled port); and the bundle's version.
#include <lv2/core/lv2.h>
#include <lv2/port-groups/port-groups.h>
#include <lv2/port-props/port-props.h>
#include <lv2/units/units.h>

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/oscinda_core.h"
#include "engine/oscinda_identity.h"
#include "lv2/lv2_ports.h"
#include "lv2/lv2_version.h"
#include "lv2/port_values.h"
#include "tests/lv2/lilv_host.h"
#include "tests/support/row_name.h"

namespace {

// Marks fields the Turtle file gives no value for; it matches the table's NaN only through the
// NaN-aware comparison below.
constexpr float kNone = NAN;

// One expected port as the bundle should describe it; name only labels the test case.
struct PortRow {
    std::string name;
    std::uint32_t index;
    std::string symbol;
    bool input;
    bool audio;
    float minimum;
    float maximum;
    float defaultValue;
    // Lets googletest print a failing parameter by its row name.
    friend void PrintTo(const PortRow& row, std::ostream* out) { *out << row.name; }
};

class BundlePorts : public testing::TestWithParam<PortRow> {};

// Looks the port up by symbol and checks its index, direction, kind and range against the row; a
// missing plug-in stops the case, naming the URI and bundle.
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

// Indexes and symbols are what sessions were saved under: they never move.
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
                                                 kNone},
                                         PortRow{"Enabled", 11, "enabled", true, false, 0.0f, 1.0f, 1.0f}),
                         rowName<PortRow>);

// With the twelve rows above, each with its own index from 0 to 11, every port in the file has a
// row.
TEST(BundlePortCount, TwelvePorts) { EXPECT_EQ(Lv2Bundle::instance().ports().size(), 12u); }

// The adapter's table against the file: index, range, and the default the
// adapter counts a new effect as holding.
TEST(AdapterPortTable, AgreesWithTheTurtleFile) {
    // Checks the adapter's table against the file: the port count, then each input's index, exact
    // range and default, then each output's index and direction.
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    EXPECT_EQ(bundle.ports().size(), static_cast<std::size_t>(kNumOscindaLv2Ports));
    std::vector<ControlInput> inputs(std::begin(kControlInputs), std::end(kControlInputs));
    // The enabled port is checked alongside the control inputs, though it is kept apart from
    // kControlInputs.
    inputs.push_back(kEnabledInput);
    for (const ControlInput& input : inputs) {
        SCOPED_TRACE(input.symbol);
        const Lv2Bundle::Port* port = bundle.port(input.symbol);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->index, static_cast<std::uint32_t>(input.port));
        EXPECT_TRUE(port->input && !port->audio);
        // Plain float equality: the file's number and the table's must be the same float, with no
        // tolerance.
        EXPECT_EQ(port->minimum, input.minimum);
        EXPECT_EQ(port->maximum, input.maximum);
        // The file's default is compared with the starting value the adapter assumes for a new
        // instance.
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
    // Each input's starting value must convert to an engine value (the conversion returns true),
    // and that value must equal what a fresh engine reports.
    const OscindaCore core(1);
    for (const ControlInput& input : kControlInputs) {
        SCOPED_TRACE(input.symbol);
        float value = 0.0f;
        ASSERT_TRUE(parameterValueOfPort(input, startingValueOfPort(input), value));
        EXPECT_EQ(core.getParameter(input.parameter), value);
    }
}

// ---- What generic host panels show ----

struct Node {
    // Frees a node made by uri() when the test scope ends.
    explicit Node(LilvNode* created) : node(created) {}
    ~Node() { lilv_node_free(node); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    LilvNode* node;
};

struct Nodes {
    explicit Nodes(LilvNodes* found) : nodes(found) {}
    ~Nodes() { lilv_nodes_free(nodes); }
    Nodes(const Nodes&) = delete;
    Nodes& operator=(const Nodes&) = delete;
    // A set, so order is ignored and repeated strings collapse into one; tests that must see
    // duplicates count with lilv_nodes_size instead.
    std::set<std::string> texts() const {
        std::set<std::string> result;
        LILV_FOREACH(nodes, it, nodes) result.insert(lilv_node_as_string(lilv_nodes_get(nodes, it)));
        return result;
    }
    LilvNodes* nodes;
};

// The caller owns the returned node and wraps it in Node.
LilvNode* uri(const char* text) { return lilv_new_uri(Lv2Bundle::instance().world(), text); }

// Null when the bundle has no port with that symbol, otherwise lilv's port at the same index.
const LilvPort* lilvPort(const std::string& symbol) {
    const Lv2Bundle::Port* port = Lv2Bundle::instance().port(symbol);
    return port == nullptr ? nullptr : lilv_plugin_get_port_by_index(Lv2Bundle::instance().plugin(), port->index);
}

// The objects of (the port, predicate), as strings.
std::set<std::string> portValues(const LilvPort* port, const char* predicate) {
    // The predicate node stays alive until lilv has looked the values up with it.
    const Node property(uri(predicate));
    return Nodes(lilv_port_get_value(Lv2Bundle::instance().plugin(), port, property.node)).texts();
}

// Expected panel data for one port; properties form a set, so their order in the file does not
// matter.
struct PanelRow {
    std::string name;
    std::string symbol;
    std::string portName;
    std::string unit;                  // "" for none
    std::set<std::string> properties;  // lv2:portProperty
    std::string designation;           // "" for none
    friend void PrintTo(const PanelRow& row, std::ostream* out) { *out << row.name; }
};

class GenericPanel : public testing::TestWithParam<PanelRow> {};

TEST_P(GenericPanel, ShowsThePort) {
    const PanelRow& row = GetParam();
    const LilvPort* port = lilvPort(row.symbol);
    ASSERT_NE(port, nullptr);
    // Exactly one name, equal to the row's; an empty unit or designation in the row means the port
    // must carry none.
    EXPECT_EQ(portValues(port, LV2_CORE__name), std::set<std::string>{row.portName});
    const std::set<std::string> units = portValues(port, LV2_UNITS__unit);
    EXPECT_EQ(units, row.unit.empty() ? std::set<std::string>{} : std::set<std::string>{row.unit});
    EXPECT_EQ(portValues(port, LV2_CORE__portProperty), row.properties);
    const std::set<std::string> designation = portValues(port, LV2_CORE__designation);
    EXPECT_EQ(designation, row.designation.empty() ? std::set<std::string>{} : std::set<std::string>{row.designation});
    // Every control port says what it is for.
    const Lv2Bundle::Port* described = Lv2Bundle::instance().port(row.symbol);
    // Never null here, because lilvPort found a port under the same symbol; audio ports are not
    // required to carry a comment.
    if (!described->audio) {
        EXPECT_EQ(portValues(port, LILV_NS_RDFS "comment").size(), 1u);
    }
}

// Both speeds are in seconds on a logarithmic scale, Ping Pong is kept out of automation and host
// panels, and the two outputs in use and Enabled may be left unconnected.
INSTANTIATE_TEST_SUITE_P(
    EveryPort, GenericPanel,
    testing::Values(
        PanelRow{"Input", "input", "Input", "", {}, LV2_PORT_GROUPS__center},
        PanelRow{"Output1", "output_1", "Output 1", "", {}, LV2_PORT_GROUPS__left},
        PanelRow{"Output2", "output_2", "Output 2", "", {}, LV2_PORT_GROUPS__right},
        PanelRow{"Depth", "depth", "Depth", LV2_UNITS__coef, {}, ""},
        // The two speeds are periods: the names say so, and a long period
        // is a slow rate.
        PanelRow{"Speed", "speed", "Slow Period (Speed)", LV2_UNITS__s, {LV2_PORT_PROPS__logarithmic}, ""},
        PanelRow{
            "MaxSpeed", "max_speed", "Fast Period (Maximum Speed)", LV2_UNITS__s, {LV2_PORT_PROPS__logarithmic}, ""},
        PanelRow{"ChangeRate", "change_rate", "Change Rate", "", {}, ""},
        PanelRow{"Random", "random", "Random", "", {LV2_CORE__toggled, LV2_CORE__integer}, ""},
        PanelRow{"PingPongHidden",
                 "ping_pong",
                 "Ping Pong",
                 "",
                 {LV2_CORE__toggled, LV2_CORE__integer, LV2_PORT_PROPS__notAutomatic, LV2_PORT_PROPS__notOnGUI},
                 ""},
        PanelRow{"SpeedInUse", "speed_in_use", "Slow Period in Use", LV2_UNITS__s, {LV2_CORE__connectionOptional}, ""},
        PanelRow{"MaxSpeedInUse",
                 "max_speed_in_use",
                 "Fast Period in Use",
                 LV2_UNITS__s,
                 {LV2_CORE__connectionOptional},
                 ""},
        PanelRow{"Enabled",
                 "enabled",
                 "Enabled",
                 "",
                 {LV2_CORE__connectionOptional, LV2_CORE__toggled, LV2_CORE__integer},
                 LV2_CORE__enabled}),
    rowName<PanelRow>);

// The comments are the table's: Change Rate's says what its 0..1 means.
TEST(GenericPanelText, CommentsFromTheParameterTable) {
    // Every control input's comment must be exactly its parameter's comment in kOscindaParameters.
    for (const ControlInput& input : kControlInputs) {
        SCOPED_TRACE(input.symbol);
        EXPECT_EQ(portValues(lilvPort(input.symbol), LILV_NS_RDFS "comment"),
                  std::set<std::string>{kOscindaParameters[input.parameter].comment});
    }
    const std::string changeRate = kOscindaParameters[kChangeRateParam].comment;
    // Change Rate's comment must mention "16.5 s".
    EXPECT_NE(changeRate.find("16.5 s"), std::string::npos) << changeRate;
}

// The main input a mono group of the input, the main output a stereo group
// of the two outputs, as hosts read them to lay out a track.
TEST(PortGroups, MainInputMonoMainOutputStereo) {
    // Exactly one main input group and one main output group; each group's rdf:type set must match
    // in full, and each audio port must name its group.
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    const Node mainInput(uri(LV2_PORT_GROUPS__mainInput));
    const Node mainOutput(uri(LV2_PORT_GROUPS__mainOutput));
    const Node type(uri(LILV_NS_RDF "type"));
    const Node group(uri(LV2_PORT_GROUPS__group));
    const Nodes inputs(lilv_plugin_get_value(bundle.plugin(), mainInput.node));
    const Nodes outputs(lilv_plugin_get_value(bundle.plugin(), mainOutput.node));
    ASSERT_EQ(lilv_nodes_size(inputs.nodes), 1u);
    ASSERT_EQ(lilv_nodes_size(outputs.nodes), 1u);
    const LilvNode* inputGroup = lilv_nodes_get_first(inputs.nodes);
    const LilvNode* outputGroup = lilv_nodes_get_first(outputs.nodes);
    // Finds every object of (group, rdf:type, any) across the loaded world.
    EXPECT_EQ(Nodes(lilv_world_find_nodes(bundle.world(), inputGroup, type.node, nullptr)).texts(),
              (std::set<std::string>{LV2_PORT_GROUPS__InputGroup, LV2_PORT_GROUPS__MonoGroup}));
    EXPECT_EQ(Nodes(lilv_world_find_nodes(bundle.world(), outputGroup, type.node, nullptr)).texts(),
              (std::set<std::string>{LV2_PORT_GROUPS__OutputGroup, LV2_PORT_GROUPS__StereoGroup}));
    EXPECT_EQ(portValues(lilvPort("input"), LV2_PORT_GROUPS__group),
              std::set<std::string>{lilv_node_as_string(inputGroup)});
    // Both outputs must belong to the single output group.
    for (const char* output : {"output_1", "output_2"})
        EXPECT_EQ(portValues(lilvPort(output), LV2_PORT_GROUPS__group),
                  std::set<std::string>{lilv_node_as_string(outputGroup)})
            << output;
}

// ---- The version ----

// Both files state it; a second, different value in either would show as
// two objects here.
TEST(BundleVersion, TheRecordsReleaseEvenInBothNumbers) {
    // Each number must appear exactly once and equal what lv2VersionOfRecord gives for
    // kOscindaVendorVersion.
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    const Node minorProperty(uri(LV2_CORE__minorVersion));
    const Node microProperty(uri(LV2_CORE__microVersion));
    const Nodes minor(lilv_plugin_get_value(bundle.plugin(), minorProperty.node));
    const Nodes micro(lilv_plugin_get_value(bundle.plugin(), microProperty.node));
    ASSERT_EQ(lilv_nodes_size(minor.nodes), 1u);
    ASSERT_EQ(lilv_nodes_size(micro.nodes), 1u);
    const int minorVersion = lilv_node_as_int(lilv_nodes_get_first(minor.nodes));
    const int microVersion = lilv_node_as_int(lilv_nodes_get_first(micro.nodes));
    EXPECT_EQ(minorVersion, lv2VersionOfRecord(kOscindaVendorVersion).minor);
    EXPECT_EQ(microVersion, lv2VersionOfRecord(kOscindaVendorVersion).micro);
    // Odd numbers and a minor of 0 mark development builds.
    EXPECT_GT(minorVersion, 0);
    EXPECT_EQ(minorVersion % 2, 0);
    EXPECT_EQ(microVersion % 2, 0);
}

// A vendor version and the LV2 minor and micro numbers it must map to; for example, 1090 must give
// minor 4, micro 18, and 2340 minor 10, micro 8.
struct VersionRow {
    std::string name;
    std::int32_t vendorVersion;
    std::int32_t minor;
    std::int32_t micro;
    friend void PrintTo(const VersionRow& row, std::ostream* out) { *out << row.name; }
};

class Lv2VersionOfRecord : public testing::TestWithParam<VersionRow> {};

// Maps the row's vendor version and compares both numbers, so a wrong minor and a wrong micro are
// reported separately.
TEST_P(Lv2VersionOfRecord, MapsTo) {
    const VersionRow& row = GetParam();
    const Lv2Version version = lv2VersionOfRecord(row.vendorVersion);
    EXPECT_EQ(version.minor, row.minor);
    EXPECT_EQ(version.micro, row.micro);
}

// 1.0.0 is 4.0: above the 2.0 of the bundle before the enabled port, which
// hosts then take for the older one.
INSTANTIATE_TEST_SUITE_P(Releases, Lv2VersionOfRecord,
                         testing::Values(VersionRow{"Release1_0_0", 1000, 4, 0}, VersionRow{"Release1_0_1", 1010, 4, 2},
                                         VersionRow{"Release1_0_9", 1090, 4, 18},
                                         VersionRow{"Release1_1_0", 1100, 6, 0},
                                         VersionRow{"Release2_3_4", 2340, 10, 8}),
                         rowName<VersionRow>);

}  // namespace
