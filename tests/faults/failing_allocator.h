// The fault tests' own malloc, calloc, realloc, free and aligned allocators.
// Linked into the test program and exported from it, they stand in for the C
// library's for every module of the process: the plug-in loaded with dlopen,
// libstdc++'s operator new (every form ends in one of them), Xlib, and the
// dynamic loader's thread-local storage. The blocks themselves still come
// from the C library's allocator.
//
// Armed, the allocator counts the calling thread's allocations and makes the
// k-th one fail as a real shortage does: null and ENOMEM from the C
// functions, std::bad_alloc from operator new. Tracking, it keeps every block
// the thread allocated and has not freed yet, optionally with the stack that
// allocated it.
#pragma once

#include <cstddef>

namespace failing_allocator {

constexpr int kStackDepth = 48;

// Return addresses, innermost first.
struct Stack {
    int depth = 0;
    void* frames[kStackDepth] = {};
};

// The caller's stack; its first frame is the caller itself, or the caller's
// caller and so on when callersLeftOut frames are left out.
void captureStack(Stack& stack, int callersLeftOut = 0);

// Counts the calling thread's allocations from zero; the failAt-th one fails
// (none when failAt is 0).
void arm(unsigned long failAt);
// Stops and restarts counting on the calling thread; the count stays.
void pause();
void resume();
unsigned long allocationsCounted();
// Whether the failAt-th allocation came, and the stack that made it (its
// first frame is the allocating function: malloc, calloc, ...).
bool failureMade();
const Stack& failureStack();
// Called on the failing thread right after the failure is recorded, before
// the refused caller goes on (and perhaps takes the process down with it).
void setFailureListener(void (*listener)());

// Keeps the calling thread's blocks from now on, until stopTracking; blocks
// kept before are dropped. Freeing a kept block, on any thread, forgets it.
void startTracking(bool withStacks);
void stopTracking();
// Keeps the thread's blocks again, with those kept before.
void resumeTracking();
std::size_t liveBlocks();
// The stacks of up to capacity live blocks (tracking with stacks); their count.
std::size_t liveBlockStacks(Stack* stacks, std::size_t capacity);

}  // namespace failing_allocator
