// The editor in Windows, driven the way a host drives it: the plug-in module
// loaded with LoadLibrary, its editor opened in our top-level windows, its
// window captured, and the user's gestures sent to it as window messages.
//
//   editor_check MODULE.dll COPY_OF_MODULE.dll OUTPUT_DIR
//
// The copy is the same DLL under another name: a second module in the
// process, as when a host loads two copies. OUTPUT_DIR receives the captures
// (32-bit BMP): panel-printed.bmp and panel-shown.bmp with the default
// program, as PrintWindow gets it and as the screen shows it,
// panel-after-gestures.bmp, and panel-2x-printed.bmp and panel-2x-shown.bmp
// with the default program at the host's scale 2. Prints one line per failed check and the time of
// each part; the exit status is 0 only when every check passed.
#include <ole2.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/panel_table.h"
#include "engine/adelay.h"
#include "tests/windows/check_report.h"
#include "tests/windows/key_map_rows.h"
#include "tests/windows/window_capture.h"
#include "tests/windows/windows_test_host.h"

namespace {

// The panel as its user sees it, from the editor's own table: its size, the
// sliders' grooves, the handle's top edge travelling from highestTop (a
// slider at 1) to lowestTop (at 0), and the Random button.
constexpr int kPanelWidth = kPanelSize.width;
constexpr int kPanelHeight = kPanelSize.height;
constexpr auto kHandleTravel = static_cast<float>(kSliderHandle.travel());
// The middle of the groove of the slider that edits parameter.
int sliderX(VstInt32 parameter) {
    for (const SliderColumn& column : kSliderColumns)
        if (column.tag == parameter) return column.rect.centre().x;
    return -1;
}
int handleTop(float sliderValue) {
    return static_cast<int>(
        std::lround(static_cast<float>(kSliderHandle.highestTop) + (1.0f - sliderValue) * kHandleTravel));
}
constexpr PanelPoint kRandomButtonCentre = kRandomButton.rect.centre();
// The sliders step by 0.1 a wheel notch or arrow key.
constexpr float kStep = 0.1f;

LPARAM pointParameter(int x, int y) {
    // Client coordinates as signed 16-bit halves, as Windows packs them.
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(static_cast<SHORT>(x))) |
                               static_cast<DWORD>(static_cast<WORD>(static_cast<SHORT>(y))) << 16);
}

void send(HWND window, UINT message, WPARAM keys, int x, int y) {
    SendMessageW(window, message, keys, pointParameter(x, y));
}

float parameter(AEffect* effect, VstInt32 index) { return effect->getParameter(effect, index); }

void idle(AEffect* effect, int times = 3) {
    for (int i = 0; i < times; ++i) {
        dispatch(effect, effEditIdle);
        pumpMessages();
    }
}

const char* opcodeName(VstInt32 opcode) {
    switch (opcode) {
    case audioMasterBeginEdit: return "BeginEdit";
    case audioMasterAutomate: return "Automate";
    case audioMasterEndEdit: return "EndEdit";
    default: return "other";
    }
}

// The edit requests since the calls were cleared are exactly these opcodes,
// all for index.
bool editsAre(CheckReport& report, const char* gesture, VstInt32 index, std::vector<VstInt32> opcodes) {
    const std::vector<HostCall> edits = editRequests();
    bool same = edits.size() == opcodes.size();
    for (std::size_t i = 0; same && i < edits.size(); ++i)
        same = edits[i].opcode == opcodes[i] && edits[i].index == index;
    std::string seen;
    for (const HostCall& call : edits)
        seen += std::string(" ") + opcodeName(call.opcode) + "(" + std::to_string(call.index) + ")";
    return report.that(same, "%s: host heard%s", gesture, seen.empty() ? " nothing" : seen.c_str());
}

bool closeTo(float value, float expected, float tolerance) { return std::fabs(value - expected) <= tolerance; }

std::wstring classNameOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

bool classRegistered(HMODULE module, const std::wstring& name) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    return GetClassInfoExW(module, name.c_str(), &description) != 0;
}

