// The Turtle writer on its own: a bundle of two plug-ins, Oscinda and one
// with a table, URI and name of its own, written into a folder and read
// back through lilv as a host reads it, each with its own ports from its
// own table; descriptions the writer refuses, one fault each; and numbers
// written so that a host reads back the very float of the table.
#include <lv2/core/lv2.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include "lv2/oscinda_description.h"
#include "lv2/turtle_writer.h"
#include "tests/support/row_name.h"

namespace {

// A plug-in unlike Oscinda: a stereo input, values outside 0..1, a switch
// on by default, no outputs in use, no UI.
const ParameterInfo kOtherRows[] = {
    {"division", "Division", "Note Division", "", ParameterUnit::kNone, 0.25f, 4.0f, 1.0f, ParameterKind::kContinuous,
     true, "Gate cycles per beat."},
    {"mix", "Mix", "Mix \"wet\"", "", ParameterUnit::kCoefficient, 0.0f, 1.0f, 0.3333333f, ParameterKind::kContinuous,
     false, "Share of the gated signal.\nThe rest is dry."},
    {"sync", "Sync", "Sync", "", ParameterUnit::kNone, 0.0f, 1.0f, 1.0f, ParameterKind::kSwitch, false,
     "Follows the host's tempo."},
};

// Builds a description that passes descriptionFault as it stands, so each fault row below can
// spoil exactly one thing. Ports run 0..3 for the two stereo audio groups, 4..6 for the three
// table rows and 7 for the enabled port, which makes the eight ports the first test expects.
PluginDescription otherPlugin() {
    PluginDescription plugin{};
    plugin.uri = "urn:zelmora:test-tempo-gate";
    plugin.name = "Tempo Gate";
    plugin.comment = "A gate locked to the host's tempo.";
    plugin.pluginClass = "lv2:ModulatorPlugin";
    plugin.licenseUri = "https://spdx.org/licenses/MIT";
    plugin.maintainer = "Zelmora";
    plugin.binary = "tempo_gate_dsp.so";
    plugin.turtleFile = "tempo_gate.ttl";
    plugin.version = {2, 6};
    // A pointer and a row count; the count must match kOtherRows, or the writer reads past the
    // table or leaves rows out.
    plugin.parameters = {kOtherRows, 3};
    // The first row takes port 4, right after the four audio ports, so row r sits at port 4 + r;
    // moving it to 3 collides with out_right, which TableOverlapsAudio checks.
    plugin.firstParameterPort = 4;
    plugin.audioGroups = {
        {"in", "Input", true, AudioGroupKind::kStereo, {{0, "in_left", "Left In"}, {1, "in_right", "Right In"}}},
        {"out", "Output", false, AudioGroupKind::kStereo, {{2, "out_left", "Left Out"}, {3, "out_right", "Right Out"}}},
    };
    // Index 7 is the first free one after the rows; 3 duplicates an audio port and 9 leaves 8
    // unused, the two numbering faults in the rows below.
    plugin.enabled = EnabledPortDescription{7, "enabled", "Enabled", "Off bypasses it."};
    return plugin;
}

// Owns one LilvWorld and frees it on destruction; copying is deleted so the world is freed exactly
// once, and every plugin pointer taken from it dies with it.
struct World {
    World() : world(lilv_world_new()) {}
    ~World() { lilv_world_free(world); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    LilvWorld* world;
};

class WrittenBundle : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that share TempDir from writing into one folder;
        // remove_all clears anything a crashed run left there.
        folder = std::filesystem::path(testing::TempDir()) / ("turtle-writer-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::vector<PluginDescription> plugins = {oscindaDescription(), otherPlugin()};
        for (const PluginDescription& plugin : plugins) {
            // A fatal failure here ends SetUp, and gtest then skips the test body, so nothing is
            // read from a half-written bundle.
            ASSERT_EQ(descriptionFault(plugin), "") << plugin.uri;
            // The stream is scoped to the loop body, so each file is closed and flushed before the
            // next is written and long before lilv reads it.
            std::ofstream out(folder / plugin.turtleFile);
            writePluginTurtle(out, plugin);
        }
        std::ofstream manifest(folder / "manifest.ttl");
        // The manifest names both plug-ins; its stream closes when SetUp returns, before any test
        // calls load.
        writeManifest(manifest, plugins);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void load(World& world) {
        // A bundle URI names a folder, so the trailing slash is appended to the path.
        LilvNode* bundle = lilv_new_file_uri(world.world, nullptr, (folder.string() + "/").c_str());
        lilv_world_load_bundle(world.world, bundle);
        lilv_node_free(bundle);
    }

    // Returns nullptr when the world holds no plug-in with that URI; the returned plug-in belongs
    // to the world, while the temporary URI node is freed at once.
    static const LilvPlugin* pluginOf(World& world, const char* uri) {
        LilvNode* pluginUri = lilv_new_uri(world.world, uri);
        const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world.world), pluginUri);
        lilv_node_free(pluginUri);
        return plugin;
    }

    std::filesystem::path folder;
};

