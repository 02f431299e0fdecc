// The VST 2.4 editor binding: the editor base the effect and the dispatcher
// know, over the panel. It answers the editor opcodes from the panel (its
// rectangle at the scale in effect, open and close, idle, keys, knob mode,
// the host's scale), moves the panel's controls when the effect reports a
// parameter change, and gives the panel the effect's parameters: the user's
// moves become setParameterAutomated (or setParameter), the gestures'
// brackets audioMasterBeginEdit and audioMasterEndEdit, a drag gives the
// host its idle time, and a panel that wants another size asks the host
// (audioMasterSizeWindow).
#pragma once

#include <cstdint>
#include <memory>

#include "editor/editor_parameters.h"
#include "gui/panel_editor.h"
#include "host/aeffeditor.h"
#include "host/editor_parameter_hook.h"

class CFrame;
class OscindaEditor;

class AEffGUIEditor : public AEffEditor,
                      private EditorParameterHook,
                      private EditorParameters,
                      private PanelEditor::Host {
public:
    // Registers with the effect (which owns it from then on) and builds the
    // panel. May throw (memory): the effect is then left without an editor.
    explicit AEffGUIEditor(AudioEffect* owner);
    ~AEffGUIEditor() override;

    // The panel's size at the scale in effect.
    bool getRect(ERect** ppRect) override;
    // Builds the panel in the host's window (offscreen when ptr is null).
    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool setKnobMode(VstInt32 val) override;
    VstInt32 getKnobMode() const { return knobMode; }
    bool setHostScale(float factor) override;

    // Brackets around a user gesture, passed on to the host.
    void beginEdit(std::int32_t index) override;
    void endEdit(std::int32_t index) override;

    OscindaEditor& getPanel() { return *panel; }
    CFrame* getFrame() const;
    // Whether the panel's artwork could be had: without it the window would
    // be empty, and the effect is better off without an editor.
    bool hasArtwork() const;

private:
    // The effect's hook: a parameter changed, the panel follows.
    void setParameter(VstInt32 index, float value) override;

    // The panel's view of the effect: the values the effect keeps, which
    // are also the values in use.
    float getValue(std::int32_t index) override;
    float getValueInUse(std::int32_t index) override;
    void setValueAutomated(std::int32_t index, float value) override;
    void setValue(std::int32_t index, float value) override;

    void panelSizeRequested(int width, int height) override;
    void idleDuringDrag() override;

    std::unique_ptr<OscindaEditor> panel;
    ERect rect{0, 0, 0, 0};
    VstInt32 knobMode = 0;
};
