// The host the LV2 DSP target plays: one instance of the plug-in's LV2
// descriptor at the sample rate the input starts with, its ports connected
// and reconnected to places in the host's memory (any port, shared buffers
// too), control values of any kind written there, runs of any frame count,
// activation in between.
//
// Beside it runs the VST module's own instance (VSTPluginMain), told the
// control changes as a VST host passes them: before each run the host's
// memory is copied, the VST instance plays the run on the copy by the LV2
// port rules (each control input clamped or switched, NaN and unconnected
// ports holding their last value; those whose value changed since it was
// passed on, in port order, but the two periods, passed as the adapter's
// decision orders them whenever they differ from those in use; the speeds
// in use written to the output ports; the audio processed as from separate
// buffers, then faded to the dry input as the enabled port asks), and after
// the plug-in's run the two memories must be the same, bit for bit. The
// VST instance's outputs also keep the output rule (output_rule.h).
#pragma once

#include <lv2/core/lv2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/host_operation.h"
#include "host/aeffect.h"
#include "lv2/bypass_fade.h"
#include "lv2/lv2_ports.h"

class Lv2Session {
public:
    // Instantiates at the sample rate the input's first float gives.
    explicit Lv2Session(FuzzInput& input);
    ~Lv2Session();
    Lv2Session(const Lv2Session&) = delete;
    Lv2Session& operator=(const Lv2Session&) = delete;

    // Plays every operation of input; nothing when no instance was made.
    void play(FuzzInput& input, const OperationTable& operations);

    // The host's memory: three audio buffers of the longest run, then a few
    // one-float control places. A place byte b picks none (0), the start of
    // an audio buffer (1..3) or a control place.
    static constexpr std::size_t kAudioFrames = 8192;
    static constexpr int kAudioBuffers = 3;
    static constexpr int kControlPlaces = 10;
    static constexpr std::size_t kMemoryFloats = kAudioBuffers * kAudioFrames + kControlPlaces;
    static constexpr std::ptrdiff_t kNowhere = -1;
    // Where place byte b points: an offset into the memory, or kNowhere.
    static std::ptrdiff_t placeOf(std::uint8_t b);

private:
    void playOne(HostOperation operation, FuzzInput& input);
    void connect(std::uint32_t port, std::uint8_t place);
    void run(FuzzInput& input);
    void activate();
    void startReference();
    void closeReference();
    void runReference(std::vector<float>& memory, std::uint32_t frames);
    void passChanges(const std::vector<float>& memory);
    std::ptrdiff_t connected(OscindaLv2Port port) const { return connections[port]; }

    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    double sampleRate = 0.0;
    std::vector<float> memory;
    std::vector<float> expected;  // the VST instance's copy of it

    // The VST instance, what each control input holds and what it was last
    // passed, and the fade to the dry input over it.
    AEffect* reference = nullptr;
    float held[kNumControlInputs] = {};
    float passed[kNumControlInputs] = {};
    BypassFade fade{0.0f};
    bool enabled = true;
    bool ranSinceStart = false;
    std::ptrdiff_t connections[kNumOscindaLv2Ports];
    std::vector<float> inputCopy, firstOut, secondOut;
};
