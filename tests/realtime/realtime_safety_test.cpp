// processReplacing makes no call that can block or allocate: no malloc or
// free, no operator new or delete, no mutex, rwlock or condition wait, no
// sleep and no write, in any scene a host can set up between blocks; nor do
// the LV2 DSP binary's run() and connect_port(). The audio call counter
// (preloaded) counts such calls while a thread is inside an audio call; the
// test first proves it sees each kind of call.
#include <dlfcn.h>
#include <lv2/core/lv2.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "engine/adelay.h"
#include "tests/realtime/audio_call_counter.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"

namespace {

// The counter's functions as this process finds them: all null when the
// library was not preloaded.
class AudioCallCounter {
public:
    // A function-local static: the symbols are looked up once, at first use, and shared by every
    // test.
    static AudioCallCounter& instance() {
        static AudioCallCounter counter;
        return counter;
    }
    // SetUp asserts this, so no test goes on to call a null counter function.
    bool present() const {
        return enter != nullptr && leave != nullptr && kinds != nullptr && name != nullptr && count != nullptr;
    }

    decltype(&oscindaAudioRegionEnter) enter = nullptr;
    decltype(&oscindaAudioRegionLeave) leave = nullptr;
    decltype(&oscindaAudioCallKinds) kinds = nullptr;
    decltype(&oscindaAudioCallName) name = nullptr;
    decltype(&oscindaAudioCallCount) count = nullptr;

private:
    AudioCallCounter() {
        // RTLD_DEFAULT searches the global scope, where a preloaded library's exports appear; a
        // symbol not found stays null.
        enter = reinterpret_cast<decltype(enter)>(dlsym(RTLD_DEFAULT, "oscindaAudioRegionEnter"));
        leave = reinterpret_cast<decltype(leave)>(dlsym(RTLD_DEFAULT, "oscindaAudioRegionLeave"));
        kinds = reinterpret_cast<decltype(kinds)>(dlsym(RTLD_DEFAULT, "oscindaAudioCallKinds"));
        name = reinterpret_cast<decltype(name)>(dlsym(RTLD_DEFAULT, "oscindaAudioCallName"));
        count = reinterpret_cast<decltype(count)>(dlsym(RTLD_DEFAULT, "oscindaAudioCallCount"));
    }
};

// Counts by function name over any number of regions.
class CallTally {
public:
    // Adds what the calling thread's last region counted.
    void addLastRegion() {
        AudioCallCounter& counter = AudioCallCounter::instance();
        // Sized from the counter's kind count on the first region; later regions add each kind's
        // count from the calling thread's last region.
        if (calls.empty()) calls.assign(static_cast<std::size_t>(counter.kinds()), 0);
        for (int kind = 0; kind < counter.kinds(); ++kind) calls[static_cast<std::size_t>(kind)] += counter.count(kind);
        ++regions;
    }
    unsigned long of(const std::string& function) const {
        AudioCallCounter& counter = AudioCallCounter::instance();
        // A name the counter does not know is reported as a failure instead of a silent 0, so a
        // misspelt row cannot pass as "no calls".
        for (int kind = 0; kind < counter.kinds(); ++kind)
            if (function == counter.name(kind)) return calls[static_cast<std::size_t>(kind)];
        ADD_FAILURE() << "the counter does not count " << function;
        return 0;
    }
    // "malloc: 3, pthread_mutex_lock: 1" for every function counted.
    std::string nonZero() const {
        AudioCallCounter& counter = AudioCallCounter::instance();
        std::string list;
        // Lists only kinds with a nonzero count, in the counter's kind order; an empty result is
        // what the scene tests require.
        for (std::size_t kind = 0; kind < calls.size(); ++kind) {
            if (calls[kind] == 0) continue;
            if (!list.empty()) list += ", ";
            list += std::string(counter.name(static_cast<int>(kind))) + ": " + std::to_string(calls[kind]);
        }
        return list;
    }
    // Zero until the first region has been added.
    int kindsCounted() const { return static_cast<int>(calls.size()); }
    // One per addLastRegion, so one per block or LV2 run, as the summary line reports.
    long regions = 0;

private:
    std::vector<unsigned long> calls;
};

class RealtimeTest : public testing::Test {
protected:
    void SetUp() override {
        // Failing here stops each test before present() false could lead to calls through null
        // pointers.
        ASSERT_TRUE(AudioCallCounter::instance().present())
            << "the audio call counter is not loaded: run with LD_PRELOAD=<build>/tests/realtime/"
               "liboscinda_audio_call_counter.so (ctest sets it)";
    }
    template <class Body>
    void inAudioRegion(Body body) {
        // Only body runs between enter and leave; addLastRegion comes after leave, so the tally's
        // own vector allocation on first use is not counted.
        AudioCallCounter::instance().enter();
        body();
        AudioCallCounter::instance().leave();
        tally.addLastRegion();
    }
    CallTally tally;
};

// ---- The counter sees each kind of call made on purpose. ----

void* volatile keep;  // so that no call below can be left out as unused

// One call known to reach function, with the name the counter reports for it.
struct DeliberateRow {
    std::string name;
    std::string function;  // as the counter names it
    std::function<void()> call;
    friend void PrintTo(const DeliberateRow& row, std::ostream* out) { *out << row.name; }
};

class RealtimeCounterSees : public RealtimeTest, public testing::WithParamInterface<DeliberateRow> {};

// The call must count at least once inside a region; the second half proves that the same call
// outside any region counts nothing.
TEST_P(RealtimeCounterSees, ACallMadeOnPurpose) {
    const DeliberateRow& row = GetParam();
    inAudioRegion(row.call);
    EXPECT_GE(tally.of(row.function), 1u);
    // Outside a region nothing counts.
    AudioCallCounter::instance().enter();
    AudioCallCounter::instance().leave();
    row.call();
    CallTally outside;
    outside.addLastRegion();
    EXPECT_EQ(outside.of(row.function), 0u);
}

// Statically initialised so the rows need no init call; the mutex also guards the timed wait.
pthread_mutex_t deliberateMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_rwlock_t deliberateLock = PTHREAD_RWLOCK_INITIALIZER;
pthread_cond_t deliberateCondition = PTHREAD_COND_INITIALIZER;
// For pthread_cond_timedwait this is an absolute deadline long past; for nanosleep and
// clock_nanosleep with flags 0 it is a zero relative sleep, so nothing waits.
const timespec kNoTime{0, 0};

// Free repeats the Malloc call and MutexUnlock the MutexLock call, each checking a different
// function's count; write(-1) fails but is still a call into write.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RealtimeCounterSees,
    testing::Values(
        DeliberateRow{"Malloc", "malloc", [] { std::free(keep = std::malloc(32)); }},
        DeliberateRow{"Calloc", "calloc", [] { std::free(keep = std::calloc(4, 8)); }},
        DeliberateRow{"Realloc", "realloc", [] { std::free(keep = std::realloc(keep = std::malloc(8), 64)); }},
        DeliberateRow{"Free", "free", [] { std::free(keep = std::malloc(32)); }},
        DeliberateRow{"New", "operator new", [] { delete static_cast<int*>(keep = new int(1)); }},
        DeliberateRow{"NewArray", "operator new[]", [] { delete[] static_cast<int*>(keep = new int[4]); }},
        DeliberateRow{"NewNothrow", "operator new(nothrow)",
                      [] { delete static_cast<int*>(keep = new (std::nothrow) int(1)); }},
        DeliberateRow{"Delete", "operator delete", [] { ::operator delete(keep = ::operator new(8)); }},
        DeliberateRow{"DeleteSized", "operator delete(size)", [] { delete static_cast<int*>(keep = new int(1)); }},
        DeliberateRow{"MutexLock", "pthread_mutex_lock",
                      [] {
                          pthread_mutex_lock(&deliberateMutex);
                          pthread_mutex_unlock(&deliberateMutex);
                      }},
        DeliberateRow{"MutexUnlock", "pthread_mutex_unlock",
                      [] {
                          pthread_mutex_lock(&deliberateMutex);
                          pthread_mutex_unlock(&deliberateMutex);
                      }},
        DeliberateRow{"MutexTrylock", "pthread_mutex_trylock",
                      [] {
                          if (pthread_mutex_trylock(&deliberateMutex) == 0) pthread_mutex_unlock(&deliberateMutex);
                      }},
        DeliberateRow{"RwlockRead", "pthread_rwlock_rdlock",
                      [] {
                          pthread_rwlock_rdlock(&deliberateLock);
                          pthread_rwlock_unlock(&deliberateLock);
                      }},
        DeliberateRow{"RwlockWrite", "pthread_rwlock_wrlock",
                      [] {
                          pthread_rwlock_wrlock(&deliberateLock);
                          pthread_rwlock_unlock(&deliberateLock);
                      }},
        DeliberateRow{"ConditionTimedWait", "pthread_cond_timedwait",
                      [] {
                          // A deadline long past: returns at once.
                          pthread_mutex_lock(&deliberateMutex);
                          pthread_cond_timedwait(&deliberateCondition, &deliberateMutex, &kNoTime);
                          pthread_mutex_unlock(&deliberateMutex);
                      }},
        DeliberateRow{"Nanosleep", "nanosleep", [] { nanosleep(&kNoTime, nullptr); }},
        DeliberateRow{"ClockNanosleep", "clock_nanosleep",
                      [] { clock_nanosleep(CLOCK_MONOTONIC, 0, &kNoTime, nullptr); }},
        DeliberateRow{"Usleep", "usleep", [] { usleep(0); }}, DeliberateRow{"Sleep", "sleep", [] { sleep(0); }},
        DeliberateRow{"Write", "write", [] { keep = reinterpret_cast<void*>(write(-1, "x", 1)); }}),
    rowName<DeliberateRow>);

