// The top view of an editor: it owns the views added to it, draws them into
// its pixel buffer over its background bitmap, hands the window system's
// mouse, wheel and key events to them, and shows the result through its
// platform window (an X11 or Win32 child of the host's window, or none at
// all offscreen).
//
// Scale: the frame and its views live in panel coordinates; its pixel
// buffer and its window are the panel's size at the frame's scale, in device
// pixels. The frame applies the scale where its views are drawn (the draw
// context) and where the window's pointer positions come in (toPanel, once,
// here); areas drawn, presented and exposed are in device pixels.
//
// All of it runs on the editor's thread: the host's effEditIdle drives the
// frame's idle, which takes the window's pending events and redraws what
// changed. Values that other threads set on controls are drawn there.
//
// Lifetime: the owner holds the frame's first reference and lets go of it
// with forget(). Every call into the frame (an event, an idle) holds a
// reference of its own for as long as it runs, so an owner that lets go from
// inside one (a host closing the editor from a request the frame's handling
// made) has the frame deleted once the outermost call returns, never under
// it.
#pragma once

#include <memory>
#include <vector>

#include "gui/cview.h"
#include "gui/frame_owner.h"
#include "gui/panel_scale.h"
#include "gui/pixel_buffer.h"
#include "gui/platform/platform_window.h"

class CFrame : public CView, public PlatformWindowListener {
public:
    // How a frame gets its window: createPlatformWindow, or a test's own.
    using PlatformWindowMaker = std::unique_ptr<PlatformWindow> (*)(void* parent, const CRect& size,
                                                                    PlatformWindowListener& listener);

    // systemWindow: the parent window the host handed to effEditOpen, or null
    // for a frame drawn offscreen only. owner may be null: then gestures and
    // drags go unreported. size in panel coordinates; without a scale, 1x.
    CFrame(const CRect& size, void* systemWindow, CFrameOwner* owner,
           PlatformWindowMaker makeWindow = &createPlatformWindow);
    CFrame(const CRect& size, PanelScale scale, void* systemWindow, CFrameOwner* owner,
           PlatformWindowMaker makeWindow = &createPlatformWindow);
    ~CFrame() override;

    // Takes over the caller's reference to view; the frame forgets it when it
    // goes. Views are drawn and hit in the order added, later ones on top.
    bool addView(CView* view);
    // Ends every gesture in progress, told to the owner: the owner is about
    // to let the frame go (closed, or rebuilt at another scale).
    void endGestures();
    const std::vector<CView*>& getViews() const { return views; }

    // Takes the window's pending events and redraws every dirty view; returns
    // at once when called from inside the frame's own idle (a host may idle
    // the editor again from a request made while handling an event).
    void idle();
    // Redraws every dirty view into the pixel buffer and shows what changed.
    void redrawDirtyViews();
    void draw(CDrawContext* context) override;

    CFrameOwner* getOwner() const { return owner; }
    // Brackets of a control's gesture, passed to the owner with the tag.
    void beginEdit(long tag);
    void endEdit(long tag);

    PanelScale getScale() const { return scale; }
    // The device pixels.
    const PixelBuffer& getPixels() const { return pixels; }
    PlatformWindow& getPlatformWindow() { return *window; }
    CView* getFocusView() const { return focusView; }

    // Events from the window system (and from tests, which drive the frame
    // exactly as a window would), in device pixels.
    void onPlatformMouseDown(CPoint where, CButtonState buttons) override;
    void onPlatformMouseMoved(CPoint where, CButtonState buttons) override;
    void onPlatformMouseUp(CPoint where, CButtonState buttons) override;
    void onPlatformWheel(CPoint where, float distance, CButtonState buttons) override;
    bool onPlatformKeyDown(const KeyEvent& key) override;
    bool onPlatformKeyUp(const KeyEvent& key) override;
    void onPlatformExpose(const CRect& area) override;
    const PixelBuffer& platformPixels() const override { return pixels; }

private:
    // One call into the frame: the frame stays alive until it returns.
    class Call {
    public:
        explicit Call(CFrame& called) : frame(called) { frame.remember(); }
        ~Call() { frame.forget(); }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        CFrame& frame;
    };

    // The topmost view under where that takes the mouse, or null.
    CView* viewAt(const CPoint& where) const;
    // Keys go to view from now on (none when null); the window hears whether
    // any view wants them.
    void setFocusView(CView* view);
    // Draws area (panel coordinates) afresh: the background, then every view
    // that meets it.
    void redrawArea(const CRect& area);
    // Redraws every dirty view and presents those not inside shownAnyway
    // (device pixels).
    void redrawDirtyViewsShowing(const CRect& shownAnyway);

    CFrameOwner* owner;
    PanelScale scale;
    PixelBuffer pixels;
    std::vector<CView*> views;
    CView* mouseView = nullptr;  // the view following the mouse while a button is down
    CView* focusView = nullptr;  // the view that gets the keys: the last clicked, if it wants them
    bool wholeFrameDirty = true;
    bool idling = false;
    std::unique_ptr<PlatformWindow> window;
};
