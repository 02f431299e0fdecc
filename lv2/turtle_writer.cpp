/*
 * Turns a PluginDescription into the Turtle text LV2 hosts read: descriptionFault checks a
 * description and names its first fault, writeManifest writes the bundle's manifest, and
 * writePluginTurtle writes one plug-in's own file. Both the check and the plug-in file build their
 * ports through portsOf, so the checks on symbols and indexes cover exactly the ports that get
 * written. The writers do not check again: audioPort indexes the designation arrays by channel,
 * which stays in range only where each group has one port per channel, as descriptionFault
 * requires. Texts and numbers are formatted by the helpers here, so every file quotes and writes
 * numbers the same way.
 */
#include "lv2/turtle_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// Every prefix the plug-in file's statements use; the manifest declares its own shorter set, since
// its blocks use only lv2:, rdfs: and ui:.
constexpr const char* kPrefixes =
    "@prefix doap:   <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf:   <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2:    <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts:   <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg:     <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix rdfs:   <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix ui:     <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units:  <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid:   <http://lv2plug.in/ns/ext/urid#> .\n";

// Written near the top of both the manifest and each plug-in file.
constexpr const char* kGeneratedNote =
    "# Written at build time by lv2/describe_bundle from the plug-in's description\n"
    "# (lv2/oscinda_description.cpp) and its parameter table: edit those, not this.\n";

// A Turtle string, with what would end or break it escaped.
std::string quoted(const char* text) {
    // Copies byte by byte, escaping only the quote, the backslash, newline, carriage return and
    // tab, so multi-byte UTF-8 passes unchanged; for example a"b becomes "a\"b".
    std::string result = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        switch (*c) {
        case '"': result += "\\\""; break;
        case '\\': result += "\\\\"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        default: result += *c; break;
        }
    }
    return result + "\"";
}

// The URI goes in as it is, without escaping, so descriptions must hold URIs that are already
// valid inside angle brackets.
std::string uriRef(const std::string& uri) { return "<" + uri + ">"; }

// A Turtle object list: {"lv2:a", "lv2:b"} gives "lv2:a , lv2:b". An empty list gives "", and
// every caller skips the statement in that case.
std::string joined(const std::vector<const char*>& names) {
    std::string result;
    for (const char* name : names) result += (result.empty() ? "" : " , ") + std::string(name);
    return result;
}

// NaN and the infinities count as not whole, so rowFault refuses a switch on them.
bool isWhole(float value) { return std::isfinite(value) && std::floor(value) == value; }

// A switch's values are whole numbers, written as integers.
std::string turtleInteger(float value) { return std::to_string(static_cast<long long>(value)); }

// Placeholders count as switches here too, so their numbers are written as integers like those of
// toggled ports.
bool isSwitch(const ParameterInfo& row) { return row.kind != ParameterKind::kContinuous; }

// A switch's 1 is written "1", matching its lv2:integer property; a continuous 1 is written "1.0",
// a decimal.
std::string numberOf(const ParameterInfo& row, float value) {
    return isSwitch(row) ? turtleInteger(value) : turtleDecimal(value);
}

// Null for kNone, so addRange writes no units:unit statement for unitless rows.
const char* unitOf(ParameterUnit unit) {
    switch (unit) {
    case ParameterUnit::kCoefficient: return "units:coef";
    case ParameterUnit::kSeconds: return "units:s";
    case ParameterUnit::kNone: break;
    }
    return nullptr;
}

// A plug-in URI urn:x with group symbol in gives urn:x:in; descriptionFault keeps group symbols
// valid, so these URIs stay distinct per group.
std::string groupUri(const PluginDescription& plugin, const AudioGroupDescription& group) {
    return std::string(plugin.uri) + ":" + group.symbol;
}

// One port: its number and symbol, and its statements inside [ ... ].
struct PortText {
    std::uint32_t index;
    std::string symbol;
    std::vector<std::string> statements;
};

// Control outputs pass withDefault false: they report values and carry only the range and unit.
void addRange(PortText& port, const ParameterInfo& row, bool withDefault) {
    if (withDefault) port.statements.push_back("lv2:default " + numberOf(row, row.defaultValue));
    port.statements.push_back("lv2:minimum " + numberOf(row, row.minimum));
    port.statements.push_back("lv2:maximum " + numberOf(row, row.maximum));
    if (const char* unit = unitOf(row.unit)) port.statements.push_back(std::string("units:unit ") + unit);
}

