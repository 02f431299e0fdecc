// The committed glyph tables hold together as the drawing code reads them,
// and each panel scale gets the font at its own size.
#include <string>

#include <gtest/gtest.h>

#include "editor/panel_table.h"
#include "gui/glyph_font.h"
#include "gui/panel_scale.h"
#include "gui/text_drawing.h"
#include "tests/support/row_name.h"

namespace {

struct ScaleRow {
    std::string name;
    int quarters;
    friend void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }
};

const ScaleRow kScales[] = {{"At1x", 4},    {"At1_25x", 5}, {"At1_5x", 6},   {"At1_75x", 7}, {"At2x", 8},
                            {"At2_25x", 9}, {"At2_5x", 10}, {"At2_75x", 11}, {"At3x", 12}};

class SmallFontGlyphsTest : public testing::TestWithParam<ScaleRow> {
protected:
    const GlyphFont& font() const { return smallFontGlyphs(PanelScale::fromQuarters(GetParam().quarters)); }
};

// Every picture lies inside the coverage, has ink on each of its four edges
// (centring measures ink, so a blank edge would pull text aside) and stays
// within the line, so a box of line height shows it whole.
TEST_P(SmallFontGlyphsTest, PicturesAreInsideTheCoverageCutToInkAndWithinTheLine) {
    for (int character = kFirstGlyphCharacter; character <= kLastGlyphCharacter; ++character) {
        SCOPED_TRACE(std::string("character '") + static_cast<char>(character) + "'");
        const Glyph& glyph = glyphFor(font(), static_cast<char>(character));
        EXPECT_GT(glyph.advance, 0);
        if (character == ' ') {
            EXPECT_EQ(glyph.width * glyph.height, 0);
            continue;
        }
        ASSERT_GT(glyph.width * glyph.height, 0);
        ASSERT_LE(glyph.offset + glyph.width * glyph.height, font().coverageSize);
        const auto at = [&](int column, int row) { return font().coverage[glyph.offset + row * glyph.width + column]; };
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int column = 0; column < glyph.width; ++column) {
            top += at(column, 0);
            bottom += at(column, glyph.height - 1);
        }
        for (int row = 0; row < glyph.height; ++row) {
            left += at(0, row);
            right += at(glyph.width - 1, row);
        }
        EXPECT_TRUE(top > 0 && bottom > 0 && left > 0 && right > 0);
        EXPECT_LE(glyph.top, font().ascent);
        EXPECT_LE(glyph.height - glyph.top, font().descent);
    }
}

// Read-outs change digit by digit; with one advance for all figures a
// number's width, and so its place in the box, stays put. Text is centred
// on the capital height, which is that of 'H'.
TEST_P(SmallFontGlyphsTest, FiguresShareOneAdvanceAndCapitalHeightIsThatOfH) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        EXPECT_EQ(glyphFor(font(), digit).advance, glyphFor(font(), '0').advance) << digit;
    }
    EXPECT_EQ(font().capHeight, glyphFor(font(), 'H').top);
}

// Liberation Sans's proportions (Arial's), in units of 1/2048 em.
constexpr double kUnitsPerEm = 2048;
constexpr double kCapitalHeight = 1409;
constexpr double kLineHeight = 1854 + 434;  // ascender and descender
struct DesignAdvance {
    char character;
    double units;
};
constexpr DesignAdvance kAdvances[] = {{'0', 1139}, {'.', 569}, {'H', 1479}, {'W', 1933}, {'e', 1139}, {' ', 569}};

// The font at 11 pixels times the scale: capital height, line height and
// advances as the font's proportions give them at that size, give or take
// what hinting to whole pixels moves (a pixel or two, up to a tenth for the
// widest letters), and each step's larger than the step below.
TEST_P(SmallFontGlyphsTest, GrowsWithTheScale) {
    const PanelScale scale = PanelScale::fromQuarters(GetParam().quarters);
    const double pixelsPerEm = 11 * scale.factor();
    EXPECT_NEAR(font().capHeight, kCapitalHeight / kUnitsPerEm * pixelsPerEm, 1.0);
    EXPECT_NEAR(font().ascent + font().descent, kLineHeight / kUnitsPerEm * pixelsPerEm, 2.0);
    for (const DesignAdvance& design : kAdvances) {
        const double expected = design.units / kUnitsPerEm * pixelsPerEm;
        EXPECT_NEAR(glyphFor(font(), design.character).advance, expected, 1.0 + 0.1 * expected)
            << "'" << design.character << "'";
    }
    if (scale.isOne()) return;
    const GlyphFont& below = smallFontGlyphs(PanelScale::fromQuarters(scale.quarters() - 1));
    EXPECT_GT(font().capHeight, below.capHeight);
    EXPECT_GT(font().ascent + font().descent, below.ascent + below.descent);
    EXPECT_GT(glyphFor(font(), '0').advance, glyphFor(below, '0').advance);
    EXPECT_GT(glyphFor(font(), 'W').advance, glyphFor(below, 'W').advance);
}

// The read-outs' widest texts fit the read-out box at every scale, as they
// do at 1x: the box at its size on screen, the text from the scale's table,
// a descender still above the box's bottom once the capitals are centred.
TEST_P(SmallFontGlyphsTest, ReadoutTextsFitTheReadoutBoxAtItsSizeOnScreen) {
    const PanelScale scale = PanelScale::fromQuarters(GetParam().quarters);
    const PanelRect& panelBox = kSliderColumns[0].readout.rect;
    const CRect box = scale.toDevice(CRect(panelBox.left, panelBox.top, panelBox.right, panelBox.bottom));
    for (const char* text : {"100", "2.000", "20.00", "16.5", "Huge!"}) {
        EXPECT_LE(textWidth(font(), text), box.width()) << text;
    }
    const Glyph& descender = glyphFor(font(), 'g');
    const int baseline = (box.height() - font().capHeight) / 2 + font().capHeight;
    EXPECT_LE(baseline + descender.height - descender.top, box.height());
}

INSTANTIATE_TEST_SUITE_P(EveryScale, SmallFontGlyphsTest, testing::ValuesIn(kScales), rowName<ScaleRow>);

TEST(SmallFontGlyphs, OneXIsThe11PixelTableAsEver) {
    EXPECT_EQ(&smallFontGlyphs(PanelScale()), &kSmallFontGlyphs);
    EXPECT_EQ(kSmallFontGlyphs.capHeight, 8);
    EXPECT_EQ(kSmallFontGlyphs.ascent + kSmallFontGlyphs.descent, 13);
}

TEST(SmallFontGlyphs, EachScaleHasATableOfItsOwn) {
    for (const ScaleRow& row : kScales) {
        for (const ScaleRow& other : kScales) {
            if (other.quarters == row.quarters) continue;
            EXPECT_NE(&smallFontGlyphs(PanelScale::fromQuarters(row.quarters)),
                      &smallFontGlyphs(PanelScale::fromQuarters(other.quarters)))
                << row.name << " and " << other.name;
        }
    }
}

}  // namespace
