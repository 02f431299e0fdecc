// A picture of the module's artwork, loaded by its numeric resource id and
// shared by reference count: the editor and the frame hold the background,
// each control holds the bitmaps it draws. Its size is the 1x picture's, in
// panel pixels; drawn at a scale, it fetches the artwork drawn for that
// scale by its id.
#pragma once

#include "gui/crect.h"
#include "gui/creference_counter.h"
#include "gui/panel_scale.h"
#include "gui/pixel_buffer.h"

class CDrawContext;

class CBitmap : public CReferenceCounter {
public:
    // An empty bitmap (0 x 0, draws nothing) when the module has no such
    // resource or it cannot be read.
    explicit CBitmap(long resourceId);
    // A picture made in memory: it has no other scale, and draws as it is at
    // every one.
    explicit CBitmap(PixelBuffer picture);

    CCoord getWidth() const { return pixels->width(); }
    CCoord getHeight() const { return pixels->height(); }
    long getResourceId() const { return resourceId; }
    bool isLoaded() const { return !pixels->empty(); }
    // The 1x picture.
    const PixelBuffer& getPixels() const { return *pixels; }
    // The picture drawn at scale: the artwork drawn for it, or the 1x picture
    // when there is none (a picture made in memory, or artwork that cannot be
    // had at that scale).
    const PixelBuffer& pictureAt(PanelScale scale) const;

    // Draws the part starting at offset into rect, both in panel coordinates.
    void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint()) const;
    // The same, leaving the bitmap's pure white (255, 255, 255) pixels undrawn.
    void drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint()) const;

private:
    long resourceId = 0;
    int artworkId = -1;     // the resource's id among the artwork's, -1 for a picture made in memory
    PixelBuffer ownPixels;  // a picture made in memory, or the empty one
    // The module's decoded artwork, shared by every bitmap of that id, or
    // ownPixels.
    const PixelBuffer* pixels = &ownPixels;
};