// The designation comes from the channel's position: channel 0 of a mono group is pg:center, and
// channels 0 and 1 of a stereo group are pg:left and pg:right.
PortText audioPort(const PluginDescription& plugin, const AudioGroupDescription& group, std::size_t channel) {
    static const char* const kMono[] = {"pg:center"};
    static const char* const kStereo[] = {"pg:left", "pg:right"};
    const AudioPortDescription& description = group.ports[channel];
    PortText port{description.index, description.symbol, {}};
    port.statements.push_back(group.input ? "a lv2:InputPort , lv2:AudioPort" : "a lv2:OutputPort , lv2:AudioPort");
    port.statements.push_back("lv2:index " + std::to_string(description.index));
    port.statements.push_back("lv2:symbol " + quoted(description.symbol));
    port.statements.push_back("lv2:name " + quoted(description.name));
    port.statements.push_back("pg:group " + uriRef(groupUri(plugin, group)));
    const char* designation = group.kind == AudioGroupKind::kMono ? kMono[channel] : kStereo[channel];
    port.statements.push_back(std::string("lv2:designation ") + designation);
    return port;
}

// The port number comes from the caller (firstParameterPort plus the row); everything else comes
// from the table row.
PortText controlInput(std::uint32_t index, const ParameterInfo& row) {
    PortText port{index, row.symbol, {}};
    port.statements.push_back("a lv2:InputPort , lv2:ControlPort");
    port.statements.push_back("lv2:index " + std::to_string(index));
    port.statements.push_back("lv2:symbol " + quoted(row.symbol));
    port.statements.push_back("lv2:name " + quoted(row.portName));
    port.statements.push_back("rdfs:comment " + quoted(row.comment));
    switch (row.kind) {
    case ParameterKind::kContinuous:
        if (row.logarithmic) port.statements.push_back("lv2:portProperty pprops:logarithmic");
        break;
    case ParameterKind::kSwitch: port.statements.push_back("lv2:portProperty lv2:toggled , lv2:integer"); break;
    // Listed for hosts that saved it, changing nothing: kept off panels and
    // out of automation.
    case ParameterKind::kPlaceholder:
        port.statements.push_back("lv2:portProperty lv2:toggled , lv2:integer , pprops:notAutomatic , pprops:notOnGUI");
        break;
    }
    addRange(port, row, true);
    return port;
}

// Marked connectionOptional, and given the range, unit and switch properties of the parameter it
// reports, so hosts show it on the same scale as the matching input.
PortText controlOutput(const ControlOutputDescription& output, const ParameterInfo& row) {
    PortText port{output.index, output.symbol, {}};
    port.statements.push_back("a lv2:OutputPort , lv2:ControlPort");
    port.statements.push_back("lv2:index " + std::to_string(output.index));
    port.statements.push_back("lv2:symbol " + quoted(output.symbol));
    port.statements.push_back("lv2:name " + quoted(output.name));
    port.statements.push_back("rdfs:comment " + quoted(output.comment));
    port.statements.push_back(isSwitch(row) ? "lv2:portProperty lv2:connectionOptional , lv2:toggled , lv2:integer"
                                            : "lv2:portProperty lv2:connectionOptional");
    addRange(port, row, false);
    return port;
}

// The range and default are fixed, 0 to 1 and on, rather than taken from any table row.
PortText enabledPort(const EnabledPortDescription& enabled) {
    PortText port{enabled.index, enabled.symbol, {}};
    port.statements.push_back("a lv2:InputPort , lv2:ControlPort");
    port.statements.push_back("lv2:index " + std::to_string(enabled.index));
    port.statements.push_back("lv2:symbol " + quoted(enabled.symbol));
    port.statements.push_back("lv2:name " + quoted(enabled.name));
    port.statements.push_back("rdfs:comment " + quoted(enabled.comment));
    port.statements.push_back("lv2:designation lv2:enabled");
    port.statements.push_back("lv2:portProperty lv2:connectionOptional , lv2:toggled , lv2:integer");
    port.statements.push_back("lv2:default 1");
    port.statements.push_back("lv2:minimum 0");
    port.statements.push_back("lv2:maximum 1");
    return port;
}

