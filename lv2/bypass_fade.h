// The way into and out of bypass, for hosts that switch the plug-in off
// through its lv2:enabled port: instead of a hard cut, both outputs cross
// fade linearly from the gate's output to the dry input over a short fixed
// time, and back again when the port returns to on. The gate keeps running
// under the fade, so coming back it picks up where the song is.
//
// Enabled and settled, the outputs are the gate's, untouched (bit for bit
// the VST module's). Bypassed and settled, they are the input, exactly.
#pragma once

#include <cstdint>

class BypassFade {
public:
    // The fade's length: 10 ms at the instance's rate, at least one sample.
    explicit BypassFade(float sampleRate);

    // Where the fade heads. The first call after a (re)start sets it there
    // at once: a plug-in restored bypassed starts bypassed, with no fade
    // from a gate output it never played.
    void setEnabled(bool enabled);
    // As at instantiation: enabled, and the next setEnabled settles.
    void restart();

    // True while the outputs are the gate's alone: nothing to mix in.
    bool passesGate() const { return enabled && position == 0; }

    // Mixes dry into the gate's outputs over frames samples, a step of the
    // fade per sample. dry must not be either output; the two outputs may
    // be one buffer.
    void mix(const float* dry, float* first, float* second, std::uint32_t frames);

    // Samples from one end of the fade to the other.
    std::uint32_t length() const { return fadeLength; }

private:
    std::uint32_t fadeLength;
    // 0: the gate's output; fadeLength: the dry input.
    std::uint32_t position = 0;
    bool enabled = true;
    bool settled = false;
};
