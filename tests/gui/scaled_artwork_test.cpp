// The artwork at every scale step: each picture at the size its 1x picture
// takes on screen, the drawn sets the same drawing as 1x with more detail,
// the wells still around the controls, and the handle's colour key kept
// clean through every reduction; made once, whichever threads ask.
#include "gui/scaled_artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/panel_table.h"
#include "gui/bitmap_resources.h"
#include "gui/decoded_bitmaps.h"
#include "gui/dib_decoder.h"
#include "tests/support/row_name.h"
#include "tests/support/seat_margins.h"

namespace {

constexpr Pixel kKey = pixelOf(255, 255, 255);
bool isKey(Pixel pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

// The pictures a panel draws.
constexpr int kPanelArtwork[] = {kHandleBitmapId, kBackgroundBitmapId, kGrooveBitmapId, kOnOffBitmapId};

const PixelBuffer& original(int id) {
    const PixelBuffer* picture = decodedBitmapResource(id);
    EXPECT_NE(picture, nullptr) << "bitmap " << id;
    static const PixelBuffer none;
    return picture != nullptr ? *picture : none;
}

PixelBuffer decodedResource(int id) {
    const ResourceBytes bytes = findBitmapResource(id);
    PixelBuffer picture;
    EXPECT_TRUE(decodeDib(bytes.data, bytes.size, picture)) << "bitmap " << id;
    return picture;
}

int channel(Pixel pixel, int which) { return static_cast<int>((pixel >> (8 * which)) & 0xFFu); }

struct StepRow {
    std::string name;
    int quarters;
    friend void PrintTo(const StepRow& row, std::ostream* out) { *out << row.name; }
};

const StepRow kSteps[] = {{"At1x", 4},    {"At1_25x", 5}, {"At1_5x", 6},   {"At1_75x", 7}, {"At2x", 8},
                          {"At2_25x", 9}, {"At2_5x", 10}, {"At2_75x", 11}, {"At3x", 12}};

class ScaledArtworkTest : public testing::TestWithParam<StepRow> {
protected:
    PanelScale scale() const { return PanelScale::fromQuarters(GetParam().quarters); }
    const PixelBuffer& picture(int id) const {
        const PixelBuffer* found = scaledArtwork(id, scale());
        EXPECT_NE(found, nullptr) << "bitmap " << id;
        static const PixelBuffer none;
        return found != nullptr ? *found : none;
    }
    // The drawn set a step is made from: itself when drawn, else the next
    // larger one.
    PanelScale drawnSource() const {
        const int quarters = scale().quarters();
        return PanelScale::fromQuarters(quarters <= 4 ? 4 : (quarters <= 8 ? 8 : 12));
    }
};

TEST_P(ScaledArtworkTest, EveryPictureTakesTheSizeOfItsOneXPictureOnScreen) {
    for (int id : kPanelArtwork) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        const PixelBuffer& scaled = picture(id);
        EXPECT_EQ(scaled.width(), scale().toDevice(original(id).width()));
        EXPECT_EQ(scaled.height(), scale().toDevice(original(id).height()));
    }
}

TEST_P(ScaledArtworkTest, IsOnePictureWhicheverThreadsAskFirst) {
    for (int id : kPanelArtwork) {
        const PixelBuffer* seen[4] = {};
        std::vector<std::thread> threads;
        for (const PixelBuffer*& found : seen)
            threads.emplace_back([&found, id, this] { found = scaledArtwork(id, scale()); });
        for (std::thread& thread : threads) thread.join();
        ASSERT_NE(seen[0], nullptr) << "bitmap " << id;
        for (const PixelBuffer* found : seen) EXPECT_EQ(found, seen[0]) << "bitmap " << id;
        EXPECT_EQ(scaledArtwork(id, scale()), seen[0]) << "bitmap " << id;
        if (scale().isOne()) {
            EXPECT_EQ(seen[0], decodedBitmapResource(id)) << "bitmap " << id;
        }
    }
}

CRect asRect(const PanelRect& rect) { return CRect(rect.left, rect.top, rect.right, rect.bottom); }

// Every well, bezel and seat of the background lies around its control as
// the scale places the control: its colour and its border as at 1x, the
// border as wide times the scale, give or take the pixel its outer edge
// blends and the half pixel by which a reduced picture's rounded size
// stretches it.
TEST_P(ScaledArtworkTest, WellsAndSeatsLieAroundTheControlsAsAt1x) {
    std::vector<PanelRect> controls;
    for (const SliderColumn& column : kSliderColumns) {
        controls.push_back(column.rect);
        controls.push_back(column.readout.rect);
    }
    controls.push_back(kRandomButton.rect);
    const PixelBuffer& background = picture(kBackgroundBitmapId);
    ASSERT_FALSE(background.empty());
    const double factor = scale().factor();
    for (const PanelRect& control : controls) {
        SCOPED_TRACE("control at " + std::to_string(control.left) + "," + std::to_string(control.top));
        const SeatMargins at1x = seatAround(original(kBackgroundBitmapId), asRect(control));
        const SeatMargins scaled = seatAround(background, scale().toDevice(asRect(control)));
        EXPECT_EQ(scaled.seat, at1x.seat);
        EXPECT_NEAR(scaled.left, at1x.left * factor, 1.5);
        EXPECT_NEAR(scaled.right, at1x.right * factor, 1.5);
        EXPECT_NEAR(scaled.top, at1x.top * factor, 1.5);
    }
}

// The handle is drawn with pure white left out. Its key fills the four
// rounded-off corners (radius 2 at 1x) and nothing else: each corner holds
// about the area outside its arc, (4 - pi) r^2 / 4 device pixels for r = 2 x
// scale, the four alike (the cap is symmetric), and the outermost rows and
// columns are either key or exactly the outline's colour, never a mix of the
// two.
TEST_P(ScaledArtworkTest, HandleKeyFillsItsRoundedCornersAndNothingElse) {
    const PixelBuffer& handle = picture(kHandleBitmapId);
    ASSERT_FALSE(handle.empty());
    const Pixel outline = original(kHandleBitmapId).at(1, 0);
    const double radius = 2 * scale().factor();
    const int right = handle.width() - 1;
    const int bottom = handle.height() - 1;
    int perCorner[4] = {};
    for (int y = 0; y <= bottom; ++y) {
        for (int x = 0; x <= right; ++x) {
            const Pixel pixel = handle.at(x, y);
            EXPECT_EQ(isKey(pixel), isKey(handle.at(right - x, y))) << x << "," << y << " against its mirror image";
            EXPECT_EQ(isKey(pixel), isKey(handle.at(x, bottom - y))) << x << "," << y << " against its mirror image";
            const bool edge = x == 0 || y == 0 || x == right || y == bottom;
            if (edge && !isKey(pixel)) {
                EXPECT_EQ(pixel, outline) << x << "," << y;
            }
            if (!isKey(pixel)) continue;
            const int fromLeft = std::min(x, right - x);
            const int fromTop = std::min(y, bottom - y);
            EXPECT_TRUE(fromLeft < radius && fromTop < radius) << x << "," << y << " is key outside the corners";
            ++perCorner[(x > right / 2 ? 1 : 0) + (y > bottom / 2 ? 2 : 0)];
        }
    }
    const double cornerArea = (4 - M_PI) * radius * radius / 4;
    for (int count : perCorner) {
        EXPECT_GE(count, 1);
        EXPECT_NEAR(count, cornerArea, 2.0);
    }
}

// A reduced handle pixel is either key or a mean of the cap's colours under
// it: each channel within the range of the drawn pixels it covers in the set
// it was made from. Mixing in the key's white would lift it above that
// range (a whitish fringe). Drawn sets use the 1x handle's colours only.
TEST_P(ScaledArtworkTest, HandleMixesNoKeyIntoItsColours) {
    const PixelBuffer& handle = picture(kHandleBitmapId);
    ASSERT_FALSE(handle.empty());
    if (drawnSource() == scale()) {
        std::set<Pixel> palette;
        const PixelBuffer& at1x = original(kHandleBitmapId);
        for (int y = 0; y < at1x.height(); ++y) {
            for (int x = 0; x < at1x.width(); ++x) palette.insert(at1x.at(x, y));
        }
        for (int y = 0; y < handle.height(); ++y) {
            for (int x = 0; x < handle.width(); ++x) EXPECT_EQ(palette.count(handle.at(x, y)), 1u) << x << "," << y;
        }
        return;
    }
    const PixelBuffer* source = scaledArtwork(kHandleBitmapId, drawnSource());
    ASSERT_NE(source, nullptr);
    for (int y = 0; y < handle.height(); ++y) {
        for (int x = 0; x < handle.width(); ++x) {
            const Pixel pixel = handle.at(x, y);
            if (isKey(pixel)) continue;
            // The source pixels the result pixel covers, even in part.
            const int left = x * source->width() / handle.width();
            const int right = ((x + 1) * source->width() + handle.width() - 1) / handle.width();
            const int top = y * source->height() / handle.height();
            const int bottom = ((y + 1) * source->height() + handle.height() - 1) / handle.height();
            for (int which = 0; which < 3; ++which) {
                int lowest = 255;
                int highest = 0;
                for (int row = top; row < bottom; ++row) {
                    for (int column = left; column < right; ++column) {
                        const Pixel under = source->at(column, row);
                        if (isKey(under)) continue;
                        lowest = std::min(lowest, channel(under, which));
                        highest = std::max(highest, channel(under, which));
                    }
                }
                EXPECT_GE(channel(pixel, which), lowest) << x << "," << y;
                EXPECT_LE(channel(pixel, which), highest) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ScaledArtworkTest, testing::ValuesIn(kSteps), rowName<StepRow>);

// The drawn scales show their compiled-in pictures as they are.
TEST(ScaledArtwork, DrawnScalesAreTheirResources) {
    for (const auto& [quarters, offset] : {std::pair<int, int>{8, 200}, {12, 300}}) {
        for (int id : kPanelArtwork) {
            const PixelBuffer* picture = scaledArtwork(id, PanelScale::fromQuarters(quarters));
            ASSERT_NE(picture, nullptr) << "bitmap " << id;
            EXPECT_TRUE(*picture == decodedResource(id + offset)) << "bitmap " << id + offset;
        }
    }
}

TEST(ScaledArtwork, DigitsExistAt1xOnlyAndOtherIdsNowhere) {
    EXPECT_EQ(scaledArtwork(kDigitsBitmapId, PanelScale()), decodedBitmapResource(kDigitsBitmapId));
    EXPECT_NE(scaledArtwork(kDigitsBitmapId, PanelScale()), nullptr);
    for (const StepRow& step : kSteps) {
        const PanelScale scale = PanelScale::fromQuarters(step.quarters);
        if (!scale.isOne()) {
            EXPECT_EQ(scaledArtwork(kDigitsBitmapId, scale), nullptr) << step.name;
        }
        // Ids of the larger sets are not panel pictures of their own.
        for (int id : {0, 6, -1, 202, 302, 100000})
            EXPECT_EQ(scaledArtwork(id, scale), nullptr) << step.name << ", id " << id;
    }
}

// The drawn 2x and 3x pictures, reduced to 1x by averaging each 2 x 2 (or
// 3 x 3) block, against the 1x picture. Text is hinted to whole pixels at
// each size, so glyph edges differ by up to a subpixel's ink; anything drawn
// out of place, missing or in another colour differs by far more over
// whole areas. Close means: a mean channel difference within meanLimit, and
// a largest one within smoothedLimit once both pictures are averaged over
// 3 x 3 neighbourhoods (which absorbs the glyph edges). The limits are the
// measured differences (in the comments) with room for a redraw. For the
// handle a block is the mean of its drawn pixels, key when fewer than half
// are drawn, and the key must fall where it does at 1x. Measured:
// background 0.65 and 58 at 2x, 0.51 and 39 at 3x; button 7.1 and 40, 4.1
// and 23 (its lettering is most of it); groove none (bands of whole 1x
// pixels); handle 0.82 and 12, 0.36 and 5.3.
struct DrawnSetRow {
    std::string name;
    int id;
    int drawnId;
    int factor;
    double meanLimit;
    int smoothedLimit;
    friend void PrintTo(const DrawnSetRow& row, std::ostream* out) { *out << row.name; }
};

PixelBuffer reducedByBlocks(const PixelBuffer& picture, int factor, bool keyed) {
    PixelBuffer reduced(picture.width() / factor, picture.height() / factor);
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            int sums[3] = {};
            int drawn = 0;
            for (int row = 0; row < factor; ++row) {
                for (int column = 0; column < factor; ++column) {
                    const Pixel pixel = picture.at(x * factor + column, y * factor + row);
                    if (keyed && isKey(pixel)) continue;
                    for (int which = 0; which < 3; ++which) sums[which] += channel(pixel, which);
                    ++drawn;
                }
            }
            if (2 * drawn < factor * factor) {
                reduced.at(x, y) = kKey;
                continue;
            }
            Pixel mean = 0xFF000000u;
            for (int which = 0; which < 3; ++which)
                mean |= static_cast<Pixel>((sums[which] + drawn / 2) / drawn) << (8 * which);
            reduced.at(x, y) = mean;
        }
    }
    return reduced;
}

// Each channel averaged over the pixel and its eight neighbours (fewer at
// the edges).
std::vector<double> smoothed(const PixelBuffer& picture, int which) {
    std::vector<double> values;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            double sum = 0;
            int count = 0;
            for (int row = std::max(0, y - 1); row <= std::min(picture.height() - 1, y + 1); ++row) {
                for (int column = std::max(0, x - 1); column <= std::min(picture.width() - 1, x + 1); ++column) {
                    sum += channel(picture.at(column, row), which);
                    ++count;
                }
            }
            values.push_back(sum / count);
        }
    }
    return values;
}

