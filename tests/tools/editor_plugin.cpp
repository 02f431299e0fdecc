// A VST 2.4 plug-in with an editor, for testing hosts: on effEditOpen it
// makes a child of the host's X11 window on a display connection of its own
// and paints editor_pattern.h with plain Xlib, but only when idle comes, as
// editors that draw from a timer do. One parameter, "Width", sets the bar;
// program 1 sets it to 0.75. Built from host/aeffect.h and Xlib alone.
//
// Test switches, read from the environment when the entry is called:
//   EDITOR_PLUGIN_LOG=path    append "open VALUE_GIVEN DISPLAY", "idle" and
//                             "close" lines as the editor calls arrive
//                             ("crash DISPLAY" before a crash), and
//                             "scale FACTOR after N rects" for the host's
//                             screen scale call
//   EDITOR_PLUGIN_ASK_SIZE=WxH  at its first idle the editor asks the host
//                             for a window of W x H (audioMasterSizeWindow)
//   EDITOR_PLUGIN_FAULT=...   noeditor (the record announces none), refuse
//                             (effEditOpen answers 0), norect (no rectangle),
//                             huge (a 30000 x 30000 rectangle), crash (dies
//                             in effEditOpen)
#include <X11/Xlib.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/aeffect.h"
#include "tests/tools/editor_pattern.h"

namespace {

// Per-instance state behind the AEffect handed to the host; effect is embedded and its object
// field points back at this struct, so self() can recover it from any callback. The editor is open
// exactly while display is non-null.
struct EditorPlugin {
    AEffect effect{};
    float level = 0.25f;
    VstIntPtr program = 0;
    // ERect's fields run top, left, bottom, right, so this reports a kWidth x kHeight editor; the
    // huge fault replaces it with 30000 x 30000.
    ERect rect{0, 0, editor_pattern::kHeight, editor_pattern::kWidth};
    bool giveRect = true;
    bool refuseOpen = false;
    bool crashOnOpen = false;
    // Counts effEditGetRect calls, so the scale log line can show whether the host asked the size
    // before or after giving the scale.
    int rectsAsked = 0;
    audioMasterCallback host = nullptr;
    int askedWidth = 0;  // 0: asks for no size
    int askedHeight = 0;
    std::FILE* log = nullptr;
    // A connection of the plug-in's own, opened from DISPLAY in effEditOpen, not the host's;
    // window and gc belong to it and are freed with it.
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
};

// Valid only until effClose deletes the plug-in.
EditorPlugin* self(AEffect* effect) { return static_cast<EditorPlugin*>(effect->object); }

// Flushing after every line keeps the log complete even if the process is killed or crashes right
// after.
void note(EditorPlugin* plugin, const char* line) {
    if (plugin->log == nullptr) return;
    std::fprintf(plugin->log, "%s\n", line);
    std::fflush(plugin->log);
}

// Turns 0xRRGGBB into a pixel value for a visual with channel masks by scaling each 8-bit value to
// the mask's width and shifting it into place. For a 5-bit mask 0x1f, 128 gives (128 * 31 + 127) /
// 255 = 16 and 255 gives 31; an 8-bit mask 0xff0000 shifts by 16 and keeps 128 as 128.
unsigned long pixelFor(Visual* visual, std::uint32_t rgb) {
    const auto channel = [](unsigned long mask, std::uint32_t value8) {
        int shift = 0;
        while (mask != 0 && (mask & 1ul) == 0) {
            mask >>= 1;
            ++shift;
        }
        // Adding 127 before dividing by 255 rounds to the nearest step instead of down.
        return ((value8 * mask + 127ul) / 255ul) << shift;
    };
    return channel(visual->red_mask, (rgb >> 16) & 0xff) | channel(visual->green_mask, (rgb >> 8) & 0xff) |
           channel(visual->blue_mask, rgb & 0xff);
}

// Repaints the whole pattern for the current level on every call; the flush sends the fills to the
// server before the host looks at the window.
void paint(EditorPlugin* plugin) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(plugin->display, plugin->window, &attributes);
    for (const editor_pattern::Block& block : editor_pattern::blocks(plugin->level)) {
        XSetForeground(plugin->display, plugin->gc, pixelFor(attributes.visual, block.rgb));
        XFillRectangle(plugin->display, plugin->window, plugin->gc, block.x, block.y,
                       static_cast<unsigned>(block.width), static_cast<unsigned>(block.height));
    }
    XFlush(plugin->display);
}

