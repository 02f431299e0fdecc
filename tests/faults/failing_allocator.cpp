// The allocators hand every block to the C library's own (its __libc_ entry
// points, which need no lookup and so no allocation of their own), after
// counting it, failing it or keeping it as the calling thread asks.
#include "tests/faults/failing_allocator.h"

#include <errno.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace failing_allocator {
namespace {

// Per thread, plain values: reaching them never allocates.
thread_local bool armed = false;
thread_local unsigned long counted = 0;
thread_local unsigned long failAt = 0;
thread_local bool tracking = false;
// Set while the allocator does its own work (a stack walk may allocate).
thread_local bool busy = false;

bool failed = false;
Stack failedAt;
void (*failureListener)() = nullptr;

// The live blocks of the tracked thread: open addressing, linear probing.
constexpr std::size_t kSlots = std::size_t(1) << 15;
struct Slot {
    void* block;
    Stack stack;
};
Slot slots[kSlots];
std::size_t liveCount = 0;
std::atomic<bool> anyTracked{false};  // lets free skip the table and its lock while it is empty
std::atomic<bool> keepStacks{false};
std::atomic_flag tableLock = ATOMIC_FLAG_INIT;

class TableHold {
public:
    TableHold() {
        while (tableLock.test_and_set(std::memory_order_acquire)) {}
    }
    ~TableHold() { tableLock.clear(std::memory_order_release); }
    TableHold(const TableHold&) = delete;
    TableHold& operator=(const TableHold&) = delete;
};

std::size_t home(const void* block) {
    const auto bits = reinterpret_cast<std::uintptr_t>(block) >> 4;
    return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull) & (kSlots - 1);
}

// Called by the allocating function itself, whose frame comes first in the
// block's stack.
__attribute__((noinline)) void keep(void* block) {
    Stack stack;
    if (keepStacks.load(std::memory_order_relaxed)) {
        busy = true;
        captureStack(stack, 1);
        busy = false;
    }
    const TableHold hold;
    // Half full is already far beyond any session; beyond it probing slows.
    if (liveCount >= kSlots / 2) std::abort();
    std::size_t at = home(block);
    while (slots[at].block != nullptr) at = (at + 1) & (kSlots - 1);
    slots[at].block = block;
    slots[at].stack = stack;
    ++liveCount;
    anyTracked.store(true, std::memory_order_relaxed);
}

// True when block was kept. Later slots of its run move back so that no
// lookup stops early at the hole.
bool forget(void* block) {
    if (!anyTracked.load(std::memory_order_relaxed)) return false;
    const TableHold hold;
    std::size_t at = home(block);
    while (slots[at].block != block) {
        if (slots[at].block == nullptr) return false;
        at = (at + 1) & (kSlots - 1);
    }
    slots[at].block = nullptr;
    if (--liveCount == 0) anyTracked.store(false, std::memory_order_relaxed);
    for (std::size_t next = (at + 1) & (kSlots - 1); slots[next].block != nullptr; next = (next + 1) & (kSlots - 1)) {
        const std::size_t wanted = home(slots[next].block);
        // Moves back unless its home lies in (at, next], cyclically.
        const bool stays = at <= next ? (at < wanted && wanted <= next) : (at < wanted || wanted <= next);
        if (stays) continue;
        slots[at] = slots[next];
        slots[next].block = nullptr;
        at = next;
    }
    return true;
}

// Counts one allocation of the calling thread; true when it is the one to
// fail. Inlined into each allocating function, which so comes first in the
// stack recorded.
__attribute__((always_inline)) inline bool failsNow() {
    if (!armed || busy) return false;
    if (++counted != failAt) return false;
    busy = true;
    captureStack(failedAt, 0);
    failed = true;
    if (failureListener != nullptr) failureListener();
    busy = false;
    return true;
}

__attribute__((always_inline)) inline void* noteAllocated(void* block) {
    if (block != nullptr && tracking && !busy) keep(block);
    return block;
}

void* refused() {
    errno = ENOMEM;
    return nullptr;
}

