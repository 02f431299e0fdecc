// The editor binding between the widget layer and the effect: the editor's
// rectangle, its frame's life between open and close, the idle pass, key
// forwarding, knob mode, the parameter hook the effect calls, the edit
// brackets that reach the host, and the scale the panel is shown at. It is
// the frame's owner; what the window system needs for the editor's life
// comes with it.
//
// Scale, first that applies: the host's (setHostScale), the platform's
// (platformPanelScale: asked once before any window, then at every open in
// a host's window), 1. effEditGetRect answers the panel's size at the scale
// in effect from the moment it is known. A scale that changes while the
// panel is open rebuilds it in the same window at the new size, and asks the
// host to size its window (audioMasterSizeWindow), at the next idle: the
// host's call may come on any thread, and the panel is the idle thread's.
#pragma once

#include <atomic>

#include "gui/crect.h"
#include "gui/frame_owner.h"
#include "gui/panel_scale.h"
#include "gui/platform/platform_session.h"
#include "host/aeffeditor.h"
#include "host/editor_parameter_hook.h"

class CFrame;

class AEffGUIEditor : public AEffEditor, public EditorParameterHook, public CFrameOwner {
public:
    explicit AEffGUIEditor(AudioEffect* owner);
    ~AEffGUIEditor() override;

    // The panel's size at the scale in effect.
    bool getRect(ERect** ppRect) override;
    // Remembers the host's window; the concrete editor builds its frame.
    bool open(void* ptr) override;
    // Lets go of the frame, and with it the window and every control (once
    // the frame's own event handling is over, if the host closes the editor
    // from inside it).
    void close() override;
    // Brings the panel to the scale in effect, then lets the frame take its
    // window's events and redraw what changed; the frame refuses an idle
    // from inside its own (a host may call idle again from inside a request
    // the editor made).
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool setKnobMode(VstInt32 val) override;
    VstInt32 getKnobMode() const { return knobMode; }
    // Takes any factor: clamped and rounded by PanelScale::fromFactor. From
    // now on it wins over the platform's.
    bool setHostScale(float factor) override;

    // Called by the effect after every parameter change; the concrete editor
    // moves its controls.
    void setParameter(VstInt32 /*index*/, float /*value*/) override {}

    // Brackets around a user gesture, passed on to the host.
    virtual void beginEdit(VstInt32 index);
    virtual void endEdit(VstInt32 index);

    CFrame* getFrame() const { return frame; }
    // The scale the panel is built at when it opens now (without a window
    // to ask the platform about).
    PanelScale getScaleInEffect();

protected:
    // The panel's size in panel coordinates (1x); the concrete editor sets
    // it once, in its constructor.
    void setPanelSize(int width, int height);
    // The scale a panel opening in parent is built at. Editor thread.
    PanelScale scaleForOpening(void* parent);
    // The concrete editor's open calls this last, its frame published: a
    // host told another size (the platform answered otherwise for its
    // window) is asked for the panel's.
    void panelOpened();

    ERect rect{0, 0, 0, 0};
    CFrame* frame = nullptr;
    VstInt32 knobMode = 0;

private:
    // What the frame asks of its owner: the gesture brackets go to the host
    // as beginEdit and endEdit, and a drag gives the host its idle time.
    void onEditBegin(long tag) override;
    void onEditEnd(long tag) override;
    void onDragIdle() override;

    // The scale in effect, the platform asked about window if it has not
    // been yet.
    PanelScale scaleInEffect(void* window);
    // Rebuilds an open panel whose scale is no longer the one in effect.
    void followScale();
    // audioMasterSizeWindow with the open panel's size; the host may call
    // anything back from inside it.
    void askHostForPanelSize();

    PlatformSession platformSession;
    int panelWidth = 0;
    int panelHeight = 0;
    // The host's scale in quarters, 0 while it has named none. Written on
    // any thread.
    std::atomic<int> hostQuarters{0};
    // The platform's, 0 until asked. Editor thread, as everything below.
    int platformQuarters = 0;
    bool rectAnswered = false;     // a host has sized a window by getRect
    bool followingScale = false;   // inside followScale
    bool rebuildingPanel = false;  // the open under way is followScale's
};
