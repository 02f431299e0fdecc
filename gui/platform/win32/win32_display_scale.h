// The Windows density an editor's window is shown at.
#pragma once

// The DPI of the monitor the window parent is on (GetDpiForWindow, looked
// up at run time: older systems and older wine lack it), else the system
// DPI; 0 when neither can be had. parent: an HWND, or null.
double win32DotsPerInch(void* parent);
