// The gate: a closed phase at gain `depth`, then an open phase at full level
// entered and left through linear ramps, each phase half a sweep period long.
//
// The rules are per sample. In a closed phase both outputs are depth * x. In
// an open phase the first output takes the gain the counters give (the
// opening ramp while rampUpCount >= 2, then the input itself, then the
// closing ramp once at most 20 samples are left) and steps them; the second
// output makes the same choice with the counters as just left, one ramp step
// ahead. A sample that finds halfPeriodLeft <= 0 ends its phase, and the
// owner sizes the next one (the effect asks its rate sweep). Any split of a
// stream into blocks gives the same bits.
//
// The loop below applies those rules a run at a time: a whole closed stretch,
// a whole stretch of open input, a whole ramp, each ending at the block's end
// or where the next rule takes over. Within a run the rule is the same for
// every sample, so the run is one tight loop; the state lives in locals for
// the block, and Depth is read once per block, where the per-sample loop read
// it too.
//
// What a short block costs is mostly what surrounds its runs. A block that
// lies inside one closed run or one run of open input (most blocks, when
// phases are long against blocks) is tested for that first and is that
// run's loop alone; any other block takes the run-wise loop. Both are built
// per instruction set and way of sharing the buffers (engine/vector_clones.h),
// so a block makes one call through the loader's choice and none per run.
// What only some blocks need (the run-wise loop, shared buffers, buffers
// that overlap) stays out of line, so the common block saves no registers
// and sets up no frame.
#include "engine/gate.h"

#include <cstring>

#include "engine/gate_runs.h"
#include "engine/vector_clones.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// Samples of the phase under way that fit in room, counting the sample that
// ends it: the phase ends after the sample that sees left <= 0.
std::int32_t untilPhaseEnd(std::int32_t left, std::int32_t room) {
    if (left >= room) return room;
    return left <= 0 ? 1 : left + 1;
}

std::int32_t shorter(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

// The run-wise loop over count samples of buffers (SeparateBuffers or
// SharedBuffers).
template <class Buffers>
[[gnu::always_inline]] inline void gateRuns(GateState& state, RampGains& rampGains, const Buffers& buffers,
                                            std::int32_t count, float depth, Gate::PhaseLengths& phases) {
    bool closed = state.closedPhase;
    std::int32_t left = state.halfPeriodLeft;
    std::int32_t up = state.rampUpCount;
    std::int32_t down = state.rampDownCount;

    for (std::int32_t at = 0; at < count;) {
        const std::int32_t room = count - at;
        std::int32_t length = 0;
        if (closed) {
            // depth * x in float equals the double product rounded to float:
            // the exact product of two floats fits in a double.
            length = untilPhaseEnd(left, room);
            buffers.closed(at, length, depth);
        } else if (up >= 2) {
            // Opening ramp: the first output at counts up, up - 1, ... The
            // second output reads one count lower, except on the ramp's last
            // sample (count 2), where the counter is spent and the second
            // output already follows what comes next.
            length = shorter(up - 1, untilPhaseEnd(left, room));
            rampGains.prepare(depth);
            const bool endsRamp = length == up - 1;
            const bool closingNext = left - (length - 1) <= kClosingThreshold;
            const float* lastSecondGain = endsRamp && closingNext ? rampGains.rising(down) : nullptr;
            buffers.openingRamp(at, length, rampGains.falling(up), rampGains.falling(up - 1), endsRamp, lastSecondGain);
            up -= length;
        } else if (left > kClosingThreshold) {
            // Open: the input itself until the closing ramp is due.
            length = shorter(left - kClosingThreshold, room);
            buffers.open(at, length, nullptr, nullptr);
        } else {
            // Closing ramp: counts down, down + 1, ... to the phase's end.
            length = untilPhaseEnd(left, room);
            rampGains.prepare(depth);
            buffers.open(at, length, rampGains.rising(down), rampGains.rising(down + 1));
            down += length;
        }
        at += length;
        if (left < length) {
            // The run's last sample saw left <= 0: the next phase begins,
            // and that sample's countdown already counts against it.
            state.beginPhase(!closed, phases.nextHalfPeriod());
            closed = state.closedPhase;
            left = state.halfPeriodLeft - 1;
            up = state.rampUpCount;
            down = state.rampDownCount;
        } else {
            left -= length;
        }
    }

    state.closedPhase = closed;
    state.halfPeriodLeft = left;
    state.rampUpCount = up;
    state.rampDownCount = down;
}

// The versions a block calls, one call through the loader's choice each: a
// block inside one run, per kind of run, and the run-wise loop.
OSCINDA_VECTOR_CLONES void closedSeparate(const float* in, float* first, float* second, std::int32_t count,
                                          float depth) {
    gate_runs::SeparateBuffers(in, first, second, count).closed(0, count, depth);
}

OSCINDA_VECTOR_CLONES void openSeparate(const float* in, float* first, float* second, std::int32_t count) {
    gate_runs::SeparateBuffers(in, first, second, count).open(0, count, nullptr, nullptr);
}

OSCINDA_VECTOR_CLONES void closedShared(const float* in, float* first, float* second, std::int32_t count, float depth) {
    gate_runs::SharedBuffers(in, first, second, count).closed(0, count, depth);
}

OSCINDA_VECTOR_CLONES void openShared(const float* in, float* first, float* second, std::int32_t count) {
    gate_runs::SharedBuffers(in, first, second, count).open(0, count, nullptr, nullptr);
}

OSCINDA_VECTOR_CLONES void separateRuns(GateState& state, RampGains& rampGains, const float* in, float* first,
                                        float* second, std::int32_t count, float depth, Gate::PhaseLengths& phases) {
    gateRuns(state, rampGains, gate_runs::SeparateBuffers(in, first, second, count), count, depth, phases);
}

OSCINDA_VECTOR_CLONES void sharedRuns(GateState& state, RampGains& rampGains, const float* in, float* first,
                                      float* second, std::int32_t count, float depth, Gate::PhaseLengths& phases) {
    gateRuns(state, rampGains, gate_runs::SharedBuffers(in, first, second, count), count, depth, phases);
}

// An open run copied into outputs of which one is the input's own buffer:
// one memcpy for the other output, or two (outputs shared) in the order of
// the per-sample rules. For one output the C library's copy (wider stores
// or the string instructions, whatever suits the processor) beats the
// eights from this many samples on (measured on the machine of
// bench/README.md); for two separate outputs the eights' single pass wins.
// Kept out of the versions per instruction set: a function that calls
// memcpy saves registers and sets up a frame before anything else, which
// every short block would pay for too.
constexpr std::int32_t kLibraryCopyFrom = 256;

[[gnu::noinline]] void openSharedByLibrary(const float* in, float* first, float* second, std::int32_t count) {
    const auto bytes = static_cast<std::size_t>(count) * sizeof(float);
    if (first != in) std::memcpy(first, in, bytes);
    if (second != in) std::memcpy(second, in, bytes);
}

// The count samples from state lie in one run: all of a closed phase's
// samples but its last are closed, and an open phase is the input itself
// from the opening ramp's end until at most 20 samples are left.
bool withinOneRun(const GateState& state, std::int32_t count) {
    if (state.closedPhase) return state.halfPeriodLeft >= count;
    return state.rampUpCount < 2 && state.halfPeriodLeft - kClosingThreshold >= count;
}

}  // namespace

