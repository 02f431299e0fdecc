// A host of the LV2 UI in the test's process: it loads the bundle's UI
// binary with dlopen, as hosts do, offers the features a test picks (a
// parent window, ui:resize, ui:touch, urid:map, options with or without a
// scale) and records, in order, what the UI does with them: the port values
// it writes, its touch brackets and the sizes it tells.
#pragma once

#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <string>
#include <vector>

// An X11 window id, as Xlib's Window (not included here: its macros clash
// with gtest's names).
using WindowId = unsigned long;

struct UiCall {
    enum Kind { kWrite, kTouch, kResize } kind;
    std::uint32_t port = 0;
    float value = 0.0f;      // kWrite
    std::uint32_t size = 0;  // kWrite: the buffer's size
    std::uint32_t format = 0;
    bool grabbed = false;  // kTouch
    int width = 0;         // kResize
    int height = 0;
};

// What the host offers at instantiation.
struct UiOffer {
    bool parentFeature = true;  // ui:parent named (with parent as its data)
    WindowId parent = 0;        // 0: the feature's data is null
    bool resize = true;
    bool touch = true;
    bool map = true;
    bool options = true;         // the options feature, with ui:updateRate
    float scale = 0.0f;          // ui:scaleFactor among the options, where not 0
    bool scaleAsDouble = false;  // ... given as an atom:Double, which the UI cannot read
};

class UiHost {
public:
    UiHost();
    ~UiHost();
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // The binary's descriptor; null (and a failure) when it cannot be loaded.
    static const LV2UI_Descriptor* descriptor();
    template <class Interface>
    static const Interface* extension(const char* uri) {
        return static_cast<const Interface*>(descriptor()->extension_data(uri));
    }

    // Instantiates for the plug-in's URI (or pluginUri); true when the UI
    // gave a handle.
    bool instantiate(const UiOffer& offer, const char* pluginUri = nullptr);
    LV2UI_Handle handle() const { return handle_; }
    WindowId widget() const { return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(widget_)); }

    void portEvent(std::uint32_t port, float value);
    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer);
    int idle();
    int show();
    int hide();
    // The options interface's set with a scale.
    std::uint32_t setScale(float factor);

    std::vector<UiCall> calls;
    std::vector<UiCall> callsOf(UiCall::Kind kind) const;

    LV2_URID map(const char* uri);

private:
    static void write(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                      const void* buffer);
    static void touch(LV2UI_Feature_Handle handle, std::uint32_t port, bool grabbed);
    static int resize(LV2UI_Feature_Handle handle, int width, int height);
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri);
    static const char* unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid);

    LV2UI_Handle handle_ = nullptr;
    LV2UI_Widget widget_ = nullptr;
    std::vector<std::string> uris_;  // URID n is uris_[n - 1]
    float updateRate_ = 30.0f;
    float scale_ = 0.0f;
    double scaleAsDouble_ = 0.0;
    LV2UI_Resize resizeFeature_{};
    LV2UI_Touch touchFeature_{};
    LV2_URID_Map mapFeature_{};
    LV2_URID_Unmap unmapFeature_{};
    std::vector<LV2_Options_Option> options_;
};
