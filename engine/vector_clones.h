// Functions built once per instruction set. On 64-bit Linux, GCC builds each
// function marked OSCINDA_VECTOR_CLONES twice, for the SSE2 every target has
// and for AVX2, and the loader picks one when the module loads, by what the
// processor has. Every other target builds the SSE2 version alone. Both
// compute the same IEEE products lane by lane (no fused multiply-add:
// -ffp-contract=off), so the bits do not depend on which one runs.
//
// A clone set must have internal linkage (a static function or one in an
// unnamed namespace): with external linkage it would be exported from the
// module whatever its visibility says. Each call goes through the loader's
// choice, an indirect call, so mark the function that does a block's whole
// work, not the loops inside it; those are inlined into each version
// (OSCINDA_RUN_LOOP, engine/gate_runs.h) and vectorised for its set.
#pragma once

// GCC only, and not under the sanitizers: their run-time starts after the
// version is picked. OSCINDA_SSE2_ONLY builds the SSE2 version alone, as the
// other targets run it, to measure that one here (bench/README.md).
#if defined(__x86_64__) && defined(__linux__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__) && !defined(OSCINDA_SSE2_ONLY)
#define OSCINDA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define OSCINDA_VECTOR_CLONES
#endif
