// The X display's density as desktops publish it: the Xft.dpi resource.
#pragma once

// Xft.dpi from a resource string (RESOURCE_MANAGER's "name:\tvalue" lines),
// or 0 when it holds none, or none that reads as a positive number. Later
// lines win, as they do in a resource database.
double xftDotsPerInchIn(const char* resources);

// Xft.dpi of the display DISPLAY names, read on a connection of its own that
// is closed again; 0 when there is no display or no such resource.
double x11DotsPerInch();