// ---- processReplacing makes none of them. ----

const float kSampleRates[] = {1.0f, 8000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f, 768000.0f};
// 17 is not a power of two; none may exceed the 16384 samples the buffers below hold.
const VstInt32 kBlockSizes[] = {1, 17, 64, 512, 4096, 16384};

// setUp runs once before power-on, betweenBlocks before every block and outside the region, so the
// host's own work there is not counted.
struct SceneRow {
    std::string name;
    std::function<void(PluginInstance&)> setUp;
    // What the host does between two blocks; block counts from 0.
    std::function<void(PluginInstance&, int block)> betweenBlocks;
    friend void PrintTo(const SceneRow& row, std::ostream* out) { *out << row.name; }
};

class RealtimeScene : public RealtimeTest, public testing::WithParamInterface<SceneRow> {};

TEST_P(RealtimeScene, ProcessReplacingMakesNoCountedCall) {
    const SceneRow& row = GetParam();
    PluginInstance plugin;
    ASSERT_NE(plugin.effect, nullptr);
    row.setUp(plugin);
    // Powered on after setUp, so the editor in EditorOpen opens while suspended; rate and
    // block-size changes below arrive while running.
    plugin.dispatch(effMainsChanged, 0, 1);

    std::vector<float> input(16384), first(16384), second(16384);
    // Deterministic input in [-1, 1): for i = 1, 7919 % 2001 = 1916, giving 0.916.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<float>((i * 7919) % 2001) / 1000.0f - 1.0f;
    float* inputs[] = {input.data()};
    float* outputs[] = {first.data(), second.data()};
    long samples = 0;
    int block = 0;
    // 9 rates times 6 sizes times 3 repeats gives 162 blocks, each its own region; rate and size
    // dispatches stay outside the regions.
    for (float rate : kSampleRates) {
        plugin.dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        for (VstInt32 size : kBlockSizes) {
            plugin.dispatch(effSetBlockSize, 0, size);
            for (int repeat = 0; repeat < 3; ++repeat) {
                row.betweenBlocks(plugin, block++);
                // The same buffers serve every block, so size never exceeds their 16384 samples.
                inAudioRegion([&] { plugin.effect->processReplacing(plugin.effect, inputs, outputs, size); });
                samples += size;
            }
        }
    }
    // Closes the editor the EditorOpen scene opened before the instance goes.
    plugin.dispatch(effEditClose);
    // Comparing the list with "" prints each function called and its count on failure.
    EXPECT_EQ(tally.nonZero(), "") << "calls made inside processReplacing";
    std::cout << "[ realtime ] " << row.name << ": " << tally.regions << " blocks, " << samples << " samples, "
              << tally.kindsCounted() << " kinds of call watched, none made\n";
}

