// A plug-in's panel in its host's window, whatever the plug-in format: the
// frame's life between open and close, the idle pass, keys, and the scale
// the panel is shown at. It is the frame's owner. A concrete editor builds
// the frame and its controls; a format's binding (the VST editor base, the
// LV2 UI) drives it and does what it asks of its Host.
//
// Scale, first that applies: the host's (setHostScale), the platform's
// (platformPanelScale: asked once before any window, then at every open in
// a host's window), 1. sizeInEffect answers the panel's size at the scale in
// effect from the moment it is known. A scale that changes while the panel
// is open rebuilds it in the same window at the new size, and asks the host
// to size its window, at the next idle: a host's scale may come on any
// thread, and the panel is the idle thread's.
//
// What the window system needs for the editor's life (OLE on Windows) comes
// with it.
#pragma once

#include <atomic>

#include "gui/frame_owner.h"
#include "gui/key_event.h"
#include "gui/panel_scale.h"
#include "gui/platform/platform_session.h"

class CFrame;

class PanelEditor : private CFrameOwner {
public:
    // What the format showing the panel does for it.
    class Host {
    public:
        // The panel wants its window this size in device pixels: its scale
        // changed while open, or it opened at another size than the host was
        // told. The host may call anything back from inside.
        virtual void panelSizeRequested(int width, int height) = 0;
        // Between two movements of a drag, which may hold the editor's
        // thread for as long as the user keeps the button down.
        virtual void idleDuringDrag() = 0;

    protected:
        ~Host() = default;
    };

    struct Size {
        int width = 0;
        int height = 0;
    };

    // panelWidth, panelHeight: the panel's size at 1x. host may be null.
    PanelEditor(int panelWidth, int panelHeight, Host* host);
    virtual ~PanelEditor();
    PanelEditor(const PanelEditor&) = delete;
    PanelEditor& operator=(const PanelEditor&) = delete;

    // The panel's size in device pixels at the scale in effect, as a host
    // sizes its window by it.
    Size sizeInEffect();
    // Builds the panel in parent (offscreen when null) at the scale in
    // effect; a panel already open is closed first. false, the editor closed
    // and keeping nothing of the attempt, when building throws.
    bool open(void* parent);
    // Lets go of the frame, and with it the window and every control (once
    // the frame's own event handling is over, if the host closes the editor
    // from inside it). A gesture under way ends for the host.
    void close();
    bool isOpen() const { return frame != nullptr; }
    // Brings the panel to the scale in effect, then lets the frame take its
    // window's events and redraw what changed; the frame refuses an idle
    // from inside its own (a host may call idle again from inside a request
    // the editor made).
    void idle();
    // Keys the host passes on: true when the panel takes the key.
    bool onKeyDown(const KeyEvent& key);
    bool onKeyUp(const KeyEvent& key);
    // Takes any factor: clamped and rounded by PanelScale::fromFactor. From
    // now on it wins over the platform's. Any thread.
    void setHostScale(float factor);

    CFrame* getFrame() const { return frame; }
    // The scale the panel is built at when it opens now (without a window
    // to ask the platform about).
    PanelScale getScaleInEffect();

protected:
    // Builds the frame in parent at scale, with this editor as its owner,
    // and its controls; publishes the controls last, once nothing can throw
    // any more, and hands the frame over. Throws (memory) with nothing kept.
    virtual CFrame* buildFrame(void* parent, PanelScale scale) = 0;
    // The frame was published: the concrete editor shows the values.
    virtual void frameOpened() = 0;
    // The frame is about to go: the concrete editor stops touching its
    // controls.
    virtual void frameClosing() = 0;
    // A control's gesture starts and ends.
    virtual void gestureBegan(long tag) = 0;
    virtual void gestureEnded(long tag) = 0;

    // The panel's frame owner, for frames the concrete editor builds.
    CFrameOwner* frameOwner() { return this; }

private:
    void onEditBegin(long tag) override { gestureBegan(tag); }
    void onEditEnd(long tag) override { gestureEnded(tag); }
    void onDragIdle() override;

    // The scale in effect, the platform asked about window if it has not
    // been yet.
    PanelScale scaleInEffect(void* window);
    // The scale a panel opening in parent is built at.
    PanelScale scaleForOpening(void* parent);
    // Rebuilds an open panel whose scale is no longer the one in effect.
    void followScale();
    // Asks the host for the open panel's size.
    void askHostForPanelSize();

    PlatformSession platformSession;
    const int panelWidth;
    const int panelHeight;
    Host* const host;
    CFrame* frame = nullptr;
    void* parentWindow = nullptr;
    // The host's scale in quarters, 0 while it has named none. Written on
    // any thread.
    std::atomic<int> hostQuarters{0};
    // The platform's, 0 until asked. Editor thread, as everything below.
    int platformQuarters = 0;
    Size toldSize;                 // what sizeInEffect last answered
    bool sizeTold = false;         // a host has sized a window by sizeInEffect
    bool followingScale = false;   // inside followScale
    bool rebuildingPanel = false;  // the open under way is followScale's
};
