// The enabled port: a host that bypasses the plug-in through it gets a short
// linear fade from the gate's output to the dry input instead of a hard cut,
// the dry input exactly once the fade is over, and a fade back to the gate,
// which kept running, when it enables the plug-in again: from then on the
// outputs are, bit for bit, those of an instance never bypassed. Unconnected
// or on, the port changes nothing.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "lv2/oscinda_lv2_instance.h"
#include "tests/lv2/scene_render.h"
#include "tests/support/row_name.h"

namespace {

constexpr float kRate = 48000.0f;
// 10 ms at 48000 Hz.
constexpr std::uint32_t kFade = 480;
constexpr std::uint32_t kFrames = 150000;
constexpr float kSteady = 0.5f;

// Depth 0 and one steady 1 Hz rate: closed phases of silence 24000 samples
// long, so a fade can lie wholly inside one, where the gate's output holds
// still and every change in the output is the fade's.
Scene gateScene(const std::vector<PortChange>& bypass) {
    Scene scene{"Bypass", kRate, kFrames, {{0, "depth", 0.0f}, {0, "speed", 1.0f}, {0, "max_speed", 1.0f}}};
    scene.changes.insert(scene.changes.end(), bypass.begin(), bypass.end());
    return scene;
}

// The first frame from `from` on, a multiple of `step`, from which both
// outputs of the gate alone stay silent for a fade and a sample either side.
std::uint32_t silentStretch(const Rendered& gate, std::uint32_t from, std::uint32_t step) {
    for (std::uint32_t frame = (from + step - 1) / step * step; frame + kFade + 1 < kFrames; frame += step) {
        bool silent = true;
        for (std::uint32_t i = frame - 1; i <= frame + kFade && silent; ++i)
            silent = gate.first[i] == 0.0f && gate.second[i] == 0.0f;
        if (silent) return frame;
    }
    return 0;
}

struct BypassRow {
    std::string name;
    std::uint32_t block;  // the port changes at multiples of 8000: blocks that divide it
    BufferSharing sharing;
    friend void PrintTo(const BypassRow& row, std::ostream* out) { *out << row.name; }
};

class BypassFadeTest : public testing::TestWithParam<BypassRow> {
protected:
    void SetUp() override {
        const BypassRow& row = GetParam();
        sizes = [block = row.block](int) { return block; };
        const Rendered gateOnSteady =
            renderThroughBundle(gateScene({}), sizes, row.sharing, std::vector<float>(kFrames, kSteady));
        ASSERT_EQ(gateOnSteady.first.size(), kFrames);
        off = silentStretch(gateOnSteady, 20000, 8000);
        // Bypassed over an open phase and beyond, then back in a closed one.
        on = silentStretch(gateOnSteady, off + 30000, 8000);
        ASSERT_NE(off, 0u);
        ASSERT_NE(on, 0u);
    }

    Scene bypassScene() const { return gateScene({{off, "enabled", 0.0f}, {on, "enabled", 1.0f}}); }