void nothing(PluginInstance&) {}
void nothingBetween(PluginInstance&, int) {}

// Gives every parameter a value in [0, 1] that changes with block and index: block 2, index 3
// gives (74+33) % 101 = 6, so 0.06.
void automateEveryParameter(PluginInstance& plugin, int block) {
    for (VstInt32 index = 0; index < kNumOscindaParams; ++index)
        plugin.setParameter(index, static_cast<float>((block * 37 + index * 11) % 101) / 100.0f);
}

void switchAndRenamePrograms(PluginInstance& plugin, int block) {
    // Cycles through programs 0..15; the name string outlives the dispatch, which receives a
    // writable pointer into it.
    plugin.dispatch(effSetProgram, 0, block % 16);
    std::string name = "Block " + std::to_string(block);
    plugin.dispatch(effSetProgramName, 0, 0, name.data());
}

void fastRandomGate(PluginInstance& plugin) {
    // Set once before power-on; PowerSwitchedBetweenBlocks also starts from these values.
    plugin.setParameter(kDepthParam, 0.0f);
    plugin.setParameter(kMaxSpeedParam, 0.0f);
    plugin.setParameter(kSpeedParam, 0.06f);
    plugin.setParameter(kChangeRateParam, 0.0f);
    plugin.setParameter(kRandomParam, 1.0f);
}

