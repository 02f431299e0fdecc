// The adapter linked in, where a test needs to look inside: what a port's
// value becomes in the effect, what the descriptor's functions make of odd
// calls, re-activation, and a Random scene with the generator seeded on both
// sides (a loaded binary seeds from the clock).
#include <lv2/core/lv2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/adelay.h"
#include "lv2/oscinda_lv2_instance.h"
#include "lv2/port_values.h"
#include "tests/lv2/scene_render.h"
#include "tests/support/row_name.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Lets unique_ptr own what create() returns, so the instance is deleted at scope end, also when an
// ASSERT returns early.
struct InstanceDeleter {
    void operator()(OscindaLv2Instance* instance) const { delete instance; }
};
using InstancePointer = std::unique_ptr<OscindaLv2Instance, InstanceDeleter>;

// ---- What a port's value becomes ----

struct MappingRow {
    std::string name;
    OscindaLv2Port port;
    // The test writes each value into the port before its own run, so a later value can show what
    // an earlier one left behind (NaN keeping 0.7).
    std::vector<float> values;  // one run after each
    VstInt32 parameter;
    // Compared with exact equality, so the value must pass through without any rounding.
    float expected;  // the parameter's value after the last run
    friend void PrintTo(const MappingRow& row, std::ostream* out) { *out << row.name; }
};

class PortValueMapping : public testing::TestWithParam<MappingRow> {};

// Only the one control port is connected. A run of 0 frames is enough to pass the port's value to
// the effect.
TEST_P(PortValueMapping, ReachesTheEffectAs) {
    const MappingRow& row = GetParam();
    // The second argument is the seed, which the random scene below varies.
    InstancePointer instance(OscindaLv2Instance::create(44100.0, 1));
    ASSERT_NE(instance, nullptr);
    float port = 0.0f;
    instance->connect(row.port, &port);
    for (float value : row.values) {
        port = value;
        instance->run(0);
    }
    EXPECT_EQ(instance->core().getParameter(row.parameter), row.expected);
}

// NaN keeps the previous value for both switches and levels. -infinity on Maximum Speed ends at
// 0.05, not 0.
INSTANTIATE_TEST_SUITE_P(Rows, PortValueMapping,
                         testing::Values(
                             // LV2 switches are on above 0, where the VST parameter's threshold is
                             // 0.5: the port's rule decides, and the effect is told 1.
                             MappingRow{"RandomOnAboveZero", kRandomPort, {0.3f}, kRandomParam, 1.0f},
                             MappingRow{"RandomOnJustAboveZero", kRandomPort, {1e-30f}, kRandomParam, 1.0f},
                             MappingRow{"RandomOffAtZero", kRandomPort, {1.0f, 0.0f}, kRandomParam, 0.0f},
                             MappingRow{"RandomOffBelowZero", kRandomPort, {1.0f, -1.0f}, kRandomParam, 0.0f},
                             MappingRow{"RandomNaNKeepsOn", kRandomPort, {1.0f, kNaN}, kRandomParam, 1.0f},
                             MappingRow{"DepthAsItIs", kDepthPort, {0.3333333f}, kDepthParam, 0.3333333f},
                             MappingRow{"DepthClampedAbove", kDepthPort, {1.5f}, kDepthParam, 1.0f},
                             MappingRow{"DepthClampedBelow", kDepthPort, {-0.5f}, kDepthParam, 0.0f},
                             MappingRow{"DepthNaNKeepsValue", kDepthPort, {0.7f, kNaN}, kDepthParam, 0.7f},
                             MappingRow{"SpeedInfinityClamped", kSpeedPort, {kInfinity}, kSpeedParam, 1.0f},
                             MappingRow{"MaxSpeedClampedToFloor", kMaxSpeedPort, {-kInfinity}, kMaxSpeedParam, 0.05f},
                             MappingRow{"ChangeRateClampedAbove", kChangeRatePort, {7.0f}, kChangeRateParam, 1.0f}),
                         rowName<MappingRow>);

// ---- The descriptor's functions ----

const LV2_Descriptor* descriptor() { return lv2_descriptor(0); }

