// Values and calls outside the contract: the effect survives them, keeps
// producing finite output from finite input, and never overruns a buffer.
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/adelay.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"

namespace {

// The rows use NaN and both infinities; -kInfinity gives the negative one.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// -1 lies outside the indices from 0 that the loops below walk, so a sample-rate step cannot be
// taken for a parameter step.
constexpr VstInt32 kSampleRate = -1;  // a step that sets the sample rate instead of a parameter

// One call made before rendering. A row's steps run in their listed order, so a later step acts on
// the state the earlier ones left.
struct Step {
    VstInt32 index;  // parameter index, or kSampleRate
    float value;
};

struct BadValueRow {
    const char* name;
    std::vector<Step> steps;
    // PrintTo lets gtest print a failing row by its name instead of the raw bytes it prints for
    // types it cannot show.
    friend void PrintTo(const BadValueRow& row, std::ostream* out) { *out << row.name; }
};

class BadValueTest : public PluginTest, public testing::WithParamInterface<BadValueRow> {};

// Long enough for the first change (441000 samples) to end and the next
// one to be sized from the values under test.
TEST_P(BadValueTest, EffectKeepsRunningWithFiniteOutput) {
    setParameter(kRandomParam, 1.0f);  // random lengths too
    for (const Step& step : GetParam().steps) {
        // A sample-rate step goes through the dispatcher with the rate in the float argument,
        // which is where effSetSampleRate carries it.
        if (step.index == kSampleRate)
            dispatch(effSetSampleRate, 0, 0, nullptr, step.value);
        else
            setParameter(step.index, step.value);
    }
    const std::vector<float> input = noise(600000);
    std::vector<float> first(input.size()), second(input.size());
    // Rendered in 4096-sample blocks: 146 full blocks (598016 samples) and a last block of 1984,
    // 147 calls in all.
    for (std::size_t begin = 0; begin < input.size(); begin += 4096) {
        // min shortens the last block so no call reads or writes past the vectors' ends.
        const std::size_t count = std::min<std::size_t>(4096, input.size() - begin);
        // The input stays const for the test. The cast only fits the float** the process call
        // takes.
        float* inputs[] = {const_cast<float*>(input.data()) + begin};
        float* outputs[] = {first.data() + begin, second.data() + begin};
        effect->processReplacing(effect, inputs, outputs, static_cast<VstInt32>(count));
    }
    // Both outputs must be finite at every sample. ASSERT stops at the first bad one, so a broken
    // run reports one index, not thousands.
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_TRUE(std::isfinite(first[i]) && std::isfinite(second[i])) << "sample " << i;
    // After the bad values, every parameter from 0 to kNumOscindaParams - 1 must still display
    // some text.
    for (VstInt32 index = 0; index < kNumOscindaParams; ++index) EXPECT_NE(text(effGetParamDisplay, index), "");
}

// Each row's name, passed through rowName, tells its instance apart in the test output.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValueTest,
    testing::Values(
        BadValueRow{"speed_nan", {{kSpeedParam, kNaN}}}, BadValueRow{"speed_infinite", {{kSpeedParam, kInfinity}}},
        BadValueRow{"speed_minus_infinite", {{kSpeedParam, -kInfinity}}},
        BadValueRow{"speed_huge", {{kSpeedParam, 1e30f}}}, BadValueRow{"speed_largest_float", {{kSpeedParam, FLT_MAX}}},
        BadValueRow{"both_speeds_nan", {{kSpeedParam, kNaN}, {kMaxSpeedParam, 0.9f}}},
        BadValueRow{"both_speeds_infinite", {{kSpeedParam, kInfinity}, {kMaxSpeedParam, kInfinity}}},
        BadValueRow{"both_speeds_huge", {{kSpeedParam, 1e30f}, {kMaxSpeedParam, 1e29f}}},
        BadValueRow{"maximum_speed_nan", {{kMaxSpeedParam, kNaN}}},
        BadValueRow{"maximum_speed_huge", {{kMaxSpeedParam, 1e30f}}},
        BadValueRow{"change_rate_nan", {{kChangeRateParam, kNaN}}},
        BadValueRow{"change_rate_infinite", {{kChangeRateParam, kInfinity}}},
        BadValueRow{"change_rate_minus_infinite", {{kChangeRateParam, -kInfinity}}},
        BadValueRow{"change_rate_negative", {{kChangeRateParam, -1.0f}}},
        BadValueRow{"change_rate_zero_time", {{kChangeRateParam, -0.1f}}},
        BadValueRow{"change_rate_largest_float", {{kChangeRateParam, FLT_MAX}}},
        BadValueRow{"sample_rate_zero", {{kSampleRate, 0.0f}}},
        BadValueRow{"sample_rate_negative", {{kSampleRate, -44100.0f}}},
        BadValueRow{"sample_rate_nan", {{kSampleRate, kNaN}}},
        BadValueRow{"sample_rate_infinite", {{kSampleRate, kInfinity}}},
        BadValueRow{"sample_rate_tiny", {{kSampleRate, 1e-30f}}},
        BadValueRow{"sample_rate_largest_float", {{kSampleRate, FLT_MAX}}},
        BadValueRow{
            "everything_at_once",
            {{kSampleRate, kNaN}, {kSpeedParam, kInfinity}, {kMaxSpeedParam, kNaN}, {kChangeRateParam, -kInfinity}}}),
    rowName<BadValueRow>);