void openEditor(PluginInstance& plugin) {
    // No parent window is passed; one idle runs before any block, and automateWithEditorOpen idles
    // again between blocks.
    plugin.dispatch(effEditOpen);
    plugin.dispatch(effEditIdle);
}

void automateWithEditorOpen(PluginInstance& plugin, int block) {
    automateEveryParameter(plugin, block);
    plugin.dispatch(effEditIdle);
}

void powerCycle(PluginInstance& plugin, int) {
    // Off and on before each block, so every block runs on a freshly resumed instance.
    plugin.dispatch(effMainsChanged, 0, 0);
    plugin.dispatch(effMainsChanged, 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealtimeScene,
                         testing::Values(SceneRow{"RatesAndBlockSizes", nothing, nothingBetween},
                                         SceneRow{"ParameterChangesBetweenBlocks", nothing, automateEveryParameter},
                                         SceneRow{"ProgramChangesBetweenBlocks", nothing, switchAndRenamePrograms},
                                         SceneRow{"RandomOnFastGate", fastRandomGate, nothingBetween},
                                         SceneRow{"EditorOpen", openEditor, automateWithEditorOpen},
                                         SceneRow{"PowerSwitchedBetweenBlocks", fastRandomGate, powerCycle}),
                         rowName<SceneRow>);

// ---- The LV2 DSP binary's run() and connect_port() make none of them. ----

namespace lv2 {

// The DSP binary, opened as an LV2 host opens it; null when it cannot be.
const LV2_Descriptor* descriptor() {
    // The lambda runs once and its result is cached, a null included, so a missing binary fails
    // each LV2 test's assert without another dlopen.
    static const LV2_Descriptor* const found = [] {
        void* handle = dlopen(OSCINDA_LV2_DSP_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return static_cast<const LV2_Descriptor*>(nullptr);
        // Only descriptor index 0 is asked for.
        auto* entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(handle, "lv2_descriptor"));
        return entry != nullptr ? entry(0) : nullptr;
    }();
    return found;
}

// Port numbers as oscinda.ttl gives them: audio 0..2, control inputs 3..8
// (depth, speed, max_speed, change_rate, random, ping_pong), outputs 9, 10,
// and the enabled port, 11.
constexpr std::uint32_t kPorts = 12;
constexpr std::uint32_t kFirstControl = 3;
constexpr std::uint32_t kControlInputs = 6;
// An index relative to the controls pointer: 11 - 3 = 8, so controls[8] is port 11 while
// controls[0..5] are the six control inputs.
constexpr std::uint32_t kEnabled = 11 - kFirstControl;

// One LV2 scene: how the controls move between runs, whether input and output share a buffer, and
// whether the instance is reactivated.
struct Lv2SceneRow {
    std::string name;
    // Moves the control inputs between two blocks; block counts from 0.
    std::function<void(float* controls, int block)> betweenBlocks;
    bool inputIsFirstOutput;  // the run goes through the adapter's copy
    bool reactivate;          // deactivate() and activate() between blocks
    friend void PrintTo(const Lv2SceneRow& row, std::ostream* out) { *out << row.name; }
};

class RealtimeLv2Scene : public RealtimeTest, public testing::WithParamInterface<Lv2SceneRow> {};

TEST_P(RealtimeLv2Scene, RunAndConnectPortMakeNoCountedCall) {
    const Lv2SceneRow& row = GetParam();
    const LV2_Descriptor* d = descriptor();
    ASSERT_NE(d, nullptr) << "cannot load " OSCINDA_LV2_DSP_PATH;
    // 0 too: an empty run still passes the changes on.
    const std::uint32_t blockSizes[] = {0, 1, 17, 64, 512, 4096, 16384};

    std::vector<float> input(16384), first(16384), second(16384);
    // Control inputs start at 0.25, 0.5, 0.5, 1, 0, 0 and enabled at 1; the three audio slots are
    // never connected.
    float ports[kPorts] = {0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    long samples = 0;
    int block = 0;
    for (float rate : kSampleRates) {
        // LV2 fixes the rate at instantiate, so each rate gets its own instance; instantiate,
        // activate and cleanup stay outside the regions.
        LV2_Handle handle = d->instantiate(d, rate, OSCINDA_LV2_DSP_PATH, nullptr);
        ASSERT_NE(handle, nullptr);
        d->activate(handle);
        for (std::uint32_t size : blockSizes) {
            for (int repeat = 0; repeat < 3; ++repeat) {
                // Refilled every run so each run, and the copy into first below, starts from the
                // same input.
                for (std::size_t i = 0; i < input.size(); ++i)
                    input[i] = static_cast<float>((i * 7919) % 2001) / 1000.0f - 1.0f;
                row.betweenBlocks(ports + kFirstControl, block++);
                if (row.reactivate) {
                    d->deactivate(handle);
                    d->activate(handle);
                }
                // In the shared scene port 0 and port 1 both point at first, which is loaded with
                // the input just before.
                float* in = row.inputIsFirstOutput ? first.data() : input.data();
                if (row.inputIsFirstOutput) first = input;
                // Hosts connect the ports again each cycle, on the audio thread.
                inAudioRegion([&] {
                    d->connect_port(handle, 0, in);
                    d->connect_port(handle, 1, first.data());
                    d->connect_port(handle, 2, second.data());
                    // Ports 3 to 11, the outputs 9 and 10 included, are bound to slots of the
                    // local ports array.
                    for (std::uint32_t port = kFirstControl; port < kPorts; ++port)
                        d->connect_port(handle, port, &ports[port]);
                    // Size 0 runs too, as set in blockSizes.
                    d->run(handle, size);
                });
                samples += size;
            }
        }
        d->deactivate(handle);
        d->cleanup(handle);
    }
    EXPECT_EQ(tally.nonZero(), "") << "calls made inside connect_port and run";
    std::cout << "[ realtime ] " << row.name << ": " << tally.regions << " runs, " << samples << " samples, "
              << tally.kindsCounted() << " kinds of call watched, none made\n";
}

// Leaves every control at its starting value.
void portsAlone(float*, int) {}

// Every control input, within its range and beyond it, NaN included; the
// plug-in bypassed and back, the fade crossing runs.
void movePorts(float* controls, int block) {
    const float values[] = {0.0f, 0.3f, 1.0f, 0.05f, 0.6f, 2.0f, -1.0f, NAN, 0.07f, 0.9f, 1e-30f};
    for (std::uint32_t port = 0; port < kControlInputs; ++port)
        controls[port] = values[static_cast<std::size_t>(block * 3 + static_cast<int>(port)) % std::size(values)];
    controls[kEnabled] = values[static_cast<std::size_t>(block) % std::size(values)];
}

// Depth 0, Maximum Speed at the floor, Speed 0.06 s, Change Rate 0, Random on.
void fastRandomPorts(float* controls, int) {
    const float values[kControlInputs] = {0.0f, 0.06f, 0.05f, 0.0f, 1.0f, 0.0f};
    // Copies six values and leaves enabled alone, so it stays at its starting 1.
    std::copy(values, values + kControlInputs, controls);
}

// InputSharedWithOutput reuses movePorts with one buffer for input and first output;
// ReactivatedBetweenRuns adds deactivate and activate outside the region.
INSTANTIATE_TEST_SUITE_P(Scenes, RealtimeLv2Scene,
                         testing::Values(Lv2SceneRow{"RatesAndBlockSizes", portsAlone, false, false},
                                         Lv2SceneRow{"PortChangesBetweenRuns", movePorts, false, false},
                                         Lv2SceneRow{"RandomOnFastGate", fastRandomPorts, false, false},
                                         Lv2SceneRow{"InputSharedWithOutput", movePorts, true, false},
                                         Lv2SceneRow{"ReactivatedBetweenRuns", fastRandomPorts, false, true}),
                         rowName<Lv2SceneRow>);

}  // namespace lv2

}  // namespace
