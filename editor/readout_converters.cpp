#include "editor/readout_converters.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "common/number_text.h"
#include "common/saturating_cast.h"

namespace {

// The read-outs' buffers hold far more; these are the texts' own lengths.
constexpr std::int32_t kSpeedChars = 5;
constexpr std::int32_t kChangeTimeChars = 4;
constexpr int kDepthBufferSize = 12;  // "-2147483648" and the terminator

}  // namespace

void depthToText(float value, char* text) {
    if (text == nullptr) return;
    // Truncated, not rounded: Depth 0.07 (just over 0.07 as a float) is 92.
    const std::int32_t percent = truncateToInt32(100.0 - 100.0 * static_cast<double>(value));
    std::snprintf(text, kDepthBufferSize, "%d", static_cast<int>(percent));
}

void speedToText(float value, char* text) {
    if (text == nullptr) return;
    // 1 / 0 is infinite, which the number text shows as its overflow text.
    const float rate =
        value == 0.0f ? std::numeric_limits<float>::infinity() : static_cast<float>(1.0 / static_cast<double>(value));
    floatToText(rate, text, kSpeedChars);
}

void changeTimeToText(float value, char* text) {
    if (text == nullptr) return;
    // With Change Rate p = 1 - value this is 15p + 0.1 s: on purpose not the
    // engine's change time, (p + 0.1) x 15 s, which is 1.4 s longer.
    const auto seconds = static_cast<float>((1.0 - static_cast<double>(value)) * 15.0 + 0.1);
    floatToText(seconds, text, kChangeTimeChars);
}
