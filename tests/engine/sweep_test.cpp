// The rate sweep, observed through its own state: positions, lengths,
// direction and the random draws that shorten a change. Most cases drive a
// RateSweep of their own; the engine's own sweep is looked at where the
// subject is how the engine builds it and feeds it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/oscinda_core.h"
#include "engine/rate_sweep.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/row_name.h"

namespace {

constexpr float kRate = 44100.0f;
// Change Rate 0 and 1 as the effect turns them into change times.
constexpr float kShortestChangeTime = 1.5f;
constexpr float kLongestChangeTime = 16.5f;

// A seed whose first draw is wanted.
std::uint32_t seedDrawingFirst(int wanted) {
    for (std::uint32_t seed = 0;; ++seed) {
        RandomGenerator generator;
        generator.seed(seed);
        if (generator.next() == wanted) return seed;
    }
}

// The next call turns the sweep.
void endChange(RateSweep& sweep) { sweep.changePosition = sweep.changeLength; }

// Runs frames samples of silence through the engine.
void runSilence(OscindaCore& core, std::size_t frames) {
    std::vector<float> silence(frames), first(frames), second(frames);
    core.process(silence.data(), first.data(), second.data(), static_cast<std::int32_t>(frames));
}

TEST(Sweep, EngineStartsWithBothPeriodsAtZeroAndTheGateOneSampleFromItsFirstChange) {
    const OscindaCore core(1);
    EXPECT_EQ(core.gateState().halfPeriodLeft, 0);  // the first period was 0
    EXPECT_TRUE(core.gateState().closedPhase);
    EXPECT_EQ(core.rateSweep().changePosition, 0);
    EXPECT_EQ(core.rateSweep().changeLength, 441000);
    EXPECT_TRUE(core.rateSweep().sweepRising);
}

// 44100 Hz, Speed 1.0, Maximum Speed 0.05, 16.5 s per change, rising from
// position 0 in a first change of 441000 samples.
TEST(Sweep, RisesInScheduledSamplesThenTurnsAtSpeedAndDropsTheOvershoot) {
    RateSweep sweep(kRate);
    const SweepSettings settings{1.0f, 0.05f, kLongestChangeTime, false};
    ASSERT_EQ(sweep.changeLength, 441000);

    struct Phase {
        float period;
        std::int32_t position;
    };
    const Phase opening[] = {{0.05f, 1102}, {0.0523739f, 2256}, {0.0548599f, 3465}, {0.0574643f, 4732}};
    for (const Phase& phase : opening) {
        EXPECT_NEAR(sweep.nextPeriod(settings, kRate), phase.period, 5e-8);
        EXPECT_EQ(sweep.changePosition, phase.position);
    }
    int phases = 4;
    while (sweep.changePosition < 441000 && phases < 1000) {
        sweep.nextPeriod(settings, kRate);
        ++phases;
        ASSERT_TRUE(sweep.sweepRising);
    }
    EXPECT_EQ(phases, 65);
    EXPECT_EQ(sweep.changePosition, 450501);

    // The turn: the falling change starts at Speed, from position 0 (the
    // 9501 samples of overshoot are dropped), sized from the change time.
    EXPECT_EQ(sweep.nextPeriod(settings, kRate), 1.0f);
    EXPECT_FALSE(sweep.sweepRising);
    EXPECT_EQ(sweep.changeLength, 727650);
    EXPECT_EQ(sweep.changePosition, 22050);
    EXPECT_NEAR(sweep.nextPeriod(settings, kRate), 0.9712121f, 1e-7);
    EXPECT_NEAR(sweep.nextPeriod(settings, kRate), 0.9432533f, 1e-7);
}

struct RandomLengthRow {
    const char* name;
    bool randomOn;
    int firstDraw;  // ignored with Random off
    std::int32_t length;
    friend void PrintTo(const RandomLengthRow& row, std::ostream* out) { *out << row.name; }
};

class RandomLengthTest : public testing::TestWithParam<RandomLengthRow> {};

// 16.5 s at 44100 Hz is 727650 samples; a draw of r keeps
// trunc((r / 32767 + 1) * 727650 * 0.5) of them.
TEST_P(RandomLengthTest, ShortensTheNextChangeByOneDraw) {
    const RandomLengthRow& row = GetParam();
    RateSweep sweep(kRate);
    const SweepSettings settings{0.5f, 0.5f, kLongestChangeTime, row.randomOn};
    const std::uint32_t seed = row.randomOn ? seedDrawingFirst(row.firstDraw) : 99u;
    sweep.randomGenerator.seed(seed);

    endChange(sweep);
    sweep.nextPeriod(settings, kRate);
    EXPECT_EQ(sweep.changeLength, row.length);
    const std::uint32_t afterOneDraw = seed * 214013u + 2531011u;
    EXPECT_EQ(sweep.randomGenerator.currentState(), row.randomOn ? afterOneDraw : seed);

    // Further phases of the same change draw nothing.
    sweep.nextPeriod(settings, kRate);
    EXPECT_EQ(sweep.randomGenerator.currentState(), row.randomOn ? afterOneDraw : seed);
}

INSTANTIATE_TEST_SUITE_P(Draws, RandomLengthTest,
                         testing::Values(RandomLengthRow{"draw_0_halves", true, 0, 363825},
                                         RandomLengthRow{"draw_32767_keeps_all", true, 32767, 727650},
                                         RandomLengthRow{"random_off_keeps_all", false, 0, 727650}),
                         rowName<RandomLengthRow>);

// The period at the position the sweep stands at, worked out afresh: the
// step divided at every call. For a call that does not end a change.
float periodAfresh(const RateSweep& sweep, const SweepSettings& settings) {
    const double difference = static_cast<double>(settings.slowPeriod) - static_cast<double>(settings.fastPeriod);
    const double step = difference / sweep.changeLength;
    const float offset = static_cast<float>(step * sweep.changePosition);
    return sweep.sweepRising ? static_cast<float>(static_cast<double>(settings.fastPeriod) + offset)
                             : static_cast<float>(static_cast<double>(settings.slowPeriod) - offset);
}

struct MovedSettingsRow {
    const char* name;
    SweepSettings before;
    SweepSettings after;
    bool turnBetween;  // a change ends between the two, so its length moves
    friend void PrintTo(const MovedSettingsRow& row, std::ostream* out) { *out << row.name; }
};

class SweepSettingsMovedTest : public testing::TestWithParam<MovedSettingsRow> {};

// The sweep keeps its step while the periods' difference and the change
// length stay: a setting moved between two phases is heard at the next one
// as if the step were divided anew.
TEST_P(SweepSettingsMovedTest, PeriodIsWorkedFromTheSettingsInForce) {
    const MovedSettingsRow& row = GetParam();
    RateSweep sweep(kRate);
    sweep.randomGenerator.seed(seedDrawingFirst(1000));
    for (int call = 0; call < 5; ++call) {
        const float expected = periodAfresh(sweep, row.before);
        ASSERT_EQ(sweep.nextPeriod(row.before, kRate), expected) << "call " << call << " before";
    }
    if (row.turnBetween) {
        endChange(sweep);
        sweep.nextPeriod(row.before, kRate);
    }
    for (int call = 0; call < 5; ++call) {
        ASSERT_LT(sweep.changePosition, sweep.changeLength) << "call " << call << " would end a change";
        const float expected = periodAfresh(sweep, row.after);
        EXPECT_EQ(sweep.nextPeriod(row.after, kRate), expected) << "call " << call;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, SweepSettingsMovedTest,
                         testing::Values(MovedSettingsRow{"slow_end_moved",
                                                          {1.0f, 0.05f, kLongestChangeTime, false},
                                                          {0.7f, 0.05f, kLongestChangeTime, false},
                                                          false},
                                         MovedSettingsRow{"fast_end_moved",
                                                          {1.0f, 0.05f, kLongestChangeTime, false},
                                                          {1.0f, 0.2f, kLongestChangeTime, false},
                                                          false},
                                         MovedSettingsRow{"both_moved_together",
                                                          {0.6f, 0.2f, kLongestChangeTime, false},
                                                          {0.7f, 0.3f, kLongestChangeTime, false},
                                                          false},
                                         MovedSettingsRow{"equal_then_apart",
                                                          {0.3f, 0.3f, kLongestChangeTime, false},
                                                          {0.5f, 0.3f, kLongestChangeTime, false},
                                                          false},
                                         MovedSettingsRow{"apart_then_equal",
                                                          {0.5f, 0.3f, kLongestChangeTime, false},
                                                          {0.3f, 0.3f, kLongestChangeTime, false},
                                                          false},
                                         // The first change is 441000 samples, the next 66150.
                                         MovedSettingsRow{"change_length_moved",
                                                          {0.2f, 0.05f, kShortestChangeTime, false},
                                                          {0.2f, 0.05f, kShortestChangeTime, false},
                                                          true}),
                         rowName<MovedSettingsRow>);

// With no distance to travel every period is the setting itself, yet
// changes still end, turn and draw their random lengths.
TEST(Sweep, EqualSpeedsHoldOneRateWhileChangesKeepTurning) {
    RateSweep sweep(kRate);
    const SweepSettings settings{0.3f, 0.3f, kShortestChangeTime, true};  // 66150 samples per change
    sweep.randomGenerator.seed(1);
    RandomGenerator mirror;
    mirror.seed(1);

    int turns = 0;
    bool rising = sweep.sweepRising;
    for (int call = 0; call < 300; ++call) {
        ASSERT_EQ(sweep.nextPeriod(settings, kRate), 0.3f) << call;
        if (sweep.sweepRising != rising) {
            rising = sweep.sweepRising;
            ++turns;
            const int draw = mirror.next();
            EXPECT_EQ(sweep.changeLength, static_cast<std::int32_t>((draw / 32767.0 + 1.0) * 66150 * 0.5)) << turns;
        }
    }
    EXPECT_GE(turns, 10);
    EXPECT_EQ(sweep.randomGenerator.currentState(), mirror.currentState());
}

struct FirstChangeRow {
    const char* name;
    float changeRate;
    std::int32_t secondLength;
    friend void PrintTo(const FirstChangeRow& row, std::ostream* out) { *out << row.name; }
};

class FirstChangeTest : public testing::TestWithParam<FirstChangeRow> {};

// Through the engine: Change Rate reaches the sweep, but only from the
// second change on.
TEST_P(FirstChangeTest, Lasts441000SamplesWhateverTheChangeRate) {
    OscindaCore core(1);
    core.setParameter(kChangeRateParam, GetParam().changeRate);
    EXPECT_EQ(core.rateSweep().changeLength, 441000);
    // Both periods are 0.5 s after construction: 11025 samples per phase.
    // The first phase ends on the first sample, every later one 11025
    // samples after the one before: 40 phase changes put the position at
    // 441000, and the 41st turns the sweep.
    runSilence(core, 1 + 39 * 11025);
    EXPECT_TRUE(core.rateSweep().sweepRising);
    EXPECT_EQ(core.rateSweep().changePosition, 441000);
    EXPECT_EQ(core.gateState().halfPeriodLeft, 11025 - 1);
    runSilence(core, 11025);
    EXPECT_FALSE(core.rateSweep().sweepRising);
    EXPECT_EQ(core.rateSweep().changeLength, GetParam().secondLength);
    EXPECT_EQ(core.rateSweep().changePosition, 11025);
}

INSTANTIATE_TEST_SUITE_P(ChangeRates, FirstChangeTest,
                         testing::Values(FirstChangeRow{"shortest_1_5_s", 0.0f, 66150},
                                         FirstChangeRow{"longest_16_5_s", 1.0f, 727650}),
                         rowName<FirstChangeRow>);

TEST(Sweep, NewSampleRateMovesThePositionAtOnceAndTheLengthAtTheTurn) {
    RateSweep sweep(kRate);
    const SweepSettings settings{0.5f, 0.5f, kLongestChangeTime, false};
    sweep.nextPeriod(settings, 22050.0f);
    EXPECT_EQ(sweep.changePosition, 5512);  // trunc(22050 * 0.5) / 2
    EXPECT_EQ(sweep.changeLength, 441000);
    endChange(sweep);
    sweep.nextPeriod(settings, 22050.0f);
    EXPECT_EQ(sweep.changeLength, 363825);  // 22050 * 16.5
}

// The engine hands its sweep the values in force at each phase change.
TEST(Sweep, EngineReadsItsSettingsAtEveryPhaseChange) {
    OscindaCore core(1);
    core.setParameter(kMaxSpeedParam, 0.1f);
    core.setParameter(kSpeedParam, 0.9f);
    core.setParameter(kChangeRateParam, 0.5f);
    EXPECT_EQ(core.getChangeTime(), 9.0f);
    // The first phase change, on the first sample: the rising first change
    // starts at the fast period, 0.1 s, 2205 samples a phase at 44100 Hz.
    runSilence(core, 1);
    EXPECT_EQ(core.rateSweep().changePosition, 2205);
    EXPECT_EQ(core.gateState().halfPeriodLeft, 2205 - 1);
    EXPECT_FALSE(core.gateState().closedPhase);
}

// Random changes through the audio path: two engines with one seed give
// the same bits, however the stream is cut into blocks.
TEST(Sweep, RandomChangesSplitIntoBlocksGiveTheBitsOfOneBlock) {
    OscindaCore whole(2024);
    OscindaCore split(2024);
    for (OscindaCore* core : {&whole, &split}) {
        core->setParameter(kSpeedParam, 1.0f);
        core->setParameter(kMaxSpeedParam, 0.05f);
        core->setParameter(kChangeRateParam, 0.0f);
        core->setParameter(kRandomParam, 1.0f);
    }
    const std::vector<float> input = noise(44100 * 14);  // past the 10 s first change
    std::vector<float> wholeFirst(input.size()), wholeSecond(input.size());
    whole.process(input.data(), wholeFirst.data(), wholeSecond.data(), static_cast<std::int32_t>(input.size()));

    std::vector<float> first(input.size()), second(input.size());
    inRandomBlocks(input.size(), 777, [&](std::size_t begin, std::size_t count) {
        split.process(input.data() + begin, first.data() + begin, second.data() + begin,
                      static_cast<std::int32_t>(count));
    });
    EXPECT_EQ(std::memcmp(first.data(), wholeFirst.data(), input.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(second.data(), wholeSecond.data(), input.size() * sizeof(float)), 0);
    EXPECT_NE(whole.rateSweep().randomGenerator.currentState(), 2024u);  // changes did end and draw
}

}  // namespace
