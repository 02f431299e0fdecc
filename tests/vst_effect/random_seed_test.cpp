// The VST effect seeds its random change lengths from the clock, as the
// record's effect class always has: an effect made by create() sounds like
// one seeded with the time of its making.
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/adelay.h"

namespace {

// Random on over short, fast glides, rendered past the first 441000-sample
// change, whose end makes the first draw.
std::vector<float> renderRandomScene(ADelay& effect) {
    effect.setParameter(kRandomParam, 1.0f);
    effect.setParameter(kChangeRateParam, 0.0f);
    effect.setParameter(kSpeedParam, 1.0f);
    effect.setParameter(kMaxSpeedParam, 0.05f);
    std::vector<float> input(44100 * 16, 0.5f), first(input.size()), second(input.size());
    float* inputs[] = {input.data()};
    float* outputs[] = {first.data(), second.data()};
    effect.processReplacing(inputs, outputs, static_cast<VstInt32>(input.size()));
    return first;
}

TEST(RandomSeed, CreateSeedsFromTheClock) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto before = static_cast<std::uint32_t>(std::time(nullptr));
        std::unique_ptr<ADelay> created(ADelay::create(nullptr));
        ADelay seeded(nullptr, before);
        ASSERT_NE(created, nullptr);
        if (static_cast<std::uint32_t>(std::time(nullptr)) != before) continue;  // the second turned: again
        const std::vector<float> fromTheClock = renderRandomScene(seeded);
        EXPECT_EQ(renderRandomScene(*created), fromTheClock);
        ADelay otherSeed(nullptr, before + 1);
        EXPECT_NE(renderRandomScene(otherSeed), fromTheClock);
        return;
    }
    FAIL() << "the clock turned a second during every attempt";
}

}  // namespace
