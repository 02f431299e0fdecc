// The editor binding between the widget layer and the effect: the editor's
// rectangle, its frame's life between open and close, the idle pass, key
// forwarding, knob mode, the parameter hook the effect calls, and the edit
// brackets that reach the host. It is the frame's owner; what the window
// system needs for the editor's life comes with it.
#pragma once

#include "gui/frame_owner.h"
#include "gui/platform/platform_session.h"
#include "host/aeffeditor.h"
#include "host/editor_parameter_hook.h"

class CFrame;

class AEffGUIEditor : public AEffEditor, public EditorParameterHook, public CFrameOwner {
public:
    explicit AEffGUIEditor(AudioEffect* owner);
    ~AEffGUIEditor() override;

    bool getRect(ERect** ppRect) override;
    // Remembers the host's window; the concrete editor builds its frame.
    bool open(void* ptr) override;
    // Lets go of the frame, and with it the window and every control (once
    // the frame's own event handling is over, if the host closes the editor
    // from inside it).
    void close() override;
    // Lets the frame take its window's events and redraw what changed; the
    // frame refuses an idle from inside its own (a host may call idle again
    // from inside a request the editor made).
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool setKnobMode(VstInt32 val) override;
    VstInt32 getKnobMode() const { return knobMode; }

    // Called by the effect after every parameter change; the concrete editor
    // moves its controls.
    void setParameter(VstInt32 /*index*/, float /*value*/) override {}

    // Brackets around a user gesture, passed on to the host.
    virtual void beginEdit(VstInt32 index);
    virtual void endEdit(VstInt32 index);

    CFrame* getFrame() const { return frame; }

protected:
    ERect rect{0, 0, 0, 0};
    CFrame* frame = nullptr;
    VstInt32 knobMode = 0;

private:
    // What the frame asks of its owner: the gesture brackets go to the host
    // as beginEdit and endEdit, and a drag gives the host its idle time.
    void onEditBegin(long tag) override;
    void onEditEnd(long tag) override;
    void onDragIdle() override;

    PlatformSession platformSession;
};