// Returns false, and the dispatcher 0, when the open is refused, there is no parent, the editor is
// already open or no display can be opened; nothing is drawn here, only at the next idle.
bool openEditor(EditorPlugin* plugin, VstIntPtr value, void* parent) {
    if (plugin->crashOnOpen) {
        if (plugin->log != nullptr) {
            const char* display = std::getenv("DISPLAY");
            std::fprintf(plugin->log, "crash %s\n", display != nullptr ? display : "");
            std::fflush(plugin->log);
        }
        // The display is logged first so a test can still find and check the tool's server after
        // the crash.
        std::raise(SIGSEGV);
    }
    if (plugin->refuseOpen || parent == nullptr || plugin->display != nullptr) return false;
    plugin->display = XOpenDisplay(nullptr);
    if (plugin->display == nullptr) return false;
    if (plugin->log != nullptr) {
        // A non-zero value is logged as "display"; tests expect "open display :..." so the host
        // must pass a non-zero value.
        std::fprintf(plugin->log, "open %s %s\n", value != 0 ? "display" : "none", DisplayString(plugin->display));
        std::fflush(plugin->log);
    }
    // The parent pointer carries the host's X11 window id; the child sits at 0,0 with no border
    // and background pixel 0 until the first idle paints it.
    plugin->window = XCreateSimpleWindow(plugin->display, static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent)),
                                         0, 0, editor_pattern::kWidth, editor_pattern::kHeight, 0, 0, 0);
    XSelectInput(plugin->display, plugin->window, ExposureMask);
    plugin->gc = XCreateGC(plugin->display, plugin->window, 0, nullptr);
    XMapWindow(plugin->display, plugin->window);
    XFlush(plugin->display);
    return true;
}

// Does nothing while closed. The size request is sent at most once, because askedWidth is cleared
// after it; queued events are discarded and the window is repainted every time.
void idleEditor(EditorPlugin* plugin) {
    if (plugin->display == nullptr) return;
    note(plugin, "idle");
    if (plugin->askedWidth > 0) {
        // audioMasterSizeWindow takes the width in index and the height in value.
        plugin->host(&plugin->effect, audioMasterSizeWindow, plugin->askedWidth, plugin->askedHeight, nullptr, 0.0f);
        plugin->askedWidth = 0;
    }
    while (XPending(plugin->display) > 0) {
        XEvent event;
        XNextEvent(plugin->display, &event);
    }
    paint(plugin);
}

// Clearing display makes a second close a no-op, so effEditClose followed by effClose is harmless.
void closeEditor(EditorPlugin* plugin) {
    if (plugin->display == nullptr) return;
    note(plugin, "close");
    XFreeGC(plugin->display, plugin->gc);
    XDestroyWindow(plugin->display, plugin->window);
    XCloseDisplay(plugin->display);
    plugin->display = nullptr;
}

void VSTCALLBACK setParameter(AEffect* effect, VstInt32 index, float value) {
    if (index == 0) self(effect)->level = value;
}

float VSTCALLBACK getParameter(AEffect* effect, VstInt32 index) { return index == 0 ? self(effect)->level : 0.0f; }

void VSTCALLBACK processReplacing(AEffect*, float** inputs, float** outputs, VstInt32 frames) {
    // Copies input channel 0 to output channel 0 unchanged.
    for (VstInt32 i = 0; i < frames; ++i) outputs[0][i] = inputs[0][i];
}

// strncpy leaves no terminator when text fills capacity, so the last byte is forced to '\0';
// capacity must be at least 1.
void copy(void* ptr, const char* text, std::size_t capacity) {
    if (ptr == nullptr) return;
    std::strncpy(static_cast<char*>(ptr), text, capacity);
    static_cast<char*>(ptr)[capacity - 1] = '\0';
}

