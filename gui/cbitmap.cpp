/*
 * Gives a bitmap its pixels, either the decoded artwork found by resource id or a picture made in
 * memory. It keeps the artwork id so that drawing can ask for the artwork drawn at the draw
 * context's scale. When no such artwork exists, it falls back to the 1x picture.
 */
#include "gui/cbitmap.h"

#include <utility>

#include "gui/cdrawcontext.h"
#include "gui/decoded_bitmaps.h"
#include "gui/scaled_artwork.h"

CBitmap::CBitmap(long id) : resourceId(id) {
    // Ids far outside the artwork's small numbers name no bitmap.
    const int smallId = id >= 0 && id < 0x10000 ? static_cast<int>(id) : -1;
    // When no decoded resource exists, pixels keeps pointing at the empty ownPixels and artworkId
    // stays -1, so every draw uses that empty picture.
    if (const PixelBuffer* decoded = decodedBitmapResource(smallId)) {
        pixels = decoded;
        artworkId = smallId;
    }
}

CBitmap::CBitmap(PixelBuffer picture) : ownPixels(std::move(picture)) {}

const PixelBuffer& CBitmap::pictureAt(PanelScale scale) const {
    if (artworkId < 0) return *pixels;
    const PixelBuffer* scaled = scaledArtwork(artworkId, scale);
    return scaled != nullptr ? *scaled : *pixels;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset) const {
    if (context != nullptr) context->drawPixels(pictureAt(context->getScale()), rect, offset, false);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset) const {
    if (context != nullptr) context->drawPixels(pictureAt(context->getScale()), rect, offset, true);
}
