// The UI binary's one export: the descriptor of the X11 UI, whose functions
// reach an OscindaLv2Ui, and the interfaces it offers through
// extension_data (idle, show, options). Every function takes whatever a host
// passes (null handles and pointers, odd ports) without crashing, and makes
// its call through withinBoundary: nothing thrown reaches the host, which
// gets the answer that changes nothing (no UI, a closed one from idle).
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <cstring>

#include "common/call_boundary.h"
#include "lv2ui/host_features.h"
#include "lv2ui/oscinda_lv2_ui.h"
#include "lv2ui/ui_log.h"

namespace {

OscindaLv2Ui* uiOf(LV2UI_Handle handle) { return static_cast<OscindaLv2Ui*>(handle); }

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    return withinBoundary(
        [&]() -> LV2UI_Handle {
            if (widget != nullptr) *widget = nullptr;
            // Only this plug-in's ports are known here.
            if (pluginUri != nullptr && std::strcmp(pluginUri, OSCINDA_LV2_URI) != 0) return nullptr;
            const HostFeatures host = readHostFeatures(features);
            logHostFeatures(features, host);
            std::unique_ptr<OscindaLv2Ui> ui = OscindaLv2Ui::create(host, write, controller);
            if (!ui) return nullptr;
            if (widget != nullptr) *widget = ui->widget();
            return ui.release();
        },
        []() -> LV2UI_Handle { return nullptr; });
}

void cleanup(LV2UI_Handle handle) {
    withinBoundary([&] { delete uiOf(handle); }, [] {});
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer) {
    if (handle != nullptr) withinBoundary([&] { uiOf(handle)->portEvent(port, bufferSize, format, buffer); }, [] {});
}

int idle(LV2UI_Handle handle) {
    if (handle == nullptr) return 1;
    return withinBoundary([&] { return uiOf(handle)->idle(); }, [] { return 1; });
}

int show(LV2UI_Handle handle) {
    if (handle == nullptr) return 1;
    return withinBoundary([&] { return uiOf(handle)->show(); }, [] { return 1; });
}

int hide(LV2UI_Handle handle) {
    if (handle == nullptr) return 1;
    return withinBoundary([&] { return uiOf(handle)->hide(); }, [] { return 1; });
}

// Options the host reads: none.
uint32_t getOptions(LV2_Handle, LV2_Options_Option*) { return LV2_OPTIONS_ERR_BAD_KEY; }

// Options the host changes: the scale alone is heard.
uint32_t setOptions(LV2_Handle handle, const LV2_Options_Option* options) {
    if (handle == nullptr) return LV2_OPTIONS_ERR_UNKNOWN;
    return withinBoundary(
        [&]() -> uint32_t {
            return static_cast<OscindaLv2Ui*>(handle)->setOptions(options) ? LV2_OPTIONS_SUCCESS
                                                                           : LV2_OPTIONS_ERR_BAD_KEY;
        },
        []() -> uint32_t { return LV2_OPTIONS_ERR_UNKNOWN; });
}

const LV2UI_Idle_Interface kIdleInterface = {idle};
const LV2UI_Show_Interface kShowInterface = {show, hide};
const LV2_Options_Interface kOptionsInterface = {getOptions, setOptions};

const void* extensionData(const char* uri) {
    if (uri == nullptr) return nullptr;
    return withinBoundary(
        [&]() -> const void* {
            uiLog("host asks for %s", uri);
            if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &kIdleInterface;
            if (std::strcmp(uri, LV2_UI__showInterface) == 0) return &kShowInterface;
            if (std::strcmp(uri, LV2_OPTIONS__interface) == 0) return &kOptionsInterface;
            return nullptr;
        },
        []() -> const void* { return nullptr; });
}

const LV2UI_Descriptor kDescriptor = {
    OSCINDA_LV2_UI_URI, instantiate, cleanup, portEvent, extensionData,
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &kDescriptor : nullptr;
}
