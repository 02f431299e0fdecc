// The engine's parameters seen from the core itself: what a fresh engine
// runs, what the bank keeps, and what an observer hears.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/oscinda_core.h"

namespace {

TEST(ParameterTable, DefaultsAreWhatAFreshEngineRuns) {
    const OscindaCore core(1);
    for (std::int32_t index = 0; index < kOscindaParameters.count; ++index)
        EXPECT_EQ(core.getParameter(index), kOscindaParameters[index].defaultValue) << kOscindaParameters[index].symbol;
}

TEST(ParameterTable, DefaultsLieInTheirRangesAndSwitchesAreOffOrOn) {
    for (const ParameterInfo& row : kOscindaParameters) {
        EXPECT_LE(row.minimum, row.defaultValue) << row.symbol;
        EXPECT_LE(row.defaultValue, row.maximum) << row.symbol;
        if (row.kind != ParameterKind::kContinuous) {
            EXPECT_TRUE(row.defaultValue == row.minimum || row.defaultValue == row.maximum) << row.symbol;
        }
    }
}

TEST(ProgramRecord, KeepsTheRequestedSpeedWhenTheEngineTakesAnother) {
    OscindaCore core(1);
    core.setParameter(kSpeedParam, 0.0f);
    EXPECT_EQ(core.getProgramRecord(0).speed.load(), 0.05f);
    EXPECT_EQ(core.getParameter(kSpeedParam), 0.8f);
    core.setParameter(kRandomParam, 0.9f);
    EXPECT_EQ(core.getProgramRecord(0).random.load(), 1.0f);
    core.setParameter(kChangeRateParam, 0.0f);
    EXPECT_EQ(core.getChangeTime(), 1.5f);
}

// What the engine tells its format, in the order it happens.
class RecordingObserver : public OscindaCore::Observer {
public:
    void periodReplaced() override { notes.emplace_back(-1, 0.0f); }
    void parameterSet(std::int32_t index, float value) override { notes.emplace_back(index, value); }
    std::vector<std::pair<std::int32_t, float>> notes;
};

TEST(Observer, HearsProgramZeroAppliedAndEveryReplacedPeriodBeforeItsChange) {
    RecordingObserver observer;
    OscindaCore core(1, &observer);
    // Program 0 over periods of 0: Maximum Speed 0.8 is refused.
    const std::vector<std::pair<std::int32_t, float>> construction = {
        {kDepthParam, 0.25f},   {kSpeedParam, 0.5f},      {-1, 0.0f},
        {kMaxSpeedParam, 0.8f}, {kChangeRateParam, 1.0f}, {kRandomParam, 0.0f}};
    EXPECT_EQ(observer.notes, construction);

    observer.notes.clear();
    core.setParameter(kSpeedParam, 0.0f);  // floored, then no longer than the fast period
    core.setParameter(42, 3.0f);           // stores nothing, still heard
    const std::vector<std::pair<std::int32_t, float>> later = {{-1, 0.0f}, {kSpeedParam, 0.05f}, {42, 3.0f}};
    EXPECT_EQ(observer.notes, later);
}

}  // namespace