void Gate::process(const float* in, float* first, float* second, std::int32_t count) {
    if (count <= 0) return;
    if (gate_runs::overlap(in, first, count) || gate_runs::overlap(in, second, count) ||
        gate_runs::overlap(first, second, count))
        return processShared(in, first, second, count);
    if (!withinOneRun(state, count)) return processSeparateRuns(in, first, second, count);
    // The run ends with the block, so the phase's countdown is all that moves.
    state.halfPeriodLeft -= count;
    if (state.closedPhase) return closedSeparate(in, first, second, count, depth.load(kRelaxed));
    openSeparate(in, first, second, count);
}

void Gate::processShared(const float* in, float* first, float* second, std::int32_t count) {
    // Some overlap: the same buffer twice is the common case, tested first.
    if ((in != first && gate_runs::overlap(in, first, count)) ||
        (in != second && gate_runs::overlap(in, second, count)) ||
        (first != second && gate_runs::overlap(first, second, count)))
        return processSampleBySample(in, first, second, count);
    if (!withinOneRun(state, count)) return processSharedRuns(in, first, second, count);
    state.halfPeriodLeft -= count;
    if (state.closedPhase) return closedShared(in, first, second, count, depth.load(kRelaxed));
    if (count >= kLibraryCopyFrom) return openSharedByLibrary(in, first, second, count);
    openShared(in, first, second, count);
}

void Gate::processSeparateRuns(const float* in, float* first, float* second, std::int32_t count) {
    separateRuns(state, rampGains, in, first, second, count, depth.load(kRelaxed), phases);
}

void Gate::processSharedRuns(const float* in, float* first, float* second, std::int32_t count) {
    sharedRuns(state, rampGains, in, first, second, count, depth.load(kRelaxed), phases);
}

void Gate::processSampleBySample(const float* in, float* first, float* second, std::int32_t count) {
    // Buffers offset into each other: a sample at a time keeps the
    // per-sample order of reads and stores (the buffers of one sample are
    // apart or the same).
    for (std::int32_t i = 0; i < count; ++i) process(in + i, first + i, second + i, 1);
}
