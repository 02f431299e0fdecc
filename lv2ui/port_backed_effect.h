// The effect as the LV2 UI's editor sees it: not the effect itself, which
// runs in the DSP binary, maybe in another process, but its ports. The
// editor (editor/OscindaEditor, the VST module's own) is built over this
// stand-in and reaches it the way it reaches the VST effect:
// - getParameter answers the input port's value as the host last told it
//   (port_event) or the user last wrote it, so the sliders follow the ports;
// - valueInUse answers the speeds the DSP reports on its output ports, so the
//   read-outs show what runs, a refused speed included;
// - setParameter and setParameterAutomated (the user's moves) write the port
//   through the host's write function, in port units, which are the
//   parameter's own here (switches 0 or 1), clamped to the port's range;
// - beginEdit and endEdit (a gesture's brackets) become ui:touch grabs, where
//   the host offers the touch feature;
// - sizeWindow (the editor asking for a window of its panel's size) goes to
//   the UI, which sizes its window and tells the host.
//
// Threads: LV2 calls every UI function on the UI's thread, which also runs
// the editor; nothing here is shared with another thread.
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>

#include "editor/values_in_use.h"
#include "host/audioeffectx.h"
#include "lv2/lv2_ports.h"

class PortBackedEffect : public AudioEffectX, public ValuesInUse {
public:
    // What the host gave the UI to reach the ports; any part may be missing
    // (null), and then the UI does without it.
    struct HostPorts {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        const LV2UI_Touch* touch = nullptr;
    };

    // Hears the editor ask for a window of its panel's size.
    class PanelSizeListener {
    public:
        virtual void panelSizeRequested(int width, int height) = 0;

    protected:
        ~PanelSizeListener() = default;
    };

    // The ports start at their defaults, as the DSP's do; the speeds in use
    // at the values asked for until the DSP reports them.
    PortBackedEffect(const HostPorts& host, PanelSizeListener& sizeListener);

    // A host's port_event. Taken only for a port the panel shows (the
    // control inputs and the speeds in use) in the float protocol (format 0,
    // one float) with a number; false otherwise, changing nothing.
    bool portEvent(std::uint32_t port, std::uint32_t bufferSize, std::uint32_t format, const void* buffer);

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    float valueInUse(VstInt32 index) override;
    bool beginEdit(VstInt32 index) override;
    bool endEdit(VstInt32 index) override;
    bool sizeWindow(VstInt32 width, VstInt32 height) override;
    // The sound is the DSP binary's.
    void processReplacing(float** /*inputs*/, float** /*outputs*/, VstInt32 /*sampleFrames*/) override {}

private:
    // The editor follows a parameter's new value.
    void showParameter(VstInt32 index, float value);
    void touch(VstInt32 index, bool grabbed);

    HostPorts host;
    PanelSizeListener& sizeListener;
    // By kControlInputs row: the parameter values the input ports hold.
    float inputs[kNumControlInputs] = {};
    // By kControlOutputs row: the values in use, once the DSP has reported them.
    float inUse[kNumControlOutputs] = {};
    bool inUseReported[kNumControlOutputs] = {};
};
