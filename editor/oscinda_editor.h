// The plug-in's panel: four sliders (Depth, Speed, Maximum Speed, Change
// Rate), a read-out under each and an on/off button for Random, all tied to
// the plug-in's parameters in both directions through EditorParameters, so
// the same panel serves every format. Where the controls sit and how they
// map is the panel's table (editor/panel_layout.h).
//
// Threads: open, close, idle and valueChanged run on the host's editor
// thread; parameterChanged runs on whichever thread changed the parameter,
// automation and audio threads included. It only stores values into the
// controls, and close waits for any such call that is under way before the
// controls go.
#pragma once

#include <atomic>
#include <cstdint>

#include "gui/ccontrol_listener.h"
#include "gui/panel_editor.h"

class CBitmap;
class COnOffButton;
class CParamDisplay;
class CVerticalSlider;
class EditorParameters;

class OscindaEditor : public PanelEditor, public CControlListener {
public:
    // parameters: what the panel edits; host: what its window needs (may be
    // null). Neither is owned. Loads the background, so the panel's size is
    // known before it ever opens.
    OscindaEditor(EditorParameters& parameters, PanelEditor::Host* host);
    ~OscindaEditor() override;

    // Moves the controls of index to the value the plug-in kept (not the one
    // it was asked for): called after every change of a parameter.
    void parameterChanged(std::int32_t index);
    // The user moved a control: the plug-in hears it (the sliders as
    // automation the host records).
    void valueChanged(CDrawContext* context, CControl* control) override;

    bool isPanelOpen() const { return panelOpen.load(); }
    // Whether the panel's background could be decoded: without it the
    // editor would open an empty window.
    bool hasArtwork() const;

private:
    CFrame* buildFrame(void* parent, PanelScale scale) override;
    void frameOpened() override;
    void frameClosing() override;
    void gestureBegan(long tag) override;
    void gestureEnded(long tag) override;

    // Moves the controls of index to the value the plug-in holds now.
    void showParameter(std::int32_t index);

    EditorParameters& parameters;
    CVerticalSlider* sliders[4] = {};
    COnOffButton* randomButton = nullptr;
    CParamDisplay* displays[4] = {};
    CBitmap* backgroundBitmap = nullptr;
    // Sequentially consistent, with updatesUnderWay: an update that saw the
    // panel open has finished before close deletes the controls.
    std::atomic<bool> panelOpen{false};
    std::atomic<int> updatesUnderWay{0};
};
