// Debian's jalv running the bundle with its X11 UI, as a user runs it, on
// servers of the session's own: an Xvfb on a free display, and a JACK server
// on the dummy driver under a name no other run uses. jalv.gtk3 embeds the
// UI in its window; console jalv (-s) has the UI show a window of its own.
// The UI logs what the host gave it (OSCINDA_LV2_UI_LOG). Everything the
// session started ends with it; a program that is missing or does not come
// up ends it with a SessionError saying which.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/cpoint.h"
#include "gui/pixel_buffer.h"
#include "tests/lv2/child_process.h"

class XvfbServer;

class SessionError : public std::runtime_error {
public:
    explicit SessionError(const std::string& message) : std::runtime_error(message) {}
};

struct JalvOptions {
    bool console = false;               // jalv -s, else jalv.gtk3
    std::vector<std::string> controls;  // jalv's -c SYMBOL=VALUE
    std::string workFolder;             // the programs' output and the captures
    std::string lv2Path;                // a folder holding the bundle alone, then the system's
    std::string preload;                // LD_PRELOAD for jalv (the sanitizers' run-times)
    // The root window's RESOURCE_MANAGER before jalv starts ("Xft.dpi:\t192\n"
    // for a 200 % screen); empty: none.
    std::string displayResources;
};

class JalvSession {
public:
    explicit JalvSession(const JalvOptions& options);
    ~JalvSession();
    JalvSession(const JalvSession&) = delete;
    JalvSession& operator=(const JalvSession&) = delete;

    // The session's connection to its X server.
    Display* display() const { return display_; }
    // The shown top-level window titled "Oscinda"; throws when none comes.
    Window waitForWindow(std::chrono::milliseconds limit);
    // What the window shows, children included; empty when it cannot be
    // read (not shown, or gone).
    PixelBuffer capture(Window window);
    // Captures until picture shows somewhere in the window, pixel for
    // pixel; where it shows, or nothing by the limit (last: the last capture).
    std::optional<CPoint> waitForPicture(Window window, const PixelBuffer& picture, std::chrono::milliseconds limit,
                                         PixelBuffer& last);

    // A point of the window on the screen.
    CPoint onScreen(Window window, CPoint point);

    bool hostRunning() { return host_->running(); }
    ChildProcess& host() { return *host_; }
    std::string hostOutput() const;
    std::string hostErrors() const;
    // The UI's log lines ("oscinda-ui: ..."), in order.
    std::vector<std::string> uiLog() const;
    // Every value jalv printed for the port (--print-controls / -p).
    std::vector<float> printedValues(const std::string& symbol) const;

private:
    std::string workFolder_;
    std::unique_ptr<XvfbServer> xvfb_;
    std::unique_ptr<ChildProcess> jack_;
    std::unique_ptr<ChildProcess> host_;
    Display* display_ = nullptr;
};

// Where needle shows in haystack pixel for pixel (its top left corner), or nothing.
std::optional<CPoint> findPicture(const PixelBuffer& haystack, const PixelBuffer& needle);
