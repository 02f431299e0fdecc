// Large blocks for the fuzz targets: operator new and delete for blocks of
// 64 KiB to 64 MiB (a panel's pixels, a picture at a scale) served from
// memory the target keeps, everything else from AddressSanitizer as before.
//
// Why: AddressSanitizer maps every block above 128 KiB afresh and unmaps it
// when it leaves its quarantine, and on this kind of machine each new page
// costs some 25 us to fault in. An editor opened at 3x touched 1,500 new
// pages for its frame alone, every input. Here a freed block keeps its pages
// (transparent huge pages where the kernel gives them) and serves a later
// block of the same size class.
//
// What AddressSanitizer still sees: every byte of a slot outside the live
// block is poisoned (before it, after it, all of it once freed), so an
// access out of bounds or after the free is reported as a use of poisoned
// memory; a freed block waits in a quarantine of 16 MiB (two panels at 3x,
// two dozen at 1x: more than one input frees) before its slot is used
// again, as AddressSanitizer holds its own blocks back. The quarantine is
// also what a process touches before its slots come round again: each new
// page here is slow to fault in too. The pool itself reports a
// free of an address it never gave, a double free, delete[] on a block made
// by new (and the reverse) and a sized delete of another size; the targets
// count the blocks an input leaves live (largeBlocksLive). Live blocks are
// roots for LeakSanitizer, so what they point to is not taken for a leak.
//
// The small path keeps AddressSanitizer's checks whole: it goes to the
// aligned forms of new and delete, which this file leaves to the runtime,
// always with the default alignment, so a block made by new and freed by
// free() or delete[] is still a mismatch there.
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "fuzz/large_block_pool.h"

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;
constexpr std::size_t kSmallestBlock = 64 * kKiB;
constexpr int kClassCount = 11;  // 64 KiB, 128 KiB, ... 64 MiB
constexpr std::size_t kGuardBytes = 64 * kKiB;
constexpr std::size_t kClassRegionBytes = 2048 * kMiB;
constexpr std::size_t kQuarantineBytes = 16 * kMiB;
constexpr std::size_t kMostSlots = kClassRegionBytes / (kSmallestBlock + kGuardBytes);
constexpr std::align_val_t kDefaultAlignment{__STDCPP_DEFAULT_NEW_ALIGNMENT__};

enum class SlotState : std::uint8_t { kUncarved, kLive, kQuarantined, kFree };
enum class BlockKind : std::uint8_t { kScalar, kArray };

// Links between slots are slot numbers plus one (class * kMostSlots +
// index + 1), 0 for none: the pool is all zeros at start, so it sits in
// .bss and serves blocks asked for before any constructor has run.
struct Slot {
    std::size_t size;
    SlotState state;
    BlockKind kind;
    std::uint32_t nextFree;
    std::uint32_t nextQuarantined;
};

struct SizeClass {
    std::size_t blockBytes;
    std::size_t strideBytes;
    std::size_t slotCount;
    std::size_t carved;
    std::uint32_t firstFree;
    char* base;
};

struct Pool {
    std::atomic_flag busy;
    bool reserved;
    bool unusable;
    char* start;
    SizeClass classes[kClassCount];
    Slot slots[kClassCount][kMostSlots];
    std::uint32_t quarantineHead;  // the oldest
    std::uint32_t quarantineTail;
    std::size_t quarantinedBytes;
    std::size_t live;
};
Pool pool;

class PoolLock {
public:
    PoolLock() {
        while (pool.busy.test_and_set(std::memory_order_acquire)) {}
    }
    ~PoolLock() { pool.busy.clear(std::memory_order_release); }
};

[[noreturn]] void poolFailure(const char* what, const void* where) {
    std::fprintf(stderr, "oscinda fuzz failure: %s (block %p)\n", what, where);
    std::abort();
}

std::uint32_t link(int sizeClass, std::size_t index) {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(sizeClass) * kMostSlots + index + 1);
}
int classOf(std::uint32_t link) { return static_cast<int>((link - 1) / kMostSlots); }
std::size_t indexOf(std::uint32_t link) { return (link - 1) % kMostSlots; }

char* slotStart(int sizeClass, std::size_t slot) {
    const SizeClass& c = pool.classes[sizeClass];
    return c.base + slot * c.strideBytes + kGuardBytes;
}

bool reserve() {
    if (pool.reserved) return !pool.unusable;
    pool.reserved = true;
    const std::size_t total = kClassRegionBytes * kClassCount;
    void* region = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) {
        pool.unusable = true;
        return false;
    }
    madvise(region, total, MADV_HUGEPAGE);
    pool.start = static_cast<char*>(region);
    for (int c = 0; c < kClassCount; ++c) {
        SizeClass& sizeClass = pool.classes[c];
        sizeClass.blockBytes = kSmallestBlock << c;
        sizeClass.strideBytes = sizeClass.blockBytes + kGuardBytes;
        sizeClass.slotCount = kClassRegionBytes / sizeClass.strideBytes;
        sizeClass.base = pool.start + static_cast<std::size_t>(c) * kClassRegionBytes;
    }
    return true;
}

int classFor(std::size_t size) {
    int c = 0;
    while (c < kClassCount && (kSmallestBlock << c) < size) ++c;
    return c;
}

