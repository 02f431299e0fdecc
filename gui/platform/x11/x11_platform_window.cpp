#include "gui/platform/x11/x11_platform_window.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "gui/flag_scope.h"
#include "gui/platform/x11/x11_error_trap.h"
#include "gui/platform/x11/x11_key_map.h"
#include "gui/platform/x11/x11_pointer.h"

namespace {

// Far beyond any editor; keeps every size inside the protocol's 16 bits.
constexpr int kMaxWindowSide = 16384;

constexpr CButtonState kModifierButtons = kShift | kControl | kAlt;

constexpr long kEventMask =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
// Added while the frame wants keys.
constexpr long kKeyEventMask = KeyPressMask | KeyReleaseMask;

int nativeByteOrder() {
    const std::uint32_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
}

}  // namespace

std::unique_ptr<X11PlatformWindow> X11PlatformWindow::create(void* parent, const CRect& size,
                                                             PlatformWindowListener& listener) {
    if (parent == nullptr) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    std::unique_ptr<X11PlatformWindow> window(new (std::nothrow) X11PlatformWindow(display, listener));
    if (!window) {
        XCloseDisplay(display);
        return nullptr;
    }
    // A window that fails to open frees what it made as it goes.
    if (!window->open(static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent)), size)) return nullptr;
    return window;
}

X11PlatformWindow::X11PlatformWindow(Display* display, PlatformWindowListener& listener)
    : display_(display), listener_(listener) {
    // Without this a lost server connection would end the host's process.
    XSetIOErrorExitHandler(display_, &X11PlatformWindow::onConnectionLost, this);
}

X11PlatformWindow::~X11PlatformWindow() {
    // Even a trap that could not be set leaves the connection to be closed:
    // that happens only with more threads inside X calls than any host runs.
    X11ErrorTrap trap(display_);
    // Freed even with the connection lost: the GC's memory is on our side,
    // and Xlib sends nothing on a connection it knows is gone.
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    if (!connectionLost_) {
        if (window_ != 0 && !destroyedByHost_) XDestroyWindow(display_, window_);
        if (ownColormap_ != 0) XFreeColormap(display_, ownColormap_);
    }
    // Closing syncs: errors of the requests above still arrive inside the trap.
    XCloseDisplay(display_);
}

// Every resource is checked as it is made: a null one (Xlib could not
// allocate its side of it) or a request the server refused ends the opening,
// and the frame draws offscreen instead of using it later.
bool X11PlatformWindow::open(Window parent, const CRect& size) {
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return false;
    XWindowAttributes parentAttributes{};
    if (parent == 0 || XGetWindowAttributes(display_, parent, &parentAttributes) == 0 || trap.caughtError())
        return false;

    Screen* screen = parentAttributes.screen;
    Visual* visual = DefaultVisualOfScreen(screen);
    int depth = DefaultDepthOfScreen(screen);
    Colormap colormap = DefaultColormapOfScreen(screen);
    if (visual->c_class != TrueColor) {
        XVisualInfo info{};
        if (XMatchVisualInfo(display_, XScreenNumberOfScreen(screen), 24, TrueColor, &info) == 0) return false;
        visual = info.visual;
        depth = info.depth;
        ownColormap_ = XCreateColormap(display_, RootWindowOfScreen(screen), visual, AllocNone);
        if (ownColormap_ == 0) return false;
        colormap = ownColormap_;
    }

    width_ = std::clamp(size.width(), 1, kMaxWindowSide);
    height_ = std::clamp(size.height(), 1, kMaxWindowSide);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // we paint every exposed pixel
    attributes.border_pixel = 0;          // both needed when the depth differs from the parent's
    attributes.colormap = colormap;
    attributes.event_mask = kEventMask;
    window_ =
        XCreateWindow(display_, parent, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0, depth,
                      InputOutput, visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    if (window_ == 0) return false;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    if (gc_ == nullptr) return false;
    XMapWindow(display_, window_);
    if (!trap.sync() || connectionLost_) return false;

    parent_ = parent;
    visual_ = visual;
    depth_ = depth;
    format_ = X11PixelFormat(visual->red_mask, visual->green_mask, visual->blue_mask);
    created_ = true;
    return true;
}

void* X11PlatformWindow::nativeHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_)); }

void X11PlatformWindow::setKeysWanted(bool wanted) {
    if (wanted == keysWanted_ || !isAlive()) return;
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return;  // the frame says it again at its next click
    XSelectInput(display_, window_, wanted ? kEventMask | kKeyEventMask : kEventMask);
    XFlush(display_);
    keysWanted_ = wanted;
}

void X11PlatformWindow::processEvents() {
    // A listener may make the host call the idle again from inside an event.
    if (processing_ || !isAlive()) return;
    FlagScope processing(processing_);
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return;  // the events wait for the next idle
    while (isAlive() && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        dispatch(event);
    }
}

