// The panel as a user sees it: the whole picture at a known state against a
// committed reference, and the facts of its layout checked pixel by pixel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "gui/bitmap_resources.h"
#include "gui/cbitmap.h"
#include "gui/glyph_font.h"
#include "gui/scaled_artwork.h"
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

// The panel at 2x, as a host that sends its scale before it asks the size
// sees it.
class PanelAt2xTest : public PanelPixelsTest {
protected:
    static constexpr PanelScale kTwice = PanelScale::fromQuarters(8);

    void openAt2x() {
        ASSERT_EQ(dispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr, 2.0f), 1);
        openPanel();
        ASSERT_EQ(frame().getScale(), kTwice);
    }
    // The pixels of the device rectangle area equal picture's from
    // pictureOffset on, where the picture has pixels (and is not pure white
    // when keyed): what the artwork functions give for 2x, wherever the
    // layout puts it. Returns how many pixels it compared.
    int expectPictureAt(const CRect& area, const PixelBuffer& picture, const CPoint& pictureOffset, bool keyed) {
        int differing = 0, compared = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const int sourceX = x - area.left + pictureOffset.h;
                const int sourceY = y - area.top + pictureOffset.v;
                if (sourceX >= picture.width() || sourceY >= picture.height()) continue;
                const Pixel wanted = picture.at(sourceX, sourceY);
                if (keyed && (wanted & 0xFFFFFFu) == 0xFFFFFFu) continue;
                ++compared;
                differing += at(x, y) != wanted;
            }
        EXPECT_EQ(differing, 0) << "pixels differing in the device area at (" << area.left << ", " << area.top << ")";
        return compared;
    }
};

TEST_F(PanelAt2xTest, DefaultProgramMatchesTheReferencePicture) {
    openAt2x();
    expectMatchesReference(pixels(), "panel-default@2x.png");
}

TEST_F(PanelAt2xTest, HandlesSitWhereTheirValuesPutThemInDevicePixels) {
    setParameter(kDepthParam, 0.0f);        // Depth's slider at 1: top
    setParameter(kChangeRateParam, 0.0f);   // Change Rate's at 0: bottom
    setParameter(kMaxSpeedParam, 0.5f);     // halfway
    setParameter(kSpeedParam, 0.6180339f);  // between two panel pixels
    openAt2x();
    const CBitmap handle(kHandleBitmapId);
    const PixelBuffer& picture = handle.pictureAt(kTwice);
    for (const SliderColumn& column : kSliderColumns) {
        SCOPED_TRACE(column.parameter);
        CVerticalSlider& shown = *slider(column.tag);
        const double panelTop = kSliderHandle.highestTop + (1.0 - shown.getValue()) * kSliderHandle.travel();
        // Left and the offset as every panel coordinate; the travel to the
        // nearest device pixel, so 2x moves in half-pixel steps.
        const CPoint topLeft(2 * (column.rect.left + kSliderHandle.offset.x),
                             2 * kSliderHandle.offset.y + static_cast<int>(std::lround(2.0 * panelTop)));
        EXPECT_EQ(shown.deviceHandleTopLeft(shown.getValue(), kTwice), topLeft);
        EXPECT_GT(expectPictureAt(CRect(topLeft, CPoint(picture.width(), picture.height())), picture, CPoint(), true),
                  0);
    }
}

TEST_F(PanelAt2xTest, ReadoutsAndTheButtonSitWhereTheLayoutPutsThem) {
    openAt2x();
    const Pixel grey = pixelOf(kDisplayBackColor);
    for (const SliderColumn& column : kSliderColumns) {
        SCOPED_TRACE(column.parameter);
        const CRect box = kTwice.toDevice(toCRect(column.readout.rect));
        for (CPoint corner : {CPoint(box.left, box.top), CPoint(box.right - 1, box.top),
                              CPoint(box.left, box.bottom - 1), CPoint(box.right - 1, box.bottom - 1)})
            EXPECT_EQ(at(corner.h, corner.v), grey);
        // The one-pixel frame is two device pixels thick; the panel around it is not grey.
        EXPECT_EQ(at(box.left + 1, box.top + 1), grey);
        EXPECT_NE(at(box.left - 1, box.top), grey);
        EXPECT_NE(at(box.left, box.top - 1), grey);
    }
    const CBitmap onOff(kOnOffBitmapId);
    const PixelBuffer& frames = onOff.pictureAt(kTwice);
    const CRect button = kTwice.toDevice(toCRect(kRandomButton.rect));
    // Random off: the lower frame, which starts a frame's height down the
    // picture drawn for 2x.
    ASSERT_EQ(frames.height(), kTwice.toDevice(2 * kRandomButton.rect.height()));
    EXPECT_GT(expectPictureAt(button, frames, CPoint(0, kTwice.toDevice(kRandomButton.rect.height())), false), 0);
    // Random on: the upper frame.
    setParameter(kRandomParam, 1.0f);
    dispatch(effEditIdle);
    EXPECT_GT(expectPictureAt(button, frames, CPoint(), false), 0);
}

// The 2x panel reduced 2:1 (each 2 x 2 block averaged) against the 1x panel:
// the same picture, drawn finer, not the 1x pixels doubled.
TEST_F(PanelAt2xTest, ReducedByHalfItIsThe1xPanel) {
    const PixelBuffer* background = scaledArtwork(kBackgroundBitmapId, kTwice);
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->width(), 2 * kPanelSize.width) << "the background is drawn for 2x";
    ASSERT_NE(&smallFontGlyphs(kTwice), &kSmallFontGlyphs) << "the read-out font is rasterised for 2x";
    openPanel();
    const PixelBuffer once = pixels();
    dispatch(effEditClose);
    openAt2x();

    // Per channel, over every pixel, and over each control's area alone.
    const auto difference = [&](const CRect& area) {
        long total = 0;
        int worst = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                for (int shift : {0, 8, 16}) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) sum += (at(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                    const int reduced = (sum + 2) / 4;
                    const int drawn = static_cast<int>((once.at(x, y) >> shift) & 0xFFu);
                    total += std::abs(reduced - drawn);
                    worst = std::max(worst, std::abs(reduced - drawn));
                }
        const double mean = static_cast<double>(total) / (3.0 * area.width() * area.height());
        return std::make_pair(mean, worst);
    };
    const auto [panelMean, panelWorst] = difference(CRect(0, 0, kPanelSize.width, kPanelSize.height));
    std::cout << "2x reduced against 1x: mean " << panelMean << ", worst " << panelWorst << " of 255\n";
    // Measured: 0.81 over the panel; the sliders 0.06 (handle on a whole
    // pixel) to 2.1 (handle on a half one); read-outs 6.1 to 7.4 and the
    // button 5.4, their text hinted at 22 px rather than 11.
    EXPECT_LT(panelMean, 1.5);
    struct Control {
        CRect area;
        double meanLimit;
    };
    std::vector<Control> controls;
    for (const SliderColumn& column : kSliderColumns) {
        controls.push_back({toCRect(column.rect), 4.0});
        controls.push_back({toCRect(column.readout.rect), 10.0});
    }
    controls.push_back({toCRect(kRandomButton.rect), 10.0});
    for (const Control& control : controls) {
        const auto [mean, worst] = difference(control.area);
        EXPECT_LT(mean, control.meanLimit)
            << "control at (" << control.area.left << ", " << control.area.top << "), worst " << worst;
    }
}
