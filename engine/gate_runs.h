// The gate's work on whole runs of samples: a closed run (Depth times the
// input into both outputs), an open run (the input copied) and a ramp (a gain
// per sample), written as loops the compiler turns into vector code.
//
// The outputs must come out as the plain per-sample rules make them, whatever
// buffers the host shares: per sample the closed value is computed before
// either output is stored, and in an open phase the first output is stored
// before the second reads the input, so with the input also the first output
// the second output scales what the first stored. Where no buffer is shared
// (SeparateBuffers), one pass writes both outputs through restrict pointers.
// Where the input is one of the outputs (SharedBuffers), a closed run still
// takes one pass (each value computed, then stored to both), while an open
// run takes two, the first output's before the second's. Buffers that
// overlap without being the same are left to the caller (a sample at a time
// keeps the rules there).
//
// Every loop here is inlined into the block loop that calls it, whatever its
// size: the block loop is built once per instruction set
// (engine/vector_clones.h), and a loop is vectorised for the set of the
// function it is compiled in. Inlined, a run also costs no call, which is
// most of what a short block costs.
#pragma once

#include <cstdint>

#define OSCINDA_RUN_LOOP [[gnu::always_inline]] inline

namespace gate_runs {

// The count floats from a and from b share memory.
inline bool overlap(const float* a, const float* b, std::int32_t count) {
    const auto start = reinterpret_cast<std::uintptr_t>(a);
    const auto other = reinterpret_cast<std::uintptr_t>(b);
    const auto bytes = static_cast<std::uintptr_t>(count) * sizeof(float);
    return start < other + bytes && other < start + bytes;
}

// Copies are loops too, not memcpy: one pass that loads each sample once
// and stores it to both outputs beats two calls of the C library's copy at
// every block size a host uses (measured up to 4096 samples), and a short
// run costs no call.
OSCINDA_RUN_LOOP void copyInto(float* __restrict out, const float* __restrict in, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) out[i] = in[i];
}

OSCINDA_RUN_LOOP void copyIntoBoth(float* __restrict first, float* __restrict second, const float* __restrict in,
                                   std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const float sample = in[i];
        first[i] = sample;
        second[i] = sample;
    }
}

OSCINDA_RUN_LOOP void scaleInto(float* __restrict out, const float* __restrict in, float gain, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) out[i] = gain * in[i];
}

OSCINDA_RUN_LOOP void scaleInPlace(float* samples, float gain, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) samples[i] = gain * samples[i];
}

OSCINDA_RUN_LOOP void scaleIntoBoth(float* __restrict first, float* __restrict second, const float* __restrict in,
                                    float gain, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const float value = gain * in[i];
        first[i] = value;
        second[i] = value;
    }
}

OSCINDA_RUN_LOOP void scaleInPlaceAndInto(float* shared, float* __restrict other, float gain, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const float value = gain * shared[i];
        other[i] = value;
        shared[i] = value;
    }
}

OSCINDA_RUN_LOOP void rampInto(float* __restrict out, const float* __restrict in, const float* __restrict gains,
                               std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) out[i] = gains[i] * in[i];
}

OSCINDA_RUN_LOOP void rampInPlace(float* samples, const float* __restrict gains, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) samples[i] = gains[i] * samples[i];
}

OSCINDA_RUN_LOOP void rampIntoBoth(float* __restrict first, float* __restrict second, const float* __restrict in,
                                   const float* __restrict firstGains, const float* __restrict secondGains,
                                   std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const float sample = in[i];
        first[i] = firstGains[i] * sample;
        second[i] = secondGains[i] * sample;
    }
}

// Three buffers apart from each other.
class SeparateBuffers {
public:
    SeparateBuffers(const float* in, float* first, float* second) : in_(in), first_(first), second_(second) {}

    // Closed: depth times the input into both outputs.
    OSCINDA_RUN_LOOP void closed(std::int32_t at, std::int32_t count, float depth) const {
        scaleIntoBoth(first_ + at, second_ + at, in_ + at, depth, count);
    }

    // Open: each output is the input times its gains, or the input itself
    // where its gains are null.
    OSCINDA_RUN_LOOP void open(std::int32_t at, std::int32_t count, const float* firstGains,
                               const float* secondGains) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        if (firstGains != nullptr && secondGains != nullptr) {
            rampIntoBoth(first, second, in, firstGains, secondGains, count);
        } else if (firstGains == nullptr && secondGains == nullptr) {
            copyIntoBoth(first, second, in, count);
        } else {
            if (firstGains != nullptr)
                rampInto(first, in, firstGains, count);
            else
                copyInto(first, in, count);
            if (secondGains != nullptr)
                rampInto(second, in, secondGains, count);
            else
                copyInto(second, in, count);
        }
    }

private:
    const float* in_;
    float* first_;
    float* second_;
};

// Buffers where some are the same buffer, none overlapping another without
// being the same.
class SharedBuffers {
public:
    SharedBuffers(const float* in, float* first, float* second) : in_(in), first_(first), second_(second) {}

    OSCINDA_RUN_LOOP void closed(std::int32_t at, std::int32_t count, float depth) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        if (first == second) {
            scalePass(first, in, depth, count);
        } else if (in == first) {
            // Each value is computed before either output is stored.
            scaleInPlaceAndInto(first, second, depth, count);
        } else if (in == second) {
            scaleInPlaceAndInto(second, first, depth, count);
        } else {
            scaleIntoBoth(first, second, in, depth, count);
        }
    }

    OSCINDA_RUN_LOOP void open(std::int32_t at, std::int32_t count, const float* firstGains,
                               const float* secondGains) const {
        const float* in = in_ + at;
        float* first = first_ + at;
        float* second = second_ + at;
        // The first output is complete before the second reads the input.
        if (firstGains != nullptr)
            rampPass(first, in, firstGains, count);
        else
            copyPass(first, in, count);
        if (secondGains != nullptr)
            rampPass(second, in, secondGains, count);
        else
            copyPass(second, in, count);
    }

private:
    // One output from the input: the same buffer or one apart from it.
    OSCINDA_RUN_LOOP static void scalePass(float* out, const float* in, float gain, std::int32_t count) {
        if (out == in)
            scaleInPlace(out, gain, count);
        else
            scaleInto(out, in, gain, count);
    }

    OSCINDA_RUN_LOOP static void rampPass(float* out, const float* in, const float* gains, std::int32_t count) {
        if (out == in)
            rampInPlace(out, gains, count);
        else
            rampInto(out, in, gains, count);
    }

    OSCINDA_RUN_LOOP static void copyPass(float* out, const float* in, std::int32_t count) {
        if (out != in) copyInto(out, in, count);
    }

    const float* in_;
    float* first_;
    float* second_;
};

}  // namespace gate_runs