void X11PlatformWindow::dispatch(XEvent& event) {
    switch (event.type) {
    case Expose: {
        const XExposeEvent& expose = event.xexpose;
        exposed_.unite(CRect(expose.x, expose.y, expose.x + expose.width, expose.y + expose.height));
        if (expose.count == 0) {  // the last of a series
            const CRect area = exposed_;
            exposed_ = CRect();
            // The listener draws what changed; the area goes out here, once.
            listener_.onPlatformExpose(area);
            present(area);
        }
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& button = event.xbutton;
        const CPoint where(button.x, button.y);
        const CButtonState state = pointerStateOf(button.state);
        const CButtonState pressed = pointerButtonOf(button.button);
        const int notches = wheelNotchesOf(button.button);
        if (event.type == ButtonPress && notches != 0) {
            listener_.onPlatformWheel(where, static_cast<float>(notches), state);
        } else if (pressed != 0) {
            // The button that changed, with the modifiers held.
            const CButtonState buttons = pressed | (state & kModifierButtons);
            if (event.type == ButtonPress)
                listener_.onPlatformMouseDown(where, buttons);
            else
                listener_.onPlatformMouseUp(where, buttons);
        }
        break;
    }
    case MotionNotify: {
        // Only the latest of a run of motions matters.
        XEvent latest = event;
        while (XEventsQueued(display_, QueuedAlready) > 0) {
            XEvent next;
            XPeekEvent(display_, &next);
            if (next.type != MotionNotify) break;
            XNextEvent(display_, &latest);
        }
        const XMotionEvent& motion = latest.xmotion;
        listener_.onPlatformMouseMoved(CPoint(motion.x, motion.y), pointerStateOf(motion.state));
        break;
    }
    case KeyPress:
    case KeyRelease: dispatchKey(event.xkey); break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window_) destroyedByHost_ = true;
        break;
    case ConfigureNotify:
        if (event.xconfigure.window == window_) positionInParent_ = CPoint(event.xconfigure.x, event.xconfigure.y);
        break;
    case ReparentNotify:
        if (event.xreparent.window == window_) {
            parent_ = event.xreparent.parent;
            positionInParent_ = CPoint(event.xreparent.x, event.xreparent.y);
        }
        break;
    default: break;
    }
}

void X11PlatformWindow::dispatchKey(XKeyEvent& event) {
    char text[16];
    KeySym keysym = NoSymbol;
    XLookupString(&event, text, sizeof text, &keysym, nullptr);
    const KeyEvent key = keyEventOf(keysym, event.state);
    const bool named = key.character != 0 || key.virt != 0;  // modifiers alone are not
    const std::size_t keycode = event.keycode % takenPresses_.size();
    bool taken = false;
    if (event.type == KeyPress) {
        taken = named && listener_.onPlatformKeyDown(key);
        takenPresses_.set(keycode, taken);
    } else {
        taken = (named && listener_.onPlatformKeyUp(key)) || takenPresses_.test(keycode);
        takenPresses_.reset(keycode);
    }
    if (!taken) passToHost(event);
}

// As the server would have delivered it had the window not selected keys:
// reported on the parent, over our window, at the pointer's place there.
void X11PlatformWindow::passToHost(const XKeyEvent& event) {
    if (!isAlive()) return;
    XEvent passed{};
    passed.xkey = event;
    passed.xkey.window = parent_;
    passed.xkey.subwindow = window_;
    passed.xkey.x = event.x + positionInParent_.h;
    passed.xkey.y = event.y + positionInParent_.v;
    XSendEvent(display_, parent_, True, event.type == KeyPress ? KeyPressMask : KeyReleaseMask, &passed);
    XFlush(display_);
}

void X11PlatformWindow::present(const CRect& area) {
    if (!isAlive()) return;
    const PixelBuffer& pixels = listener_.platformPixels();
    CRect shown = area;
    shown.bound(pixels.bounds());
    shown.bound(CRect(0, 0, width_, height_));
    if (shown.isEmpty()) return;
    X11ErrorTrap trap(display_);
    if (!trap.isSet()) return;
    putPixels(shown);
    XFlush(display_);
}

void X11PlatformWindow::putPixels(const CRect& area) {
    const PixelBuffer& pixels = listener_.platformPixels();
    const auto width = static_cast<unsigned>(area.width());
    const auto height = static_cast<unsigned>(area.height());
    if (format_.isNative()) {
        // The buffer as it is: an image over the whole buffer, of which the
        // area goes out. Xlib swaps bytes if the server's order differs.
        XImage* image = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                     static_cast<unsigned>(pixels.width()), static_cast<unsigned>(pixels.height()), 32,
                                     pixels.width() * 4);
        if (image == nullptr) return;
        if (image->bits_per_pixel == 32) {
            image->data = reinterpret_cast<char*>(const_cast<Pixel*>(pixels.data()));
            image->byte_order = nativeByteOrder();
            XPutImage(display_, window_, gc_, image, area.left, area.top, area.left, area.top, width, height);
            image->data = nullptr;  // the buffer is not the image's to free
            XDestroyImage(image);
            return;
        }
        XDestroyImage(image);
    }
    // Any other TrueColor layout: the area converted pixel by pixel.
    XImage* image =
        XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr, width, height, 32, 0);
    if (image == nullptr) return;
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return;
    }
    for (int y = 0; y < area.height(); ++y) {
        const Pixel* row = pixels.row(area.top + y) + area.left;
        for (int x = 0; x < area.width(); ++x) XPutPixel(image, x, y, format_.valueOf(row[x]));
    }
    XPutImage(display_, window_, gc_, image, 0, 0, area.left, area.top, width, height);
    XDestroyImage(image);  // frees the converted pixels too
}

void X11PlatformWindow::onConnectionLost(Display* /*display*/, void* self) {
    static_cast<X11PlatformWindow*>(self)->connectionLost_ = true;
}
