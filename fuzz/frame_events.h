// The window system's events for a panel's frame, as a fuzz input gives
// them: pointer positions at device pixels of the frame's scale, wheel
// distances, buttons and modifiers, keys. Shared by the targets that drive a
// panel: the VST editor's and the LV2 UI's.
#pragma once

#include "fuzz/fuzz_input.h"
#include "fuzz/host_operation.h"
#include "gui/cframe.h"

// A point in device pixels: a panel pixel's own at the scale (the device
// pixel inside it taken modulo how many it spans), or a raw one as it is.
CPoint devicePoint(const AxisPosition& x, const AxisPosition& y, PanelScale scale);

// kMouseDown, kMouseMoved, kMouseUp or kWheel: reads its operands, then
// delivers it to frame (none when frame is null).
void playPointer(CFrame* frame, HostOperation operation, FuzzInput& input);

// A key's operands as kKeyDown and kKeyUp carry them.
struct FuzzKey {
    KeyEvent code{};
    bool throughHost = false;  // the host's effEditKeyDown/Up, not the window's event

    static FuzzKey read(FuzzInput& input);
};

// The window's key event to frame (none when frame is null).
void playWindowKey(CFrame* frame, bool down, const KeyEvent& code);