// Takes ownership of a node that the caller must free, such as those from lilv_plugin_get_name or
// lilv_port_get_name, and gives "" for null; nodes lilv keeps itself, like a port's symbol, are
// read directly instead.
std::string text(LilvNode* node) {
    const std::string result = node != nullptr ? lilv_node_as_string(node) : "";
    lilv_node_free(node);
    return result;
}

TEST_F(WrittenBundle, EachPluginWithItsOwnTable) {
    World world;
    load(world);
    ASSERT_NE(pluginOf(world, OSCINDA_LV2_URI), nullptr);
    const LilvPlugin* plugin = pluginOf(world, "urn:zelmora:test-tempo-gate");
    ASSERT_NE(plugin, nullptr);
    // Exactly two plug-ins: the manifest adds nothing beyond the two written descriptions.
    EXPECT_EQ(lilv_plugins_size(lilv_world_get_all_plugins(world.world)), 2u);
    EXPECT_EQ(text(lilv_plugin_get_name(plugin)), "Tempo Gate");
    const std::string binary = lilv_node_as_uri(lilv_plugin_get_library_uri(plugin));
    // The library URI carries the temporary folder's path, so only the file name after the last
    // slash is compared.
    EXPECT_EQ(binary.substr(binary.rfind('/') + 1), "tempo_gate_dsp.so");
    // Four audio ports, three rows and the enabled port.
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), 8u);

    // Sized by the eight ports asserted above; lilv writes one entry per port into each array.
    float minimum[8], maximum[8], defaults[8];
    lilv_plugin_get_port_ranges_float(plugin, minimum, maximum, defaults);
    for (std::uint32_t row = 0; row < 3; ++row) {
        const ParameterInfo& info = kOtherRows[row];
        SCOPED_TRACE(info.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, 4 + row);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), info.symbol);
        EXPECT_EQ(text(lilv_port_get_name(plugin, port)), info.portName);
        // Exact comparison holds because the writer's decimals read back to the very float of the
        // table, as the TurtleDecimal rows check.
        EXPECT_EQ(minimum[4 + row], info.minimum);
        EXPECT_EQ(maximum[4 + row], info.maximum);
        EXPECT_EQ(defaults[4 + row], info.defaultValue);
    }
    // Quotes and line breaks in a text come back as they were.
    LilvNode* comment = lilv_new_uri(world.world, LILV_NS_RDFS "comment");
    // Port 5 is the mix row, whose comment has a line break; its port name with quotes is checked
    // in the loop above.
    EXPECT_EQ(text(lilv_port_get(plugin, lilv_plugin_get_port_by_index(plugin, 5), comment)), kOtherRows[1].comment);
    lilv_node_free(comment);

    LilvNode* enabled = lilv_new_uri(world.world, LV2_CORE__enabled);
    LilvNode* inputPort = lilv_new_uri(world.world, LV2_CORE__InputPort);
    // Found by its lv2:enabled designation among input ports, the way a host finds it, rather than
    // by index.
    const LilvPort* enabledPort = lilv_plugin_get_port_by_designation(plugin, inputPort, enabled);
    lilv_node_free(inputPort);
    lilv_node_free(enabled);
    ASSERT_NE(enabledPort, nullptr);
    EXPECT_EQ(lilv_port_get_index(plugin, enabledPort), 7u);
    // A default of 1 means the bypass switch starts on.
    EXPECT_EQ(defaults[7], 1.0f);
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    // The description sets no UI, so none is written.
    EXPECT_EQ(lilv_uis_size(uis), 0u);
    lilv_uis_free(uis);
}

// ---- Descriptions refused ----

struct FaultRow {
    std::string name;
    // Turns a valid description into one with a single fault.
    std::function<void(PluginDescription&)> spoil;
    std::string fault;  // found in the message
    friend void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }
};

const ParameterInfo kBadDefault[] = {
    {"division", "Division", "Division", "", ParameterUnit::kNone, 0.25f, 4.0f, 5.0f, ParameterKind::kContinuous, false,
     ""},
};
const ParameterInfo kHalfSwitch[] = {
    {"sync", "Sync", "Sync", "", ParameterUnit::kNone, 0.0f, 1.0f, 0.5f, ParameterKind::kSwitch, false, ""},
};
const ParameterInfo kNaNRange[] = {
    {"division", "Division", "Division", "", ParameterUnit::kNone, 0.25f, std::numeric_limits<float>::quiet_NaN(), 1.0f,
     ParameterKind::kContinuous, false, ""},
};
const ParameterInfo kBadSymbol[] = {
    {"2nd", "Second", "Second", "", ParameterUnit::kNone, 0.0f, 1.0f, 0.0f, ParameterKind::kContinuous, false, ""},
};

class DescriptionFault : public testing::TestWithParam<FaultRow> {};

// The base must pass first, so the message found can only come from the spoil; the row's text need
// only appear somewhere in it.
TEST_P(DescriptionFault, Refused) {
    PluginDescription plugin = otherPlugin();
    ASSERT_EQ(descriptionFault(plugin), "");
    GetParam().spoil(plugin);
    const std::string fault = descriptionFault(plugin);
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << "the fault found: '" << fault << "'";
}

