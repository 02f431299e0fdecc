// The engine's guards against values outside the contract: phase lengths
// and change lengths stay defined whatever the rate, period or change time.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/phase_length.h"
#include "engine/rate_sweep.h"
#include "tests/support/row_name.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct HalfPeriodRow {
    float sampleRate;
    float period;
    std::int32_t half;
};

TEST(HalfPeriodSamples, TruncatesHalvesAndSaturates) {
    const HalfPeriodRow rows[] = {
        {44100.0f, 0.5f, 11025},
        {44100.0f, 0.05f, 1102},
        {44100.0f, 0.0f, 0},
        {48000.0f, 0.0523739f, 1256},
        {1.0f, 3.0f, 1},
        {44100.0f, kInfinity, INT_MAX / 2},
        {44100.0f, 1e30f, INT_MAX / 2},
        {44100.0f, kNaN, 0},
        {kNaN, 0.5f, 0},
        {0.0f, 0.5f, 0},
        {-44100.0f, 0.5f, 0},
        {kInfinity, 0.0f, 0},
        {-kInfinity, 0.5f, 0},
        {FLT_MAX, FLT_MAX, INT_MAX / 2},
    };
    for (const HalfPeriodRow& row : rows)
        EXPECT_EQ(halfPeriodSamples(row.sampleRate, row.period), row.half)
            << "rate " << row.sampleRate << ", period " << row.period;
}

// The sweep's own guards, where a change ends under bad values. Change
// times below 0 or not finite come from Change Rates outside 0..1.
struct SweepRow {
    const char* name;
    float sampleRate;
    float changeTime;
    bool random;
    friend void PrintTo(const SweepRow& row, std::ostream* out) { *out << row.name; }
};

class SweepGuardTest : public testing::TestWithParam<SweepRow> {};

TEST_P(SweepGuardTest, ChangeLengthStaysAtLeastOneSample) {
    const SweepRow& row = GetParam();
    RateSweep sweep(44100.0f);
    sweep.randomGenerator.seed(0);  // first draw 38: keeps about half the length
    const SweepSettings settings{0.9f, 0.1f, row.changeTime, row.random};
    for (int call = 0; call < 50; ++call) {
        sweep.changePosition = sweep.changeLength;  // ends the change
        const float period = sweep.nextPeriod(settings, row.sampleRate);
        ASSERT_GE(sweep.changeLength, 1) << call;
        ASSERT_GE(sweep.changePosition, 0) << call;
        ASSERT_TRUE(period == 0.1f || period == 0.9f) << call;  // each change starts at an end
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SweepGuardTest,
                         testing::Values(SweepRow{"sample_rate_zero", 0.0f, 16.5f, false},
                                         SweepRow{"sample_rate_negative", -44100.0f, 16.5f, true},
                                         SweepRow{"sample_rate_nan", kNaN, 16.5f, true},
                                         SweepRow{"sample_rate_tiny", 0.5f, 1.5f, true},
                                         SweepRow{"change_time_zero", 44100.0f, 0.0f, false},
                                         SweepRow{"change_time_negative", 44100.0f, -13.5f, true},
                                         SweepRow{"change_time_nan", 44100.0f, kNaN, false},
                                         SweepRow{"change_time_infinite", 44100.0f, kInfinity, true}),
                         rowName<SweepRow>);

// Huge periods in a change that never ends on its own: the position sticks
// at the top of its range and the next call turns the sweep.
TEST(SweepGuard, PositionSticksAtTheTopAndEndsTheChange) {
    RateSweep sweep(44100.0f);
    const SweepSettings settings{1e30f, 1e30f, kInfinity, false};
    sweep.changePosition = sweep.changeLength;
    sweep.nextPeriod(settings, 44100.0f);
    ASSERT_EQ(sweep.changeLength, INT_MAX);
    const bool rising = sweep.sweepRising;
    for (int call = 0; call < 2; ++call) sweep.nextPeriod(settings, 44100.0f);
    EXPECT_EQ(sweep.changePosition, INT_MAX);
    EXPECT_EQ(sweep.sweepRising, rising);
    sweep.nextPeriod(settings, 44100.0f);
    EXPECT_NE(sweep.sweepRising, rising);
    EXPECT_EQ(sweep.changePosition, INT_MAX / 2);
}

}  // namespace
