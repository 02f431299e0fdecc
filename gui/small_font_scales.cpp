#include "gui/glyph_font.h"
#include "gui/panel_scale.h"

// Until the font is rasterised for larger scales, every scale draws the 11
// pixel glyphs.
const GlyphFont& smallFontGlyphs(PanelScale /*scale*/) { return kSmallFontGlyphs; }