// Only index 0 names a plugin. Asking extension_data for the hard-RT feature URI returns null.
TEST(Lv2Descriptor, OnePluginUnderItsUri) {
    ASSERT_NE(descriptor(), nullptr);
    EXPECT_STREQ(descriptor()->URI, OSCINDA_LV2_URI);
    EXPECT_EQ(lv2_descriptor(1), nullptr);
    EXPECT_EQ(lv2_descriptor(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(descriptor()->extension_data(LV2_CORE__hardRTCapable), nullptr);
}

struct RateRow {
    std::string name;
    double rate;
    bool instantiates;
    friend void PrintTo(const RateRow& row, std::ostream* out) { *out << row.name; }
};

class Lv2SampleRate : public testing::TestWithParam<RateRow> {};

// The bundle path is empty and features are null, so neither is needed to instantiate. cleanup()
// runs only on a handle that was actually made.
TEST_P(Lv2SampleRate, InstantiatesOrRefuses) {
    const RateRow& row = GetParam();
    LV2_Handle handle = descriptor()->instantiate(descriptor(), row.rate, "", nullptr);
    EXPECT_EQ(handle != nullptr, row.instantiates);
    if (handle != nullptr) descriptor()->cleanup(handle);
}

// Rates that cannot be held as a float are refused: 1e300 overflows and 1e-300 becomes 0.
INSTANTIATE_TEST_SUITE_P(Rates, Lv2SampleRate,
                         testing::Values(RateRow{"OneHertz", 1.0, true}, RateRow{"Rate44100", 44100.0, true},
                                         RateRow{"Rate768000", 768000.0, true}, RateRow{"Zero", 0.0, false},
                                         RateRow{"Negative", -44100.0, false},
                                         RateRow{"NaN", std::numeric_limits<double>::quiet_NaN(), false},
                                         RateRow{"Infinite", std::numeric_limits<double>::infinity(), false},
                                         RateRow{"BeyondFloat", 1e300, false}, RateRow{"BelowFloat", 1e-300, false}),
                         rowName<RateRow>);

// Every descriptor function must return quietly when given a null handle.
TEST(Lv2Descriptor, OddCallsAreHarmless) {
    const LV2_Descriptor* d = descriptor();
    d->connect_port(nullptr, 0, nullptr);
    d->activate(nullptr);
    d->run(nullptr, 64);
    d->deactivate(nullptr);
    d->cleanup(nullptr);

    LV2_Handle handle = d->instantiate(d, 44100.0, "", nullptr);
    ASSERT_NE(handle, nullptr);
    float stray = 0.25f;
    // The test treats these indices as out of range. Connecting to them must neither crash nor
    // change the run below.
    for (std::uint32_t port : {11u, 1000u, 0xFFFFFFFFu}) d->connect_port(handle, port, &stray);
    // Nothing connected: the run passes nothing on and writes nowhere.
    d->activate(handle);
    d->run(handle, 64);
    // Audio ports set back to null after a connection.
    std::vector<float> input(64, 0.5f), first(64), second(64);
    d->connect_port(handle, kInputPort, input.data());
    d->connect_port(handle, kFirstOutputPort, first.data());
    // Output 2 is set back to null after a normal connection of output 1, so the run must cope
    // with one output missing.
    d->connect_port(handle, kSecondOutputPort, nullptr);
    d->run(handle, 64);
    d->deactivate(handle);
    d->cleanup(handle);
}

// Sentinels around and in the outputs: a run of 0 frames writes no sample,
// yet still reports the speeds in use.
TEST(Lv2Run, ZeroFramesWritesNoSample) {
    // The outputs are connected 4 samples in, so sentinels lie both before and after the 8 frames
    // a run may write.
    InstancePointer instance(OscindaLv2Instance::create(44100.0, 1));
    ASSERT_NE(instance, nullptr);
    std::vector<float> input(16, 0.5f), first(16, -7.0f), second(16, -7.0f);
    float speedInUse = kNaN;
    instance->connect(kInputPort, input.data());
    instance->connect(kFirstOutputPort, first.data() + 4);
    instance->connect(kSecondOutputPort, second.data() + 4);
    instance->connect(kSpeedInUsePort, &speedInUse);
    instance->activate();
    instance->run(0);
    for (float sample : first) EXPECT_EQ(sample, -7.0f);
    for (float sample : second) EXPECT_EQ(sample, -7.0f);
    // The speed-in-use port is filled even by a run of 0 frames, with 0.5 in this fresh instance.
    EXPECT_EQ(speedInUse, 0.5f);
    // Eight frames write exactly samples 4 to 11, which shows that the sentinels would catch a
    // write from run(0).
    instance->run(8);
    for (std::size_t i = 0; i < 16; ++i) {
        const bool written = i >= 4 && i < 12;
        EXPECT_EQ(first[i] != -7.0f, written) << "output 1 sample " << i;
        EXPECT_EQ(second[i] != -7.0f, written) << "output 2 sample " << i;
    }
}

// ---- Re-activation ----

// Runs a short scene of changes on an activated instance and returns output 1
// followed by output 2.
std::vector<float> renderShortScene(OscindaLv2Instance& instance) {
    // 40000 samples in 80 blocks of 500. The raised Maximum Speed at 20000 lands mid-run, and the
    // audio pointers are reconnected for every block as the render moves on.
    const std::vector<float> input = noiseInput(40000);
    std::vector<float> first(input.size()), second(input.size());
    float depth = 0.0f, maxSpeed = 0.06f, speed = 0.2f;
    instance.connect(kDepthPort, &depth);
    instance.connect(kMaxSpeedPort, &maxSpeed);
    instance.connect(kSpeedPort, &speed);
    for (std::size_t at = 0; at < input.size(); at += 500) {
        if (at == 20000) maxSpeed = 0.1f;
        instance.connect(kInputPort, const_cast<float*>(input.data()) + at);
        instance.connect(kFirstOutputPort, first.data() + at);
        instance.connect(kSecondOutputPort, second.data() + at);
        instance.run(500);
    }
    // Output 2 is appended to output 1, so one firstDifference call covers both.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Two instances with the same rate and seed. The used one must render the scene a second time
// exactly as the fresh one did the first time.
TEST(Lv2Activate, AfterRunningStartsAsANewInstance) {
    InstancePointer fresh(OscindaLv2Instance::create(48000.0, 1));
    InstancePointer used(OscindaLv2Instance::create(48000.0, 1));
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(used, nullptr);
    fresh->activate();
    const std::vector<float> expected = renderShortScene(*fresh);

    used->activate();
    renderShortScene(*used);
    used->activate();  // LV2 calls deactivate() between; it does nothing here
    EXPECT_EQ(firstDifference(expected, renderShortScene(*used)), "");
}

// The check above means something only if history shows: a second pass
// without activate() sounds different.
TEST(Lv2Activate, WithoutItTheHistoryShows) {
    // Control test for the one above: with no activate() between the renders, the second render
    // must differ from the first.
    InstancePointer fresh(OscindaLv2Instance::create(48000.0, 1));
    InstancePointer used(OscindaLv2Instance::create(48000.0, 1));
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(used, nullptr);
    fresh->activate();
    used->activate();
    const std::vector<float> expected = renderShortScene(*fresh);
    renderShortScene(*used);
    EXPECT_NE(firstDifference(expected, renderShortScene(*used)), "");
}

TEST(Lv2Activate, TwiceBeforeAnyRunKeepsTheEngine) {
    InstancePointer instance(OscindaLv2Instance::create(48000.0, 1));
    ASSERT_NE(instance, nullptr);
    // A second activate() with no run since the first keeps the engine, so the parameter set
    // between the two calls survives.
    instance->activate();
    instance->core().setParameter(kDepthParam, 0.6f);
    instance->activate();
    EXPECT_EQ(instance->core().getParameter(kDepthParam), 0.6f);
}

// ---- Random on, seeded ----

VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    // The host answers only the version query, with 2400, and 0 to everything else.
    return opcode == audioMasterVersion ? 2400 : 0;
}

// Short changes over a fast gate, so that many draws shape the output;
// Random goes off and on again on the way. The first change lasts 441000
// samples whatever the settings: the draws begin when it ends.
struct RandomStep {
    // Each step carries both the LV2 port and the VST parameter, so the two render paths apply the
    // same change.
    std::uint32_t frame;
    OscindaLv2Port port;
    VstInt32 parameter;
    float value;
};
// Random is on from frame 0, off at 441000 + 250000 and on again at 441000 + 300000. Change Rate 0
// at the start gives the short changes.
const RandomStep kRandomScene[] = {
    {0, kDepthPort, kDepthParam, 0.2f},
    {0, kSpeedPort, kSpeedParam, 0.6f},
    {0, kMaxSpeedPort, kMaxSpeedParam, 0.05f},
    {0, kChangeRatePort, kChangeRateParam, 0.0f},
    {0, kRandomPort, kRandomParam, 1.0f},
    {441000 + 150000, kSpeedPort, kSpeedParam, 0.3f},
    {441000 + 250000, kRandomPort, kRandomParam, 0.0f},
    {441000 + 300000, kRandomPort, kRandomParam, 1.0f},
    {441000 + 350000, kChangeRatePort, kChangeRateParam, 0.05f},
};
// 891000 frames in blocks of 441 give 2020 full blocks and a last block of 180 frames, which
// std::min cuts below.
constexpr std::uint32_t kRandomSceneFrames = 441000 + 450000;
// Steps apply at the start of the block that contains their frame. For example 591000 falls in the
// block starting at 590940, and both paths apply it there, so they stay aligned.
constexpr std::uint32_t kRandomBlock = 441;

// Returns an empty vector when create() refuses. That can never equal the non-empty VST render.
std::vector<float> randomSceneThroughAdapter(std::uint32_t seedValue) {
    InstancePointer instance(OscindaLv2Instance::create(44100.0, seedValue));
    if (instance == nullptr) return {};
    // The ports at their defaults until the scene sets them.
    float ports[kNumOscindaLv2Ports] = {};
    // Each control port is held in ports[], indexed by port number and set to its starting value
    // before activate(). The scene then changes these slots in place.
    for (const ControlInput& input : kControlInputs) {
        ports[input.port] = startingValueOfPort(input);
        instance->connect(input.port, &ports[input.port]);
    }
    const std::vector<float> input = noiseInput(kRandomSceneFrames);
    std::vector<float> first(input.size()), second(input.size());
    instance->activate();
    for (std::uint32_t at = 0; at < kRandomSceneFrames; at += kRandomBlock) {
        for (const RandomStep& step : kRandomScene)
            if (step.frame >= at && step.frame < at + kRandomBlock) ports[step.port] = step.value;
        instance->connect(kInputPort, const_cast<float*>(input.data()) + at);
        instance->connect(kFirstOutputPort, first.data() + at);
        instance->connect(kSecondOutputPort, second.data() + at);
        instance->run(std::min(kRandomBlock, kRandomSceneFrames - at));
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<float> randomSceneThroughVstEffect(std::uint32_t seedValue) {
    // The VST side builds ADelay with the same seed. It takes the changes through setParameter at
    // the same block starts and runs the same block sizes.
    auto effect = std::make_unique<ADelay>(hostCallback, seedValue);
    effect->setSampleRate(44100.0f);
    const std::vector<float> input = noiseInput(kRandomSceneFrames);
    std::vector<float> first(input.size()), second(input.size());
    for (std::uint32_t at = 0; at < kRandomSceneFrames; at += kRandomBlock) {
        for (const RandomStep& step : kRandomScene)
            if (step.frame >= at && step.frame < at + kRandomBlock) effect->setParameter(step.parameter, step.value);
        float* inputs[] = {const_cast<float*>(input.data()) + at};
        float* outputs[] = {first.data() + at, second.data() + at};
        effect->processReplacing(inputs, outputs,
                                 static_cast<VstInt32>(std::min(kRandomBlock, kRandomSceneFrames - at)));
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The same seed must give every sample of both outputs identically through both paths.
TEST(Lv2RandomScene, SameAsTheVstEffectWithTheSameSeed) {
    const std::vector<float> vst = randomSceneThroughVstEffect(20240611u);
    ASSERT_FALSE(vst.empty());
    EXPECT_EQ(firstDifference(vst, randomSceneThroughAdapter(20240611u)), "");
    // The comparison means something only if the seed shapes the output.
    EXPECT_NE(firstDifference(vst, randomSceneThroughAdapter(7u)), "");
}

}  // namespace
