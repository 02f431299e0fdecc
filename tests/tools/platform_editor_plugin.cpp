// A VST 2.4 plug-in whose editor is the widget layer's window seam: on
// effEditOpen it asks createPlatformWindow for a window inside the host's
// and shows editor_pattern.h, drawn into a pixel buffer, through it. So a
// host (the command-line tool) shows what the X11 backend really puts on
// screen inside a host's window. Its one parameter, "Width", sets the bar.
//
// EDITOR_PLUGIN_LOG=path appends "open display DISPLAY" (or "open offscreen"
// when the backend fell back), "idle" and "close" lines, as editor_plugin does.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "gui/key_event.h"
#include "gui/platform/platform_window.h"
#include "host/aeffect.h"
#include "tests/tools/editor_pattern.h"

namespace {

// Satisfies the window's listener by ignoring every mouse, wheel and expose call and returning
// false for both key events, so all it does is hand out the pixels that draw last filled.
class PatternFrame : public PlatformWindowListener {
public:
    // Replaces the whole buffer on each call, so nothing from an earlier level survives. Each
    // block is filled with its colour and the top byte forced to 0xFF, so an rgb of 0x00FF00 is
    // stored as 0xFF00FF00.
    void draw(float level) {
        pixels_ = PixelBuffer(editor_pattern::kWidth, editor_pattern::kHeight);
        for (const editor_pattern::Block& block : editor_pattern::blocks(level))
            for (int y = block.y; y < block.y + block.height; ++y)
                for (int x = block.x; x < block.x + block.width; ++x) pixels_.at(x, y) = 0xFF000000u | block.rgb;
    }

    void onPlatformMouseDown(CPoint, CButtonState) override {}
    void onPlatformMouseMoved(CPoint, CButtonState) override {}
    void onPlatformMouseUp(CPoint, CButtonState) override {}
    void onPlatformWheel(CPoint, float, CButtonState) override {}
    bool onPlatformKeyDown(const KeyEvent&) override { return false; }
    bool onPlatformKeyUp(const KeyEvent&) override { return false; }
    void onPlatformExpose(const CRect&) override {}
    const PixelBuffer& platformPixels() const override { return pixels_; }

private:
    PixelBuffer pixels_;
};

// One instance per VSTPluginMain call. effect.object points back at it, which is how self() finds
// it from the AEffect the host passes in.
struct PlatformEditorPlugin {
    AEffect effect{};
    float level = 0.25f;
    // The fields are in top, left, bottom, right order, so bottom is the pattern's height and
    // right is its width.
    ERect rect{0, 0, editor_pattern::kHeight, editor_pattern::kWidth};
    PatternFrame frame;
    // Holds a window only from effEditOpen until effEditClose or effClose; idle and close test it
    // before using it.
    std::unique_ptr<PlatformWindow> window;
    // Stays null when EDITOR_PLUGIN_LOG is unset or the file cannot be opened; note() then writes
    // nothing.
    std::FILE* log = nullptr;
};

PlatformEditorPlugin* self(AEffect* effect) { return static_cast<PlatformEditorPlugin*>(effect->object); }

// Flushes after every line, so a reader of the log sees each event as soon as the host call
// returns.
void note(PlatformEditorPlugin* plugin, const char* line, const char* detail = "") {
    if (plugin->log == nullptr) return;
    std::fprintf(plugin->log, "%s%s\n", line, detail);
    std::fflush(plugin->log);
}

VstIntPtr VSTCALLBACK dispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float) {
    PlatformEditorPlugin* plugin = self(effect);
    switch (opcode) {
    // The window is released and the log closed before the struct is deleted. After this the
    // host's AEffect pointer refers to freed memory.
    case effClose:
        plugin->window.reset();
        if (plugin->log != nullptr) std::fclose(plugin->log);
        delete plugin;
        return 1;
    case effGetParamName:
        if (index == 0 && ptr != nullptr) std::strcpy(static_cast<char*>(ptr), "Width");
        return 0;
    case effEditGetRect:
        // Hands the host a pointer into the plug-in itself, so it stays valid until effClose.
        if (ptr != nullptr) *static_cast<ERect**>(ptr) = &plugin->rect;
        return 1;
    case effEditOpen: {
        // The pattern is drawn at the level current at opening time, before the window exists. A
        // later setParameter changes level but does not redraw an open editor.
        plugin->frame.draw(plugin->level);
        plugin->window =
            createPlatformWindow(ptr, CRect(0, 0, editor_pattern::kWidth, editor_pattern::kHeight), plugin->frame);
        const char* display = std::getenv("DISPLAY");
        // A null native handle means the backend fell back to an offscreen window, and the log
        // says so instead of naming DISPLAY.
        if (plugin->window->nativeHandle() != nullptr)
            note(plugin, "open display ", display != nullptr ? display : "");
        else
            note(plugin, "open offscreen");
        return 1;
    }
    case effEditIdle:
        if (plugin->window) {
            note(plugin, "idle");
            plugin->window->processEvents();
        }
        return 1;
    case effEditClose:
        // Logs only when a window was open, so a second effEditClose in a row adds no extra
        // "close" line.
        if (plugin->window) note(plugin, "close");
        plugin->window.reset();
        return 1;
    default: return 0;
    }
}

void VSTCALLBACK setParameter(AEffect* effect, VstInt32 index, float value) {
    if (index == 0) self(effect)->level = value;
}

float VSTCALLBACK getParameter(AEffect* effect, VstInt32 index) { return index == 0 ? self(effect)->level : 0.0f; }

void VSTCALLBACK processReplacing(AEffect*, float** inputs, float** outputs, VstInt32 frames) {
    // Copies input 0 into output 0 unchanged; the effect declares exactly one input and one
    // output.
    for (VstInt32 i = 0; i < frames; ++i) outputs[0][i] = inputs[0][i];
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback host) {
    // Returns null when the host passes no callback or the allocation fails.
    if (host == nullptr) return nullptr;
    auto* plugin = new (std::nothrow) PlatformEditorPlugin;
    if (plugin == nullptr) return nullptr;
    AEffect& e = plugin->effect;
    e.magic = kEffectMagic;
    e.dispatcher = dispatcher;
    e.setParameter = setParameter;
    e.getParameter = getParameter;
    e.processReplacing = processReplacing;
    e.numParams = 1;
    e.numInputs = 1;
    e.numOutputs = 1;
    e.flags = effFlagsCanReplacing | effFlagsHasEditor;
    e.ioRatio = 1.0f;
    e.object = plugin;
    e.uniqueID = fourCharCode('P', 'f', 'E', 'd');
    e.version = 1;
    // Opened for appending, so every instance loaded in a run adds its lines to the same file.
    if (const char* path = std::getenv("EDITOR_PLUGIN_LOG")) plugin->log = std::fopen(path, "a");
    return &e;
}
