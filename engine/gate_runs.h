// The gate's work on whole runs of samples: a closed run (Depth times the
// input into both outputs), an open run (the input copied) and a ramp (a gain
// per sample), eight samples at a time.
//
// The outputs must come out as the plain per-sample rules make them, whatever
// buffers the host shares: per sample the closed value is computed before
// either output is stored, and in an open phase the first output is stored
// before the second reads the input, so with the input also the first output
// the second output scales what the first stored. Where no buffer is shared
// (SeparateBuffers), one pass writes both outputs. Where the input is one of
// the outputs (SharedBuffers), a closed run still takes one pass (each value
// computed, then stored to both), while an open run takes two, the first
// output's before the second's. Buffers that overlap without being the same
// are left to the caller (a sample at a time keeps the rules there).
//
// Every function here is inlined into the block loop that calls it, whatever
// its size: the block loop is built once per instruction set
// (engine/vector_clones.h), and the eights become that set's vectors. Inlined,
// a run also costs no call, which is most of what a short block costs.
#pragma once

#include <cstdint>

#include "engine/ramp_gains.h"

#define OSCINDA_RUN_LOOP [[gnu::always_inline]] inline

namespace gate_runs {

// The count floats from a and from b share memory.
inline bool overlap(const float* a, const float* b, std::int32_t count) {
    const auto start = reinterpret_cast<std::uintptr_t>(a);
    const auto other = reinterpret_cast<std::uintptr_t>(b);
    const auto bytes = static_cast<std::uintptr_t>(count) * sizeof(float);
    return start < other + bytes && other < start + bytes;
}

// Eight consecutive samples. Each operation below reads all eight before it
// stores any, so the compiler makes one AVX vector of them or two SSE ones
// (GCC's straight-line vectoriser; gate.cpp is built without the loop
// vectoriser, whose versions of these loops test the buffers for overlap at
// every run and keep a scalar loop for the rest). A lane's product is the
// IEEE product of the per-sample rule whatever the vector's width.
constexpr std::int32_t kLanes = 8;
static_assert(RampGains::kReadPast >= kLanes - 1);

struct Eight {
    float lane[kLanes];
};

OSCINDA_RUN_LOOP Eight loadEight(const float* samples) {
    Eight eight;
    for (std::int32_t k = 0; k < kLanes; ++k) eight.lane[k] = samples[k];
    return eight;
}

OSCINDA_RUN_LOOP void storeEight(float* samples, const Eight& eight) {
    for (std::int32_t k = 0; k < kLanes; ++k) samples[k] = eight.lane[k];
}

OSCINDA_RUN_LOOP Eight times(float gain, const Eight& samples) {
    Eight product;
    for (std::int32_t k = 0; k < kLanes; ++k) product.lane[k] = gain * samples.lane[k];
    return product;
}

OSCINDA_RUN_LOOP Eight times(const Eight& gains, const Eight& samples) {
    Eight product;
    for (std::int32_t k = 0; k < kLanes; ++k) product.lane[k] = gains.lane[k] * samples.lane[k];
    return product;
}

// A run into outputs apart from the input: eight(at) for at = 0, 8, 16, ...
// and, where count is no multiple of eight, once more for the last eight,
// which overlap the eight before (a sample worked twice is stored twice with
// the same value). No loop is left for the rest: a ramp is 18 to 21 samples,
// a short block's run all of it. A run shorter than eight, with room for
// eight before the block ends, is worked as eight all the same: the runs
// after it in the block store their own samples over the ones it stored
// past its end (outputs apart from the input, so no later run reads them).
// Only a short run at the block's end goes a sample at a time, one(i).
template <class EightAt, class OneAt>
OSCINDA_RUN_LOOP void apartFromInput(std::int32_t count, std::int32_t room, EightAt eight, OneAt one) {
    if (count < kLanes) {
        if (room >= kLanes) return eight(0);
        for (std::int32_t i = 0; i < count; ++i) one(i);
        return;
    }
    for (std::int32_t at = 0; at < count - kLanes; at += kLanes) eight(at);
    eight(count - kLanes);
}

// A run that stores into the input's own buffer: a sample worked twice would
// be worked on its own result, so the eights do not overlap and the rest go
// a sample at a time.
template <class EightAt, class OneAt>
OSCINDA_RUN_LOOP void intoInput(std::int32_t count, EightAt eight, OneAt one) {
    std::int32_t at = 0;
    for (; at + kLanes <= count; at += kLanes) eight(at);
    for (; at < count; ++at) one(at);
}

// Three buffers apart from each other, a block of blockLength samples.
class SeparateBuffers {
public:
    SeparateBuffers(const float* in, float* first, float* second, std::int32_t blockLength)
        : in_(in), first_(first), second_(second), blockLength_(blockLength) {}

    // Closed: depth times the input into both outputs.
    OSCINDA_RUN_LOOP void closed(std::int32_t at, std::int32_t count, float depth) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        apartFromInput(
            count, blockLength_ - at,
            [=](std::int32_t i) {
                const Eight value = times(depth, loadEight(in + i));
                storeEight(first + i, value);
                storeEight(second + i, value);
            },
            [=](std::int32_t i) { first[i] = second[i] = depth * in[i]; });
    }