class Stopwatch {
public:
    void lap(const char* part) {
        const ULONGLONG now = GetTickCount64();
        std::printf("editor_check: %s %llu ms\n", part, now - last);
        std::fflush(stdout);
        last = now;
    }

private:
    ULONGLONG last = GetTickCount64();
};

// An effect whose editor is open in a host window of its own.
struct OpenedEditor {
    AEffect* effect = nullptr;
    HWND host = nullptr;
    HWND window = nullptr;  // the editor's own: the host window's child
};

OpenedEditor openEditor(CheckReport& report, const PluginModule& module, int x, int y, const char* name) {
    OpenedEditor opened;
    opened.effect = module.createEffect();
    if (!report.that(opened.effect != nullptr, "%s: no effect from VSTPluginMain", name)) return opened;
    opened.host = createHostWindow(x, y, kPanelWidth, kPanelHeight);
    report.that(opened.host != nullptr, "%s: no host window", name);
    report.that(dispatch(opened.effect, effEditOpen, 0, 0, opened.host) == 1, "%s: effEditOpen refused", name);
    opened.window = GetWindow(opened.host, GW_CHILD);
    report.that(opened.window != nullptr, "%s: the editor made no child window", name);
    idle(opened.effect);
    return opened;
}

void checkEditorWindow(CheckReport& report, const OpenedEditor& opened, HMODULE module) {
    if (opened.window == nullptr) return;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(opened.window, GWL_STYLE));
    report.that((style & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE), "editor window style %#lx",
                static_cast<unsigned long>(style));
    report.that(GetParent(opened.window) == opened.host, "the editor window's parent is not the host's window");
    RECT client{};
    GetClientRect(opened.window, &client);
    report.that(client.right == kPanelWidth && client.bottom == kPanelHeight, "editor window %ld x %ld",
                static_cast<long>(client.right), static_cast<long>(client.bottom));
    report.that(classRegistered(module, classNameOf(opened.window)),
                "the editor window's class is not registered with the module's handle");
}

bool writeCapture(CheckReport& report, const std::string& folder, const char* name, const WindowCapture& capture) {
    return report.that(writeBmp(folder + "/" + name, capture), "cannot write %s/%s", folder.c_str(), name);
}

bool paintedEverywhere(const WindowCapture& capture) {
    return !capture.pixels.empty() &&
           std::find(capture.pixels.begin(), capture.pixels.end(), kUnpaintedPixel) == capture.pixels.end();
}

WindowCapture shownAfterPaint(HWND window) {
    pumpMessages();
    return captureShown(window);
}

void dragDepth(CheckReport& report, const OpenedEditor& editor) {
    hostCalls().clear();
    const float before = parameter(editor.effect, kDepthParam);
    const int grabbedAt = handleTop(1.0f - before) + 5;  // Depth's slider shows 1 - Depth
    const int x = sliderX(kDepthParam);
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, x, grabbedAt);
    report.that(GetCapture() == editor.window, "drag: the editor window does not capture the mouse");
    send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, x, grabbedAt - 10);
    send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, x, grabbedAt - 20);
    send(editor.window, WM_LBUTTONUP, 0, x, grabbedAt - 20);
    report.that(GetCapture() == nullptr, "drag: the mouse is still captured after the release");

    const std::vector<HostCall> edits = editRequests();
    if (!editsAre(report, "Depth drag", kDepthParam,
                  {audioMasterBeginEdit, audioMasterAutomate, audioMasterAutomate, audioMasterEndEdit}))
        return;
    const float after = parameter(editor.effect, kDepthParam);
    report.that(edits[1].opt > edits[2].opt, "Depth drag: handle up automated %g then %g, not less depth each time",
                edits[1].opt, edits[2].opt);
    report.that(edits[2].opt == after, "Depth drag: last automated %g, the effect holds %g", edits[2].opt, after);
    report.that(closeTo(after, before - 20.0f / kHandleTravel, 1e-5f), "Depth drag by 20 pixels: %g -> %g, expected %g",
                before, after, before - 20.0f / kHandleTravel);
    report.that(requestCount(audioMasterIdle) >= 2, "Depth drag: the host got no idle time while dragging");
}

