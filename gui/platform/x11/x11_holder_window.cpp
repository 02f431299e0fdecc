#include "gui/platform/x11/x11_holder_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "gui/platform/x11/x11_error_trap.h"

namespace {

// As the editor's window: every size inside the protocol's 16 bits.
constexpr int kMaxWindowSide = 16384;

int side(int length) { return std::clamp(length, 1, kMaxWindowSide); }

}  // namespace

std::unique_ptr<X11HolderWindow> X11HolderWindow::create(void* parent, int width, int height, const char* title) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    std::unique_ptr<X11HolderWindow> window(new (std::nothrow) X11HolderWindow(display, parent == nullptr));
    if (!window) {
        XCloseDisplay(display);
        return nullptr;
    }
    const Window parentWindow =
        parent != nullptr ? static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent)) : DefaultRootWindow(display);
    // A window that fails to open is freed with what it made.
    if (!window->open(parentWindow, width, height, title)) return nullptr;
    return window;
}

X11HolderWindow::X11HolderWindow(Display* display, bool topLevel) : display_(display), topLevel_(topLevel) {
    // Without this a lost server connection would end the host's process.
    XSetIOErrorExitHandler(display_, &X11HolderWindow::onConnectionLost, this);
}

X11HolderWindow::~X11HolderWindow() {
    X11ErrorTrap trap(display_);
    if (window_ != 0 && !destroyed_ && !connectionLost_) XDestroyWindow(display_, window_);
    // Closing syncs: an error of the request above still arrives in the trap.
    XCloseDisplay(display_);
}

bool X11HolderWindow::open(Window parent, int width, int height, const char* title) {
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return false;
    XWindowAttributes parentAttributes{};
    if (parent == 0 || XGetWindowAttributes(display_, parent, &parentAttributes) == 0 || trap.caughtError())
        return false;

    // The parent's visual and depth: the editor's window inside covers every
    // pixel, and brings its own TrueColor visual where the parent's is not.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0;
    attributes.event_mask = StructureNotifyMask;
    window_ =
        XCreateWindow(display_, parent, 0, 0, static_cast<unsigned>(side(width)), static_cast<unsigned>(side(height)),
                      0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (window_ == 0) return false;
    setSizeHints(width, height);
    if (topLevel_) {
        XStoreName(display_, window_, title != nullptr ? title : "");
        XClassHint classHint{};
        char className[] = "Oscinda";
        classHint.res_name = className;
        classHint.res_class = className;
        XSetClassHint(display_, window_, &classHint);
        deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        if (deleteWindow_ != 0) XSetWMProtocols(display_, window_, &deleteWindow_, 1);
    } else {
        // Shown with the host's window; a top-level one waits for show().
        XMapWindow(display_, window_);
    }
    if (!trap.sync() || connectionLost_) {
        // Not ours to keep: the server may have made it all the same.
        if (!connectionLost_) XDestroyWindow(display_, window_);
        window_ = 0;
        return false;
    }
    return true;
}

void X11HolderWindow::setSizeHints(int width, int height) {
    XSizeHints hints{};
    // Embedded: the size the host should give the window (suil, Gtk's and
    // Qt's wrappers read it). A top-level window keeps exactly that size.
    hints.flags = PBaseSize;
    hints.base_width = side(width);
    hints.base_height = side(height);
    if (topLevel_) {
        hints.flags |= PMinSize | PMaxSize;
        hints.min_width = hints.max_width = side(width);
        hints.min_height = hints.max_height = side(height);
    }
    XSetWMNormalHints(display_, window_, &hints);
}

void* X11HolderWindow::nativeHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_)); }

void X11HolderWindow::resize(int width, int height) {
    if (!isAlive()) return;
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return;
    setSizeHints(width, height);
    XResizeWindow(display_, window_, static_cast<unsigned>(side(width)), static_cast<unsigned>(side(height)));
    XFlush(display_);
}

void X11HolderWindow::show() {
    if (!isAlive()) return;
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return;
    XMapRaised(display_, window_);
    XFlush(display_);
}

void X11HolderWindow::hide() {
    if (!isAlive()) return;
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return;
    XUnmapWindow(display_, window_);
    // A top-level window is withdrawn as ICCCM asks, so that a window
    // manager lets go of it.
    if (topLevel_) {
        XEvent withdrawn{};
        withdrawn.xunmap.type = UnmapNotify;
        withdrawn.xunmap.event = DefaultRootWindow(display_);
        withdrawn.xunmap.window = window_;
        XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &withdrawn);
    }
    XFlush(display_);
}

bool X11HolderWindow::takeCloseRequest() {
    if (!isAlive()) return false;
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return false;  // the events wait for the next call
    bool closeRequested = false;
    while (isAlive() && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == window_) destroyed_ = true;
        if (event.type == ClientMessage && event.xclient.window == window_ && event.xclient.format == 32 &&
            deleteWindow_ != 0 && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_)
            closeRequested = true;
    }
    if (closeRequested) hide();
    return closeRequested;
}

void X11HolderWindow::onConnectionLost(Display* /*display*/, void* self) {
    static_cast<X11HolderWindow*>(self)->connectionLost_ = true;
}
