/*
 * Default behaviour for every view: drawing paints the background bitmap, if there is one, over
 * the view's rectangle and marks the view clean. Mouse, wheel and key handlers decline every
 * event. setBackground keeps one reference on the bitmap it holds.
 */
#include "gui/cview.h"

#include "gui/cbitmap.h"

CView::CView(const CRect& viewSize) : size(viewSize) {}

// Releases the background's reference through setBackground.
CView::~CView() { setBackground(nullptr); }

void CView::draw(CDrawContext* context) {
    if (background != nullptr) background->draw(context, size);
    setDirty(false);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotHandled; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotHandled; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotHandled; }
bool CView::onWheel(const CPoint&, float, const CButtonState&) { return false; }
bool CView::onKeyDown(KeyEvent&) { return false; }
bool CView::onKeyUp(KeyEvent&) { return false; }

void CView::setBackground(CBitmap* bitmap) {
    // Setting the bitmap already held changes no count and does not mark the view dirty.
    if (bitmap == background) return;
    if (bitmap != nullptr) bitmap->remember();
    if (background != nullptr) background->forget();
    background = bitmap;
    setDirty();
}
