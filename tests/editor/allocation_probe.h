// A probe in the program's operator new and delete (link it into one test
// program of its own: it replaces them for the whole program). It counts
// the blocks alive, and can make a chosen allocation from now on throw
// std::bad_alloc, or run an action just before it.
#pragma once

namespace allocation_probe {

// Blocks allocated with operator new and not yet deleted.
long liveBlocks();

// The count-th allocation from now (1: the next one) throws std::bad_alloc.
void failAllocation(long count);
// Just before the count-th allocation from now, action runs, with the probe
// already disarmed.
void interruptAllocation(long count, void (*action)());
// Disarms the probe; true when the chosen allocation came.
bool disarm();

}  // namespace allocation_probe