// Every port of the plug-in, in the order the description lists them.
std::vector<PortText> portsOf(const PluginDescription& plugin) {
    // Listed by kind: audio groups, then control inputs, then control outputs, then the enabled
    // port. writePluginTurtle sorts them by index before writing.
    std::vector<PortText> ports;
    for (const AudioGroupDescription& group : plugin.audioGroups)
        for (std::size_t channel = 0; channel < group.ports.size(); ++channel)
            ports.push_back(audioPort(plugin, group, channel));
    // Row r takes port firstParameterPort + r; with a first port of 4 and three rows, the inputs
    // are ports 4, 5 and 6.
    for (std::int32_t row = 0; row < plugin.parameters.count; ++row)
        ports.push_back(
            controlInput(plugin.firstParameterPort + static_cast<std::uint32_t>(row), plugin.parameters[row]));
    // An output that names no row of the table is left out here; descriptionFault reports such an
    // output before any port is built.
    for (const ControlOutputDescription& output : plugin.controlOutputs)
        if (plugin.parameters.contains(output.parameter))
            ports.push_back(controlOutput(output, plugin.parameters[output.parameter]));
    if (plugin.enabled) ports.push_back(enabledPort(*plugin.enabled));
    return ports;
}

// The LV2 symbol rule: an ASCII letter or underscore first, then only letters, digits and
// underscores. For example, "gain_2" passes, while "2x" and "a-b" are refused.
bool isSymbol(const std::string& symbol) {
    if (symbol.empty() || (symbol[0] >= '0' && symbol[0] <= '9')) return false;
    return std::all_of(symbol.begin(), symbol.end(), [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Null and empty both count as no text.
bool isText(const char* text) { return text != nullptr && *text != '\0'; }

// Returns the row's first fault as a message prefixed with its symbol, or "" when there is none. A
// comment may be empty but not null, since controlInput quotes it.
std::string rowFault(const ParameterInfo& row) {
    const std::string name = row.symbol;
    if (!isText(row.portName) || row.comment == nullptr) return name + ": no port name or comment";
    // The range must be finite and strictly increasing, so an equal minimum and maximum is
    // refused.
    if (!(std::isfinite(row.minimum) && std::isfinite(row.maximum) && row.minimum < row.maximum))
        return name + ": no finite range";
    // Written as two inclusive comparisons, so a NaN default fails both and is refused.
    if (!(row.defaultValue >= row.minimum && row.defaultValue <= row.maximum))
        return name + ": the default is outside the range";
    if (isSwitch(row) && !(isWhole(row.minimum) && isWhole(row.maximum) && isWhole(row.defaultValue)))
        return name + ": a switch on values that are not whole numbers";
    return "";
}

// Writes the subject followed by statements separated by " ;" on indented lines, ending with " .";
// with no statements, only the subject and " ." are written.
void writeBlock(std::ostream& out, const std::string& subject, const std::vector<std::string>& statements) {
    out << subject;
    for (std::size_t i = 0; i < statements.size(); ++i) out << (i == 0 ? "\n    " : " ;\n    ") << statements[i];
    out << " .\n";
}

// A port as a blank node, indented one level deeper than the plug-in's statements so it nests
// under lv2:port.
std::string portBlock(const PortText& port) {
    std::string text = "[";
    for (std::size_t i = 0; i < port.statements.size(); ++i)
        text += (i == 0 ? "\n        " : " ;\n        ") + port.statements[i];
    return text + "\n    ]";
}

// Two statements joined by " ;" into one string, so they fit into a block's statement list as a
// single entry.
std::string versionStatements(const Lv2Version& version) {
    return "lv2:minorVersion " + std::to_string(version.minor) + " ;\n    lv2:microVersion " +
           std::to_string(version.micro);
}

}  // namespace

// Tries 1 to 9 significant digits and keeps the first that reads back as the same float; nine
// always suffice for a float. For 0.1f, one digit gives "0.1", which reads back to 0.1f, so the
// loop stops there.
std::string turtleDecimal(float value) {
    char text[32] = "";
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value) break;
    }
    std::string result = text;
    // Without a point or exponent, Turtle would read the number as an integer: 1.0f gives "1",
    // which becomes "1.0". Exponent forms such as "1e-05" are already Turtle doubles.
    if (result.find_first_of(".e") == std::string::npos) result += ".0";
    return result;
}

