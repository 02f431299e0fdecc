/*
 * Replaces the program's global operator new and delete with wrappers around malloc and free. The
 * wrappers count the blocks that are alive and can pick out one later allocation, either to fail
 * it or to run a hook just before it. The atomics here are shared by both halves: failAllocation
 * or interruptAllocation arms a countdown, and each allocation decrements it. The allocation that
 * brings it to zero sets came. disarm clears the countdown and returns that flag.
 */
#include "tests/editor/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> live{0};
std::atomic<long> countdown{0};  // 0: disarmed
std::atomic<bool> came{false};
void (*actionBefore)() = nullptr;  // null: the allocation fails

void* allocate(std::size_t size) {
    // The load comes first so that a disarmed probe stays at 0 instead of counting below it. With
    // a count of 2, the first allocation takes the countdown to 1. The second sees 1 returned, so
    // it is the chosen one, and it leaves the countdown at 0. The action therefore runs with the
    // probe disarmed.
    if (countdown.load(std::memory_order_relaxed) > 0 && countdown.fetch_sub(1, std::memory_order_relaxed) == 1) {
        came.store(true, std::memory_order_relaxed);
        if (actionBefore == nullptr) throw std::bad_alloc();
        actionBefore();
    }
    // Zero bytes become one, so a null result from malloc always means failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void release(void* block) noexcept {
    // Null deletes are not counted, which keeps liveBlocks balanced.
    if (block == nullptr) return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace allocation_probe {

long liveBlocks() { return live.load(std::memory_order_relaxed); }

void failAllocation(long count) {
    actionBefore = nullptr;
    came.store(false, std::memory_order_relaxed);
    countdown.store(count, std::memory_order_relaxed);
}

void interruptAllocation(long count, void (*action)()) {
    actionBefore = action;
    came.store(false, std::memory_order_relaxed);
    countdown.store(count, std::memory_order_relaxed);
}

bool disarm() {
    countdown.store(0, std::memory_order_relaxed);
    return came.load(std::memory_order_relaxed);
}

}  // namespace allocation_probe

// Every form that pairs with the plain delete, the non-throwing ones included
// (a sanitizer's runtime would otherwise serve those itself).
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
