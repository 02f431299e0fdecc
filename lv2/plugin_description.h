// What an LV2 host reads about one plug-in of the bundle before it loads any
// code, as data: its identity, its ports (the control inputs straight from
// its parameter table) and its UI. lv2/turtle_writer.h turns it into the
// bundle's Turtle files; each plug-in of the bundle has one.
//
// Texts go into the files as they are (quoted); names of the LV2
// vocabularies are written with the prefixes the writer declares: lv2:,
// pg:, pprops:, ui:, opts:, urid:, units:, doap:, foaf:, rdfs:.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/parameter_table.h"

// LV2 versions are minor.micro (the major number is in the URI); an odd
// number, or a minor of 0, marks a development build.
struct Lv2Version {
    std::int32_t minor;
    std::int32_t micro;
};

struct AudioPortDescription {
    std::uint32_t index;
    const char* symbol;
    const char* name;
};

// A port group of audio ports (the port-groups extension): its channels in
// the kind's order, center for mono, left then right for stereo.
enum class AudioGroupKind { kMono, kStereo };

struct AudioGroupDescription {
    // Unique among the plug-in's groups; the group's URI is the plug-in's
    // followed by ":" and the symbol.
    const char* symbol;
    const char* label;
    bool input;
    AudioGroupKind kind;
    std::vector<AudioPortDescription> ports;
};

// A control output that reports a parameter's value in use, in the
// parameter's range and unit.
struct ControlOutputDescription {
    std::uint32_t index;
    const char* symbol;
    const char* name;
    const char* comment;
    std::int32_t parameter;  // a row of the plug-in's table
};

// The lv2:enabled port: a switch, on by default, that hosts set to 0 to
// bypass the plug-in; optional to connect.
struct EnabledPortDescription {
    std::uint32_t index;
    const char* symbol;
    const char* name;
    const char* comment;
};

struct UiDescription {
    const char* uri;
    const char* uiClass;  // e.g. "ui:X11UI"
    const char* binary;   // file name in the bundle
    std::vector<const char*> requiredFeatures;
    std::vector<const char*> optionalFeatures;
    std::vector<const char*> extensionData;
    std::vector<const char*> supportedOptions;
    // The ports whose values the host tells the UI, in the float protocol.
    std::vector<const char*> notifiedSymbols;
};

struct PluginDescription {
    const char* uri;
    const char* name;
    const char* comment;
    const char* pluginClass;  // e.g. "lv2:ModulatorPlugin"
    const char* licenseUri;
    const char* maintainer;
    const char* binary;      // the DSP binary's file name in the bundle
    const char* turtleFile;  // the file this description is written to
    Lv2Version version;
    std::vector<const char*> optionalFeatures;

    // A control input per row of the table, in row order, from port
    // firstParameterPort on: symbol, portName, comment, range, default,
    // unit, kind and scale all the table's.
    ParameterTable parameters;
    std::uint32_t firstParameterPort;

    // The first input group is the plug-in's main input, the first output
    // group its main output.
    std::vector<AudioGroupDescription> audioGroups;
    std::vector<ControlOutputDescription> controlOutputs;
    std::optional<EnabledPortDescription> enabled;

    std::optional<UiDescription> ui;
};
