// What the gate runs is what the ports hold: a host restoring a session, a
// preset or a snapshot writes every port and runs once, and the two control
// outputs then report the saved periods (for a pair the gate cannot run as
// it is, equal or reversed, the longer one at the slow end), whatever the
// instance ran before. The outputs tell the truth from the first run on,
// after every run, 0 frames included.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/oscinda_core.h"
#include "lv2/period_calls.h"
#include "tests/lv2/lilv_host.h"
#include "tests/support/row_name.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- A saved state restored in one run ----

struct SavedRow {
    std::string name;
    float speed;  // the two ports as saved
    float maxSpeed;
    float speedInUse;  // what the gate then runs
    float maxSpeedInUse;
    friend void PrintTo(const SavedRow& row, std::ostream* out) { *out << row.name; }
};

// From the defaults (0.5 s, 0.5 s) on.
const SavedRow kSavedStates[] = {
    {"Defaults", 0.5f, 0.5f, 0.5f, 0.5f},
    {"BothLowered", 0.09f, 0.06f, 0.09f, 0.06f},
    {"BothLoweredReadmeExample", 0.3f, 0.08f, 0.3f, 0.08f},
    {"BothRaised", 0.95f, 0.7f, 0.95f, 0.7f},
    {"SpeedRaisedMaxSpeedLowered", 0.9f, 0.3f, 0.9f, 0.3f},
    {"SpeedLoweredMaxSpeedLoweredMore", 0.45f, 0.42f, 0.45f, 0.42f},
    {"OnlyMaxSpeedLowered", 0.5f, 0.2f, 0.5f, 0.2f},
    {"OnlySpeedRaised", 0.8f, 0.5f, 0.8f, 0.5f},
    {"Widest", 1.0f, 0.05f, 1.0f, 0.05f},
    {"Narrowest", std::nextafter(0.05f, 1.0f), 0.05f, std::nextafter(0.05f, 1.0f), 0.05f},
    // The gate holds one steady rate.
    {"Equal", 0.3f, 0.3f, 0.3f, 0.3f},
    {"EqualAtTheTop", 1.0f, 1.0f, 1.0f, 1.0f},
    // The longer period at the slow end.
    {"Reversed", 0.2f, 0.6f, 0.6f, 0.2f},
    {"ReversedWidest", 0.05f, 1.0f, 1.0f, 0.05f},
    {"OnlySpeedLowered", 0.3f, 0.5f, 0.5f, 0.3f},
    // Out of range ports clamp to it first.
    {"BeyondTheRange", 7.0f, -1.0f, 1.0f, 0.05f},
};

// The instance's past before the restore: ports set and run, in turn.
struct HistoryRow {
    std::string name;
    std::vector<std::pair<float, float>> states;  // speed, max_speed
    friend void PrintTo(const HistoryRow& row, std::ostream* out) { *out << row.name; }
};

const HistoryRow kHistories[] = {
    {"Fresh", {}},
    {"RanTheWidest", {{1.0f, 0.05f}}},
    {"RanTheNarrowestFast", {{0.06f, 0.05f}}},
    {"RanBothAtTheTop", {{1.0f, 1.0f}}},
    {"RanReversed", {{0.1f, 0.9f}}},
    // Back at the defaults before the restore.
    {"RanAndReset", {{1.0f, 0.05f}, {0.5f, 0.5f}}},
    {"RanAFewStates", {{0.07f, 0.06f}, {0.9f, 0.8f}, {0.2f, 0.2f}}},
};

class SavedStateRestored : public testing::TestWithParam<std::tuple<SavedRow, HistoryRow>> {};

// As hosts restore: every port written, then one run.
TEST_P(SavedStateRestored, RunsAsSaved) {
    const auto& [saved, history] = GetParam();
    Lv2Instance instance(48000.0);
    ASSERT_TRUE(instance.valid());
    std::vector<float> input(64, 0.5f), first(64), second(64);
    instance.connectAudio(input.data(), first.data(), second.data());
    instance.activate();
    for (const auto& [speed, maxSpeed] : history.states) {
        instance.set("speed", speed);
        instance.set("max_speed", maxSpeed);
        instance.run(64);
    }
    instance.set("depth", 0.1f);
    instance.set("speed", saved.speed);
    instance.set("max_speed", saved.maxSpeed);
    instance.set("change_rate", 0.3f);
    instance.run(64);
    EXPECT_EQ(instance.get("speed_in_use"), saved.speedInUse);
    EXPECT_EQ(instance.get("max_speed_in_use"), saved.maxSpeedInUse);
}

std::string savedAndHistory(const testing::TestParamInfo<std::tuple<SavedRow, HistoryRow>>& row) {
    return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
}

INSTANTIATE_TEST_SUITE_P(States, SavedStateRestored,
                         testing::Combine(testing::ValuesIn(kSavedStates), testing::ValuesIn(kHistories)),
                         savedAndHistory);

// ---- The calls themselves, on the engine ----