bool isPowerOfTwo(std::size_t value) { return value != 0 && (value & (value - 1)) == 0; }

__attribute__((always_inline)) inline void* alignedBlock(std::size_t alignment, std::size_t size) {
    if (failsNow()) return refused();
    return noteAllocated(__libc_memalign(alignment, size));
}

// The first stack walk loads the unwinder, which allocates: done once here,
// before anything is armed.
struct UnwinderWarmUp {
    UnwinderWarmUp() {
        Stack stack;
        captureStack(stack, 0);
    }
} unwinderWarmUp;

}  // namespace

__attribute__((noinline)) void captureStack(Stack& stack, int callersLeftOut) {
    constexpr int kMostLeftOut = 4;
    void* frames[kStackDepth + 1 + kMostLeftOut];
    // Frame 0 is this function.
    const int skipped = 1 + (callersLeftOut < kMostLeftOut ? callersLeftOut : kMostLeftOut);
    const int depth = backtrace(frames, kStackDepth + skipped);
    stack.depth = depth > skipped ? depth - skipped : 0;
    for (int frame = 0; frame < stack.depth; ++frame) stack.frames[frame] = frames[frame + skipped];
}

void arm(unsigned long failingAllocation) {
    counted = 0;
    failAt = failingAllocation;
    failed = false;
    failedAt = Stack();
    armed = true;
}

void pause() { armed = false; }
void resume() { armed = true; }
unsigned long allocationsCounted() { return counted; }
bool failureMade() { return failed; }
const Stack& failureStack() { return failedAt; }

void setFailureListener(void (*listener)()) { failureListener = listener; }

void startTracking(bool withStacks) {
    {
        const TableHold hold;
        // An empty table is all null already; clearing it anyway would touch
        // every page of it in each fresh child.
        if (liveCount != 0)
            for (Slot& slot : slots) slot.block = nullptr;
        liveCount = 0;
    }
    keepStacks.store(withStacks, std::memory_order_relaxed);
    tracking = true;
}

void stopTracking() { tracking = false; }
void resumeTracking() { tracking = true; }

std::size_t liveBlocks() {
    const TableHold hold;
    return liveCount;
}

std::size_t liveBlockStacks(Stack* stacks, std::size_t capacity) {
    const TableHold hold;
    std::size_t found = 0;
    for (const Slot& slot : slots) {
        if (slot.block == nullptr) continue;
        if (found < capacity) stacks[found] = slot.stack;
        ++found;
    }
    return found < capacity ? found : capacity;
}

}  // namespace failing_allocator

using failing_allocator::alignedBlock;
using failing_allocator::failsNow;
using failing_allocator::forget;
using failing_allocator::isPowerOfTwo;
using failing_allocator::noteAllocated;
using failing_allocator::refused;

extern "C" {

void* malloc(std::size_t size) {
    if (failsNow()) return refused();
    return noteAllocated(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    if (failsNow()) return refused();
    return noteAllocated(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    if (block == nullptr) return malloc(size);
    if (size == 0) {
        forget(block);
        return __libc_realloc(block, 0);  // frees it
    }
    // A failed realloc leaves the block as it was.
    if (failsNow()) return refused();
    void* moved = __libc_realloc(block, size);
    // A block kept before stays kept at its new place; one allocated before
    // tracking began is not new memory.
    if (moved != nullptr && forget(block)) failing_allocator::keep(moved);
    return moved;
}

void free(void* block) {
    if (block == nullptr) return;
    forget(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) { return alignedBlock(alignment, size); }

void* aligned_alloc(std::size_t alignment, std::size_t size) { return alignedBlock(alignment, size); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    if (!isPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    if (failsNow()) return ENOMEM;
    void* block = noteAllocated(__libc_memalign(alignment, size));
    if (block == nullptr) return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(std::size_t size) { return alignedBlock(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size); }

void* pvalloc(std::size_t size) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return alignedBlock(page, (size + page - 1) / page * page);
}

}  // extern "C"
