// One instance of the LV2 UI: the plug-in's panel (OscindaEditor, the one
// the VST module shows) over the plug-in's ports (PortParameters), shown in
// an X11 window that the UI hands the host (X11HolderWindow): a child of the
// host's ui:parent window, or a top-level window for hosts that give none
// and show the UI through the show interface.
//
// Scale, first that applies: the host's ui:scaleFactor option (at
// instantiation, or later through the options interface), the display's
// density (Xft.dpi), 1; clamped to 1..3 and rounded to quarters, the
// panel's own scale path (setHostScale), as in the VST module. The
// host learns the panel's size through ui:resize after building and after
// every change of scale, and from the window's size hints.
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>

#include "gui/panel_editor.h"
#include "gui/platform/x11/x11_holder_window.h"
#include "lv2ui/host_features.h"
#include "lv2ui/port_parameters.h"

class CFrame;
class OscindaEditor;

class OscindaLv2Ui final : private PanelEditor::Host {
public:
    // Null when the panel cannot be shown: no display, a parent that is no
    // window, no memory for the panel or its artwork. May throw (memory):
    // the entry catches.
    static std::unique_ptr<OscindaLv2Ui> create(const HostFeatures& host, LV2UI_Write_Function write,
                                                LV2UI_Controller controller);
    ~OscindaLv2Ui();
    OscindaLv2Ui(const OscindaLv2Ui&) = delete;
    OscindaLv2Ui& operator=(const OscindaLv2Ui&) = delete;

    // The window the host embeds or shows (an X11 window id).
    LV2UI_Widget widget() const { return holder->nativeHandle(); }
    // The panel's frame (null while there is none), for a host in this
    // process that plays the window's events to it directly.
    CFrame* frame() const;

    void portEvent(std::uint32_t port, std::uint32_t bufferSize, std::uint32_t format, const void* buffer);
    // The window's events, the panel's idle (drawing what changed, a new
    // scale); non-zero once the user closed the window (until show()) or the
    // host destroyed it.
    int idle();
    // The show interface; 0 when done.
    int show();
    int hide();
    // The options interface's set: true when the options held a scale,
    // which the panel takes at the next idle.
    bool setOptions(const LV2_Options_Option* options);

private:
    OscindaLv2Ui(const HostFeatures& host, LV2UI_Write_Function write, LV2UI_Controller controller);
    bool open();
    // What the panel asks of its window: another size, told to the host;
    // a drag's idle, which needs nothing here.
    void panelSizeRequested(int width, int height) override;
    void idleDuringDrag() override {}
    void tellHostSize(int width, int height);

    HostFeatures host;
    // Declared before the panel: the panel's window lives inside it.
    std::unique_ptr<X11HolderWindow> holder;
    PortParameters parameters;
    std::unique_ptr<OscindaEditor> editor;
    bool closedByUser = false;
    int toldWidth = 0;
    int toldHeight = 0;
};
