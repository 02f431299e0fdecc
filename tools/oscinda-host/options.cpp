/*
 * Turns the argument list into a CommandLine. The first argument picks the subcommand, and each
 * parse function gives ArgumentReader::readAll a handler for one option name. The handler consumes
 * the option's value through reader.value or reader.noValue, stores it in that subcommand's struct
 * and returns true, or else returns what reader.flag reports for the subcommand's boolean option.
 * The positionals readAll hands back are then checked for count and copied into the struct. The
 * same constants bound the checks here and the text of usageText, so the help prints the limits
 * the parser applies.
 */
#include "tools/oscinda-host/options.h"

#include <string>

#include "tools/oscinda-host/argument_reader.h"
#include "tools/oscinda-host/number_parse.h"
#include "tools/oscinda-host/tool_error.h"

namespace {

constexpr int kMinBlockSize = 1;
// 1 << 16 is 65536 frames, the largest --block accepted.
constexpr int kMaxBlockSize = 1 << 16;
// The largest int, so any program or channel number that parseIntegerIn returns fits the int
// fields.
constexpr int kMaxIndex = 0x7fffffff;
constexpr int kMinTailSeconds = 0;
constexpr int kMaxTailSeconds = 3600;

// splitAssignment separates NAME from VALUE, and VALUE must then be a finite number in 0..1. For
// example, "gain=1.5" passes parseNumber but fails requireParameterValue with "--set gain: value
// 1.5 is outside 0..1".
ParameterSetting parseSetting(const std::string& text) {
    const auto [parameter, value] = splitAssignment(text, "--set", "NAME=VALUE");
    ParameterSetting setting;
    setting.parameter = parameter;
    setting.value = parseNumber(value, "--set " + parameter);
    requireParameterValue(setting.value, value, "--set " + parameter);
    return setting;
}

// Too few and too many positionals give the same message, which shows the subcommand's synopsis.
void expectPositionals(const std::vector<std::string>& positionals, std::size_t count, const char* synopsis) {
    if (positionals.size() != count)
        throw ToolError(std::string("expected ") + synopsis + " (see oscinda-host --help)");
}

InfoOptions parseInfo(ArgumentReader& reader) {
    InfoOptions options;
    const std::vector<std::string> positionals =
        reader.readAll("info", [&](const std::string& name) { return reader.flag(name, "--json", options.json); });
    expectPositionals(positionals, 1, "info PLUGIN");
    options.plugin = positionals[0];
    return options;
}

// formatRequested is needed because neither flag selects Float, the default. Without it, the first
// --pcm16 would already differ from the stored format and throw. With it, repeating one choice
// (--pcm16 --pcm16) is accepted, while --pcm16 followed by --pcm24 throws.
void chooseFormat(RenderOptions& options, SampleFormat format) {
    if (options.formatRequested && options.format != format) throw ToolError("--pcm16 and --pcm24 exclude each other");
    options.format = format;
    options.formatRequested = true;
}

RenderOptions parseRender(ArgumentReader& reader) {
    RenderOptions options;
    // Options take effect in the order typed: a repeated --block, --program or --channel keeps the
    // last value, while --set and --automate add to their lists in order.
    const std::vector<std::string> positionals = reader.readAll("render", [&](const std::string& name) {
        if (name == "--block") {
            options.blockSize = parseIntegerIn(reader.value(name), name, kMinBlockSize, kMaxBlockSize);
        } else if (name == "--program") {
            options.program = parseIntegerIn(reader.value(name), name, 0, kMaxIndex);
        } else if (name == "--set") {
            options.settings.push_back(parseSetting(reader.value(name)));
        } else if (name == "--automate") {
            options.automations.push_back(parseAutomation(reader.value(name)));
        } else if (name == "--channel") {
            options.channel = parseIntegerIn(reader.value(name), name, 1, kMaxIndex);
        } else if (name == "--tail") {
            const std::string text = reader.value(name);
            // Fractional seconds are allowed. The range test comes after parsing, so 2.5 passes,
            // while -1 and 4000 throw with the seconds range in the message.
            options.tailSeconds = parseNumber(text, name);
            if (options.tailSeconds < kMinTailSeconds || options.tailSeconds > kMaxTailSeconds)
                throw ToolError("--tail " + text + " is outside " + rangeText(kMinTailSeconds, kMaxTailSeconds) +
                                " seconds");
        } else if (name == "--pcm16" || name == "--pcm24") {
            // These two flags take no value, and reader.noValue is called before the format is
            // recorded.
            reader.noValue(name);
            chooseFormat(options, name == "--pcm16" ? SampleFormat::Pcm16 : SampleFormat::Pcm24);
        } else if (name == "--plot") {
            options.plot = reader.value(name);
            // An empty name is refused here because an empty plot field means no picture is drawn.
            if (options.plot.empty()) throw ToolError("--plot needs a file name");
        } else {
            // Any other name goes to reader.flag, which handles --quiet, and its answer is what
            // readAll gets back.
            return reader.flag(name, "--quiet", options.quiet);
        }
        return true;
    });
    // The positionals are taken in the fixed order PLUGIN, IN, OUT.
    expectPositionals(positionals, 3, "render PLUGIN IN OUT");
    options.plugin = positionals[0];
    options.input = positionals[1];
    options.output = positionals[2];
    return options;
}

PlotOptions parsePlot(ArgumentReader& reader) {
    PlotOptions options;
    const std::vector<std::string> positionals = reader.readAll("plot", [&](const std::string& name) {
        if (name == "--input") {
            options.dryInput = reader.value(name);
        } else if (name == "--from" || name == "--to") {
            const std::string text = reader.value(name);
            const double seconds = parseNumber(text, name);
            // Typed times must be zero or more, so the -1 default of toSeconds, which means "to
            // the end", can only come from leaving --to out.
            if (seconds < 0.0) throw ToolError(name + " " + text + " is negative");
            (name == "--from" ? options.fromSeconds : options.toSeconds) = seconds;
        } else {
            return reader.flag(name, "--quiet", options.quiet);
        }
        return true;
    });
    expectPositionals(positionals, 2, "plot AUDIO PICTURE.png");
    // The check runs after all options are read, so the order of --from and --to on the line does
    // not matter. A negative toSeconds skips it. For example, --from 2 --to 2 throws, and --from 2
    // alone passes.
    if (options.toSeconds >= 0.0 && options.toSeconds <= options.fromSeconds)
        throw ToolError("--to must come after --from");
    options.audio = positionals[0];
    options.picture = positionals[1];
    return options;
}

EditorOptions parseEditor(ArgumentReader& reader) {
    EditorOptions options;
    const std::vector<std::string> positionals = reader.readAll("editor", [&](const std::string& name) {
        if (name == "--program") {
            options.program = parseIntegerIn(reader.value(name), name, 0, kMaxIndex);
        } else if (name == "--set") {
            options.settings.push_back(parseSetting(reader.value(name)));
        } else if (name == "--scale") {
            const std::string text = reader.value(name);
            options.scale = parseNumber(text, name);
            // The scale is compared as a double against 1..3, so 1.5 passes. Left unset, it stays
            // 0.
            if (options.scale < kLowestEditorScale || options.scale > kHighestEditorScale)
                throw ToolError("--scale " + text + " is outside " +
                                rangeText(kLowestEditorScale, kHighestEditorScale));
        } else {
            return reader.flag(name, "--show", options.show);
        }
        return true;
    });
    expectPositionals(positionals, 2, "editor PLUGIN PICTURE.png");
    options.plugin = positionals[0];
    options.picture = positionals[1];
    return options;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // An empty list is an error, but an explicit help word is not.
    if (args.empty()) throw ToolError("no command given (see oscinda-host --help)");
    const std::string& command = args[0];
    // A help word returns the default CommandLine, whose command is Help, without reading the
    // remaining arguments.
    if (command == "--help" || command == "-h" || command == "help") return line;
    // The reader sees only the arguments after the command word.
    ArgumentReader reader(std::vector<std::string>(args.begin() + 1, args.end()));
    if (command == "info") {
        line.command = Command::Info;
        line.info = parseInfo(reader);
    } else if (command == "render") {
        line.command = Command::Render;
        line.render = parseRender(reader);
    } else if (command == "plot") {
        line.command = Command::Plot;
        line.plot = parsePlot(reader);
    } else if (command == "editor") {
        line.command = Command::Editor;
        line.editor = parseEditor(reader);
    } else {
        throw ToolError("unknown command '" + command + "' (see oscinda-host --help)");
    }
    return line;
}

// Built once from the limits the parser applies, so that the two agree.
const std::string& usageText() {
    // Computed once and spliced into each of the three places the help mentions parameter values.
    static const std::string parameterRange = rangeText(kLowestParameterValue, kHighestParameterValue);
    // A function-local static, built on the first call and the same string every call after. The
    // default block size shown comes from a default-constructed RenderOptions, so it matches the
    // struct's 512.
    static const std::string text =
        "usage: oscinda-host COMMAND ...\n"
        "\n"
        "  oscinda-host info PLUGIN [--json]\n"
        "      What a host sees of a VST 2.4 plug-in: identity, record fields,\n"
        "      every parameter and every program.\n"
        "\n"
        "  oscinda-host render PLUGIN IN OUT [options]\n"
        "      Process audio file IN through PLUGIN into OUT (same file type as IN,\n"
        "      one channel per plug-in output, 32-bit float unless told otherwise).\n"
        "      --block N              frames per processing call (default " +
        std::to_string(RenderOptions{}.blockSize) + ", " + rangeText(kMinBlockSize, kMaxBlockSize) +
        ")\n"
        "      --program N            select program N (0-based, as info lists them)\n"
        "      --set NAME=VALUE       set a parameter, by name or index, to VALUE (" +
        parameterRange +
        ");\n"
        "                             repeatable, applied after --program\n"
        "      --automate NAME=T:V,T:V,...\n"
        "                             move a parameter over time: T in seconds, V in " +
        parameterRange +
        ",\n"
        "                             interpolated linearly and applied per block\n"
        "      --channel K            feed input channel K (1-based) to the plug-in;\n"
        "                             without it, extra channels are mixed down\n"
        "      --tail SECONDS         go on processing silence after the input ends\n"
        "      --pcm16 | --pcm24      write integer samples instead of 32-bit float\n"
        "      --plot PICTURE.png     also draw input and output envelopes\n"
        "      --quiet                no progress bar (there is none unless stderr is a terminal)\n"
        "\n"
        "  oscinda-host plot AUDIO PICTURE.png [--input DRY] [--from SECONDS] [--to SECONDS]\n"
        "      Draw the envelope of every channel of AUDIO over time, with the\n"
        "      unprocessed file DRY on top when given; --from/--to zoom in.\n"
        "\n"
        "  oscinda-host editor PLUGIN PICTURE.png [options]\n"
        "      Open the plug-in's editor in an X11 window of its own size and save\n"
        "      the window's pixels as PNG. Without DISPLAY it runs its own Xvfb.\n"
        "      --program N            select program N before opening the editor\n"
        "      --set NAME=VALUE       set a parameter first (" +
        parameterRange +
        "), repeatable\n"
        "      --scale S              tell the plug-in the screen scale S (" +
        rangeText(kLowestEditorScale, kHighestEditorScale) +
        ", e.g. 1.5),\n"
        "                             as hosts do before asking the editor's size\n"
        "      --show                 after saving, keep the window open on DISPLAY\n"
        "                             until it is closed, so the panel can be tried\n"
        "\n"
        "Output files appear only when complete. On any error the tool prints one\n"
        "line on stderr and exits with status 2.\n";
    return text;
}
