// Software drawing into a pixel buffer: fills, one-pixel frames, bitmap blits
// (opaque, or skipping pure white) and centred antialiased text. Callers give
// panel coordinates; the context draws the device pixels its scale turns them
// into (PanelScale::toDevice), text in the font rasterised for that scale.
// Everything is clipped to the clip rectangle, which never leaves the buffer.
#pragma once

#include "gui/ccolor.h"
#include "gui/cfont.h"
#include "gui/crect.h"
#include "gui/panel_scale.h"
#include "gui/pixel_buffer.h"

class CDrawContext {
public:
    // target holds the device pixels: the panel's size at scale.
    explicit CDrawContext(PixelBuffer& target, PanelScale scale = PanelScale());

    PanelScale getScale() const { return scale; }

    // In panel coordinates, as every drawing call.
    void setClipRect(const CRect& clip);

    void setFillColor(const CColor& colour) { fillColor = colour; }
    void setFrameColor(const CColor& colour) { frameColor = colour; }
    void setFontColor(const CColor& colour) { fontColor = colour; }
    void setFont(CFont font) { currentFont = font; }
    CFont getFont() const { return currentFont; }

    void fillRect(const CRect& rect);
    // A one-pixel outline along the inside of rect (one panel pixel: as many
    // device pixels thick as the scale makes of it).
    void drawRect(const CRect& rect);
    // text centred in box, in the font colour.
    void drawString(const char* text, const CRect& box);
    // Copies source pixels, starting at sourceOffset, into destination. The
    // source is a picture drawn for this scale (its device pixels); the
    // destination and the offset are panel coordinates. With skipWhite,
    // pixels of pure white (255, 255, 255) are left undrawn.
    void drawPixels(const PixelBuffer& source, const CRect& destination, const CPoint& sourceOffset, bool skipWhite);
    // The whole of source with its top-left corner on a device pixel chosen
    // by the caller: for what moves in finer steps than a panel pixel.
    void drawPixelsAtDevicePoint(const PixelBuffer& source, const CPoint& deviceTopLeft, bool skipWhite);

private:
    // Everything in device pixels.
    void fillDeviceRect(const CRect& area);
    void copyPixels(const PixelBuffer& source, const CRect& destination, const CPoint& sourceOffset, bool skipWhite);

    PixelBuffer& target;
    PanelScale scale;
    CRect deviceClip;
    CColor fillColor = kWhiteCColor;
    CColor frameColor = kBlackCColor;
    CColor fontColor = kBlackCColor;
    CFont currentFont = kSystemFont;
};
