#include "tests/lv2/scene_render.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <gtest/gtest.h>

#include "engine/adelay.h"
#include "lv2/period_calls.h"
#include "tests/support/plugin_host.h"

namespace {

// The VST parameter behind each control input, written out here rather than
// taken from the adapter's table, which is what is under test. The enabled
// port has none: at its default, the bundle is the gate alone.
VstInt32 vstParameter(const std::string& symbol) {
    static const std::map<std::string, VstInt32> parameters = {
        {"depth", kDepthParam},        {"speed", kSpeedParam},
        {"max_speed", kMaxSpeedParam}, {"change_rate", kChangeRateParam},
        {"random", kRandomParam},      {"ping_pong", kPingPongParam},
    };
    const auto found = parameters.find(symbol);
    if (found == parameters.end()) {
        ADD_FAILURE() << "no VST parameter for port '" << symbol << "'";
        return -1;
    }
    return found->second;
}

// Walks a scene's blocks: calls block(begin, frames, changes) for each, the
// changes being those in force from begin on.
template <class Block>
void forEachBlock(const Scene& scene, const BlockSizes& sizes, Block block) {
    std::size_t nextChange = 0;
    std::uint32_t begin = 0;
    for (int index = 0;; ++index) {
        std::vector<PortChange> changes;
        while (nextChange < scene.changes.size() && scene.changes[nextChange].frame <= begin)
            changes.push_back(scene.changes[nextChange++]);
        if (begin >= scene.frames && changes.empty()) return;
        std::uint32_t end = std::min(scene.frames, begin + sizes(index));
        if (nextChange < scene.changes.size()) end = std::min(end, scene.changes[nextChange].frame);
        block(begin, end - begin, changes);
        begin = end;
    }
}

}  // namespace

std::vector<float> noiseInput(std::uint32_t frames) {
    std::vector<float> samples(frames);
    std::uint32_t state = 12345u;
    for (float& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(static_cast<std::int32_t>(state) >> 8) / 8388608.0f;
    }
    return samples;
}

Rendered renderThroughBundle(const Scene& scene, const BlockSizes& sizes, BufferSharing sharing) {
    return renderThroughBundle(scene, sizes, sharing, noiseInput(scene.frames));
}

Rendered renderThroughBundle(const Scene& scene, const BlockSizes& sizes, BufferSharing sharing,
                             std::vector<float> input) {
    Rendered rendered;
    Lv2Instance instance(scene.sampleRate);
    if (!instance.valid()) {
        ADD_FAILURE() << "the bundle's plug-in did not instantiate";
        return rendered;
    }
    if (input.size() != scene.frames) {
        ADD_FAILURE() << "an input of " << input.size() << " frames for a scene of " << scene.frames;
        return rendered;
    }
    rendered.first.assign(scene.frames, 0.0f);
    rendered.second.assign(scene.frames, 0.0f);
    instance.activate();
    forEachBlock(scene, sizes, [&](std::uint32_t begin, std::uint32_t frames, const std::vector<PortChange>& changes) {
        for (const PortChange& change : changes) instance.set(change.symbol, change.value);
        float* first = rendered.first.data() + begin;
        float* second = rendered.second.data() + begin;
        float* in = input.data() + begin;
        // A shared buffer holds the input until the run writes over it.
        if (sharing == BufferSharing::kInputIsFirstOutput) {
            std::memcpy(first, in, frames * sizeof(float));
            in = first;
        } else if (sharing == BufferSharing::kInputIsSecondOutput) {
            std::memcpy(second, in, frames * sizeof(float));
            in = second;
        }
        // Ports connected again each cycle, as hosts do.
        instance.connectAudio(in, first, second);
        instance.run(frames);
        rendered.speedInUse.push_back(instance.get("speed_in_use"));
        rendered.maxSpeedInUse.push_back(instance.get("max_speed_in_use"));
    });
    instance.deactivate();
    return rendered;
}

Rendered renderThroughVstModule(const Scene& scene, const BlockSizes& sizes) {
    Rendered rendered;
    PluginInstance plugin;
    if (plugin.effect == nullptr) {
        ADD_FAILURE() << "the VST module made no effect";
        return rendered;
    }
    const std::vector<float> input = noiseInput(scene.frames);
    rendered.first.assign(scene.frames, 0.0f);
    rendered.second.assign(scene.frames, 0.0f);
    plugin.dispatch(effOpen);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, scene.sampleRate);
    plugin.dispatch(effMainsChanged, 0, 1);

    // The ports' values as the LV2 host holds them, from the Turtle file's
    // defaults on; a value passes to the effect when it changes, in port
    // order, but for the two periods: the adapter passes them as a pair, in
    // the order its own decision gives (lv2/period_calls.h), whenever they
    // differ from what the effect runs.
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    const std::vector<std::string> portOrder = bundle.controlInputs();
    std::map<std::string, float> held;
    for (const std::string& symbol : portOrder) held[symbol] = bundle.port(symbol)->defaultValue;
    forEachBlock(scene, sizes, [&](std::uint32_t begin, std::uint32_t frames, const std::vector<PortChange>& changes) {
        std::map<std::string, float> now = held;
        for (const PortChange& change : changes) now[change.symbol] = change.value;
        for (const std::string& symbol : portOrder) {
            if (symbol == "max_speed") continue;
            if (symbol == "speed") {
                const PeriodCalls periods =
                    periodCallsFor(now["speed"], now["max_speed"], plugin.getParameter(kSpeedParam),
                                   plugin.getParameter(kMaxSpeedParam));
                for (int call = 0; call < periods.count; ++call)
                    plugin.setParameter(periods.calls[call].parameter, periods.calls[call].value);
                continue;
            }
            if (now[symbol] == held[symbol]) continue;
            plugin.setParameter(vstParameter(symbol), now[symbol]);
        }
        held = now;
        if (frames > 0) plugin.process(input, rendered.first, rendered.second, begin, frames);
        rendered.speedInUse.push_back(plugin.getParameter(kSpeedParam));
        rendered.maxSpeedInUse.push_back(plugin.getParameter(kMaxSpeedParam));
    });
    plugin.dispatch(effMainsChanged, 0, 0);
    return rendered;
}

std::string firstDifference(const std::vector<float>& expected, const std::vector<float>& actual) {
    if (expected.size() != actual.size())
        return "lengths differ: " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (std::memcmp(&expected[i], &actual[i], sizeof(float)) == 0) continue;
        return "first difference at " + std::to_string(i) + ": " + std::to_string(expected[i]) + " and " +
               std::to_string(actual[i]);
    }
    return "";
}
