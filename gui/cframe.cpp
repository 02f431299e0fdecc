#include "gui/cframe.h"

#include "gui/cbitmap.h"
#include "gui/cdrawcontext.h"
#include "gui/flag_scope.h"

CFrame::CFrame(const CRect& frameSize, void* systemWindow, CFrameOwner* frameOwner, PlatformWindowMaker makeWindow)
    : CFrame(frameSize, PanelScale(), systemWindow, frameOwner, makeWindow) {}

CFrame::CFrame(const CRect& frameSize, PanelScale frameScale, void* systemWindow, CFrameOwner* frameOwner,
               PlatformWindowMaker makeWindow)
    : CView(frameSize),
      owner(frameOwner),
      scale(frameScale),
      pixels(frameScale.toDevice(frameSize.width()), frameScale.toDevice(frameSize.height())) {
    window = makeWindow(systemWindow, pixels.bounds(), *this);
}

CFrame::~CFrame() {
    // The window goes first: no event may reach a view being forgotten.
    window.reset();
    for (CView* view : views) view->forget();
    views.clear();
}

bool CFrame::addView(CView* view) {
    if (view == nullptr) return false;
    view->setFrame(this);
    view->setDirty();
    views.push_back(view);
    return true;
}

void CFrame::endGestures() {
    mouseView = nullptr;
    for (CView* view : views) view->endGesture();
}

void CFrame::beginEdit(long tag) {
    if (owner != nullptr) owner->onEditBegin(tag);
}

void CFrame::endEdit(long tag) {
    if (owner != nullptr) owner->onEditEnd(tag);
}

// Every call into the frame from outside (an idle, an event) holds a Call
// first, declared before anything else so that it ends last: the frame may
// be deleted as it ends, and nothing of it is touched after.
void CFrame::idle() {
    if (idling) return;
    Call call(*this);
    FlagScope idlingNow(idling);
    window->processEvents();
    redrawDirtyViews();
}

void CFrame::draw(CDrawContext*) {
    wholeFrameDirty = true;
    redrawDirtyViews();
}

void CFrame::redrawArea(const CRect& area) {
    CDrawContext context(pixels, scale);
    context.setClipRect(area);
    if (background != nullptr) background->draw(&context, CRect(0, 0, size.width(), size.height()));
    for (CView* view : views) {
        CRect overlap = view->getViewSize();
        overlap.bound(area);
        if (!overlap.isEmpty()) view->draw(&context);
    }
}

void CFrame::redrawDirtyViews() { redrawDirtyViewsShowing(CRect()); }

void CFrame::redrawDirtyViewsShowing(const CRect& shownAnyway) {
    const auto show = [&](const CRect& area) {
        const CRect deviceArea = scale.toDevice(area);
        if (window->isAlive() && !shownAnyway.contains(deviceArea)) window->present(deviceArea);
    };
    if (wholeFrameDirty) {
        wholeFrameDirty = false;
        const CRect whole(0, 0, size.width(), size.height());
        redrawArea(whole);
        for (CView* view : views) view->setDirty(false);
        show(whole);
        return;
    }
    for (CView* view : views) {
        if (!view->isDirty()) continue;
        const CRect area = view->getViewSize();
        redrawArea(area);
        view->setDirty(false);
        show(area);
    }
}

CView* CFrame::viewAt(const CPoint& where) const {
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->getMouseEnabled() && (*it)->getViewSize().pointInside(where)) return *it;
    return nullptr;
}

void CFrame::onPlatformMouseDown(CPoint where, CButtonState buttons) {
    Call call(*this);
    where = scale.toPanel(where);
    if (mouseView != nullptr) return;  // a second button while one is held
    CView* view = viewAt(where);
    // A click anywhere else (the background, a read-out, the button) ends a
    // slider's hold on the keys.
    setFocusView(view != nullptr && view->wantsFocus() ? view : nullptr);
    if (view == nullptr) return;
    if (view->onMouseDown(where, buttons) == kMouseEventHandled) mouseView = view;
    redrawDirtyViews();
}

void CFrame::setFocusView(CView* view) {
    focusView = view;
    // Told on every click: a backend that could not follow once tries again.
    window->setKeysWanted(view != nullptr);
}

void CFrame::onPlatformMouseMoved(CPoint where, CButtonState buttons) {
    Call call(*this);
    where = scale.toPanel(where);
    if (mouseView == nullptr) return;
    mouseView->onMouseMoved(where, buttons);
    redrawDirtyViews();
    // The owner gets its idle time while the user drags.
    if (owner != nullptr) owner->onDragIdle();
}

void CFrame::onPlatformMouseUp(CPoint where, CButtonState buttons) {
    Call call(*this);
    where = scale.toPanel(where);
    if (mouseView == nullptr) return;
    CView* view = mouseView;
    mouseView = nullptr;
    view->onMouseUp(where, buttons);
    redrawDirtyViews();
}

void CFrame::onPlatformWheel(CPoint where, float distance, CButtonState buttons) {
    Call call(*this);
    where = scale.toPanel(where);
    if (CView* view = viewAt(where)) {
        view->onWheel(where, distance, buttons);
        redrawDirtyViews();
    }
}

bool CFrame::onPlatformKeyDown(const KeyEvent& key) {
    Call call(*this);
    if (focusView == nullptr) return false;
    KeyEvent copy = key;
    const bool taken = focusView->onKeyDown(copy);
    redrawDirtyViews();
    return taken;
}

bool CFrame::onPlatformKeyUp(const KeyEvent& key) {
    Call call(*this);
    if (focusView == nullptr) return false;
    KeyEvent copy = key;
    return focusView->onKeyUp(copy);
}

// The backend shows the exposed area itself once this returns; views that
// changed meanwhile are drawn first, and only those outside it are presented.
void CFrame::onPlatformExpose(const CRect& area) {
    Call call(*this);
    redrawDirtyViewsShowing(area);
}
