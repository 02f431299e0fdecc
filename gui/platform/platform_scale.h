// The scale the window system asks of a panel when the host names none: the
// screen's density against the 96 dots per inch a 1x panel is drawn for.
// X11: the Xft.dpi resource of the display DISPLAY names (the root window's
// RESOURCE_MANAGER, as desktops set it for every program). Windows: the DPI
// of the monitor parentWindow is on, where the system can tell
// (GetDpiForWindow), else the system's DPI. 1x where the platform says
// nothing (no display, no such resource, offscreen-only builds).
#pragma once

#include "gui/panel_scale.h"

// parentWindow: the host's window the panel will open in (an X11 window id
// or an HWND), or null when there is none yet. Asks the window system each
// time: callers keep the answer. Never blocks beyond one round trip to the
// display's server; safe from any thread.
PanelScale platformPanelScale(void* parentWindow);
