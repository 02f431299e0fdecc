// The plug-in's window: a bitmap panel with four sliders (Depth, Speed,
// Maximum Speed, Change Rate), a read-out under each and an on/off button for
// Random, all tied to the effect's parameters in both directions. Where they
// sit and how they map is the panel's table (editor/panel_layout.h).
//
// Threads: open, close, idle and valueChanged run on the host's editor
// thread; setParameter (the effect's hook) runs on whichever thread changed
// the parameter, automation and audio threads included. It only stores
// values into the controls, and close waits for any such call that is under
// way before the controls go.
#pragma once

#include <atomic>

#include "gui/aeffguieditor.h"
#include "gui/ccontrol_listener.h"

class CBitmap;
class COnOffButton;
class ValuesInUse;
class CParamDisplay;
class CVerticalSlider;

class OscindaEditor : public AEffGUIEditor, public CControlListener {
public:
    // valuesInUse: where the read-outs take their values, when not from the
    // effect's parameters (see editor/values_in_use.h); not owned.
    explicit OscindaEditor(AudioEffect* effect, ValuesInUse* valuesInUse = nullptr);
    ~OscindaEditor() override;

    // Builds the panel in the host's window (offscreen when ptr is null), at
    // the scale in effect. A panel already open is closed first. Should building throw, the editor
    // stays closed and keeps nothing of the attempt.
    bool open(void* ptr) override;
    void close() override;
    // Moves the controls of index to the value the effect kept.
    void setParameter(std::int32_t index, float value) override;
    // The user moved a control: the effect hears it (the sliders as
    // automation the host records).
    void valueChanged(CDrawContext* context, CControl* control) override;

    bool isPanelOpen() const { return panelOpen.load(); }
    // Whether the panel's background could be decoded: without it the
    // editor would open an empty window.
    bool hasArtwork() const;

private:
    // Moves the controls of index to the value the effect holds now.
    void showParameter(std::int32_t index);

    CVerticalSlider* sliders[4] = {};
    COnOffButton* randomButton = nullptr;
    CParamDisplay* displays[4] = {};
    CBitmap* backgroundBitmap = nullptr;
    ValuesInUse* const readoutValues;
    // Sequentially consistent, with updatesUnderWay: an update that saw the
    // panel open has finished before close deletes the controls.
    std::atomic<bool> panelOpen{false};
    std::atomic<int> updatesUnderWay{0};
};
