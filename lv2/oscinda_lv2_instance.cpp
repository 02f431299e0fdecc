#include "lv2/oscinda_lv2_instance.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <new>

#include "engine/gate_runs.h"
#include "lv2/port_values.h"

namespace {

// The most frames one processReplacing call is given: its count is a signed
// 32-bit number. Any split of a stream into blocks gives the same bits.
constexpr std::uint32_t kLongestBlock = 1u << 30;

std::uint32_t shorter(std::uint32_t a, std::uint32_t b) { return a < b ? a : b; }

}  // namespace

OscindaLv2Instance* OscindaLv2Instance::create(double sampleRate, std::uint32_t randomSeed) {
    // Compared as a double first: a conversion of a value beyond the float
    // range would be undefined.
    if (!(sampleRate > 0.0 && sampleRate <= FLT_MAX)) return nullptr;
    const auto rate = static_cast<float>(sampleRate);
    if (!(rate > 0.0f)) return nullptr;
    return new (std::nothrow) OscindaLv2Instance(rate, randomSeed);
}

OscindaLv2Instance::OscindaLv2Instance(float rate, std::uint32_t seed)
    : sampleRate(rate), randomSeed(seed), fade(rate) {
    startEngine();
}

void OscindaLv2Instance::startEngine() {
    // Built at the VST record's starting rate and then told the host's, as
    // the VST module is: its first glide is 441000 samples at any rate.
    engine.emplace(randomSeed);
    engine->setSampleRate(sampleRate);
}

void OscindaLv2Instance::connect(std::uint32_t port, void* data) {
    auto* samples = static_cast<float*>(data);
    switch (port) {
    case kInputPort: input = samples; break;
    case kFirstOutputPort: firstOutput = samples; break;
    case kSecondOutputPort: secondOutput = samples; break;
    case kEnabledPort: enabledPort = samples; break;
    default:
        for (int row = 0; row < kNumControlOutputs; ++row)
            if (kControlOutputs[row].port == port) valuesInUse[row] = samples;
        controls.connect(static_cast<OscindaLv2Port>(port), samples);
        break;
    }
}

void OscindaLv2Instance::activate() {
    if (!ranSinceStart) return;
    startEngine();
    controls.restart();
    fade.restart();
    enabled = true;
    ranSinceStart = false;
}

void OscindaLv2Instance::run(std::uint32_t frames) {
    ranSinceStart = true;
    controls.applyChanges(*engine);
    fade.setEnabled(enabledNow());
    reportValuesInUse();
    if (input == nullptr || firstOutput == nullptr || secondOutput == nullptr) return;
    for (std::uint32_t done = 0; done < frames;) {
        const std::uint32_t count = shorter(frames - done, kLongestBlock);
        const auto length = static_cast<std::int32_t>(count);
        const float* in = input + done;
        float* first = firstOutput + done;
        float* second = secondOutput + done;
        // An output over the input: the engine would read what it just wrote
        // (the VST rules for one shared buffer); LV2 wants the output of
        // separate buffers, so the engine reads a copy. The fade reads the
        // input after the engine has written the outputs: a copy too.
        if (!fade.passesGate() || gate_runs::overlap(in, first, length) || gate_runs::overlap(in, second, length))
            processThroughCopy(in, first, second, count);
        else
            process(in, first, second, count);
        done += count;
    }
}

void OscindaLv2Instance::silenceOutputs(std::uint32_t frames) {
    for (float* output : {firstOutput, secondOutput})
        if (output != nullptr) std::fill_n(output, frames, 0.0f);
}

bool OscindaLv2Instance::enabledNow() {
    float value = 0.0f;
    if (enabledPort == nullptr)
        enabled = true;
    else if (parameterValueOfPort(kEnabledInput, *enabledPort, value))
        enabled = value != 0.0f;
    return enabled;
}

void OscindaLv2Instance::reportValuesInUse() {
    for (int row = 0; row < kNumControlOutputs; ++row)
        if (valuesInUse[row] != nullptr) *valuesInUse[row] = engine->getParameter(kControlOutputs[row].parameter);
}

void OscindaLv2Instance::process(const float* in, float* first, float* second, std::uint32_t frames) {
    engine->process(in, first, second, static_cast<std::int32_t>(frames));
}

void OscindaLv2Instance::processThroughCopy(const float* in, float* first, float* second, std::uint32_t frames) {
    for (std::uint32_t done = 0; done < frames;) {
        const std::uint32_t count = shorter(frames - done, kCopyFrames);
        std::memcpy(inputCopy, in + done, count * sizeof(float));
        process(inputCopy, first + done, second + done, count);
        fade.mix(inputCopy, first + done, second + done, count);
        done += count;
    }
}