void dragPastTheWindowsTop(CheckReport& report, const OpenedEditor& editor) {
    hostCalls().clear();
    const int grabbedAt = handleTop(1.0f - parameter(editor.effect, kDepthParam)) + 3;
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kDepthParam), grabbedAt);
    send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, sliderX(kDepthParam), -500);
    send(editor.window, WM_LBUTTONUP, 0, sliderX(kDepthParam), -500);
    report.that(parameter(editor.effect, kDepthParam) == 0.0f,
                "drag above the window: Depth %g, expected 0 (slider top)", parameter(editor.effect, kDepthParam));
}

void shiftDragIsFiner(CheckReport& report, const OpenedEditor& editor) {
    editor.effect->setParameter(editor.effect, kChangeRateParam, 0.5f);
    idle(editor.effect, 1);
    hostCalls().clear();
    const int grabbedAt = handleTop(0.5f) + 4;  // Change Rate's slider shows the value itself
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kChangeRateParam), grabbedAt);
    send(editor.window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, sliderX(kChangeRateParam), grabbedAt - 14);
    send(editor.window, WM_LBUTTONUP, MK_SHIFT, sliderX(kChangeRateParam), grabbedAt - 14);
    const float expected = 0.5f + 14.0f / kHandleTravel / 10.0f;
    report.that(closeTo(parameter(editor.effect, kChangeRateParam), expected, 1e-6f),
                "Shift drag by 14 pixels: Change Rate %g, expected %g (ten times finer)",
                parameter(editor.effect, kChangeRateParam), expected);
}

void controlClickSetsTheDefault(CheckReport& report, const OpenedEditor& editor) {
    hostCalls().clear();
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, sliderX(kSpeedParam), 100);
    send(editor.window, WM_LBUTTONUP, MK_CONTROL, sliderX(kSpeedParam), 100);
    if (editsAre(report, "Ctrl-click on Speed", kSpeedParam,
                 {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit})) {
        const float automated = editRequests()[1].opt;
        report.that(automated == 0.5f, "Ctrl-click on Speed automated %g, expected the default 0.5", automated);
    }
}

void clickRandom(CheckReport& report, const OpenedEditor& editor) {
    hostCalls().clear();
    const float before = parameter(editor.effect, kRandomParam);
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, kRandomButtonCentre.x, kRandomButtonCentre.y);
    send(editor.window, WM_LBUTTONUP, 0, kRandomButtonCentre.x, kRandomButtonCentre.y);
    report.that(parameter(editor.effect, kRandomParam) == 1.0f - before, "Random click: %g -> %g", before,
                parameter(editor.effect, kRandomParam));
    editsAre(report, "Random click", kRandomParam, {audioMasterBeginEdit, audioMasterEndEdit});
}

