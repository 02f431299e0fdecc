// Opening the panel while memory runs out, one allocation of open at a time:
// whichever fails, nothing built so far is left behind, the editor stays
// closed and opens normally afterwards. And a host change that lands at any
// point of open is on the panel once open returns.
#include <new>

#include "tests/editor/allocation_probe.h"
#include "tests/editor/editor_fixture.h"

namespace {

class OpenAllocationTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The artwork is decoded once for the whole program, at the first
        // open: only open's own allocations are counted from here on.
        openPanel();
        dispatch(effEditClose);
    }

    // Opens the panel offscreen with the probe armed; true when open failed
    // (and said so).
    bool openFails() { return !editor->open(nullptr); }
};

// The allocations the panel needs at least: three bitmaps, the frame and its
// pixels, nine controls.
constexpr long kFewestAllocationsInOpen = 3 + 2 + 2 * kSliderCount + 1;

TEST_F(OpenAllocationTest, AnyFailingAllocationLeavesTheEditorClosedAndNothingBehind) {
    long failing = 1;
    for (;; ++failing) {
        SCOPED_TRACE(failing);
        const long before = allocation_probe::liveBlocks();
        allocation_probe::failAllocation(failing);
        const bool failed = openFails();
        if (!allocation_probe::disarm()) {
            // Open made fewer allocations than that and finished.
            EXPECT_FALSE(failed);
            break;
        }
        ASSERT_TRUE(failed) << "open hid the failure";
        EXPECT_EQ(allocation_probe::liveBlocks(), before) << "blocks left behind";
        EXPECT_EQ(editor->getFrame(), nullptr);
        EXPECT_FALSE(editor->isPanelOpen());

        setParameter(kChangeRateParam, 0.25f);
        openPanel();
        ASSERT_EQ(frame().getViews().size(), 2u * kSliderCount + 1);
        EXPECT_EQ(slider(kChangeRateParam)->getValue(), 0.25f);
        dispatch(effEditClose);
        setParameter(kChangeRateParam, 1.0f);
    }
    // The probe saw open's allocations: the check above ran for each.
    EXPECT_GE(failing - 1, kFewestAllocationsInOpen);
    EXPECT_TRUE(editor->isPanelOpen());
}

AEffect* recordChangedDuringOpen = nullptr;
float depthSetDuringOpen = 0.0f;

void changeDepthAndRandom() {
    AEffect* record = recordChangedDuringOpen;
    record->setParameter(record, kDepthParam, depthSetDuringOpen);
    record->setParameter(record, kRandomParam, 1.0f - record->getParameter(record, kRandomParam));
}

// As when another thread automates while the host's editor thread opens the
// panel: the change may land before the controls exist, or between building
// one and the next.
TEST_F(OpenAllocationTest, HostChangeLandingAnywhereInOpenIsShown) {
    recordChangedDuringOpen = record;
    for (long landing = 1;; ++landing) {
        SCOPED_TRACE(landing);
        depthSetDuringOpen = static_cast<float>(landing % 10) / 10.0f + 0.05f;
        allocation_probe::interruptAllocation(landing, changeDepthAndRandom);
        editor->open(nullptr);
        if (!allocation_probe::disarm()) {
            // Open made fewer allocations than that.
            EXPECT_GE(landing - 1, kFewestAllocationsInOpen);
            break;
        }
        ASSERT_EQ(getParameter(kDepthParam), depthSetDuringOpen) << "the effect kept another value";
        EXPECT_EQ(slider(kDepthParam)->getValue(), 1.0f - depthSetDuringOpen);
        EXPECT_EQ(readout(columnIndexFor(kDepthParam))->getValue(), depthSetDuringOpen);
        EXPECT_EQ(button()->getValue(), 1.0f - getParameter(kRandomParam));
        dispatch(effEditClose);
    }
}

}  // namespace
