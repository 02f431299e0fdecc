#include "lv2/bypass_fade.h"

#include <cmath>

namespace {

constexpr double kFadeSeconds = 0.01;
// Beyond any rate a host runs at; keeps the position exact as a float.
constexpr double kLongestFade = 1 << 24;

std::uint32_t fadeSamples(float sampleRate) {
    const double samples = std::round(static_cast<double>(sampleRate) * kFadeSeconds);
    // Written so that NaN gives the shortest fade.
    if (!(samples >= 1.0)) return 1;
    return static_cast<std::uint32_t>(samples < kLongestFade ? samples : kLongestFade);
}

}  // namespace

BypassFade::BypassFade(float sampleRate) : fadeLength(fadeSamples(sampleRate)) {}

void BypassFade::setEnabled(bool on) {
    enabled = on;
    if (settled) return;
    settled = true;
    position = on ? 0 : fadeLength;
}

void BypassFade::restart() {
    enabled = true;
    settled = false;
    position = 0;
}

void BypassFade::mix(const float* dry, float* first, float* second, std::uint32_t frames) {
    const auto length = static_cast<float>(fadeLength);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // One step towards the end the port asks for, then that step's mix:
        // the first sample after a switch is already 1/length on the way, the
        // length-th is at the end.
        if (enabled) {
            if (position == 0) return;  // the rest is the gate's own
            --position;
        } else if (position < fadeLength) {
            ++position;
        }
        if (position == 0) continue;
        if (position == fadeLength) {
            first[i] = dry[i];
            second[i] = dry[i];
            continue;
        }
        // dry's share, rising by 1/length a step as the gate's falls. Both
        // outputs are read before either is written: where a host gives
        // them one buffer, each is faded once, as from separate buffers.
        const float share = static_cast<float>(position) / length;
        const float firstFaded = first[i] * (1.0f - share) + dry[i] * share;
        const float secondFaded = second[i] * (1.0f - share) + dry[i] * share;
        first[i] = firstFaded;
        second[i] = secondFaded;
    }
}