// Each row names its fault through the message text: 3 is out_right's index, and a symbol of mix
// repeats the second row's.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescriptionFault,
    testing::Values(
        FaultRow{"TwoPortsOneIndex", [](PluginDescription& p) { p.enabled->index = 3; }, "two ports numbered 3"},
        FaultRow{"AGapInTheNumbers", [](PluginDescription& p) { p.enabled->index = 9; }, "gap"},
        FaultRow{"TwoPortsOneSymbol", [](PluginDescription& p) { p.enabled->symbol = "mix"; }, "two ports named mix"},
        FaultRow{"TableOverlapsAudio", [](PluginDescription& p) { p.firstParameterPort = 3; }, "two ports numbered"},
        FaultRow{"DefaultOutsideTheRange",
                 [](PluginDescription& p) {
                     // Default 5 lies above the row's maximum of 4.
                     p.parameters = {kBadDefault, 1};
                 },
                 "division: the default"},
        FaultRow{"SwitchOnAHalf",
                 [](PluginDescription& p) {
                     // A switch's default of 0.5 sits between its two ends.
                     p.parameters = {kHalfSwitch, 1};
                 },
                 "sync: a switch"},
        FaultRow{"NaNRange",
                 [](PluginDescription& p) {
                     // A NaN maximum leaves the row without a finite range.
                     p.parameters = {kNaNRange, 1};
                 },
                 "no finite range"},
        FaultRow{"SymbolStartingWithADigit",
                 [](PluginDescription& p) {
                     // The only row's symbol begins with a digit, and the message names that
                     // symbol.
                     p.parameters = {kBadSymbol, 1};
                 },
                 "2nd"},
        FaultRow{"StereoGroupOfOne", [](PluginDescription& p) { p.audioGroups[0].ports.pop_back(); },
                 "in: not one port per channel"},
        FaultRow{"OutputOfNoParameter",
                 [](PluginDescription& p) {
                     // Port 8 follows the enabled port, so the port number is in order and the
                     // fault lies in what the output reports.
                     p.controlOutputs.push_back({8, "in_use", "In Use", "", 3});
                 },
                 "in_use: reports no parameter"},
        FaultRow{"UiToldOfNoPort",
                 [](PluginDescription& p) {
                     // mix is a port of the plug-in but tempo is not.
                     p.ui = UiDescription{
                         "urn:zelmora:test-tempo-gate:ui", "ui:X11UI", "ui.so", {}, {}, {}, {}, {"mix", "tempo"}};
                 },
                 "a port the plug-in lacks"},
        FaultRow{"NoUri", [](PluginDescription& p) { p.uri = ""; }, "no URI"}),
    rowName<FaultRow>);

// ---- Numbers ----

struct NumberRow {
    std::string name;
    float value;
    std::string written;  // "" where only the round trip matters
    friend void PrintTo(const NumberRow& row, std::ostream* out) { *out << row.name; }
};

class TurtleDecimal : public testing::TestWithParam<NumberRow> {};

// As short as reads back, as lilv reads (a double, then a float), and never
// an integer, which Turtle would type otherwise.
TEST_P(TurtleDecimal, ReadsBackAsTheSameFloat) {
    const NumberRow& row = GetParam();
    // Digits are checked only for the rows that give a text; every row checks the round trip.
    const std::string written = turtleDecimal(row.value);
    if (!row.written.empty()) {
        EXPECT_EQ(written, row.written);
    }
    // 0.05f is not exactly 0.05, yet "0.05" read as a double and rounded to float gives back
    // 0.05f, so the short form is enough.
    EXPECT_EQ(static_cast<float>(std::strtod(written.c_str(), nullptr)), row.value) << written;
    // 1.0f must come out as "1.0", never "1", which Turtle reads as an integer.
    EXPECT_NE(written.find_first_of(".e"), std::string::npos) << written;
}

// NextAboveTheFloor needs more digits than "0.05", and the extremes test range and precision;
// their text is free, a form with an exponent included.
INSTANTIATE_TEST_SUITE_P(Values, TurtleDecimal,
                         testing::Values(NumberRow{"Floor", 0.05f, "0.05"}, NumberRow{"Quarter", 0.25f, "0.25"},
                                         NumberRow{"Zero", 0.0f, "0.0"}, NumberRow{"One", 1.0f, "1.0"},
                                         NumberRow{"Negative", -2.0f, "-2.0"},
                                         NumberRow{"Third", 0.3333333f, "0.3333333"},
                                         NumberRow{"NextAboveTheFloor", std::nextafter(0.05f, 1.0f), ""},
                                         NumberRow{"Tiny", 1e-30f, ""}, NumberRow{"Large", 123456.7f, ""},
                                         NumberRow{"LargestFloat", std::numeric_limits<float>::max(), ""}),
                         rowName<NumberRow>);

}  // namespace
