// The artwork of the larger scales under failing allocations: each
// allocation that makes a picture (decoding a drawn set, reducing one for a
// step between) failing in turn. The call answers null and throws nothing,
// leaves no block behind, and the next call with nothing failing makes the
// picture after all.
#include "gui/scaled_artwork.h"

#include <gtest/gtest.h>

#include "gui/bitmap_resources.h"
#include "gui/decoded_bitmaps.h"
#include "tests/faults/failing_allocator.h"
#include "tests/support/row_name.h"

namespace {

constexpr int kPanelArtwork[] = {kHandleBitmapId, kBackgroundBitmapId, kGrooveBitmapId, kOnOffBitmapId};

struct StepRow {
    std::string name;
    int quarters;
    friend void PrintTo(const StepRow& row, std::ostream* out) { *out << row.name; }
};

class ScaledArtworkFaults : public testing::TestWithParam<StepRow> {};

TEST_P(ScaledArtworkFaults, AFailedAllocationGivesNullLeavesNothingAndIsTriedAgain) {
    const PanelScale scale = PanelScale::fromQuarters(GetParam().quarters);
    // What the step is made from is there already, as after the panel has
    // been drawn at 1x and the drawn scale: only this step's own making
    // fails, and whatever it leaves behind is its own.
    const PanelScale drawn = PanelScale::fromQuarters(scale.quarters() <= 8 ? 8 : 12);
    for (int id : kPanelArtwork) {
        ASSERT_NE(decodedBitmapResource(id), nullptr);
        if (drawn != scale) {
            ASSERT_NE(scaledArtwork(id, drawn), nullptr);
        }
    }
    for (int id : kPanelArtwork) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        const PixelBuffer* picture = nullptr;
        unsigned long failAt = 1;
        for (;; ++failAt) {
            ASSERT_LT(failAt, 1000u) << "no end to the allocations";
            failing_allocator::startTracking(false);
            failing_allocator::arm(failAt);
            bool threw = false;
            try {
                picture = scaledArtwork(id, scale);
            } catch (...) {
                threw = true;
            }
            failing_allocator::pause();
            failing_allocator::stopTracking();
            ASSERT_FALSE(threw) << "allocation " << failAt << " failing lets an exception out";
            if (!failing_allocator::failureMade()) break;
            EXPECT_EQ(picture, nullptr) << "allocation " << failAt;
            EXPECT_EQ(failing_allocator::liveBlocks(), 0u) << "allocation " << failAt << " failing leaves blocks";
        }
        EXPECT_GT(failAt, 1u) << "making the picture allocated nothing: was it made before?";
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), scale.toDevice(decodedBitmapResource(id)->width()));
        EXPECT_EQ(picture->height(), scale.toDevice(decodedBitmapResource(id)->height()));
        EXPECT_EQ(scaledArtwork(id, scale), picture);
    }
}

// The drawn scales first: the steps between then find them made, in one
// process as in one process per test.
INSTANTIATE_TEST_SUITE_P(EveryLargerStep, ScaledArtworkFaults,
                         testing::Values(StepRow{"At2x", 8}, StepRow{"At3x", 12}, StepRow{"At1_25x", 5},
                                         StepRow{"At1_5x", 6}, StepRow{"At1_75x", 7}, StepRow{"At2_25x", 9},
                                         StepRow{"At2_5x", 10}, StepRow{"At2_75x", 11}),
                         rowName<StepRow>);

}  // namespace