// Returns the first fault as text, or "" for a description both writers can take. The order
// matters: table rows, groups and outputs are checked before portsOf reads them.
std::string descriptionFault(const PluginDescription& plugin) {
    if (!isText(plugin.uri) || !isText(plugin.name) || !isText(plugin.binary) || !isText(plugin.turtleFile))
        return "no URI, name, binary or file name";
    if (plugin.version.minor < 0 || plugin.version.micro < 0) return "a negative version";
    // A positive count with null rows would have the row loop below read through a null pointer.
    if (plugin.parameters.count > 0 && plugin.parameters.rows == nullptr) return "a table without rows";
    for (const ParameterInfo& row : plugin.parameters) {
        if (row.symbol == nullptr) return "a parameter without a symbol";
        if (std::string fault = rowFault(row); !fault.empty()) return fault;
    }
    for (const AudioGroupDescription& group : plugin.audioGroups) {
        // A null group symbol is checked as "", which isSymbol refuses, so the error message never
        // has to print a null.
        if (!isSymbol(group.symbol != nullptr ? group.symbol : "") || !isText(group.label))
            return "a port group without a symbol or label";
        // One port for mono and two for stereo, the size of the designation array that audioPort
        // indexes.
        const std::size_t channels = group.kind == AudioGroupKind::kMono ? 1 : 2;
        if (group.ports.size() != channels) return std::string(group.symbol) + ": not one port per channel";
    }
    for (const ControlOutputDescription& output : plugin.controlOutputs)
        if (!plugin.parameters.contains(output.parameter))
            return std::string(output.symbol) + ": reports no parameter of the table";

    // Uniqueness is checked across all the ports together, so an audio port and a control port
    // cannot share a symbol or an index.
    const std::vector<PortText> ports = portsOf(plugin);
    std::set<std::uint32_t> indexes;
    std::set<std::string> symbols;
    for (const PortText& port : ports) {
        if (!isSymbol(port.symbol)) return "'" + port.symbol + "' is no port symbol";
        if (!symbols.insert(port.symbol).second) return "two ports named " + port.symbol;
        if (!indexes.insert(port.index).second) return "two ports numbered " + std::to_string(port.index);
    }
    // Unique indexes whose largest value is one less than their count run from 0 with no gap: {0,
    // 1, 3} has a largest of 3 with 3 members, so it is refused.
    if (!indexes.empty() && *indexes.rbegin() != indexes.size() - 1) return "port numbers with a gap";
    if (plugin.ui) {
        if (!isText(plugin.ui->uri) || !isText(plugin.ui->uiClass) || !isText(plugin.ui->binary))
            return "a UI without URI, class or binary";
        // Notified symbols must match a symbol gathered above, meaning one of the plug-in's own
        // ports.
        for (const char* symbol : plugin.ui->notifiedSymbols)
            if (symbols.count(symbol != nullptr ? symbol : "") == 0)
                return "the UI is told of a port the plug-in lacks";
    }
    return "";
}

// Each plug-in gets a block with its binary and version, and its UI, if any, gets a block with the
// UI binary; both blocks point rdfs:seeAlso at the plug-in's own file.
void writeManifest(std::ostream& out, const std::vector<PluginDescription>& plugins) {
    out << "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix ui:   <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << kGeneratedNote
        << "# What a host reads to find the plug-ins without loading code: each one's\n"
           "# binary, its version (a host keeps the newest bundle of one URI) and where\n"
           "# the rest of its description is; and each UI, a binary of its own.\n";
    for (const PluginDescription& plugin : plugins) {
        out << "\n";
        writeBlock(out, uriRef(plugin.uri),
                   {"a lv2:Plugin", "lv2:binary " + uriRef(plugin.binary), versionStatements(plugin.version),
                    "rdfs:seeAlso " + uriRef(plugin.turtleFile)});
        if (!plugin.ui) continue;
        out << "\n";
        writeBlock(out, uriRef(plugin.ui->uri),
                   {std::string("a ") + plugin.ui->uiClass, "ui:binary " + uriRef(plugin.ui->binary),
                    "rdfs:seeAlso " + uriRef(plugin.turtleFile)});
    }
}

