/*
 * Maps a slider's value to its handle's top within minPosition..maxPosition and back, and draws
 * the background with the handle over it. Clicks, drags, wheel steps and arrow keys become values
 * the listener is told of. Each user change goes through userSets, and each gesture sits inside
 * beginEdit and endEdit. A drag keeps grabOffset, the pointer's distance below the handle's top,
 * and lastPointerV for the shift-held fine mode.
 */
#include "gui/cvertical_slider.h"

#include <cmath>

#include "gui/cbitmap.h"
#include "gui/cdrawcontext.h"

CVerticalSlider::CVerticalSlider(const CRect& sliderSize, CControlListener* listenerIn, long tagIn,
                                 long minHandlePosition, long maxHandlePosition, CBitmap* handleBitmap,
                                 CBitmap* backgroundBitmap, const CPoint& offset, long styleIn)
    : CControl(sliderSize, listenerIn, tagIn, backgroundBitmap),
      minPosition(minHandlePosition),
      maxPosition(maxHandlePosition),
      handle(handleBitmap),
      backgroundOffset(offset),
      style(styleIn | kVertical) {
    // The slider holds its own reference to the handle bitmap and releases it in the destructor.
    if (handle != nullptr) handle->remember();
}

CVerticalSlider::~CVerticalSlider() {
    if (handle != nullptr) handle->forget();
}

// With value range 0..1, positions 10..110 and no kTop, a value of 0.25 gives fromTop 0.75 and a
// top of 10 + 0.75 * 100 = 85, so larger values sit higher.
float CVerticalSlider::handleTopFor(float forValue) const {
    float normalized = (forValue - minValue) / (maxValue - minValue);
    // A NaN fails the >= test and becomes 0, such as 0/0 when minValue equals maxValue. Infinities
    // are clamped by this line and the next.
    if (!(normalized >= 0.0f)) normalized = 0.0f;
    if (normalized > 1.0f) normalized = 1.0f;
    const float travel = static_cast<float>(maxPosition - minPosition);
    const float fromTop = (style & kTop) != 0 ? normalized : 1.0f - normalized;
    return static_cast<float>(minPosition) + fromTop * travel;
}

// The inverse of handleTopFor. With the numbers above, a top of 85 gives 0.25, a top of 200 clamps
// to minValue, and a travel of zero gives fromTop 0.
float CVerticalSlider::valueAtHandleTop(float handleTop) const {
    const float travel = static_cast<float>(maxPosition - minPosition);
    float fromTop = travel > 0.0f ? (handleTop - static_cast<float>(minPosition)) / travel : 0.0f;
    if (fromTop < 0.0f) fromTop = 0.0f;
    if (fromTop > 1.0f) fromTop = 1.0f;
    const float normalized = (style & kTop) != 0 ? fromTop : 1.0f - fromTop;
    return minValue + normalized * (maxValue - minValue);
}

CRect CVerticalSlider::handleRect(float forValue) const {
    const CCoord width = handle != nullptr ? handle->getWidth() : 0;
    const CCoord height = handle != nullptr ? handle->getHeight() : 0;
    const auto top = static_cast<CCoord>(std::lround(handleTopFor(forValue))) + offsetHandle.v;
    const CCoord left = size.left + offsetHandle.h;
    return CRect(left, top, left + width, top + height);
}

CPoint CVerticalSlider::deviceHandleTopLeft(float forValue, PanelScale scale) const {
    // The handle follows the value in device pixels, so a larger scale moves
    // it in finer steps; at 1x this is exactly handleRect's lround.
    const double top = scale.factor() * static_cast<double>(handleTopFor(forValue));
    return CPoint(scale.toDevice(size.left + offsetHandle.h),
                  static_cast<CCoord>(std::lround(top)) + scale.toDevice(offsetHandle.v));
}

void CVerticalSlider::draw(CDrawContext* context) {
    // valueForDrawing records the value as drawn, so isDirty stays false until it changes again.
    const float shown = valueForDrawing();
    if (background != nullptr) background->draw(context, size, backgroundOffset);
    if (handle != nullptr && context != nullptr) {
        const PanelScale scale = context->getScale();
        context->drawPixelsAtDevicePoint(handle->pictureAt(scale), deviceHandleTopLeft(shown, scale), true);
    }
    setDirty(false);
}

