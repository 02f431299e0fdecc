// What the window system needs set up on the thread that builds an editor,
// for as long as the editor lives: OLE on Windows (hosts and the system
// expect it there for drag and drop and the clipboard of the plug-in's
// window), nothing elsewhere. Begun when constructed; ended when destroyed,
// and only if it began, so every begin has exactly one end.
#pragma once

class PlatformSession {
public:
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

private:
    bool begun;
};