// Buffers a host failed to pass: nothing is read or written and the gate
// carries on as if the call had not happened.
class NullBufferTest : public PluginTest, public testing::WithParamInterface<int> {};

TEST_P(NullBufferTest, CallIsIgnored) {
    // reference is a second instance that never gets the bad call. Both get the same 30000-sample
    // stream afterwards, so equal outputs show the bad call left no state behind.
    PluginInstance reference;
    std::vector<float> buffer(256, 0.5f), other(256, 0.5f);
    float* inputs[] = {buffer.data()};
    // outputs[0] is the input's own buffer, so the valid arrays describe in-place processing.
    float* outputs[] = {buffer.data(), other.data()};
    float* noInput[] = {nullptr};
    float* noFirst[] = {nullptr, other.data()};
    float* noSecond[] = {buffer.data(), nullptr};
    // Each case passes one missing pointer: a null array in cases 0 and 1, or a null entry in an
    // otherwise valid array in cases 2 to 4.
    switch (GetParam()) {
    case 0: effect->processReplacing(effect, nullptr, outputs, 256); break;
    case 1: effect->processReplacing(effect, inputs, nullptr, 256); break;
    case 2: effect->processReplacing(effect, noInput, outputs, 256); break;
    case 3: effect->processReplacing(effect, inputs, noFirst, 256); break;
    case 4: effect->processReplacing(effect, inputs, noSecond, 256); break;
    }
    const std::vector<float> stream = noise(30000);
    std::vector<float> a, b, c(stream.size()), d(stream.size());
    process(stream, a, b);
    reference.process(stream, c, d, 0, stream.size());
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
}

std::string nullBufferName(const testing::TestParamInfo<int>& info) {
    // This is indexed by the test parameter, so it must keep the switch's case order and hold five
    // entries.
    const char* const names[] = {"no_inputs", "no_outputs", "no_input_0", "no_output_0", "no_output_1"};
    return names[info.param];
}

// Range(0, 5) stops before 5, giving the cases 0 to 4.
INSTANTIATE_TEST_SUITE_P(Arrays, NullBufferTest, testing::Range(0, 5), nullBufferName);

using HostTextTest = PluginTest;

TEST_F(HostTextTest, NullTextPointersAreIgnored) {
    // Every text opcode handed a null buffer must return 0, for each parameter index.
    for (VstInt32 opcode : {effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName})
        for (VstInt32 index = 0; index < kNumOscindaParams; ++index) EXPECT_EQ(dispatch(opcode, index, 0, nullptr), 0);
    EXPECT_EQ(dispatch(effGetProgramNameIndexed, 0, 0, nullptr), 0);
    // Naming with a null pointer must leave program 0's name as it was, still shown as Init 1.
    dispatch(effSetProgramName, 0, 0, nullptr);
    EXPECT_EQ(text(effGetProgramName), "Init 1");
}

struct NameRow {
    const char* name;
    const char* given;
    const char* kept;
    friend void PrintTo(const NameRow& row, std::ostream* out) { *out << row.name; }
};

class ProgramNameLengthTest : public PluginTest, public testing::WithParamInterface<NameRow> {};

TEST_P(ProgramNameLengthTest, KeepsAtMost23Characters) {
    // Program 1 is named so the last two checks can see that its neighbours 0 and 2 keep their
    // stored Init.
    dispatch(effSetProgram, 0, 1);
    // The name is copied into a std::string, whose data() gives the non-const char* the dispatcher
    // takes.
    std::string given = GetParam().given;
    dispatch(effSetProgramName, 0, 0, given.data());
    EXPECT_EQ(text(effGetProgramName), GetParam().kept);
    EXPECT_EQ(text(effGetProgramNameIndexed, 1), GetParam().kept);
    EXPECT_EQ(text(effGetProgramNameIndexed, 0), "Init");
    EXPECT_EQ(text(effGetProgramNameIndexed, 2), "Init");
}

// Names are cut to their first 23 characters. "24_cut" loses only the X. "very_long_cut" keeps "A
// program name far long", which is exactly 23. An empty name stays empty.
INSTANTIATE_TEST_SUITE_P(Table, ProgramNameLengthTest,
                         testing::Values(NameRow{"exactly_23", "ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRSTUVW"},
                                         NameRow{"24_cut", "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVW"},
                                         NameRow{"very_long_cut",
                                                 "A program name far longer than any host buffer should carry",
                                                 "A program name far long"},
                                         NameRow{"empty", "", ""}),
                         rowName<NameRow>);

// The dispatcher already refuses these; a direct call must not index past
// the bank either.
TEST(ProgramSelection, IndexOutsideTheBankIsRefused) {
    // Depth 0.6 marks the current state, so a program switch that went through would show as a
    // changed value.
    ADelay effect(nullptr, 1);
    effect.setParameter(kDepthParam, 0.6f);
    // 16 is the first index past a bank whose last program is 15. The other three values are
    // negative or int's extremes.
    for (VstInt32 program : {16, -1, INT_MAX, INT_MIN}) {
        effect.setProgram(program);
        EXPECT_EQ(effect.getProgram(), 0) << program;
        EXPECT_EQ(effect.getParameter(kDepthParam), 0.6f) << program;
    }
}

}  // namespace
