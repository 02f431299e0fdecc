/*
 * Finds the DPI an editor's window is shown at: the parent's monitor DPI through GetDpiForWindow,
 * looked up in user32 at run time, falling back to the screen's horizontal DPI from its device
 * context, and 0 when neither answers.
 */
#include "gui/platform/win32/win32_display_scale.h"

#include <windows.h>

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Null when user32 is not loaded or lacks the export; win32DotsPerInch then uses the system DPI.
GetDpiForWindowFunction getDpiForWindow() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

double systemDotsPerInch() {
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 0.0;
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // A device reporting no positive DPI counts as none, giving 0.
    return dotsPerInch > 0 ? dotsPerInch : 0.0;
}

}  // namespace

double win32DotsPerInch(void* parent) {
    const auto parentWindow = static_cast<HWND>(parent);
    if (parentWindow != nullptr && IsWindow(parentWindow) != 0) {
        // A process the system does not count as DPI aware gets 96 here, and
        // the system enlarges its windows itself.
        if (const GetDpiForWindowFunction dpiOf = getDpiForWindow()) {
            const UINT dotsPerInch = dpiOf(parentWindow);
            if (dotsPerInch > 0) return dotsPerInch;
        }
    }
    return systemDotsPerInch();
}