void wheelAtTheCursor(CheckReport& report, const OpenedEditor& editor) {
    hostCalls().clear();
    const float before = parameter(editor.effect, kChangeRateParam);
    POINT cursor{sliderX(kChangeRateParam), 150};
    ClientToScreen(editor.window, &cursor);
    // Screen and client coordinates must differ, or the mapping goes untested.
    report.that(cursor.x != sliderX(kChangeRateParam) && cursor.y != 150,
                "the host window sits at the screen's origin");
    const WPARAM twoNotchesDown = static_cast<WPARAM>(static_cast<WORD>(static_cast<SHORT>(-2 * WHEEL_DELTA))) << 16;
    SendMessageW(editor.window, WM_MOUSEWHEEL, twoNotchesDown, pointParameter(cursor.x, cursor.y));
    report.that(closeTo(parameter(editor.effect, kChangeRateParam), before - 2 * kStep, 1e-6f),
                "two wheel notches down over Change Rate: %g -> %g", before,
                parameter(editor.effect, kChangeRateParam));
    editsAre(report, "wheel", kChangeRateParam, {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
}

void keysGoToTheClickedSlider(CheckReport& report, const OpenedEditor& editor) {
    // A press on the handle gives Depth the keys and moves nothing.
    const int onHandle = handleTop(1.0f - parameter(editor.effect, kDepthParam)) + 2;
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kDepthParam), onHandle);
    send(editor.window, WM_LBUTTONUP, 0, sliderX(kDepthParam), onHandle);
    hostCalls().clear();
    keysReachingHostWindows().clear();
    const float before = parameter(editor.effect, kDepthParam);
    SendMessageW(editor.window, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(editor.window, WM_KEYUP, VK_DOWN, 1);
    report.that(closeTo(parameter(editor.effect, kDepthParam), before + kStep, 1e-6f),
                "arrow down on Depth's slider: Depth %g -> %g", before, parameter(editor.effect, kDepthParam));
    editsAre(report, "arrow key", kDepthParam, {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
    SendMessageW(editor.window, WM_KEYDOWN, 'A', 1);
    const std::vector<WPARAM>& forwarded = keysReachingHostWindows();
    report.that(forwarded.size() == 1 && forwarded[0] == 'A',
                "keys the editor does not use go on to the host's window: %d arrived",
                static_cast<int>(forwarded.size()));
}

// A click gives the editor window the keyboard focus, so hosts whose wheel
// goes to the focused window reach the panel; the wheel acts on the control
// under the cursor, and goes to the host's window while the cursor is away
// from the panel. A click on the background ends the slider's hold on the
// keys, which then go to the host's window.
void focusFollowsAClick(CheckReport& report, const OpenedEditor& editor) {
    SetFocus(editor.host);
    const int onHandle = handleTop(1.0f - parameter(editor.effect, kDepthParam)) + 2;
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kDepthParam), onHandle);
    send(editor.window, WM_LBUTTONUP, 0, sliderX(kDepthParam), onHandle);
    const HWND focused = GetFocus();
    if (!report.that(focused == editor.window, "after a click the focus is %p, not the editor window %p",
                     static_cast<void*>(focused), static_cast<void*>(editor.window)))
        return;

    const WPARAM oneNotchUp = static_cast<WPARAM>(static_cast<WORD>(static_cast<SHORT>(WHEEL_DELTA))) << 16;
    const auto wheelAt = [&](int x, int y) {
        POINT cursor{x, y};
        ClientToScreen(editor.window, &cursor);
        SendMessageW(focused, WM_MOUSEWHEEL, oneNotchUp, pointParameter(cursor.x, cursor.y));
    };
    wheelsReachingHostWindows() = 0;
    const float changeBefore = parameter(editor.effect, kChangeRateParam);
    wheelAt(sliderX(kChangeRateParam), 150);
    report.that(closeTo(parameter(editor.effect, kChangeRateParam), changeBefore + kStep, 1e-6f),
                "a wheel notch up at Change Rate's slider, sent to the focused window: Change Rate %g -> %g",
                changeBefore, parameter(editor.effect, kChangeRateParam));
    hostCalls().clear();
    wheelAt(-20, 150);  // left of the panel, over the host's own part of the screen
    report.that(editRequests().empty(), "a wheel notch away from the panel moved a control");
    report.that(wheelsReachingHostWindows() == 1, "a wheel notch away from the panel: %d reached the host's window",
                wheelsReachingHostWindows());

    keysReachingHostWindows().clear();
    const float depthBefore = parameter(editor.effect, kDepthParam);
    SendMessageW(focused, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(focused, WM_KEYDOWN, 'A', 1);
    report.that(closeTo(parameter(editor.effect, kDepthParam), depthBefore + kStep, 1e-6f),
                "arrow down at the focused window after a click on Depth: Depth %g -> %g", depthBefore,
                parameter(editor.effect, kDepthParam));
    report.that(keysReachingHostWindows() == std::vector<WPARAM>{'A'},
                "after a click on Depth, %d keys reached the host's window, expected the letter alone",
                static_cast<int>(keysReachingHostWindows().size()));

    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);  // the background
    send(editor.window, WM_LBUTTONUP, 0, 5, 5);
    report.that(GetFocus() == editor.window, "a click on the background gave the focus away");
    keysReachingHostWindows().clear();
    hostCalls().clear();
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 1);
    report.that(editRequests().empty(), "after a click on the background, arrow down still moved a slider");
    report.that(keysReachingHostWindows() == std::vector<WPARAM>{VK_DOWN},
                "after a click on the background, arrow down did not reach the host's window");
}

