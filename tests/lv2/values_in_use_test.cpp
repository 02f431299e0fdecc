// The two control outputs tell the truth about the speeds the gate runs at,
// which the ordering rule may keep apart from the input ports: from the
// first run of a new instance on, after every run, 0 frames included.
#include <gtest/gtest.h>

#include "tests/lv2/lilv_host.h"
#include "tests/support/row_name.h"

namespace {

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
        // The first program asks for 0.5 s and 0.8 s; Maximum Speed, applied
        // second, is refused and takes Speed's 0.5 s. The ports keep their
        // defaults, so nothing more reaches the effect.
        InUseRow{"FirstProgram", {{{}, 0.5f, 0.5f}, {{}, 0.5f, 0.5f}}},
        InUseRow{"MaximumSpeedBelowSpeed", {{{{"max_speed", 0.3f}}, 0.5f, 0.3f}}},
        // Speed at or below the Maximum Speed in use takes the Maximum Speed
        // last asked for: the program's 0.8 s.
        InUseRow{"SpeedRefused", {{{{"speed", 0.3f}}, 0.8f, 0.5f}}},
        // In one run Speed goes first, so lowering both at once leaves Speed
        // refused; lowering Maximum Speed first, a run earlier, does not.
        InUseRow{"BothLoweredInOneRun", {{{{"speed", 0.09f}, {"max_speed", 0.06f}}, 0.8f, 0.06f}}},
        InUseRow{"BothLoweredInTwoRuns", {{{{"max_speed", 0.06f}}, 0.5f, 0.06f}, {{{"speed", 0.09f}}, 0.09f, 0.06f}}},
        // A value refused once is not passed again while its port stays.
        InUseRow{"RefusedValueStays",
                 {{{{"max_speed", 0.7f}}, 0.5f, 0.5f}, {{}, 0.5f, 0.5f}, {{{"speed", 0.9f}}, 0.9f, 0.5f}}},
        // Below the 20 Hz floor the ports clamp where the effect floors.
        InUseRow{"FloorOfBoth", {{{{"max_speed", 0.0f}}, 0.5f, 0.05f}, {{{"speed", 0.01f}}, 0.05f, 0.05f}}}),
    rowName<InUseRow>);

}  // namespace
