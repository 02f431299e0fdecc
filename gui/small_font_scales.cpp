/*
 * Returns the small glyph font for a panel scale from a table of nine fonts, one per quarter step;
 * with 1x at 4 quarters, 1.5x (6 quarters) picks the third table.
 */
#include "gui/glyph_font.h"
#include "gui/panel_scale.h"

namespace {

// One table for each quarter step from 1x to 3x.
const GlyphFont* const kTablesByQuarters[] = {
    &kSmallFontGlyphs,      &kSmallFontGlyphs1_25x, &kSmallFontGlyphs1_5x,  &kSmallFontGlyphs1_75x, &kSmallFontGlyphs2x,
    &kSmallFontGlyphs2_25x, &kSmallFontGlyphs2_5x,  &kSmallFontGlyphs2_75x, &kSmallFontGlyphs3x,
};
static_assert(sizeof kTablesByQuarters / sizeof kTablesByQuarters[0] ==
                  PanelScale::kMostQuarters - PanelScale::kFewestQuarters + 1,
              "a table for every scale step");

}  // namespace

const GlyphFont& smallFontGlyphs(PanelScale scale) {
    // Relies on quarters() lying between kFewestQuarters and kMostQuarters; the static_assert
    // above keeps the table exactly that long.
    return *kTablesByQuarters[scale.quarters() - PanelScale::kFewestQuarters];
}
