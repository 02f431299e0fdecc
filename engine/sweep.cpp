// The rate sweep's arithmetic: all of it in double, rounded to float where
// marked.
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/phase_length.h"
#include "engine/rate_sweep.h"

namespace {

// Length in seconds of the first change, whatever Change Rate says.
constexpr double kFirstChangeSeconds = 10.0;

}  // namespace

RateSweep::RateSweep(float sampleRate)
    : changeLength(atLeastOneSample(truncateToInt32(static_cast<double>(sampleRate) * kFirstChangeSeconds))) {}

SweepPhase RateSweep::nextPhase(const SweepSettings& settings, float sampleRate) {
    // Taken from the settings at every call, so a moved period is heard at
    // the next phase at the same relative position.
    const double difference = static_cast<double>(settings.slowPeriod) - static_cast<double>(settings.fastPeriod);

    // The end of a change is noticed only here, so the phase that overshoots
    // it has already run in full; the overshoot is dropped.
    if (changePosition >= changeLength) {
        sweepRising = !sweepRising;
        changePosition = 0;
        std::int32_t length =
            truncateToInt32(static_cast<double>(sampleRate) * static_cast<double>(settings.changeTime));
        if (settings.randomChange) {
            // Keeps between half (draw 0) and all (draw 32767) of the change.
            const int draw = randomGenerator.next();
            length = truncateToInt32((draw / static_cast<double>(RandomGenerator::kMaximum) + 1.0) * length * 0.5);
        }
        changeLength = atLeastOneSample(length);
    }

    // The period's change per sample of the change. The same difference
    // over the same length gives the same quotient, so it is divided again
    // only when one of them moved (the difference compared bit for bit).
    std::uint64_t differenceBits = 0;
    std::memcpy(&differenceBits, &difference, sizeof differenceBits);
    if (differenceBits != stepDifferenceBits || changeLength != stepLength) {
        step = difference / changeLength;
        stepDifferenceBits = differenceBits;
        stepLength = changeLength;
    }

    const float offset = static_cast<float>(step * changePosition);
    const float period = sweepRising ? static_cast<float>(static_cast<double>(settings.fastPeriod) + offset)
                                     : static_cast<float>(static_cast<double>(settings.slowPeriod) - offset);

    // The position counts exactly the phase lengths the gate derives from
    // the periods; it sticks at the top instead of wrapping, which ends the
    // change at the next call.
    const std::int32_t halfPeriod = halfPeriodSamples(sampleRate, period);
    const std::int64_t position = static_cast<std::int64_t>(changePosition) + halfPeriod;
    constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
    changePosition = static_cast<std::int32_t>(position < kMaxPosition ? position : kMaxPosition);
    return {period, halfPeriod};
}