void CVerticalSlider::userSets(float newValue) {
    if (!(newValue >= minValue)) newValue = minValue;
    if (newValue > maxValue) newValue = maxValue;
    // An unchanged value neither stores nor notifies, so pushing past a clamped end sends nothing.
    if (newValue == getValue()) return;
    setValue(newValue);
    notifyListener();
}

CMouseEventResult CVerticalSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
    // If no listener takes the control-click (there is none, or it returns 0), the value resets to
    // the default inside one bracket of its own, and no move or up events are asked for.
    if ((buttons & kControl) != 0 &&
        (listener == nullptr || listener->controlModifierClicked(nullptr, this, buttons) == 0)) {
        // Back to the default, told to the listener as a drag would be.
        beginEdit();
        setValue(defaultValue);
        notifyListener();
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    beginEdit();
    dragging = true;
    fineDrag = false;
    lastPointerV = where.v;
    const CRect grip = handleRect(getValue());
    if (where.v >= grip.top && where.v < grip.bottom) {
        // On the handle: it moves with the pointer, keeping where it was held.
        grabOffset = static_cast<float>(where.v) - handleTopFor(getValue());
    } else {
        // On the groove: the handle jumps there, held by its middle.
        grabOffset = static_cast<float>(grip.height()) / 2.0f;
        // With a 20-pixel handle, a click at v 60 puts the top at 50, which with the numbers above
        // gives the value 0.6.
        userSets(valueAtHandleTop(static_cast<float>(where.v) - grabOffset));
    }
    return kMouseEventHandled;
}

CMouseEventResult CVerticalSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!dragging) return kMouseEventNotHandled;
    if ((buttons & kShift) != 0) {
        // Ten times finer: the pointer's movement since the last event moves
        // the value by a tenth of what it would move the handle.
        fineDrag = true;
        // With a travel of 100 and a zoomFactor of 10, moving 5 pixels down changes a 0..1 value
        // by 5 / 1000 = 0.005, lowering it unless kTop is set.
        const float travel = static_cast<float>(maxPosition - minPosition) * zoomFactor;
        const float moved = static_cast<float>(where.v - lastPointerV) / travel * (maxValue - minValue);
        userSets((style & kTop) != 0 ? getValue() + moved : getValue() - moved);
    } else {
        if (fineDrag) {
            // Back to a plain drag from where the fine one left the handle.
            fineDrag = false;
            // Taking grabOffset afresh keeps the handle where the fine drag left it, rather than
            // letting it jump back under the first grip.
            grabOffset = static_cast<float>(where.v) - handleTopFor(getValue());
        }
        userSets(valueAtHandleTop(static_cast<float>(where.v) - grabOffset));
    }
    lastPointerV = where.v;
    return kMouseEventHandled;
}

CMouseEventResult CVerticalSlider::onMouseUp(CPoint&, const CButtonState&) {
    if (!dragging) return kMouseEventNotHandled;
    dragging = false;
    fineDrag = false;
    endEdit();
    return kMouseEventHandled;
}

// Drops the drag state before CControl closes every open bracket, so a later mouse-up is ignored.
void CVerticalSlider::endGesture() {
    dragging = false;
    fineDrag = false;
    CControl::endGesture();
}

bool CVerticalSlider::onWheel(const CPoint&, float distance, const CButtonState&) {
    // A zero or non-finite distance returns false and sends no bracket.
    if (!std::isfinite(distance) || distance == 0.0f) return false;
    beginEdit();
    userSets(getValue() + distance * wheelInc);
    endEdit();
    return true;
}

bool CVerticalSlider::onKeyDown(KeyEvent& keyCode) {
    float direction = 0.0f;
    // Up raises the value and down lowers it, whatever the style. Any other key returns false.
    if (keyCode.virt == kKeyUp) direction = 1.0f;
    if (keyCode.virt == kKeyDown) direction = -1.0f;
    if (direction == 0.0f) return false;
    beginEdit();
    userSets(getValue() + direction * wheelInc);
    endEdit();
    return true;
}