// Every pair of a grid of periods, from every state the engine can be in
// (reached the same way): the engine ends up running (max, min). The
// engine's program record keeps requested values that may differ from
// those in use (its Maximum Speed starts at 0.8), which is what a wrong
// order would let through.
TEST(PeriodCalls, ReachEveryPairFromEveryState) {
    const float grid[] = {0.05f, 0.06f, 0.1f, 0.3f, 0.5f, 0.8f, 0.9f, 1.0f};
    auto apply = [](OscindaCore& core, float speed, float maxSpeed) {
        const PeriodCalls periods =
            periodCallsFor(speed, maxSpeed, core.getParameter(kSpeedParam), core.getParameter(kMaxSpeedParam));
        for (int call = 0; call < periods.count; ++call)
            core.setParameter(periods.calls[call].parameter, periods.calls[call].value);
    };
    int checked = 0;
    for (float fromSpeed : grid)
        for (float fromMax : grid)
            for (float speed : grid)
                for (float maxSpeed : grid) {
                    OscindaCore core(1);
                    apply(core, fromSpeed, fromMax);
                    apply(core, speed, maxSpeed);
                    ASSERT_EQ(core.getParameter(kSpeedParam), std::fmax(speed, maxSpeed))
                        << "(" << speed << ", " << maxSpeed << ") from (" << fromSpeed << ", " << fromMax << ")";
                    ASSERT_EQ(core.getParameter(kMaxSpeedParam), std::fmin(speed, maxSpeed))
                        << "(" << speed << ", " << maxSpeed << ") from (" << fromSpeed << ", " << fromMax << ")";
                    ++checked;
                }
    EXPECT_EQ(checked, 8 * 8 * 8 * 8);
}

TEST(PeriodCalls, NoneForThePairInUse) {
    EXPECT_EQ(periodCallsFor(0.5f, 0.5f, 0.5f, 0.5f).count, 0);
    EXPECT_EQ(periodCallsFor(0.3f, 0.1f, 0.3f, 0.1f).count, 0);
    // Reversed ports that already run the right way round.
    EXPECT_EQ(periodCallsFor(0.1f, 0.3f, 0.3f, 0.1f).count, 0);
}

// ---- Run after run ----

struct Setting {
    std::string symbol;
    float value;
};

// One run: the ports set before it, and the speeds reported after it.
struct Step {
    std::vector<Setting> settings;
    float speedInUse;
    float maxSpeedInUse;
};

struct InUseRow {
    std::string name;
    std::vector<Step> steps;
    friend void PrintTo(const InUseRow& row, std::ostream* out) { *out << row.name; }
};

class ValuesInUse : public testing::TestWithParam<InUseRow> {};

TEST_P(ValuesInUse, ReportedAfterEveryRun) {
    Lv2Instance instance(48000.0);
    ASSERT_TRUE(instance.valid());
    std::vector<float> input(64, 0.5f), first(64), second(64);
    instance.connectAudio(input.data(), first.data(), second.data());
    instance.activate();
    int run = 0;
    for (const Step& step : GetParam().steps) {
        for (const Setting& setting : step.settings) instance.set(setting.symbol, setting.value);
        // Alternately empty runs and runs of frames.
        instance.run(run++ % 2 == 0 ? 0u : 64u);
        EXPECT_EQ(instance.get("speed_in_use"), step.speedInUse) << "after run " << run;
        EXPECT_EQ(instance.get("max_speed_in_use"), step.maxSpeedInUse) << "after run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ValuesInUse,
    testing::Values(
        // The ports' defaults are what a new instance runs.
        InUseRow{"Defaults", {{{}, 0.5f, 0.5f}, {{}, 0.5f, 0.5f}}},
        // Lowered one after the other, in either order, or both at once.
        InUseRow{"MaxSpeedThenSpeed", {{{{"max_speed", 0.06f}}, 0.5f, 0.06f}, {{{"speed", 0.09f}}, 0.09f, 0.06f}}},
        InUseRow{"SpeedThenMaxSpeed", {{{{"speed", 0.09f}}, 0.5f, 0.09f}, {{{"max_speed", 0.06f}}, 0.09f, 0.06f}}},
        // Speed moved below Maximum Speed and back out: the pair in use
        // follows the ports each time.
        InUseRow{"SpeedCrossesMaxSpeed",
                 {{{{"speed", 0.3f}}, 0.5f, 0.3f}, {{}, 0.5f, 0.3f}, {{{"speed", 0.9f}}, 0.9f, 0.5f}}},
        // Below the 20 Hz floor the ports clamp where the effect floors.
        InUseRow{"FloorOfBoth", {{{{"max_speed", 0.0f}}, 0.5f, 0.05f}, {{{"speed", 0.01f}}, 0.05f, 0.05f}}},
        // A NaN port holds its last value: the default at first, then
        // what it last held.
        InUseRow{"NaNAtFirstIsTheDefault", {{{{"speed", kNaN}, {"max_speed", 0.2f}}, 0.5f, 0.2f}}},
        InUseRow{"NaNHoldsTheLastValue",
                 {{{{"speed", 0.9f}, {"max_speed", 0.2f}}, 0.9f, 0.2f},
                  {{{"speed", kNaN}, {"max_speed", 0.4f}}, 0.9f, 0.4f}}}),
    rowName<InUseRow>);

}  // namespace