void captureTakenAwayEndsTheGesture(CheckReport& report, const OpenedEditor& editor) {
    hostCalls().clear();
    const int grabbedAt = handleTop(1.0f - parameter(editor.effect, kDepthParam)) + 4;
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kDepthParam), grabbedAt);
    send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, sliderX(kDepthParam), grabbedAt + 10);
    SetCapture(editor.host);  // another window takes the mouse (a menu, a dialog)
    ReleaseCapture();
    editsAre(report, "capture lost in a drag", kDepthParam,
             {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
    send(editor.window, WM_LBUTTONUP, 0, sliderX(kDepthParam), grabbedAt + 10);  // late, stray
    report.that(editRequests().size() == 3, "a release after the capture was lost reached the host");
}

// A value set since the last idle is drawn by the next paint, not left for
// the idle.
void paintShowsWhatChanged(CheckReport& report, const OpenedEditor& editor) {
    const WindowCapture before = capturePrinted(editor.window);
    editor.effect->setParameter(editor.effect, kDepthParam, 0.6f);
    InvalidateRect(editor.window, nullptr, FALSE);
    const WindowCapture painted = shownAfterPaint(editor.window);
    idle(editor.effect, 1);
    const WindowCapture drawn = capturePrinted(editor.window);
    report.that(drawn != before, "Depth 0.6 changed nothing in the picture");
    report.that(painted == drawn, "a paint after Depth was set shows %d pixels other than the next idle draws",
                painted.differingPixels(drawn));
}

// OLE is off on this thread while no effect exists: the effects' own
// sessions must be what turns it on.
void checkOleIsOffBeforeAnyEffect(CheckReport& report) {
    const HRESULT ole = OleInitialize(nullptr);
    report.that(ole == S_OK, "OLE was already on before any effect (%#lx)", static_cast<unsigned long>(ole));
    if (SUCCEEDED(ole)) OleUninitialize();
}

// Before any window: the effect announces an editor and the size a host
// makes its window, and OLE is on while an editor exists.
bool checkEditorIsAnnounced(CheckReport& report, const PluginModule& module) {
    AEffect* probe = module.createEffect();
    if (!report.that(probe != nullptr, "no effect from VSTPluginMain")) return false;
    report.that((probe->flags & effFlagsHasEditor) != 0, "the effect announces no editor");
    ERect* rect = nullptr;
    report.that(dispatch(probe, effEditGetRect, 0, 0, &rect) == 1 && rect != nullptr &&
                    rect->right - rect->left == kPanelWidth && rect->bottom - rect->top == kPanelHeight,
                "effEditGetRect does not give %d x %d", kPanelWidth, kPanelHeight);
    const HRESULT oleWithEditor = OleInitialize(nullptr);
    report.that(oleWithEditor == S_FALSE, "OLE is not on while an editor exists (%#lx)",
                static_cast<unsigned long>(oleWithEditor));
    if (SUCCEEDED(oleWithEditor)) OleUninitialize();
    dispatch(probe, effClose);
    return true;
}

// The default program, drawn for PrintWindow and painted on the screen: the
// same picture, every pixel drawn. Returns the printed one.
WindowCapture checkDefaultPanelIsShown(CheckReport& report, const OpenedEditor& editor, HMODULE module,
                                       const std::string& outputDir) {
    checkEditorWindow(report, editor, module);
    const WindowCapture printed = capturePrinted(editor.window);
    const WindowCapture shown = shownAfterPaint(editor.window);
    report.that(paintedEverywhere(printed), "PrintWindow: the editor left pixels undrawn");
    report.that(shown == printed, "the screen shows %d pixels other than the editor draws",
                shown.differingPixels(printed));
    writeCapture(report, outputDir, "panel-printed.bmp", printed);
    writeCapture(report, outputDir, "panel-shown.bmp", shown);
    return printed;
}

// Every gesture in turn on one editor, then the picture they leave, the same
// on the screen as drawn.
void checkGestures(CheckReport& report, const OpenedEditor& editor, const WindowCapture& before,
                   const std::string& outputDir) {
    dragDepth(report, editor);
    dragPastTheWindowsTop(report, editor);
    shiftDragIsFiner(report, editor);
    controlClickSetsTheDefault(report, editor);
    clickRandom(report, editor);
    wheelAtTheCursor(report, editor);
    keysGoToTheClickedSlider(report, editor);
    focusFollowsAClick(report, editor);
    captureTakenAwayEndsTheGesture(report, editor);
    paintShowsWhatChanged(report, editor);
    idle(editor.effect);
    const WindowCapture printedAfter = capturePrinted(editor.window);
    const WindowCapture shownAfter = shownAfterPaint(editor.window);
    report.that(printedAfter != before, "the gestures changed nothing in the picture");
    report.that(shownAfter == printedAfter, "after the gestures the screen shows %d pixels other than drawn",
                shownAfter.differingPixels(printedAfter));
    writeCapture(report, outputDir, "panel-after-gestures.bmp", printedAfter);
}

// Two editors of one module share its window class, which stays registered
// until the module's last editor closes; the copy of the module registers a
// class of its own. Closes first's editor; returns the copy's, still open.
OpenedEditor checkModulesKeepTheirOwnClasses(CheckReport& report, const PluginModule& module, const PluginModule& copy,
                                             const OpenedEditor& first, const WindowCapture& defaultPicture) {
    OpenedEditor second = openEditor(report, module, 560, 40, "second editor");
    OpenedEditor ofCopy = openEditor(report, copy, 40, 480, "editor of the copy");
    const std::wstring moduleClass = classNameOf(first.window);
    const std::wstring copyClass = classNameOf(ofCopy.window);
    report.that(classNameOf(second.window) == moduleClass, "two editors of one module use two classes");
    report.that(copyClass != moduleClass, "the copy of the module uses the module's class");
    checkEditorWindow(report, ofCopy, copy.handle());

    dispatch(first.effect, effEditClose);
    report.that(IsWindow(first.window) == 0, "effEditClose left the editor window");
    report.that(classRegistered(module.handle(), moduleClass), "the class went with one of two editors");
    InvalidateRect(second.window, nullptr, FALSE);
    const WindowCapture secondShown = shownAfterPaint(second.window);
    report.that(secondShown == defaultPicture, "the second editor, repainted, shows %d pixels other than the default",
                secondShown.differingPixels(defaultPicture));
    dispatch(second.effect, effEditClose);
    report.that(!classRegistered(module.handle(), moduleClass), "the class stays after the module's last editor");
    report.that(classRegistered(copy.handle(), copyClass), "the copy's class went with the module's editors");
    dispatch(second.effect, effClose);
    DestroyWindow(second.host);
    return ofCopy;
}

// The host destroys its window first, in the middle of a drag: the gesture
// ends for the host, the editor survives updates and keys without a window,
// closes, and opens again in a new window with the values set meanwhile.
void checkParentDestroyedMidDrag(CheckReport& report, const PluginModule& copy, OpenedEditor& editor,
                                 const WindowCapture& defaultPicture) {
    const std::wstring copyClass = classNameOf(editor.window);
    hostCalls().clear();
    const int onHandle = handleTop(1.0f - parameter(editor.effect, kDepthParam)) + 4;
    send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kDepthParam), onHandle);
    send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, sliderX(kDepthParam), onHandle - 10);
    DestroyWindow(editor.host);
    report.that(IsWindow(editor.window) == 0, "the editor window outlived its parent");
    editsAre(report, "drag ended by the host's window going", kDepthParam,
             {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
    editor.effect->setParameter(editor.effect, kDepthParam, 0.9f);
    idle(editor.effect);
    dispatch(editor.effect, effEditKeyDown, 0, VKEY_UP);
    dispatch(editor.effect, effEditClose);
    report.that(!classRegistered(copy.handle(), copyClass), "the copy's class stays after its editor closed");

    editor.host = createHostWindow(560, 480, kPanelWidth, kPanelHeight);
    report.that(dispatch(editor.effect, effEditOpen, 0, 0, editor.host) == 1, "reopening after the parent went");
    editor.window = GetWindow(editor.host, GW_CHILD);
    idle(editor.effect);
    const WindowCapture reopened = capturePrinted(editor.window);
    report.that(paintedEverywhere(reopened) && reopened != defaultPicture,
                "the reopened editor does not show the values set while it was closed");
    dispatch(editor.effect, effEditClose);
}

// The host closes the editor from inside the Automate a drag makes; the
// window and the frame handling the message must outlive that.
void checkClosedFromInsideARequest(CheckReport& report, const PluginModule& module) {
    OpenedEditor closing = openEditor(report, module, 560, 40, "editor closed from a request");
    const int grabbed = handleTop(1.0f - parameter(closing.effect, kDepthParam)) + 4;
    send(closing.window, WM_LBUTTONDOWN, MK_LBUTTON, sliderX(kDepthParam), grabbed);
    closeEditorOnNextAutomate();
    send(closing.window, WM_MOUSEMOVE, MK_LBUTTON, sliderX(kDepthParam), grabbed - 10);
    report.that(IsWindow(closing.window) == 0, "the editor window stays after the host closed the editor");
    report.that(GetCapture() == nullptr, "the closed editor's window keeps the mouse");
    idle(closing.effect);
    dispatch(closing.effect, effClose);
    DestroyWindow(closing.host);
}

// The panel at 2x, as a host that sends its scale before it asks the size
// gets it: the rectangle and the window at 2x, the picture (the script
// compares it with the Linux render at 2x), and gestures in device pixels
// that act as half as long ones do at 1x.
void checkPanelAt2x(CheckReport& report, const PluginModule& module, const std::string& outputDir) {
    constexpr int kWidth = 2 * kPanelWidth;
    constexpr int kHeight = 2 * kPanelHeight;
    AEffect* effect = module.createEffect();
    if (!report.that(effect != nullptr, "2x: no effect from VSTPluginMain")) return;
    report.that(dispatch(effect, effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr, 2.0f) == 1,
                "2x: the host's scale call is not taken");
    ERect* rect = nullptr;
    report.that(dispatch(effect, effEditGetRect, 0, 0, &rect) == 1 && rect != nullptr &&
                    rect->right - rect->left == kWidth && rect->bottom - rect->top == kHeight,
                "2x: effEditGetRect does not give %d x %d", kWidth, kHeight);
    OpenedEditor editor;
    editor.effect = effect;
    editor.host = createHostWindow(40, 40, kWidth, kHeight);
    report.that(dispatch(effect, effEditOpen, 0, 0, editor.host) == 1, "2x: effEditOpen refused");
    editor.window = GetWindow(editor.host, GW_CHILD);
    if (report.that(editor.window != nullptr, "2x: the editor made no child window")) {
        idle(effect);
        RECT client{};
        GetClientRect(editor.window, &client);
        report.that(client.right == kWidth && client.bottom == kHeight, "2x: editor window %ld x %ld",
                    static_cast<long>(client.right), static_cast<long>(client.bottom));
        const WindowCapture printed = capturePrinted(editor.window);
        const WindowCapture shown = shownAfterPaint(editor.window);
        report.that(paintedEverywhere(printed), "2x: PrintWindow: the editor left pixels undrawn");
        report.that(shown == printed, "2x: the screen shows %d pixels other than the editor draws",
                    shown.differingPixels(printed));
        writeCapture(report, outputDir, "panel-2x-printed.bmp", printed);
        writeCapture(report, outputDir, "panel-2x-shown.bmp", shown);

        // A drag of 40 device pixels: 20 panel pixels, as at 1x.
        hostCalls().clear();
        const float before = parameter(effect, kDepthParam);
        const int x = 2 * sliderX(kDepthParam) + 1;
        const int grabbedAt = 2 * (handleTop(1.0f - before) + 5) + 1;
        send(editor.window, WM_LBUTTONDOWN, MK_LBUTTON, x, grabbedAt);
        send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, x, grabbedAt - 20);
        send(editor.window, WM_MOUSEMOVE, MK_LBUTTON, x, grabbedAt - 40);
        send(editor.window, WM_LBUTTONUP, 0, x, grabbedAt - 40);
        const float after = parameter(effect, kDepthParam);
        report.that(closeTo(after, before - 20.0f / kHandleTravel, 1e-5f),
                    "2x: Depth drag by 40 device pixels: %g -> %g, expected %g", before, after,
                    before - 20.0f / kHandleTravel);
        editsAre(report, "2x: Depth drag", kDepthParam,
                 {audioMasterBeginEdit, audioMasterAutomate, audioMasterAutomate, audioMasterEndEdit});

        // The wheel at a cursor given in screen coordinates.
        hostCalls().clear();
        const float rateBefore = parameter(effect, kChangeRateParam);
        POINT cursor{2 * sliderX(kChangeRateParam), 2 * 150};
        ClientToScreen(editor.window, &cursor);
        const WPARAM oneNotchDown = static_cast<WPARAM>(static_cast<WORD>(static_cast<SHORT>(-WHEEL_DELTA))) << 16;
        SendMessageW(editor.window, WM_MOUSEWHEEL, oneNotchDown, pointParameter(cursor.x, cursor.y));
        report.that(closeTo(parameter(effect, kChangeRateParam), rateBefore - kStep, 1e-6f),
                    "2x: a wheel notch down over Change Rate: %g -> %g", rateBefore,
                    parameter(effect, kChangeRateParam));
    }
    dispatch(effect, effEditClose);
    dispatch(effect, effClose);
    DestroyWindow(editor.host);
}