// The oldest quarantined slots free for use again, down to the limit.
void releaseQuarantine() {
    while (pool.quarantinedBytes > kQuarantineBytes && pool.quarantineHead != 0) {
        const std::uint32_t oldest = pool.quarantineHead;
        const int c = classOf(oldest);
        Slot& slot = pool.slots[c][indexOf(oldest)];
        pool.quarantineHead = slot.nextQuarantined;
        if (pool.quarantineHead == 0) pool.quarantineTail = 0;
        pool.quarantinedBytes -= pool.classes[c].blockBytes;
        slot.state = SlotState::kFree;
        slot.nextFree = pool.classes[c].firstFree;
        pool.classes[c].firstFree = oldest;
    }
}

// A block from the pool, or null when the size is not the pool's or its
// class has no slot left.
void* takeBlock(std::size_t size, BlockKind kind) {
    if (size < kSmallestBlock || size > (kSmallestBlock << (kClassCount - 1))) return nullptr;
    const PoolLock lock;
    if (!reserve()) return nullptr;
    const int c = classFor(size);
    SizeClass& sizeClass = pool.classes[c];
    std::size_t index;
    if (sizeClass.firstFree != 0) {
        index = indexOf(sizeClass.firstFree);
        sizeClass.firstFree = pool.slots[c][index].nextFree;
    } else if (sizeClass.carved < sizeClass.slotCount) {
        index = sizeClass.carved++;
        // The guard before the slot stays poisoned for good.
        ASAN_POISON_MEMORY_REGION(slotStart(c, index) - kGuardBytes, kGuardBytes);
    } else {
        return nullptr;
    }
    Slot& slot = pool.slots[c][index];
    slot.size = size;
    slot.kind = kind;
    slot.state = SlotState::kLive;
    ++pool.live;
    char* block = slotStart(c, index);
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(block + size, sizeClass.blockBytes - size);
    __lsan_register_root_region(block, size);
    return block;
}

// False when ptr is not the pool's; otherwise the block goes to quarantine.
bool giveBack(void* ptr, BlockKind kind, std::size_t sizedDeleteBytes) {
    char* address = static_cast<char*>(ptr);
    if (pool.start == nullptr || address < pool.start || address >= pool.start + kClassRegionBytes * kClassCount)
        return false;
    const PoolLock lock;
    const auto offset = static_cast<std::size_t>(address - pool.start);
    const int c = static_cast<int>(offset / kClassRegionBytes);
    const SizeClass& sizeClass = pool.classes[c];
    const std::size_t inClass = offset % kClassRegionBytes;
    const std::size_t index = inClass / sizeClass.strideBytes;
    if (index >= sizeClass.carved || address != slotStart(c, index))
        poolFailure("delete of an address inside a large block or between blocks", ptr);
    Slot& slot = pool.slots[c][index];
    if (slot.state != SlotState::kLive) poolFailure("a large block deleted twice", ptr);
    if (slot.kind != kind)
        poolFailure(kind == BlockKind::kArray ? "delete[] of a large block made by new"
                                              : "delete of a large block made by new[]",
                    ptr);
    if (sizedDeleteBytes != 0 && sizedDeleteBytes != slot.size)
        poolFailure("a sized delete of a large block with another size", ptr);
    __lsan_unregister_root_region(address, slot.size);
    ASAN_POISON_MEMORY_REGION(address, sizeClass.blockBytes);
    slot.state = SlotState::kQuarantined;
    slot.nextQuarantined = 0;
    --pool.live;
    const std::uint32_t number = link(c, index);
    if (pool.quarantineTail != 0)
        pool.slots[classOf(pool.quarantineTail)][indexOf(pool.quarantineTail)].nextQuarantined = number;
    else
        pool.quarantineHead = number;
    pool.quarantineTail = number;
    pool.quarantinedBytes += sizeClass.blockBytes;
    releaseQuarantine();
    return true;
}

void* allocate(std::size_t size, BlockKind kind) {
    if (void* block = takeBlock(size, kind)) return block;
    return kind == BlockKind::kArray ? ::operator new[](size, kDefaultAlignment)
                                     : ::operator new(size, kDefaultAlignment);
}

void* allocateNothrow(std::size_t size, BlockKind kind) noexcept {
    if (void* block = takeBlock(size, kind)) return block;
    return kind == BlockKind::kArray ? ::operator new[](size, kDefaultAlignment, std::nothrow)
                                     : ::operator new(size, kDefaultAlignment, std::nothrow);
}

void release(void* ptr, BlockKind kind, std::size_t size) noexcept {
    if (ptr == nullptr || giveBack(ptr, kind, size)) return;
    if (kind == BlockKind::kArray) {
        if (size != 0)
            ::operator delete[](ptr, size, kDefaultAlignment);
        else
            ::operator delete[](ptr, kDefaultAlignment);
    } else {
        if (size != 0)
            ::operator delete(ptr, size, kDefaultAlignment);
        else
            ::operator delete(ptr, kDefaultAlignment);
    }
}

}  // namespace

std::size_t largeBlocksLive() {
    const PoolLock lock;
    return pool.live;
}

void* operator new(std::size_t size) { return allocate(size, BlockKind::kScalar); }
void* operator new[](std::size_t size) { return allocate(size, BlockKind::kArray); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNothrow(size, BlockKind::kScalar);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNothrow(size, BlockKind::kArray);
}

void operator delete(void* ptr) noexcept { release(ptr, BlockKind::kScalar, 0); }
void operator delete[](void* ptr) noexcept { release(ptr, BlockKind::kArray, 0); }
void operator delete(void* ptr, std::size_t size) noexcept { release(ptr, BlockKind::kScalar, size); }
void operator delete[](void* ptr, std::size_t size) noexcept { release(ptr, BlockKind::kArray, size); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { release(ptr, BlockKind::kScalar, 0); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { release(ptr, BlockKind::kArray, 0); }