class DrawnSetTest : public testing::TestWithParam<DrawnSetRow> {};

TEST_P(DrawnSetTest, ReducedByWholeBlocksIsCloseToThe1xPicture) {
    const DrawnSetRow& row = GetParam();
    const PixelBuffer& at1x = original(row.id);
    const PixelBuffer drawn = decodedResource(row.drawnId);
    ASSERT_EQ(drawn.width(), at1x.width() * row.factor);
    ASSERT_EQ(drawn.height(), at1x.height() * row.factor);
    const bool keyed = row.id == kHandleBitmapId;
    const PixelBuffer reduced = reducedByBlocks(drawn, row.factor, keyed);

    double total = 0;
    for (int y = 0; y < at1x.height(); ++y) {
        for (int x = 0; x < at1x.width(); ++x) {
            const Pixel expected = at1x.at(x, y);
            const Pixel got = reduced.at(x, y);
            if (keyed) {
                ASSERT_EQ(isKey(got), isKey(expected)) << x << "," << y;
                if (isKey(got)) continue;
            }
            for (int which = 0; which < 3; ++which) total += std::abs(channel(got, which) - channel(expected, which));
        }
    }
    const double mean = total / (3.0 * at1x.width() * at1x.height());
    double largest = 0;
    for (int which = 0; which < 3; ++which) {
        const std::vector<double> expected = smoothed(at1x, which);
        const std::vector<double> got = smoothed(reduced, which);
        for (std::size_t i = 0; i < got.size(); ++i) largest = std::max(largest, std::abs(got[i] - expected[i]));
    }
    std::cout << row.name << ": mean channel difference " << mean << ", largest after 3 x 3 smoothing " << largest
              << "\n";
    EXPECT_LE(mean, row.meanLimit);
    EXPECT_LE(largest, row.smoothedLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawnSetTest,
    testing::Values(DrawnSetRow{"Background2x", kBackgroundBitmapId, kBackground2xBitmapId, 2, 1.0, 64},
                    DrawnSetRow{"Background3x", kBackgroundBitmapId, kBackground3xBitmapId, 3, 1.0, 64},
                    DrawnSetRow{"OnOff2x", kOnOffBitmapId, kOnOff2xBitmapId, 2, 10.0, 48},
                    DrawnSetRow{"OnOff3x", kOnOffBitmapId, kOnOff3xBitmapId, 3, 10.0, 48},
                    DrawnSetRow{"Groove2x", kGrooveBitmapId, kGroove2xBitmapId, 2, 0.0, 0},
                    DrawnSetRow{"Groove3x", kGrooveBitmapId, kGroove3xBitmapId, 3, 0.0, 0},
                    DrawnSetRow{"Handle2x", kHandleBitmapId, kHandle2xBitmapId, 2, 2.0, 24},
                    DrawnSetRow{"Handle3x", kHandleBitmapId, kHandle3xBitmapId, 3, 2.0, 24}),
    rowName<DrawnSetRow>);

}  // namespace