// Every effect's OLE session ended with it: OLE is off again.
void checkOleIsOffAfterEveryEffect(CheckReport& report) {
    const HRESULT ole = OleInitialize(nullptr);
    report.that(ole == S_OK, "OLE stays on after every editor went (%#lx): unbalanced",
                static_cast<unsigned long>(ole));
    if (SUCCEEDED(ole)) OleUninitialize();
}

// A crash is one failed check and the end of the run, not a debugger waiting
// for someone to click its window.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* exception) {
    std::printf("FAILED: crashed: exception %#lx at %p\n",
                static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stdout);
    ExitProcess(3);
}

}  // namespace

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(reportCrash);
    if (argc != 4) {
        std::fprintf(stderr, "usage: editor_check MODULE.dll COPY_OF_MODULE.dll OUTPUT_DIR\n");
        return 2;
    }
    const std::string outputDir = argv[3];
    CheckReport report;
    Stopwatch stopwatch;

    checkKeyMap(report);
    checkHeldModifiers(report);
    checkOleIsOffBeforeAnyEffect(report);
    stopwatch.lap("key map and modifiers");

    PluginModule module(argv[1]);
    PluginModule copy(argv[2]);
    if (!report.that(module.loaded() && copy.loaded(), "cannot load %s and %s with VSTPluginMain", argv[1], argv[2]))
        return 1;
    if (!checkEditorIsAnnounced(report, module)) return 1;
    stopwatch.lap("load and rectangle");

    OpenedEditor first = openEditor(report, module, 40, 40, "first editor");
    const WindowCapture defaultPicture = checkDefaultPanelIsShown(report, first, module.handle(), outputDir);
    stopwatch.lap("open and capture");

    checkGestures(report, first, defaultPicture, outputDir);
    stopwatch.lap("gestures");

    OpenedEditor ofCopy = checkModulesKeepTheirOwnClasses(report, module, copy, first, defaultPicture);
    stopwatch.lap("two modules");

    checkParentDestroyedMidDrag(report, copy, ofCopy, defaultPicture);
    stopwatch.lap("parent destroyed first");

    checkClosedFromInsideARequest(report, module);
    stopwatch.lap("closed from a request");

    dispatch(first.effect, effClose);
    dispatch(ofCopy.effect, effClose);
    for (HWND host : {first.host, ofCopy.host}) DestroyWindow(host);

    // Alone on the screen: its shown capture reads the screen.
    checkPanelAt2x(report, module, outputDir);
    stopwatch.lap("2x");

    checkOleIsOffAfterEveryEffect(report);

    std::printf("editor_check: %d checks, %d failed\n", report.checkCount(), report.failureCount());
    return report.failureCount() == 0 ? 0 : 1;
}
