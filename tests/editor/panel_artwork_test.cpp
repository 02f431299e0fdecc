// The background is drawn for the controls the editor builds: every control
// sits in the well or seat painted for it, a slider's scale spans its
// handle's travel, and the controls fit the panel without overlapping. The
// artwork script and the editor both read the panel's table; these checks
// catch either one drifting from the picture actually committed.
#include <algorithm>
#include <string>
#include <vector>

#include "gui/cbitmap.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/row_name.h"
#include "tests/support/seat_margins.h"

namespace {

const PixelBuffer& background() {
    static const CBitmap bitmap(kBackgroundBitmapId);
    return bitmap.getPixels();
}

enum class ControlKind { slider, readout, button };

struct ControlRow {
    std::string name;
    ControlKind kind;
    VstInt32 parameter;
    friend void PrintTo(const ControlRow& row, std::ostream* out) { *out << row.name; }
};

class PanelArtworkTest : public EditorTest, public testing::WithParamInterface<ControlRow> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        openPanel();
    }
    CControl* built(const ControlRow& row) {
        switch (row.kind) {
        case ControlKind::slider: return slider(row.parameter);
        case ControlKind::readout: return readout(columnIndexFor(row.parameter));
        case ControlKind::button: return button();
        }
        return nullptr;
    }
};

// The well (or seat) shows as an even border on the left, the right and at
// the top; at the bottom it reaches at least the control's edge, where a
// lit edge may take the border's place.
TEST_P(PanelArtworkTest, ControlSitsInTheWellDrawnForIt) {
    CControl* control = built(GetParam());
    ASSERT_NE(control, nullptr);
    const CRect& rect = control->getViewSize();
    const SeatMargins margins = seatAround(background(), rect);
    EXPECT_GE(margins.left, 1) << "no well drawn around the control";
    EXPECT_EQ(margins.right, margins.left) << "the well is off to one side";
    EXPECT_EQ(margins.top, margins.left) << "the well is higher or lower than the control";
    EXPECT_GE(margins.bottom, 0) << "the control reaches below its well";
    EXPECT_LE(margins.bottom, margins.top);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, PanelArtworkTest,
                         testing::Values(ControlRow{"DepthSlider", ControlKind::slider, kDepthParam},
                                         ControlRow{"SpeedSlider", ControlKind::slider, kSpeedParam},
                                         ControlRow{"MaximumSpeedSlider", ControlKind::slider, kMaxSpeedParam},
                                         ControlRow{"ChangeRateSlider", ControlKind::slider, kChangeRateParam},
                                         ControlRow{"DepthReadout", ControlKind::readout, kDepthParam},
                                         ControlRow{"SpeedReadout", ControlKind::readout, kSpeedParam},
                                         ControlRow{"MaximumSpeedReadout", ControlKind::readout, kMaxSpeedParam},
                                         ControlRow{"ChangeRateReadout", ControlKind::readout, kChangeRateParam},
                                         ControlRow{"RandomButton", ControlKind::button, kRandomParam}),
                         rowName<ControlRow>);

// The rows of the scale left of a slider's well: rows with a pixel much
// darker than the brightest one of the same row in that strip.
std::vector<int> scaleRows(const PixelBuffer& picture, const CRect& slider) {
    const int wellWidth = seatAround(picture, slider).left;
    const int right = slider.left - wellWidth - 1;
    const int left = right - 10;
    std::vector<int> rows;
    for (int y = slider.top; y < slider.bottom; ++y) {
        int brightest = 0;
        int darkest = 255;
        for (int x = left; x < right; ++x) {
            brightest = std::max(brightest, static_cast<int>(greenOf(picture.at(x, y))));
            darkest = std::min(darkest, static_cast<int>(greenOf(picture.at(x, y))));
        }
        if (darkest * 4 < brightest * 3) rows.push_back(y);
    }
    return rows;
}

// The end marks of the scale stand level with the middle of the handle at
// the top and at the bottom of its travel.
TEST_F(EditorTest, SliderScalesSpanTheHandlesTravel) {
    openPanel();
    for (const SliderColumn& column : kSliderColumns) {
        SCOPED_TRACE(column.parameter);
        CVerticalSlider* built = slider(column.tag);
        ASSERT_NE(built, nullptr);
        const std::vector<int> rows = scaleRows(background(), built->getViewSize());
        ASSERT_GE(rows.size(), 2u) << "no scale beside the slider";
        const CRect highest = built->handleRect(1.0f);
        const CRect lowest = built->handleRect(0.0f);
        EXPECT_EQ(rows.front(), (highest.top + highest.bottom) / 2);
        EXPECT_EQ(rows.back(), (lowest.top + lowest.bottom) / 2);
    }
}

TEST_F(EditorTest, ControlsLieInsideThePanelWithoutOverlapping) {
    openPanel();
    const CRect panel(0, 0, background().width(), background().height());
    const std::vector<CView*>& views = frame().getViews();
    ASSERT_EQ(views.size(), 2u * kSliderCount + 1);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const CRect& rect = views[i]->getViewSize();
        EXPECT_FALSE(rect.isEmpty()) << "control " << i;
        CRect inside = rect;
        EXPECT_EQ(inside.bound(panel), rect) << "control " << i << " reaches out of the panel";
        for (std::size_t j = 0; j < i; ++j) {
            CRect overlap = rect;
            EXPECT_TRUE(overlap.bound(views[j]->getViewSize()).isEmpty()) << "controls " << j << " and " << i;
        }
    }
}

// Each handle moves inside its groove: drawn at either end of its travel it
// covers nothing of the panel outside the slider.
TEST_F(EditorTest, HandlesStayInsideTheirGrooves) {
    openPanel();
    for (const SliderColumn& column : kSliderColumns) {
        SCOPED_TRACE(column.parameter);
        CVerticalSlider* built = slider(column.tag);
        ASSERT_NE(built, nullptr);
        for (float value : {0.0f, 1.0f}) {
            CRect handle = built->handleRect(value);
            EXPECT_EQ(handle.bound(built->getViewSize()), built->handleRect(value)) << "value " << value;
        }
    }
}

}  // namespace
