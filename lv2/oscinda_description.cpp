#include "lv2/oscinda_description.h"

#include "engine/oscinda_identity.h"
#include "lv2/lv2_ports.h"
#include "lv2/lv2_version.h"

namespace {

// The UI follows every control input and the speeds in use, and writes the
// inputs only; the enabled port is the host's.
std::vector<const char*> portsTheUiFollows() {
    std::vector<const char*> symbols;
    for (const ControlInput& input : kControlInputs) symbols.push_back(input.symbol);
    for (const ControlOutput& output : kControlOutputs) symbols.push_back(output.symbol);
    return symbols;
}

const char* inUseName(std::int32_t parameter) {
    return parameter == kSpeedParam ? "Slow Period in Use" : "Fast Period in Use";
}

const char* inUseComment(std::int32_t parameter) {
    return parameter == kSpeedParam
               ? "The slow period the gate runs: the longer of the two period ports."
               : "The fast period the gate runs: the shorter of the two period ports (equal ports: both).";
}

}  // namespace

PluginDescription oscindaDescription() {
    PluginDescription plugin{};
    plugin.uri = OSCINDA_LV2_URI;
    plugin.name = kOscindaEffectName;
    plugin.comment =
        "A tremolo gate: the mono input alternates between a closed phase at the Depth level and an open phase at "
        "full level, entered and left through short ramps, at a rate that glides between the slow and the fast "
        "period. Output 2 runs one ramp step ahead of output 1.";
    plugin.pluginClass = "lv2:ModulatorPlugin";
    plugin.licenseUri = "https://spdx.org/licenses/MIT";
    plugin.maintainer = kOscindaVendorString;
    plugin.binary = OSCINDA_LV2_DSP_BINARY;
    plugin.turtleFile = "oscinda.ttl";
    plugin.version = lv2VersionOfRecord(kOscindaVendorVersion);
    // run() and connect_port() allocate nothing and never block.
    plugin.optionalFeatures = {"lv2:hardRTCapable"};

    plugin.parameters = kOscindaParameters;
    plugin.firstParameterPort = kControlInputs[0].port;

    plugin.audioGroups = {
        {"main_in", "Input", true, AudioGroupKind::kMono, {{kInputPort, "input", "Input"}}},
        {"main_out",
         "Output",
         false,
         AudioGroupKind::kStereo,
         {{kFirstOutputPort, "output_1", "Output 1"}, {kSecondOutputPort, "output_2", "Output 2"}}},
    };
    for (const ControlOutput& output : kControlOutputs)
        plugin.controlOutputs.push_back({output.port, output.symbol, inUseName(output.parameter),
                                         inUseComment(output.parameter), output.parameter});
    plugin.enabled = EnabledPortDescription{
        kEnabledInput.port, kEnabledInput.symbol, "Enabled",
        "Off bypasses the plug-in: both outputs fade to the dry input over 10 ms, and back to the gate's output "
        "when on again. The gate keeps running meanwhile."};

    // The VST editor's panel in an X11 window, a child of the host's
    // (ui:parent) or, for hosts that give none, a window of its own shown
    // through the show interface. It draws and reads its events only in
    // idle(), so it cannot run without the idle interface; everything else
    // it can do without: it opens at the host's ui:scaleFactor where the
    // options carry one (read with urid:map), else at the display's scale,
    // tells its size through ui:resize, and brackets the user's gestures
    // with ui:touch.
    plugin.ui = UiDescription{
        OSCINDA_LV2_UI_URI,
        "ui:X11UI",
        OSCINDA_LV2_UI_BINARY,
        {"ui:idleInterface"},
        {"ui:parent", "ui:resize", "ui:touch", "ui:noUserResize", "opts:options", "urid:map"},
        {"ui:idleInterface", "ui:showInterface", "opts:interface"},
        {"ui:scaleFactor"},
        portsTheUiFollows(),
    };
    return plugin;
}
