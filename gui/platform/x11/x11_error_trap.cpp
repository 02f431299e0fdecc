#include "gui/platform/x11/x11_error_trap.h"

#include <atomic>
#include <mutex>
#include <thread>

// A thread inside a trap and its innermost trap. The row is in use while
// innermost is not null; only its thread sets it, and the trap chain hanging
// from it is only ever read by that thread (from inside Xlib, inside those
// traps), so the handlers read the table without any lock.
struct X11ErrorTrap::ThreadRow {
    std::atomic<std::thread::id> thread{};
    std::atomic<X11ErrorTrap*> innermost{nullptr};
};

static_assert(std::atomic<std::thread::id>::is_always_lock_free && std::atomic<X11ErrorTrap*>::is_always_lock_free,
              "the handlers read the table inside Xlib, where no lock may be taken");

namespace {

// Guards installing and restoring, and taking and giving back rows. The
// handlers do without it: they run inside Xlib, where taking a lock of ours
// could meet a thread that holds ours and waits for Xlib's.
std::mutex handlerGate;
int trapsSet = 0;  // traps alive on every thread together
std::atomic<XErrorHandler> previousErrorHandler{nullptr};
std::atomic<XIOErrorHandler> previousConnectionHandler{nullptr};

X11ErrorTrap::ThreadRow threadRows[X11ErrorTrap::kThreadRows];

// The row of the calling thread, or null when it has no trap set. The
// thread's id is stored before the trap that marks the row in use, so a row
// that reads as this thread's was written by this thread.
X11ErrorTrap::ThreadRow* rowOfThisThread() {
    const std::thread::id self = std::this_thread::get_id();
    for (X11ErrorTrap::ThreadRow& row : threadRows)
        if (row.innermost.load() != nullptr && row.thread.load() == self) return &row;
    return nullptr;
}

X11ErrorTrap::ThreadRow* freeRow() {
    for (X11ErrorTrap::ThreadRow& row : threadRows)
        if (row.innermost.load() == nullptr) return &row;
    return nullptr;
}

X11ErrorTrap* innermostTrapOfThisThread() {
    X11ErrorTrap::ThreadRow* row = rowOfThisThread();
    return row != nullptr ? row->innermost.load() : nullptr;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
    std::lock_guard<std::mutex> lock(handlerGate);
    ThreadRow* row = rowOfThisThread();
    if (row == nullptr) row = freeRow();
    if (row == nullptr) return;  // the table is full: not set
    if (trapsSet++ == 0) {
        previousErrorHandler = XSetErrorHandler(&X11ErrorTrap::onError);
        previousConnectionHandler = XSetIOErrorHandler(&X11ErrorTrap::onConnectionLost);
    }
    outer_ = row->innermost.load();
    row->thread.store(std::this_thread::get_id());
    row->innermost.store(this);
    row_ = row;
}

X11ErrorTrap::~X11ErrorTrap() {
    if (row_ == nullptr) return;
    std::lock_guard<std::mutex> lock(handlerGate);
    row_->innermost.store(outer_);  // the last trap of the thread gives the row back
    if (--trapsSet == 0) {
        // Put the previous handlers back, unless ours were replaced meanwhile.
        const XErrorHandler current = XSetErrorHandler(previousErrorHandler.load());
        if (current != &X11ErrorTrap::onError) XSetErrorHandler(current);
        const XIOErrorHandler currentConnection = XSetIOErrorHandler(previousConnectionHandler.load());
        if (currentConnection != &X11ErrorTrap::onConnectionLost) XSetIOErrorHandler(currentConnection);
    }
}

bool X11ErrorTrap::sync() {
    XSync(display_, False);
    return errorCount_ == 0;
}

int X11ErrorTrap::onError(Display* display, XErrorEvent* error) {
    for (X11ErrorTrap* trap = innermostTrapOfThisThread(); trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display) {
            ++trap->errorCount_;
            trap->lastErrorCode_ = error->error_code;
            return 0;
        }
    }
    const XErrorHandler forward = previousErrorHandler.load();
    return forward != nullptr ? forward(display, error) : 0;
}

int X11ErrorTrap::onConnectionLost(Display* display) {
    for (X11ErrorTrap* trap = innermostTrapOfThisThread(); trap != nullptr; trap = trap->outer_)
        if (trap->display_ == display) return 0;
    const XIOErrorHandler forward = previousConnectionHandler.load();
    return forward != nullptr ? forward(display) : 0;
}