    BlockSizes sizes;
    std::uint32_t off = 0;
    std::uint32_t on = 0;
};

// On a steady input over a silent gate, each output moves by one step of
// the fade per sample (0.5 / 480), never more, and sits on the input from
// the fade's last sample until the port is on again; then back the same way.
TEST_P(BypassFadeTest, StepsOfTheFadeOnASteadyInput) {
    const std::vector<float> input(kFrames, kSteady);
    const Rendered rendered = renderThroughBundle(bypassScene(), sizes, GetParam().sharing, input);
    ASSERT_EQ(rendered.first.size(), kFrames);
    const float step = kSteady / static_cast<float>(kFade);
    for (const std::vector<float>* output : {&rendered.first, &rendered.second}) {
        const char* which = output == &rendered.first ? "output 1" : "output 2";
        const std::vector<float>& samples = *output;
        EXPECT_EQ(samples[off - 1], 0.0f) << which;
        for (std::uint32_t i = off; i < off + kFade; ++i) {
            ASSERT_GT(samples[i], samples[i - 1]) << which << " frame " << i;
            ASSERT_LE(samples[i] - samples[i - 1], step * 1.0001f) << which << " frame " << i;
        }
        EXPECT_NE(samples[off + kFade - 2], kSteady) << which << ": the fade ends early";
        for (std::uint32_t i = off + kFade - 1; i < on; ++i) ASSERT_EQ(samples[i], kSteady) << which << " frame " << i;
        for (std::uint32_t i = on; i < on + kFade; ++i) {
            ASSERT_LT(samples[i], samples[i - 1]) << which << " frame " << i;
            ASSERT_LE(samples[i - 1] - samples[i], step * 1.0001f) << which << " frame " << i;
        }
        EXPECT_EQ(samples[on + kFade - 1], 0.0f) << which;
    }
}

// On any input: the gate alone before, the input itself (not close to it)
// while bypassed, and the gate's very bits once back, though its phases ran
// on in between.
TEST_P(BypassFadeTest, DryExactlyThenTheGatesBits) {
    const std::vector<float> input = noiseInput(kFrames);
    const Rendered gate = renderThroughBundle(gateScene({}), sizes, GetParam().sharing, input);
    const Rendered bypassed = renderThroughBundle(bypassScene(), sizes, GetParam().sharing, input);
    ASSERT_EQ(bypassed.first.size(), kFrames);
    auto slice = [](const std::vector<float>& samples, std::uint32_t begin, std::uint32_t end) {
        return std::vector<float>(samples.begin() + begin, samples.begin() + end);
    };
    for (const auto& [which, gateOutput, output] : {std::make_tuple("output 1", &gate.first, &bypassed.first),
                                                    std::make_tuple("output 2", &gate.second, &bypassed.second)}) {
        EXPECT_EQ(firstDifference(slice(*gateOutput, 0, off), slice(*output, 0, off)), "") << which << " before";
        EXPECT_EQ(firstDifference(slice(input, off + kFade - 1, on), slice(*output, off + kFade - 1, on)), "")
            << which << " bypassed";
        EXPECT_EQ(firstDifference(slice(*gateOutput, on + kFade - 1, kFrames), slice(*output, on + kFade - 1, kFrames)),
                  "")
            << which << " back";
    }
    // The comparison of the dry stretch means something: the gate alone
    // differs from the input there.
    EXPECT_NE(firstDifference(slice(input, off + kFade, on), slice(gate.first, off + kFade, on)), "");
}

INSTANTIATE_TEST_SUITE_P(Blocks, BypassFadeTest,
                         testing::Values(BypassRow{"Blocks64", 64, BufferSharing::kSeparate},
                                         BypassRow{"OneFrameBlocks", 1, BufferSharing::kSeparate},
                                         // Longer than the adapter's copy of the input.
                                         BypassRow{"Blocks4000", 4000, BufferSharing::kSeparate},
                                         BypassRow{"InputIsFirstOutput", 1000, BufferSharing::kInputIsFirstOutput},
                                         BypassRow{"InputIsSecondOutput", 1000, BufferSharing::kInputIsSecondOutput}),
                         rowName<BypassRow>);

// ---- The port itself, on the adapter ----

struct InstanceDeleter {
    void operator()(OscindaLv2Instance* instance) const { delete instance; }
};
using InstancePointer = std::unique_ptr<OscindaLv2Instance, InstanceDeleter>;

// Output 1 then output 2 of an instance given the enabled port's value
// before each of 40 blocks of 500 (nullptr: left unconnected; a value
// pointer: connected there).
std::vector<float> render(const std::vector<const float*>& enabledByBlock, bool reactivateHalfway = false) {
    InstancePointer instance(OscindaLv2Instance::create(kRate, 1));
    if (instance == nullptr) return {};
    const std::vector<float> input = noiseInput(20000);
    std::vector<float> first(input.size()), second(input.size());
    float depth = 0.0f, speed = 0.3f, maxSpeed = 0.06f;
    instance->connect(kDepthPort, &depth);
    instance->connect(kSpeedPort, &speed);
    instance->connect(kMaxSpeedPort, &maxSpeed);
    instance->activate();
    for (std::size_t block = 0; block < 40; ++block) {
        if (reactivateHalfway && block == 20) instance->activate();
        const std::size_t at = block * 500;
        instance->connect(kEnabledPort, const_cast<float*>(enabledByBlock[block % enabledByBlock.size()]));
        instance->connect(kInputPort, const_cast<float*>(input.data()) + at);
        instance->connect(kFirstOutputPort, first.data() + at);
        instance->connect(kSecondOutputPort, second.data() + at);
        instance->run(500);
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const float kOn = 1.0f;
const float kOff = 0.0f;
const float kAboveZero = 1e-30f;
const float kBelowZero = -1.0f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(EnabledPort, UnconnectedOrOnChangesNothing) {
    const std::vector<float> unconnected = render({nullptr});
    ASSERT_FALSE(unconnected.empty());
    EXPECT_EQ(firstDifference(unconnected, render({&kOn})), "");
    // On is any value above 0, as for every LV2 switch.
    EXPECT_EQ(firstDifference(unconnected, render({&kAboveZero})), "");
    // The comparisons mean something: off sounds different.
    EXPECT_NE(firstDifference(unconnected, render({&kOff})), "");
    EXPECT_NE(firstDifference(unconnected, render({&kBelowZero})), "");
}

// A plug-in restored bypassed starts bypassed: no fade from a gate it never
// played, at the first run and at the first after a new activation.
TEST(EnabledPort, OffFromTheStartIsTheInput) {
    const std::vector<float> off = render({&kOff}, true);
    const std::vector<float> input = noiseInput(20000);
    std::vector<float> twice = input;
    twice.insert(twice.end(), input.begin(), input.end());
    EXPECT_EQ(firstDifference(twice, off), "");
}

// NaN leaves the port as it was; a port connected to nowhere again is on.
TEST(EnabledPort, NaNKeepsItDisconnectingEnables) {
    const std::vector<float> off = render({&kOff});
    EXPECT_EQ(firstDifference(off, render({&kOff, &kNaN})), "");
    EXPECT_EQ(firstDifference(render({&kOn}), render({&kOn, &kNaN})), "");
    // Off, then unconnected from the 20th block on: the gate's bits again
    // once the fade back (within that block) is over.
    std::vector<const float*> offThenNothing(40, &kOff);
    std::fill(offThenNothing.begin() + 20, offThenNothing.end(), nullptr);
    const std::vector<float> back = render(offThenNothing);
    const std::vector<float> gate = render({nullptr});
    const std::size_t settled = 20 * 500 + kFade;
    EXPECT_EQ(firstDifference(std::vector<float>(gate.begin() + settled, gate.begin() + 20000),
                              std::vector<float>(back.begin() + settled, back.begin() + 20000)),
              "");
}

// A host that gives both outputs one buffer gets there what separate
// buffers give the second output (written last), fade included: each
// output faded once, not the second from the faded first.
TEST(EnabledPort, OutputsOnOneBufferFadeOnce) {
    InstancePointer separate(OscindaLv2Instance::create(kRate, 1));
    InstancePointer shared(OscindaLv2Instance::create(kRate, 1));
    ASSERT_NE(separate, nullptr);
    ASSERT_NE(shared, nullptr);
    const std::vector<float> input = noiseInput(4000);
    std::vector<float> first(input.size()), second(input.size()), one(input.size());
    float depth = 0.0f, speed = 0.01f, maxSpeed = 0.01f, enabled = 1.0f;
    for (OscindaLv2Instance* instance : {separate.get(), shared.get()}) {
        instance->connect(kDepthPort, &depth);
        instance->connect(kSpeedPort, &speed);
        instance->connect(kMaxSpeedPort, &maxSpeed);
        instance->connect(kEnabledPort, &enabled);
        instance->activate();
    }
    // Off for 1000 samples, in the middle of the fade back at the end.
    for (std::size_t at = 0; at < input.size(); at += 250) {
        enabled = at >= 1000 && at < 2000 ? 0.0f : 1.0f;
        separate->connect(kInputPort, const_cast<float*>(input.data()) + at);
        separate->connect(kFirstOutputPort, first.data() + at);
        separate->connect(kSecondOutputPort, second.data() + at);
        separate->run(250);
        shared->connect(kInputPort, const_cast<float*>(input.data()) + at);
        shared->connect(kFirstOutputPort, one.data() + at);
        shared->connect(kSecondOutputPort, one.data() + at);
        shared->run(250);
    }
    EXPECT_EQ(firstDifference(second, one), "");
    // The fade shows: the first output differs from the second there.
    EXPECT_NE(firstDifference(std::vector<float>(first.begin() + 1000, first.begin() + 1480),
                              std::vector<float>(second.begin() + 1000, second.begin() + 1480)),
              "");
}

}  // namespace