// Writes the group blocks first, then the plug-in with its ports, then the UI block, each subject
// as a separate Turtle statement.
void writePluginTurtle(std::ostream& out, const PluginDescription& plugin) {
    out << kPrefixes << "\n" << kGeneratedNote;

    const AudioGroupDescription* mainInput = nullptr;
    const AudioGroupDescription* mainOutput = nullptr;
    for (const AudioGroupDescription& group : plugin.audioGroups) {
        // A reference to whichever pointer matches the group's direction, so the first input group
        // becomes the main input and the first output group the main output, as PluginDescription
        // lays down.
        const AudioGroupDescription*& mainGroup = group.input ? mainInput : mainOutput;
        if (mainGroup == nullptr) mainGroup = &group;
        const char* kind = group.kind == AudioGroupKind::kMono ? "pg:MonoGroup" : "pg:StereoGroup";
        out << "\n";
        writeBlock(out, uriRef(groupUri(plugin, group)),
                   {std::string("a ") + (group.input ? "pg:InputGroup , " : "pg:OutputGroup , ") + kind,
                    "lv2:symbol " + quoted(group.symbol), "rdfs:label " + quoted(group.label)});
    }

    std::vector<std::string> statements = {
        std::string("a lv2:Plugin , ") + plugin.pluginClass + " , doap:Project",
        "doap:name " + quoted(plugin.name),
        "doap:license " + uriRef(plugin.licenseUri),
        "doap:maintainer [\n        foaf:name " + quoted(plugin.maintainer) + "\n    ]",
        "rdfs:comment " + quoted(plugin.comment),
        versionStatements(plugin.version)};
    if (!plugin.optionalFeatures.empty())
        statements.push_back("lv2:optionalFeature " + joined(plugin.optionalFeatures));
    if (mainInput != nullptr) statements.push_back("pg:mainInput " + uriRef(groupUri(plugin, *mainInput)));
    if (mainOutput != nullptr) statements.push_back("pg:mainOutput " + uriRef(groupUri(plugin, *mainOutput)));
    if (plugin.ui) statements.push_back("ui:ui " + uriRef(plugin.ui->uri));
    std::vector<PortText> ports = portsOf(plugin);
    // portsOf lists ports by kind; sorting puts them in index order, so the file lists ports as
    // hosts number them.
    std::sort(ports.begin(), ports.end(), [](const PortText& a, const PortText& b) { return a.index < b.index; });
    std::string portList;
    for (const PortText& port : ports) portList += (portList.empty() ? "" : " , ") + portBlock(port);
    if (!ports.empty()) statements.push_back("lv2:port " + portList);
    out << "\n";
    writeBlock(out, uriRef(plugin.uri), statements);

    if (!plugin.ui) return;
    const UiDescription& ui = *plugin.ui;
    std::vector<std::string> uiStatements = {std::string("a ") + ui.uiClass};
    if (!ui.requiredFeatures.empty()) uiStatements.push_back("lv2:requiredFeature " + joined(ui.requiredFeatures));
    if (!ui.optionalFeatures.empty()) uiStatements.push_back("lv2:optionalFeature " + joined(ui.optionalFeatures));
    if (!ui.extensionData.empty()) uiStatements.push_back("lv2:extensionData " + joined(ui.extensionData));
    if (!ui.supportedOptions.empty()) uiStatements.push_back("opts:supportedOption " + joined(ui.supportedOptions));
    std::string notifications;
    // One blank node per notified symbol, each naming this plug-in and the float protocol; symbols
    // are checked against the ports only by descriptionFault.
    for (const char* symbol : ui.notifiedSymbols)
        notifications += (notifications.empty() ? "" : " , ") + std::string("[\n        ui:plugin ") +
                         uriRef(plugin.uri) + " ;\n        lv2:symbol " + quoted(symbol) +
                         " ;\n        ui:protocol ui:floatProtocol\n    ]";
    if (!notifications.empty()) uiStatements.push_back("ui:portNotification " + notifications);
    out << "\n";
    writeBlock(out, uriRef(ui.uri), uiStatements);
}
