// The host the LV2 UI target plays: one instance of the UI descriptor,
// offered the features the input's first bytes pick (a parent window,
// ui:resize, ui:touch, urid:map with options and the host's scale), then
// port events of any index, size, format and value, idle, show and hide, the
// host's scale through the options interface, and the user's pointer, wheel
// and keys delivered to its panel as the window's events.
//
// It holds the UI to the LV2 rules: every value it writes is a control
// input's, a float in that port's range (a switch 0 or 1); its touch
// brackets open before they close, one per port; every size it tells is
// the panel's at a scale step. Needs an X display (DISPLAY): the run script
// gives the target a server of its own.
#pragma once

#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/host_operation.h"
#include "lv2/lv2_ports.h"

class Lv2UiSession {
public:
    explicit Lv2UiSession(FuzzInput& input);
    ~Lv2UiSession();
    Lv2UiSession(const Lv2UiSession&) = delete;
    Lv2UiSession& operator=(const Lv2UiSession&) = delete;

    // Plays every operation of input; nothing when the UI gave no handle.
    void play(FuzzInput& input, const OperationTable& operations);

private:
    static void write(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                      const void* buffer);
    static void touch(LV2UI_Feature_Handle handle, std::uint32_t port, bool grabbed);
    static int resize(LV2UI_Feature_Handle handle, int width, int height);
    static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri);

    void playOne(HostOperation operation, FuzzInput& input);
    void portEvent(FuzzInput& input);
    void setScale(float factor);

    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle handle = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    const LV2UI_Show_Interface* show = nullptr;
    const LV2_Options_Interface* options = nullptr;
    bool refusesResize = false;  // the host's answer to ui:resize
    bool grabbed[kNumOscindaLv2Ports] = {};
    std::vector<std::string> uris;  // urid:map's table: a URI's id is its row + 1
    float scale = 0.0f;
    LV2_URID_Map mapFeatureData{};
    LV2UI_Resize resizeData{};
    LV2UI_Touch touchData{};
    std::vector<LV2_Options_Option> optionList;
};
