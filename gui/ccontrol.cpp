/*
 * Implements a control's nested edit brackets, its clamp to min..max, and a dirty test that
 * compares the value with the one last drawn. beginEdit and endEdit count the open brackets in
 * editDepth, so only the outermost pair reaches the frame.
 */
#include "gui/ccontrol.h"

#include <cstring>

#include "gui/cframe.h"

namespace {

// NaN and -0 compare by their bits, so a NaN value does not redraw forever.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

CControl::CControl(const CRect& controlSize, CControlListener* listenerIn, long tagIn, CBitmap* backgroundIn)
    : CView(controlSize), tag(tagIn), listener(listenerIn) {
    setBackground(backgroundIn);
}

void CControl::beginEdit() {
    if (editDepth++ == 0 && frame != nullptr) frame->beginEdit(tag);
}

void CControl::endEdit() {
    // An endEdit with no bracket open is ignored, such as one arriving after endGesture closed
    // them all, so editDepth never goes below zero.
    if (editDepth == 0) return;
    if (--editDepth == 0 && frame != nullptr) frame->endEdit(tag);
}

void CControl::endGesture() {
    while (editDepth > 0) endEdit();
}

void CControl::bounceValue() {
    const float current = getValue();
    // Written as a negated >= so that a NaN, which fails every comparison, also lands on minValue.
    if (!(current >= minValue))
        setValue(minValue);
    else if (current > maxValue)
        setValue(maxValue);
}

bool CControl::isDirty() const { return CView::isDirty() || !sameBits(getValue(), drawnValue); }

float CControl::valueForDrawing() {
    drawnValue = getValue();
    return drawnValue;
}

void CControl::notifyListener() {
    if (listener != nullptr) listener->valueChanged(nullptr, this);
}
