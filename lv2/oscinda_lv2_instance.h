// One instance of the LV2 plug-in: the engine the VST module runs, fed by
// the control ports and run over the audio ports, with the way into and out
// of bypass on top.
//
// Threads: LV2 calls run() and connect_port() from the audio thread, and the
// others never while those run, so nothing here is shared between threads;
// the engine's own values are atomics as always.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/oscinda_core.h"
#include "lv2/bypass_fade.h"
#include "lv2/control_inputs.h"
#include "lv2/lv2_ports.h"

class OscindaLv2Instance {
public:
    // Null for a sample rate no engine can run at (not above 0, not finite
    // as a float) or without memory. randomSeed: where the random change
    // lengths start, at every activation. Never throws.
    static OscindaLv2Instance* create(double sampleRate, std::uint32_t randomSeed);

    ~OscindaLv2Instance() = default;
    OscindaLv2Instance(const OscindaLv2Instance&) = delete;
    OscindaLv2Instance& operator=(const OscindaLv2Instance&) = delete;

    // Any port index; those the plug-in does not have are ignored.
    void connect(std::uint32_t port, void* data);

    // After a run since the last start, a fresh engine takes the old one's
    // place (LV2 wants the history gone) and the ports count as at their
    // defaults until read; otherwise nothing changes, so a host that
    // activates twice in a row loses nothing.
    void activate();

    // Passes the control changes on, reports the speeds in use, then
    // processes the frames, fading to the dry input where the enabled port
    // is off. Allocates nothing and locks nothing.
    void run(std::uint32_t frames);
    // What a run that failed part-way leaves in the connected audio outputs:
    // silence, where a half-written block could be loud.
    void silenceOutputs(std::uint32_t frames);

    OscindaCore& core() { return *engine; }

private:
    OscindaLv2Instance(float sampleRate, std::uint32_t randomSeed);
    // A fresh engine at the instance's rate.
    void startEngine();

    // The enabled port: on unless connected and at 0 or below; NaN keeps
    // what it was.
    bool enabledNow();
    void reportValuesInUse();
    void process(const float* input, float* first, float* second, std::uint32_t frames);
    // Through a copy of the input, which the fade then mixes in.
    void processThroughCopy(const float* input, float* first, float* second, std::uint32_t frames);

    // Made afresh in place at activation.
    std::optional<OscindaCore> engine;
    float sampleRate;
    std::uint32_t randomSeed;
    bool ranSinceStart = false;

    ControlInputs controls;
    BypassFade fade;
    const float* enabledPort = nullptr;
    bool enabled = true;
    const float* input = nullptr;
    float* firstOutput = nullptr;
    float* secondOutput = nullptr;
    float* valuesInUse[kNumControlOutputs] = {};

    // The input, a piece at a time, where it shares memory with an output
    // or the fade needs it after the engine has written the outputs.
    static constexpr std::uint32_t kCopyFrames = 1024;
    float inputCopy[kCopyFrames];
};
