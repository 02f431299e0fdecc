#include "gui/cdrawcontext.h"

#include <algorithm>

#include "gui/glyph_font.h"
#include "gui/text_drawing.h"

namespace {

constexpr Pixel kPureWhite = 0xFFFFFFu;  // colour bits only

}  // namespace

CDrawContext::CDrawContext(PixelBuffer& targetBuffer, PanelScale drawnAt)
    : target(targetBuffer), scale(drawnAt), deviceClip(targetBuffer.bounds()) {}

void CDrawContext::setClipRect(const CRect& clip) {
    deviceClip = scale.toDevice(clip);
    deviceClip.bound(target.bounds());
}

void CDrawContext::fillRect(const CRect& rect) { fillDeviceRect(scale.toDevice(rect)); }

void CDrawContext::fillDeviceRect(const CRect& rect) {
    CRect area = rect;
    area.bound(deviceClip);
    const Pixel colour = pixelOf(fillColor);
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* row = target.row(y);
        for (int x = area.left; x < area.right; ++x) row[x] = colour;
    }
}

void CDrawContext::drawRect(const CRect& rect) {
    if (rect.isEmpty()) return;
    const CColor savedFill = fillColor;
    fillColor = frameColor;
    fillRect(CRect(rect.left, rect.top, rect.right, rect.top + 1));
    fillRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom));
    fillRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom));
    fillRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom));
    fillColor = savedFill;
}

void CDrawContext::drawString(const char* text, const CRect& box) {
    const CRect deviceBox = scale.toDevice(box);
    CRect area = deviceBox;
    area.bound(deviceClip);
    if (text == nullptr || area.isEmpty()) return;
    // The glyphs are placed by the whole box; only what falls inside the clip
    // is written.
    drawCentredText(target, deviceBox, deviceClip, text, fontColor, smallFontGlyphs(scale));
}

void CDrawContext::drawPixels(const PixelBuffer& source, const CRect& destination, const CPoint& sourceOffset,
                              bool skipWhite) {
    // The picture's own coordinates scale with it: its panel offset lands on
    // the device row and column the scaled picture has there.
    copyPixels(source, scale.toDevice(destination), scale.toDevice(sourceOffset), skipWhite);
}

void CDrawContext::drawPixelsAtDevicePoint(const PixelBuffer& source, const CPoint& deviceTopLeft, bool skipWhite) {
    copyPixels(source, CRect(deviceTopLeft, CPoint(source.width(), source.height())), CPoint(), skipWhite);
}

void CDrawContext::copyPixels(const PixelBuffer& source, const CRect& destination, const CPoint& sourceOffset,
                              bool skipWhite) {
    // The part of destination that has source pixels behind it and is inside
    // the clip.
    CRect area = destination;
    area.bound(CRect(destination.left - sourceOffset.h, destination.top - sourceOffset.v,
                     destination.left - sourceOffset.h + source.width(),
                     destination.top - sourceOffset.v + source.height()));
    area.bound(deviceClip);
    const int width = area.right - area.left;  // never negative once bound
    const int sourceLeft = area.left - destination.left + sourceOffset.h;
    for (int y = area.top; y < area.bottom; ++y) {
        const Pixel* from = source.row(y - destination.top + sourceOffset.v) + sourceLeft;
        Pixel* to = target.row(y) + area.left;
        // An opaque row is one copy: the whole background at every redraw.
        if (!skipWhite) {
            std::copy(from, from + width, to);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if ((from[x] & kPureWhite) != kPureWhite) to[x] = from[x];
        }
    }
}