    // Open: both outputs the input times their gains, or (gains null) both
    // the input itself.
    OSCINDA_RUN_LOOP void open(std::int32_t at, std::int32_t count, const float* firstGains,
                               const float* secondGains) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        if (firstGains != nullptr && secondGains != nullptr) {
            apartFromInput(
                count, blockLength_ - at,
                [=](std::int32_t i) {
                    const Eight sample = loadEight(in + i);
                    const Eight firstValue = times(loadEight(firstGains + i), sample);
                    const Eight secondValue = times(loadEight(secondGains + i), sample);
                    storeEight(first + i, firstValue);
                    storeEight(second + i, secondValue);
                },
                [=](std::int32_t i) {
                    const float sample = in[i];
                    first[i] = firstGains[i] * sample;
                    second[i] = secondGains[i] * sample;
                });
        } else {
            apartFromInput(
                count, blockLength_ - at,
                [=](std::int32_t i) {
                    const Eight sample = loadEight(in + i);
                    storeEight(first + i, sample);
                    storeEight(second + i, sample);
                },
                [=](std::int32_t i) { first[i] = second[i] = in[i]; });
        }
    }

    // A run of the opening ramp: both outputs ramped by their gains. Where
    // the run ends the ramp (endsRamp), the second output's last sample
    // already follows what comes next: the closing ramp's lastSecondGain,
    // or the input itself where that is null. Here it is stored over the
    // ramped one, so the run stays one pass.
    OSCINDA_RUN_LOOP void openingRamp(std::int32_t at, std::int32_t count, const float* firstGains,
                                      const float* secondGains, bool endsRamp, const float* lastSecondGain) const {
        open(at, count, firstGains, secondGains);
        if (!endsRamp) return;
        const std::int32_t last = at + count - 1;
        const float sample = in_[last];
        second_[last] = lastSecondGain != nullptr ? *lastSecondGain * sample : sample;
    }

private:
    const float* in_;
    float* first_;
    float* second_;
    std::int32_t blockLength_;
};

// Buffers where some are the same buffer, none overlapping another without
// being the same, a block of blockLength samples. A pass into the input's
// own buffer works it in place; a pass into another buffer works as for
// separate buffers, since no later run reads that buffer.
class SharedBuffers {
public:
    SharedBuffers(const float* in, float* first, float* second, std::int32_t blockLength)
        : in_(in), first_(first), second_(second), blockLength_(blockLength) {}

    OSCINDA_RUN_LOOP void closed(std::int32_t at, std::int32_t count, float depth) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        const std::int32_t room = blockLength_ - at;
        if (first == second) {
            scalePass(first, in, depth, count, room);
        } else if (in == first) {
            scaleInPlaceAndInto(first, second, depth, count);
        } else if (in == second) {
            scaleInPlaceAndInto(second, first, depth, count);
        } else {
            SeparateBuffers(in_, first_, second_, blockLength_).closed(at, count, depth);
        }
    }

    OSCINDA_RUN_LOOP void open(std::int32_t at, std::int32_t count, const float* firstGains,
                               const float* secondGains) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        const std::int32_t room = blockLength_ - at;
        // The first output is complete before the second reads the input.
        if (firstGains != nullptr)
            rampPass(first, in, firstGains, count, room);
        else
            copyPass(first, in, count, room);
        if (secondGains != nullptr)
            rampPass(second, in, secondGains, count, room);
        else
            copyPass(second, in, count, room);
    }

    // As SeparateBuffers::openingRamp, in the per-sample order: the last
    // sample of a run that ends the ramp apart, its first output stored
    // before the second reads the input.
    OSCINDA_RUN_LOOP void openingRamp(std::int32_t at, std::int32_t count, const float* firstGains,
                                      const float* secondGains, bool endsRamp, const float* lastSecondGain) const {
        const std::int32_t withRamp = endsRamp ? count - 1 : count;
        if (withRamp > 0) open(at, withRamp, firstGains, secondGains);
        if (endsRamp) open(at + withRamp, 1, firstGains + withRamp, lastSecondGain);
    }

private:
    // The input's buffer and another one: each value is computed before
    // either output is stored.
    OSCINDA_RUN_LOOP static void scaleInPlaceAndInto(float* shared, float* other, float gain, std::int32_t count) {
        intoInput(
            count,
            [=](std::int32_t i) {
                const Eight value = times(gain, loadEight(shared + i));
                storeEight(other + i, value);
                storeEight(shared + i, value);
            },
            [=](std::int32_t i) { other[i] = shared[i] = gain * shared[i]; });
    }

    // One output from the input: the same buffer or one apart from it.
    OSCINDA_RUN_LOOP static void scalePass(float* out, const float* in, float gain, std::int32_t count,
                                           std::int32_t room) {
        const auto eight = [=](std::int32_t i) { storeEight(out + i, times(gain, loadEight(in + i))); };
        const auto one = [=](std::int32_t i) { out[i] = gain * in[i]; };
        if (out == in)
            intoInput(count, eight, one);
        else
            apartFromInput(count, room, eight, one);
    }

    OSCINDA_RUN_LOOP static void rampPass(float* out, const float* in, const float* gains, std::int32_t count,
                                          std::int32_t room) {
        const auto eight = [=](std::int32_t i) { storeEight(out + i, times(loadEight(gains + i), loadEight(in + i))); };
        const auto one = [=](std::int32_t i) { out[i] = gains[i] * in[i]; };
        if (out == in)
            intoInput(count, eight, one);
        else
            apartFromInput(count, room, eight, one);
    }

    OSCINDA_RUN_LOOP static void copyPass(float* out, const float* in, std::int32_t count, std::int32_t room) {
        if (out == in) return;
        apartFromInput(
            count, room, [=](std::int32_t i) { storeEight(out + i, loadEight(in + i)); },
            [=](std::int32_t i) { out[i] = in[i]; });
    }

    const float* in_;
    float* first_;
    float* second_;
    std::int32_t blockLength_;
};

}  // namespace gate_runs
