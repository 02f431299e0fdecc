// Shrinking a picture by area averaging: exact weights for whole and
// fractional factors, the colour key kept out of every mixed colour, and
// sizes it refuses.
#include "gui/area_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/row_name.h"

namespace {

constexpr Pixel kKey = pixelOf(255, 255, 255);

// A picture from rows of grey levels, top row first; -1 is the key.
PixelBuffer greys(const std::vector<std::vector<int>>& rows) {
    PixelBuffer picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int level = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            picture.at(x, y) = level < 0 ? kKey
                                         : pixelOf(static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                                                   static_cast<std::uint8_t>(level));
        }
    }
    return picture;
}

struct ReductionRow {
    std::string name;
    std::vector<std::vector<int>> source;
    ColourKey key;
    std::vector<std::vector<int>> expected;
    friend void PrintTo(const ReductionRow& row, std::ostream* out) { *out << row.name; }
};

class AreaReductionTest : public testing::TestWithParam<ReductionRow> {};

TEST_P(AreaReductionTest, GivesTheAreaWeightedMean) {
    const ReductionRow& row = GetParam();
    const PixelBuffer expected = greys(row.expected);
    PixelBuffer reduced;
    ASSERT_TRUE(reduceByAreaAveraging(greys(row.source), expected.width(), expected.height(), row.key, reduced));
    ASSERT_EQ(reduced.width(), expected.width());
    ASSERT_EQ(reduced.height(), expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            EXPECT_EQ(reduced.at(x, y), expected.at(x, y))
                << x << "," << y << ": got grey " << int{redOf(reduced.at(x, y))};
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AreaReductionTest,
    testing::Values(
        ReductionRow{"SameSizeIsACopy", {{1, 2, 3}, {4, 5, 6}}, ColourKey::none, {{1, 2, 3}, {4, 5, 6}}},
        // 2 x 2 blocks; halves round up.
        ReductionRow{"HalfAveragesBlocks", {{0, 10, 100, 101}, {20, 32, 100, 100}}, ColourKey::none, {{16, 100}}},
        // Three pixels onto two: the middle one is shared, a third to each side.
        ReductionRow{"ThreeToTwoSharesTheMiddle", {{0, 90, 210}}, ColourKey::none, {{30, 170}}},
        ReductionRow{"FiveToThree", {{50, 50, 200, 80, 80}}, ColourKey::none, {{50, 146, 80}}},
        ReductionRow{"BothAxesAtOnce", {{0, 0, 240}, {0, 0, 240}, {90, 90, 30}}, ColourKey::none, {{0, 160}, {60, 87}}},
        // Without a key white is a colour like any other.
        ReductionRow{"WhiteMixesWithoutAKey", {{-1, 55}, {55, 55}}, ColourKey::none, {{105}}},
        // With it: a quarter key is ink, half is ink (no hole), three quarters is key.
        ReductionRow{"QuarterKeyIsInkOfTheRest", {{-1, 40}, {60, 80}}, ColourKey::pureWhite, {{60}}},
        ReductionRow{"HalfKeyStaysInk", {{-1, 40}, {-1, 80}}, ColourKey::pureWhite, {{60}}},
        ReductionRow{"ThreeQuartersKeyIsKey", {{-1, -1}, {-1, 80}}, ColourKey::pureWhite, {{-1}}},
        // An edge of ink beside the key keeps the ink's colour exactly.
        ReductionRow{"EdgeNextToTheKeyKeepsItsInk",
                     {{-1, -1, 52, 52, 52, 52}, {-1, 52, 52, 52, 52, 52}, {52, 52, 52, 200, 200, 200}},
                     ColourKey::pureWhite,
                     {{-1, 52, 52, 52}, {52, 52, 151, 151}}},
        ReductionRow{"HalvesRoundUp", {{255, 254}}, ColourKey::none, {{255}}}),
    rowName<ReductionRow>);

TEST(AreaReduction, NearWhitesThatAverageToWhiteAreNotTakenForTheKey) {
    PixelBuffer source(2, 1);
    source.at(0, 0) = pixelOf(254, 255, 255);
    source.at(1, 0) = pixelOf(255, 254, 255);
    PixelBuffer reduced;
    ASSERT_TRUE(reduceByAreaAveraging(source, 1, 1, ColourKey::pureWhite, reduced));
    EXPECT_EQ(reduced.at(0, 0), pixelOf(254, 254, 254));
    ASSERT_TRUE(reduceByAreaAveraging(source, 1, 1, ColourKey::none, reduced));
    EXPECT_EQ(reduced.at(0, 0), kKey);  // (254.5, 254.5, 255), halves up
}

// What a result pixel should be, worked out directly: every source pixel
// under it weighted by the area they share, in doubles. A result pixel
// less than half drawn is the key (-1 in each channel); one drawn by half,
// as near as doubles tell, may be either.
struct ReferencePixel {
    double red = -1;
    double green = -1;
    double blue = -1;
    bool halfDrawn = false;
};

ReferencePixel referencePixel(const PixelBuffer& source, int width, int height, int x, int y, ColourKey key) {
    const double stepX = static_cast<double>(source.width()) / width;
    const double stepY = static_cast<double>(source.height()) / height;
    const double left = x * stepX, right = (x + 1) * stepX, top = y * stepY, bottom = (y + 1) * stepY;
    double red = 0, green = 0, blue = 0, drawn = 0;
    // The last edge may come out a hair past the picture's in doubles.
    for (int row = static_cast<int>(top); row < bottom && row < source.height(); ++row) {
        const double high = std::min<double>(row + 1, bottom) - std::max<double>(row, top);
        for (int column = static_cast<int>(left); column < right && column < source.width(); ++column) {
            const double wide = std::min<double>(column + 1, right) - std::max<double>(column, left);
            const Pixel pixel = source.at(column, row);
            if (key == ColourKey::pureWhite && (pixel & 0xFFFFFFu) == 0xFFFFFFu) continue;
            red += wide * high * redOf(pixel);
            green += wide * high * greenOf(pixel);
            blue += wide * high * blueOf(pixel);
            drawn += wide * high;
        }
    }
    const bool halfDrawn = std::abs(2 * drawn - stepX * stepY) < 1e-9;
    if (2 * drawn < stepX * stepY && !halfDrawn) return ReferencePixel();
    return {red / drawn, green / drawn, blue / drawn, halfDrawn};
}

struct SizeRow {
    std::string name;
    int width;
    int height;
    ColourKey key;
    friend void PrintTo(const SizeRow& row, std::ostream* out) { *out << row.name; }
};

class AreaReductionSizesTest : public testing::TestWithParam<SizeRow> {};

// Random colours, with a sprinkling of key pixels in the keyed rows: every
// result pixel is the reference's mean, rounded.
TEST_P(AreaReductionSizesTest, MatchesTheMeanWorkedOutDirectly) {
    const SizeRow& row = GetParam();
    std::mt19937 random(7);
    PixelBuffer source(97, 61);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const bool keyed = row.key == ColourKey::pureWhite && random() % 3 == 0;
            source.at(x, y) =
                keyed ? kKey
                      : pixelOf(static_cast<std::uint8_t>(random() % 255), static_cast<std::uint8_t>(random() % 255),
                                static_cast<std::uint8_t>(random() % 255));
        }
    }
    PixelBuffer reduced;
    ASSERT_TRUE(reduceByAreaAveraging(source, row.width, row.height, row.key, reduced));
    ASSERT_EQ(reduced.width(), row.width);
    ASSERT_EQ(reduced.height(), row.height);
    int faults = 0;
    for (int y = 0; y < row.height && faults < 10; ++y) {
        for (int x = 0; x < row.width && faults < 10; ++x) {
            const ReferencePixel expected = referencePixel(source, row.width, row.height, x, y, row.key);
            const Pixel got = reduced.at(x, y);
            const bool keyMatches = expected.halfDrawn && got == kKey;
            const bool matches = expected.red < 0
                                     ? got == kKey
                                     : keyMatches || (std::abs(redOf(got) - expected.red) <= 0.5 + 1e-9 &&
                                                      std::abs(greenOf(got) - expected.green) <= 0.5 + 1e-9 &&
                                                      std::abs(blueOf(got) - expected.blue) <= 0.5 + 1e-9);
            if (!matches) {
                ADD_FAILURE() << x << "," << y << ": expected (" << expected.red << ", " << expected.green << ", "
                              << expected.blue << "), got (" << int{redOf(got)} << ", " << int{greenOf(got)} << ", "
                              << int{blueOf(got)} << ")";
                ++faults;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaReductionSizesTest,
                         testing::Values(SizeRow{"ByOnePixel", 96, 60, ColourKey::none},
                                         SizeRow{"Halved", 48, 30, ColourKey::none},
                                         SizeRow{"ByDifferentFactors", 13, 59, ColourKey::none},
                                         SizeRow{"ToOnePixel", 1, 1, ColourKey::none},
                                         SizeRow{"AsFromThreeTimesToTwoAndAHalf", 80, 51, ColourKey::none},
                                         SizeRow{"KeyedByOnePixel", 96, 60, ColourKey::pureWhite},
                                         SizeRow{"KeyedAsFromTwiceToOneAndAQuarter", 61, 38, ColourKey::pureWhite},
                                         SizeRow{"KeyedByDifferentFactors", 50, 7, ColourKey::pureWhite}),
                         rowName<SizeRow>);

TEST(AreaReduction, RefusesSizesItCannotReduceTo) {
    const PixelBuffer source = greys({{1, 2, 3}, {4, 5, 6}});
    const PixelBuffer untouched = greys({{9}});
    for (const auto& size : {std::pair<int, int>{0, 1}, {1, 0}, {-1, 1}, {4, 2}, {3, 3}, {1, -5}}) {
        PixelBuffer out = untouched;
        EXPECT_FALSE(reduceByAreaAveraging(source, size.first, size.second, ColourKey::none, out))
            << size.first << " x " << size.second;
        EXPECT_TRUE(out == untouched);
    }
    PixelBuffer out = untouched;
    EXPECT_FALSE(reduceByAreaAveraging(PixelBuffer(), 1, 1, ColourKey::none, out));
    EXPECT_TRUE(out == untouched);
}

}  // namespace
