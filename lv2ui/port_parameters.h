// The plug-in's parameters as the LV2 UI's panel sees them: not the engine,
// which runs in the DSP binary, maybe in another process, but its ports.
// - getValue answers the input port's value as the host last told it
//   (port_event) or the user last wrote it, so the sliders follow the ports;
// - getValueInUse answers the speeds the DSP reports on its output ports, so
//   the read-outs show what runs, a reordered period included;
// - setValue and setValueAutomated (the user's moves) write the port through
//   the host's write function, in port units, which are the parameter's own
//   here (switches 0 or 1), clamped to the port's range;
// - beginEdit and endEdit (a gesture's brackets) become ui:touch grabs,
//   where the host offers the touch feature.
// A port the host changes moves the panel's controls (showOn).
//
// Threads: LV2 calls every UI function on the UI's thread, which also runs
// the panel; nothing here is shared with another thread.
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>

#include "editor/editor_parameters.h"
#include "lv2/lv2_ports.h"

class OscindaEditor;

class PortParameters final : public EditorParameters {
public:
    // What the host gave the UI to reach the ports; any part may be missing
    // (null), and then the UI does without it.
    struct HostPorts {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        const LV2UI_Touch* touch = nullptr;
    };

    // The ports start at their defaults, as the DSP's do; the speeds in use
    // at the values asked for until the DSP reports them.
    explicit PortParameters(const HostPorts& host);

    // The panel that follows the ports; null for none. Not owned.
    void showOn(OscindaEditor* panel) { shownOn = panel; }

    // A host's port_event. Taken only for a port the panel shows (the
    // control inputs and the speeds in use) in the float protocol (format 0,
    // one float) with a number; false otherwise, changing nothing.
    bool portEvent(std::uint32_t port, std::uint32_t bufferSize, std::uint32_t format, const void* buffer);

    float getValue(std::int32_t index) override;
    float getValueInUse(std::int32_t index) override;
    void setValueAutomated(std::int32_t index, float value) override;
    void setValue(std::int32_t index, float value) override;
    void beginEdit(std::int32_t index) override;
    void endEdit(std::int32_t index) override;

private:
    void show(std::int32_t index);
    void touch(std::int32_t index, bool grabbed);

    HostPorts host;
    OscindaEditor* shownOn = nullptr;
    // By kControlInputs row: the parameter values the input ports hold.
    float inputs[kNumControlInputs] = {};
    // By kControlOutputs row: the values in use, once the DSP has reported them.
    float inUse[kNumControlOutputs] = {};
    bool inUseReported[kNumControlOutputs] = {};
};
