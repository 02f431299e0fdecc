// The panel as a user sees it: the whole picture at a known state against a
// committed reference, and the facts of its layout checked pixel by pixel.
#include <cstdlib>
#include <string>

#include "gui/bitmap_resources.h"
#include "gui/cbitmap.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/png_file.h"

namespace {

const std::string kReferenceFolder = OSCINDA_SOURCE_DIR "/tests/editor/reference/";

class PanelPixelsTest : public EditorTest {
protected:
    const PixelBuffer& pixels() { return frame().getPixels(); }
    Pixel at(int x, int y) { return pixels().at(x, y); }

    // The pixels of rect equal source's from sourceTop on, where source is
    // not pure white when keyed.
    void expectPicture(const CRect& rect, const PixelBuffer& source, int sourceTop, bool keyed) {
        int differing = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const Pixel wanted = source.at(x - rect.left, y - rect.top + sourceTop);
                if (keyed && (wanted & 0xFFFFFFu) == 0xFFFFFFu) continue;
                if (at(x, y) != wanted) ++differing;
            }
        EXPECT_EQ(differing, 0) << "pixels differing in (" << rect.left << ", " << rect.top << ")";
    }
};

// Compares the panel with a committed picture. OSCINDA_UPDATE_REFERENCES=1
// writes the picture instead (look at it before committing it).
void expectMatchesReference(const PixelBuffer& actual, const std::string& name) {
    const std::string reference = kReferenceFolder + name;
    if (std::getenv("OSCINDA_UPDATE_REFERENCES") != nullptr) {
        ASSERT_TRUE(writePng(reference, actual));
        return;
    }
    PixelBuffer expected;
    ASSERT_TRUE(readPng(reference, expected)) << "cannot read " << reference;
    if (actual == expected) return;
    const std::string written = testing::TempDir() + "actual-" + name;
    writePng(written, actual);
    int differing = 0;
    if (actual.width() == expected.width() && actual.height() == expected.height())
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) differing += actual.at(x, y) != expected.at(x, y);
    ADD_FAILURE() << differing << " pixels differ from " << reference << "; the panel drawn is in " << written;
}

TEST_F(PanelPixelsTest, DefaultProgramMatchesTheReferencePicture) {
    openPanel();
    expectMatchesReference(pixels(), "panel-default.png");
}

TEST_F(PanelPixelsTest, MovedSettingsMatchTheReferencePicture) {
    setParameter(kDepthParam, 0.0f);
    setParameter(kMaxSpeedParam, 0.05f);
    setParameter(kSpeedParam, 0.1f);
    setParameter(kChangeRateParam, 0.5f);
    setParameter(kRandomParam, 1.0f);
    openPanel();
    expectMatchesReference(pixels(), "panel-moved.png");
}

// Where the handle of a column is drawn with its top edge at handleTop.
CRect handleArea(int column, int handleTop) {
    const PanelRect& slider = kSliderColumns[column].rect;
    const CCoord left = slider.left + kSliderHandle.offset.x;
    return CRect(left, handleTop, left + kSliderHandle.size.width, handleTop + kSliderHandle.size.height);
}

TEST_F(PanelPixelsTest, HandleSitsAtTheTopForOneAndAtTheBottomForZero) {
    const int depth = columnIndexFor(kDepthParam);
    const int changeRate = columnIndexFor(kChangeRateParam);
    setParameter(kDepthParam, 0.0f);       // Depth's slider at 1: top
    setParameter(kChangeRateParam, 0.0f);  // Change Rate's at 0: bottom
    openPanel();
    const CBitmap handle(kHandleBitmapId);
    ASSERT_TRUE(handle.isLoaded());
    expectPicture(handleArea(depth, kSliderHandle.highestTop), handle.getPixels(), 0, true);
    expectPicture(handleArea(changeRate, kSliderHandle.lowestTop), handle.getPixels(), 0, true);
    // A value set while open moves the handle at the next idle, not before.
    setParameter(kDepthParam, 1.0f);
    expectPicture(handleArea(depth, kSliderHandle.highestTop), handle.getPixels(), 0, true);
    dispatch(effEditIdle);
    expectPicture(handleArea(depth, kSliderHandle.lowestTop), handle.getPixels(), 0, true);
}

TEST_F(PanelPixelsTest, ReadoutBoxesAreFilledAndFramedInTheDisplayGrey) {
    openPanel();
    const Pixel grey = pixelOf(51, 51, 51);
    for (const SliderColumn& column : kSliderColumns) {
        SCOPED_TRACE(column.parameter);
        const PanelRect& box = column.readout.rect;
        const int right = box.right - 1;
        const int bottom = box.bottom - 1;
        for (CPoint corner :
             {CPoint(box.left, box.top), CPoint(right, box.top), CPoint(box.left, bottom), CPoint(right, bottom)})
            EXPECT_EQ(at(corner.h, corner.v), grey);
        EXPECT_EQ(at(box.left + 1, box.top + 1), grey);  // inside, clear of the text
        EXPECT_NE(at(box.left - 1, box.top), grey);      // the panel around it
    }
}

TEST_F(PanelPixelsTest, ButtonShowsOnForRandomOnAndOffForRandomOff) {
    const CBitmap onOff(kOnOffBitmapId);
    ASSERT_EQ(onOff.getHeight(), 2 * kRandomButton.rect.height());
    const CRect buttonArea = toCRect(kRandomButton.rect);
    openPanel();  // Random off
    expectPicture(buttonArea, onOff.getPixels(), kRandomButton.rect.height(), false);
    setParameter(kRandomParam, 1.0f);
    dispatch(effEditIdle);
    expectPicture(buttonArea, onOff.getPixels(), 0, false);
}

}  // namespace
