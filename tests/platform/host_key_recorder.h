// The keys a host's window receives: key presses and releases selected on it
// through the host's connection, each one kept as it arrives.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

struct ReceivedKey {
    int type;  // KeyPress or KeyRelease
    KeySym keysym;
    bool synthetic;  // sent by a client (XSendEvent), not made by the server
    Window subwindow;
    int x;
    int y;
};

class HostKeyRecorder {
public:
    HostKeyRecorder(Display* display, Window window) : display_(display) {
        XSelectInput(display_, window, KeyPressMask | KeyReleaseMask);
        XSync(display_, False);
    }

    // Takes every event waiting on the host's connection.
    void collect() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != KeyPress && event.type != KeyRelease) continue;
            XKeyEvent& key = event.xkey;
            keys.push_back({key.type, XLookupKeysym(&key, 0), key.send_event != 0, key.subwindow, key.x, key.y});
        }
    }
    bool received(int type, KeySym keysym) const {
        for (const ReceivedKey& key : keys)
            if (key.type == type && key.keysym == keysym) return true;
        return false;
    }

    std::vector<ReceivedKey> keys;

private:
    Display* display_;
};
