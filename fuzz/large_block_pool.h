// The fuzz targets' pool of large blocks (see large_block_pool.cpp), which
// takes over operator new and delete for them, and the check that a session
// leaves none of them behind.
#pragma once

#include <cstddef>

#include "fuzz/fuzz_failure.h"

// How many of the pool's blocks are live now.
std::size_t largeBlocksLive();

// Plays a session; when it leaves large blocks live, plays it once more. A
// cache the first session filled (the artwork at a new scale) is full by
// then, so blocks left behind again were lost. LeakSanitizer does not see
// the pool's blocks; this is their leak check.
template <class Session>
void playCheckingLargeBlocks(Session session) {
    const std::size_t before = largeBlocksLive();
    session();
    if (largeBlocksLive() == before) return;
    const std::size_t again = largeBlocksLive();
    session();
    if (largeBlocksLive() > again) fuzzFailure("the session left %zu large blocks behind", largeBlocksLive() - again);
}
