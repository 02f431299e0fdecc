// The fault harness proves itself first: the armed allocation fails for every
// kind of allocating call, as a real shortage does; only the armed thread
// counts; the blocks left are found with their stacks; an exception that
// reaches the C layer ends the process; and stacks come out in words.
#include <dlfcn.h>
#include <errno.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <thread>

#include "tests/faults/c_host_record.h"
#include "tests/faults/failing_allocator.h"
#include "tests/faults/stack_description.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"

namespace {

// A volatile store the compiler must keep, so that it keeps each allocation whose result is stored
// here.
void* volatile sink;  // so that no allocation below can be left out as unused
// Allocated during static initialisation, before any test arms. The Realloc row grows this block
// instead of making a new one, and keeps it across runs.
void* grownBlock = std::malloc(16);

// An address inside the plug-in module, which StackDescriber needs to tell the plug-in's frames
// from others.
const void* pluginAddress() { return reinterpret_cast<const void*>(PluginLibrary::instance().entry("VSTPluginMain")); }

struct KindRow {
    std::string name;
    const char* allocator;  // the function the failure's stack begins with
    // Makes one allocation (and frees it); true when it was refused.
    std::function<bool()> refused;
    friend void PrintTo(const KindRow& row, std::ostream* out) { *out << row.name; }
};

template <class Allocate>
bool refusedByNew(Allocate allocate) {
    try {
        allocate();
        return false;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

// Its alignment is above the usual default for new, so new WideBlock takes the aligned operator
// new, whose failure stack the row expects to begin with aligned_alloc.
struct alignas(64) WideBlock {
    char bytes[64];
};

const KindRow kKinds[] = {
    {"Malloc", "malloc",
     [] {
         void* block = std::malloc(32);
         sink = block;
         std::free(block);
         // A shortage from malloc shows as null together with errno ENOMEM, so both are required.
         return block == nullptr && errno == ENOMEM;
     }},
    {"Calloc", "calloc",
     [] {
         void* block = std::calloc(4, 8);
         sink = block;
         std::free(block);
         return block == nullptr && errno == ENOMEM;
     }},
    {"Realloc", "realloc",
     [] {
         // A failed realloc leaves the old block untouched, so grownBlock stays valid. On success
         // the new pointer replaces it.
         void* grown = std::realloc(grownBlock, 4096);
         if (grown == nullptr) return true;  // the block stays as it was
         grownBlock = grown;
         return false;
     }},
    {"PosixMemalign", "posix_memalign",
     [] {
         void* block = nullptr;
         // posix_memalign reports the shortage through its return value, not errno.
         const int answer = posix_memalign(&block, 64, 128);
         if (answer == 0) std::free(block);
         return answer == ENOMEM;
     }},
    {"AlignedAlloc", "aligned_alloc",
     [] {
         void* block = std::aligned_alloc(64, 128);
         sink = block;
         std::free(block);
         return block == nullptr;
     }},
    {"Memalign", "memalign",
     [] {
         void* block = memalign(64, 128);
         sink = block;
         std::free(block);
         return block == nullptr;
     }},
    {"OperatorNew", "malloc",
     [] {
         // Every form of operator new ends in the replaced malloc, so the failure stack begins
         // with malloc.
         return refusedByNew([] {
             int* value = new int(1);
             sink = value;
             delete value;
         });
     }},
    {"OperatorNewArray", "malloc",
     [] {
         return refusedByNew([] {
             int* values = new int[8];
             sink = values;
             delete[] values;
         });
     }},
    {"OperatorNewNothrow", "malloc",
     [] {
         // The nothrow form answers null instead of throwing, and deleting null does nothing.
         int* value = new (std::nothrow) int(1);
         sink = value;
         delete value;
         return value == nullptr;
     }},
    {"OperatorNewAligned", "aligned_alloc",
     [] {
         return refusedByNew([] {
             WideBlock* block = new WideBlock;
             sink = block;
             delete block;
         });
     }},
    {"CLibraryInside", "malloc",
     [] {
         // strdup allocates inside the C library, which the replacement serves too, so its failure
         // stack begins with malloc.
         char* copy = strdup("from inside the C library");
         sink = copy;
         std::free(copy);
         return copy == nullptr;
     }},
};

class FailingAllocatorKind : public testing::TestWithParam<KindRow> {};

TEST_P(FailingAllocatorKind, TheArmedAllocationFailsAsAShortageDoes) {
    const KindRow& row = GetParam();
    // arm(1) makes the row's own allocation the first one counted, and so the one refused. pause()
    // comes before any EXPECT so that the test framework's allocations are not counted.
    failing_allocator::arm(1);
    const bool refused = row.refused();
    failing_allocator::pause();
    EXPECT_TRUE(refused);
    ASSERT_TRUE(failing_allocator::failureMade());
    StackDescriber describer(pluginAddress());
    const std::string stack = describer.describe(failing_allocator::failureStack());
    // rfind from position 0 checks the prefix: the described stack must begin with the row's
    // allocator function.
    EXPECT_EQ(stack.rfind(row.allocator, 0), 0u) << stack;
    EXPECT_NE(stack.find("TestBody"), std::string::npos) << stack;

    // Arming again restarts the count. The row makes one allocation, so failAt 2 is never reached
    // and exactly one is counted.
    failing_allocator::arm(2);
    const bool refusedOnce = row.refused();
    failing_allocator::pause();
    EXPECT_FALSE(refusedOnce);
    EXPECT_FALSE(failing_allocator::failureMade());
    EXPECT_EQ(failing_allocator::allocationsCounted(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, FailingAllocatorKind, testing::ValuesIn(kKinds), rowName<KindRow>);

TEST(FailingAllocator, CountsOnlyTheArmedThread) {
    std::atomic<bool> go{false};
    void* elsewhere = nullptr;
    // The thread is created before arm, so its creation's allocations are not counted. It then
    // spins until go, so its malloc falls inside the armed window.
    std::thread other([&] {
        while (!go.load()) std::this_thread::yield();
        elsewhere = std::malloc(16);
    });
    failing_allocator::arm(1);
    go = true;
    other.join();
    failing_allocator::pause();
    sink = elsewhere;
    std::free(elsewhere);
    EXPECT_NE(elsewhere, nullptr);
    // Only the armed thread counts, and it allocated nothing between arm and pause.
    EXPECT_EQ(failing_allocator::allocationsCounted(), 0u);
    EXPECT_FALSE(failing_allocator::failureMade());
}

TEST(FailingAllocator, KeepsTheBlocksLeftWithTheirStacks) {
    // Allocated before tracking starts, so it is not kept, and neither is its realloc.
    void* earlier = std::malloc(16);
    failing_allocator::startTracking(true);
    void* left = std::malloc(24);
    sink = left;
    void* freed = std::malloc(24);
    sink = freed;
    // Freeing a kept block forgets it, so of the three allocations only left stays live.
    std::free(freed);
    void* grown = std::realloc(earlier, 4096);  // not new memory
    failing_allocator::stopTracking();
    const std::size_t live = failing_allocator::liveBlocks();
    failing_allocator::Stack stacks[4];
    const std::size_t stacked = failing_allocator::liveBlockStacks(stacks, 4);
    std::free(grown);
    std::free(left);

    EXPECT_EQ(live, 1u);
    ASSERT_EQ(stacked, 1u);
    StackDescriber describer(pluginAddress());
    const std::string stack = describer.describe(stacks[0]);
    EXPECT_EQ(stack.rfind("malloc", 0), 0u) << stack;
    EXPECT_NE(stack.find("TestBody"), std::string::npos) << stack;
    EXPECT_EQ(failing_allocator::liveBlocks(), 0u) << "a block freed after tracking stopped is still kept";
}

// Stands in for a plug-in's dispatcher that lets std::bad_alloc escape.
intptr_t throwingDispatcher(CHostRecord*, int32_t, int32_t, intptr_t, void*, float) { throw std::bad_alloc(); }

// What the fault suites rely on: without unwind tables the C layer is a wall.
TEST(CHostLayer, AnExceptionThatReachesItEndsTheProcess) {
    CHostRecord record{};
    record.dispatcher = throwingDispatcher;
    // EXPECT_DEATH runs the call in a child process. The exception must not unwind through
    // cHostDispatch; std::terminate must end the process with its usual message.
    EXPECT_DEATH(cHostDispatch(&record, effGetVstVersion, 0, 0, nullptr, 0.0f),
                 "terminate called after throwing an instance of 'std::bad_alloc'");
}

TEST(CHostLayer, WithoutItTheSameExceptionIsCaught) {
    CHostRecord record{};
    record.dispatcher = throwingDispatcher;
    // The same dispatcher called directly, not through the C layer. The volatile copy keeps the
    // call going through the pointer.
    CHostDispatcher volatile call = record.dispatcher;
    EXPECT_THROW(call(&record, effGetVstVersion, 0, 0, nullptr, 0.0f), std::bad_alloc);
}

// Who owns a frame decides whether a failure is Xlib's: a known function of
// each module.
struct OwnerRow {
    std::string name;
    std::function<const void*()> address;
    FrameOwner owner;
    friend void PrintTo(const OwnerRow& row, std::ostream* out) { *out << row.name; }
};

class FrameOwners : public testing::TestWithParam<OwnerRow> {};

TEST_P(FrameOwners, FollowTheModule) {
    const OwnerRow& row = GetParam();
    const void* address = row.address();
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(StackDescriber(pluginAddress()).ownerOf(address), row.owner);
}

// One known address per module: the plug-in's entry, a function of this program, Xlib's
// XOpenDisplay and the C library's strlen, the last two found with dlsym in the global scope.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameOwners,
    testing::Values(OwnerRow{"PlugIn", pluginAddress, FrameOwner::PlugIn},
                    OwnerRow{"TestProgram", [] { return reinterpret_cast<const void*>(&cHostDispatch); },
                             FrameOwner::TestProgram},
                    OwnerRow{"Xlib", [] { return static_cast<const void*>(dlsym(RTLD_DEFAULT, "XOpenDisplay")); },
                             FrameOwner::WindowSystem},
                    OwnerRow{"CLibrary", [] { return static_cast<const void*>(dlsym(RTLD_DEFAULT, "strlen")); },
                             FrameOwner::Runtime}),
    rowName<OwnerRow>);

// Stacks made of known addresses: an Xlib function, two call sites in the
// plug-in, a frame of this program outside them.
struct SameCallRow {
    std::string name;
    int firstXlibFrames;   // Xlib frames inside the plug-in's call, first stack
    int secondXlibFrames;  // the same, second stack
    int secondCallSite;    // the plug-in's call site of the second stack: 0 the same, 1 another
    int secondOuterFrame;  // 0: the same frame outside the plug-in, 1: another
    bool same;
    friend void PrintTo(const SameCallRow& row, std::ostream* out) { *out << row.name; }
};

class SameWindowSystemCall : public testing::TestWithParam<SameCallRow> {};

// Builds a stack innermost first: malloc, then xlibFrames Xlib frames, one plug-in frame and one
// frame of this program. The offsets are a few bytes past each function's start; callSite or
// outerFrame 1 moves the frame 4 bytes further, making it a different return address.
failing_allocator::Stack stackOf(int xlibFrames, int callSite, int outerFrame) {
    char* xlib = static_cast<char*>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    char* plugin = reinterpret_cast<char*>(PluginLibrary::instance().entry("VSTPluginMain"));
    char* program = reinterpret_cast<char*>(&cHostDispatch);
    failing_allocator::Stack stack;
    stack.frames[stack.depth++] = reinterpret_cast<void*>(&std::malloc);
    for (int frame = 0; frame < xlibFrames; ++frame) stack.frames[stack.depth++] = xlib + 8;
    stack.frames[stack.depth++] = plugin + 8 + callSite * 4;
    stack.frames[stack.depth++] = program + 8 + outerFrame * 4;
    return stack;
}

TEST_P(SameWindowSystemCall, NeedsTheSameCallWithXlibInside) {
    const SameCallRow& row = GetParam();
    const failing_allocator::Stack first = stackOf(row.firstXlibFrames, 0, 0);
    const failing_allocator::Stack second = stackOf(row.secondXlibFrames, row.secondCallSite, row.secondOuterFrame);
    EXPECT_EQ(StackDescriber(pluginAddress()).insideSameWindowSystemCall(first, second), row.same);
}

// SameCall differs only in Xlib depth (1 against 2) and still counts as one call. A different
// plug-in call site, a different outer frame, or a stack with no Xlib frame does not.
INSTANTIATE_TEST_SUITE_P(Table, SameWindowSystemCall,
                         testing::Values(SameCallRow{"SameCall", 1, 2, 0, 0, true},
                                         SameCallRow{"AnotherCallSite", 1, 1, 1, 0, false},
                                         SameCallRow{"AnotherCaller", 1, 1, 0, 1, false},
                                         SameCallRow{"NoXlibInTheSecond", 1, 0, 0, 0, false},
                                         SameCallRow{"NoXlibInEither", 0, 0, 0, 0, false}),
                         rowName<SameCallRow>);

}  // namespace