VstIntPtr VSTCALLBACK dispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt) {
    EditorPlugin* plugin = self(effect);
    switch (opcode) {
    case effClose:
        closeEditor(plugin);
        if (plugin->log != nullptr) std::fclose(plugin->log);
        // The AEffect lives inside the plug-in, so the host's pointer dangles after this.
        delete plugin;
        return 1;
    case effSetProgram:
        if (value >= 0 && value < 2) {
            plugin->program = value;
            // Choosing a program overwrites the level, so a setting applied after the program
            // wins: program 1 then Width=1 leaves 1.0. Values outside 0..1 are ignored.
            plugin->level = value == 0 ? 0.25f : 0.75f;
        }
        return 0;
    case effGetProgram: return plugin->program;
    case effGetProgramNameIndexed:
        if (index < 0 || index >= 2) return 0;
        copy(ptr, index == 0 ? "Narrow" : "Wide", kVstMaxProgNameLen);
        return 1;
    case effGetParamName:
        if (index == 0) copy(ptr, "Width", kVstMaxParamStrLen);
        return 0;
    case effGetEffectName: copy(ptr, "Pattern Editor", kVstMaxEffectNameLen); return 1;
    case effVendorSpecific:
        // Only the host's scale call is answered; its factor arrives in opt and is logged with how
        // many rectangles were asked so far.
        if (index != kHostScaleCallIndex || value != kHostScaleCallValue) return 0;
        if (plugin->log != nullptr) {
            std::fprintf(plugin->log, "scale %g after %d rects\n", static_cast<double>(opt), plugin->rectsAsked);
            std::fflush(plugin->log);
        }
        return 1;
    case effEditGetRect:
        ++plugin->rectsAsked;
        // ptr receives a pointer to the plug-in's ERect, or null under norect, in which case 0 is
        // returned too.
        if (ptr != nullptr) *static_cast<ERect**>(ptr) = plugin->giveRect ? &plugin->rect : nullptr;
        return plugin->giveRect ? 1 : 0;
    case effEditOpen: return openEditor(plugin, value, ptr) ? 1 : 0;
    case effEditIdle: idleEditor(plugin); return 1;
    case effEditClose: closeEditor(plugin); return 1;
    default: return 0;
    }
}

bool fault(const char* name) {
    const char* wanted = std::getenv("EDITOR_PLUGIN_FAULT");
    return wanted != nullptr && std::strcmp(wanted, name) == 0;
}

}  // namespace

// Faults and log path are read once here, when the host calls the entry; a null host or a failed
// allocation yields no plug-in.
extern "C" __attribute__((visibility("default"))) AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback host) {
    if (host == nullptr) return nullptr;
    EditorPlugin* plugin = new (std::nothrow) EditorPlugin;
    if (plugin == nullptr) return nullptr;
    AEffect& e = plugin->effect;
    e.magic = kEffectMagic;
    e.dispatcher = dispatcher;
    e.setParameter = setParameter;
    e.getParameter = getParameter;
    e.processReplacing = processReplacing;
    e.numPrograms = 2;
    e.numParams = 1;
    e.numInputs = 1;
    e.numOutputs = 1;
    // The noeditor fault only drops the editor flag; effEditOpen would still work if called.
    e.flags = effFlagsCanReplacing | (fault("noeditor") ? 0 : effFlagsHasEditor);
    e.ioRatio = 1.0f;
    e.object = plugin;
    e.uniqueID = fourCharCode('P', 't', 'E', 'd');
    e.version = 1;
    plugin->giveRect = !fault("norect");
    if (fault("huge")) plugin->rect = ERect{0, 0, 30000, 30000};
    plugin->refuseOpen = fault("refuse");
    plugin->crashOnOpen = fault("crash");
    if (const char* path = std::getenv("EDITOR_PLUGIN_LOG")) plugin->log = std::fopen(path, "a");
    plugin->host = host;
    // If the text does not parse as WxH, askedWidth stays 0 and no size is asked.
    if (const char* size = std::getenv("EDITOR_PLUGIN_ASK_SIZE"))
        std::sscanf(size, "%dx%d", &plugin->askedWidth, &plugin->askedHeight);
    return &e;
}
