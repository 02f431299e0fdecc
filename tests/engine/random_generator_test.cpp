// The per-instance random generator and its seeding.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/oscinda_core.h"

namespace {

TEST(RandomGenerator, FollowsTheRandSequenceForSeedOne) {
    RandomGenerator generator;
    generator.seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(generator.next(), value);
}

TEST(RandomGenerator, UnseededStartsLikeSeedOne) {
    RandomGenerator generator;
    EXPECT_EQ(generator.next(), 41);
}

TEST(RandomGenerator, EngineStartsFromItsSeedAndDrawsFromItsOwnSequence) {
    OscindaCore a(1);
    OscindaCore b(1);
    EXPECT_EQ(a.rateSweep().randomGenerator.currentState(), 1u);
    // Changes that end with Random on draw from a's generator only: the
    // first change lasts 441000 samples, the later ones 1.5 s at most.
    a.setParameter(kRandomParam, 1.0f);
    a.setParameter(kChangeRateParam, 0.0f);
    a.setParameter(kMaxSpeedParam, 0.05f);
    std::vector<float> input(44100 * 13, 0.5f), first(input.size()), second(input.size());
    for (OscindaCore* core : {&a, &b})
        core->process(input.data(), first.data(), second.data(), static_cast<std::int32_t>(input.size()));
    EXPECT_NE(a.rateSweep().randomGenerator.currentState(), 1u);
    EXPECT_EQ(b.rateSweep().randomGenerator.currentState(), 1u);
}

}  // namespace
