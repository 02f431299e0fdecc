// The window a plug-in UI hands its host on X11, which holds the editor's
// own window (X11PlatformWindow, made inside it by the frame): a child of the
// host's window, or, where the host gives none (a console host showing the
// UI through LV2's show interface), a top-level window of its own with a
// title, a fixed size and the window manager's close button. The host keeps
// this window while the editor's window inside it is rebuilt at another
// scale.
//
// On a display connection of its own, like the editor's window, used only by
// whoever runs the UI's idle. Never throws; every X call is trapped
// (X11ErrorTrap), so an error on our connection never reaches the host's
// error handler.
#pragma once

#include <X11/Xlib.h>

#include <memory>

class X11HolderWindow {
public:
    // Inside parent (an X11 window id), shown with it; with parent null, a
    // top-level window on DISPLAY's default screen, hidden until show().
    // Null when no display can be opened, the parent is no window of that
    // display or the server refuses the window.
    static std::unique_ptr<X11HolderWindow> create(void* parent, int width, int height, const char* title);
    ~X11HolderWindow();
    X11HolderWindow(const X11HolderWindow&) = delete;
    X11HolderWindow& operator=(const X11HolderWindow&) = delete;

    // The window's id, for the host and as the editor's parent.
    void* nativeHandle() const;
    bool isTopLevel() const { return topLevel_; }
    // Gone with its parent, or with the server: nothing of it is touched again.
    bool isAlive() const { return window_ != 0 && !destroyed_ && !connectionLost_; }

    // A new size, told to the window manager too (a host embedding the
    // window reads it from the size hints).
    void resize(int width, int height);
    void show();
    void hide();

    // Handles the events waiting, without blocking. True when the user asked
    // the window manager to close the window since the last call: the
    // window is hidden then, and show() brings it back.
    bool takeCloseRequest();

private:
    X11HolderWindow(Display* display, bool topLevel);
    bool open(Window parent, int width, int height, const char* title);
    void setSizeHints(int width, int height);
    static void onConnectionLost(Display* display, void* self);

    Display* display_;
    bool topLevel_;
    Window window_ = 0;
    Atom deleteWindow_ = 0;
    bool destroyed_ = false;
    bool connectionLost_ = false;
};
