/*
 * Implements the host side of the editor check. A recording audioMaster callback appends every
 * request to one process-wide list, which editRequests and requestCount filter. PluginModule loads
 * a library and creates effects through VSTPluginMain wired to that callback. createHostWindow
 * registers a window class whose procedure counts the key-down and wheel messages that reach it.
 * Those messages arrive only when pumpMessages runs on the thread that created the window.
 */
#include "tests/windows/windows_test_host.h"

namespace {

// A one-shot flag. The callback clears it before dispatching effEditClose, so an Automate request
// made during the close does not close the editor again.
bool closingOnAutomate = false;

VstIntPtr VSTCALLBACK recordingCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*,
                                        float opt) {
    // Recorded before any reaction, so the Automate that triggers a close is itself in the list.
    // The ptr argument is not kept.
    hostCalls().push_back({effect, opcode, index, value, opt});
    if (opcode == audioMasterAutomate && closingOnAutomate && effect != nullptr) {
        closingOnAutomate = false;
        effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    }
    // Only audioMasterVersion gets a nonzero answer; every other request gets 0.
    return opcode == audioMasterVersion ? 2400 : 0;
}

LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Key and wheel messages are answered here with 0 and never reach DefWindowProcW. For a key,
    // the virtual key in wParam is what gets recorded.
    if (message == WM_KEYDOWN) {
        keysReachingHostWindows().push_back(wParam);
        return 0;
    }
    if (message == WM_MOUSEWHEEL) {
        ++wheelsReachingHostWindows();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t kHostWindowClass[] = L"OscindaEditorCheckHost";

}  // namespace

void closeEditorOnNextAutomate() { closingOnAutomate = true; }

std::vector<HostCall>& hostCalls() {
    // Built on first use and never cleared in this file; callers clear it through the returned
    // reference.
    static std::vector<HostCall> calls;
    return calls;
}

std::vector<HostCall> editRequests() {
    std::vector<HostCall> edits;
    for (const HostCall& call : hostCalls())
        if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterAutomate ||
            call.opcode == audioMasterEndEdit)
            edits.push_back(call);
    return edits;
}

int requestCount(VstInt32 opcode) {
    int count = 0;
    // The comparison adds 1 for each matching call.
    for (const HostCall& call : hostCalls()) count += call.opcode == opcode;
    return count;
}

PluginModule::PluginModule(const std::string& path) {
    module = LoadLibraryA(path.c_str());
    if (module == nullptr) return;
    // The function pointer passes through void* on its way to the entry type. If the symbol is
    // absent, entry stays null and loaded() is false.
    entry = reinterpret_cast<EntryFunction>(reinterpret_cast<void*>(GetProcAddress(module, "VSTPluginMain")));
}

PluginModule::~PluginModule() {
    // Copying is deleted, so each loaded module is freed exactly once.
    if (module != nullptr) FreeLibrary(module);
}

AEffect* PluginModule::createEffect() const {
    if (entry == nullptr) return nullptr;
    AEffect* effect = entry(recordingCallback);
    // An effect whose magic field is wrong is treated like no effect at all.
    return effect != nullptr && effect->magic == kEffectMagic ? effect : nullptr;
}

VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

HWND createHostWindow(int x, int y, int width, int height) {
    // Registration is attempted once per process until it succeeds. After a failure the next call
    // tries again, and CreateWindowExW returns null meanwhile.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW description{};
        description.cbSize = sizeof description;
        description.lpfnWndProc = hostWindowProcedure;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = kHostWindowClass;
        registered = RegisterClassExW(&description) != 0;
    }
    // A popup shown without activation: wine leaves such a window to itself,
    // where a managed one would wait 2 s on every destroy for a window
    // manager that Xvfb does not have.
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    RECT outer{0, 0, width, height};
    // Grows the rectangle to the outer size for this style, so the client area is width x height.
    AdjustWindowRect(&outer, style, FALSE);
    HWND window = CreateWindowExW(0, kHostWindowClass, L"editor_check", style, x, y, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window != nullptr) {
        // Shown without taking activation or focus.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
    }
    return window;
}

std::vector<WPARAM>& keysReachingHostWindows() {
    static std::vector<WPARAM> keys;
    return keys;
}

int& wheelsReachingHostWindows() {
    static int wheels = 0;
    return wheels;
}

void pumpMessages() {
    MSG message;
    // Drains the queue without blocking and returns as soon as it is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
