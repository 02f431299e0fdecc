// The X11 backend under a real X server: what it presents is what the
// server holds, and the server's events reach the listener with the right
// place, buttons, keys and modifiers.

// gtest before any X11 header: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gui/platform/x11/x11_key_map.h"
#include "tests/platform/host_key_recorder.h"
#include "tests/platform/x11_window_fixture.h"
#include "tests/support/row_name.h"

namespace {

// Copies the buffer's width times height values into a vector, in the same form `pixelsOf`
// returns, so the two can be compared directly; a buffer with no pixels gives an empty vector.
std::vector<std::uint32_t> bufferPixels(const PixelBuffer& pixels) {
    return std::vector<std::uint32_t>(pixels.data(), pixels.data() + pixels.width() * pixels.height());
}

using X11PresentTest = X11WindowFixture;

// The server shows the presented image only after a round trip, so the test polls; the `EXPECT_EQ`
// afterwards repeats the comparison so a failure prints both vectors.
TEST_F(X11PresentTest, PresentedPixelsComeBackIdentical) {
    auto window = openWindow();
    paintGradient(listener.pixels);
    window->present(listener.pixels.bounds());
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(pollUntil([&] { shown = host->pixelsOf(windowOf(*window), kWidth, kHeight); },
                          [&] { return shown == bufferPixels(listener.pixels); }));
    EXPECT_EQ(shown, bufferPixels(listener.pixels));
}

// Shows a whole first picture, then presents only part of a second: pixels outside that part must
// still be the first picture's.
TEST_F(X11PresentTest, PresentShowsThatAreaAndNoOther) {
    auto window = openWindow();
    paintGradient(listener.pixels, 0);
    window->present(listener.pixels.bounds());
    const PixelBuffer before = listener.pixels;
    paintGradient(listener.pixels, 41);
    // Left, top, right and bottom; the loops below treat right and bottom as exclusive, so the
    // area is 58 by 48 pixels.
    const CRect area(13, 7, 71, 55);
    window->present(area);

    // The expected image is the first picture with only the area copied from the repainted buffer;
    // if present sent more than the area, pixels outside it would differ.
    PixelBuffer expected = before;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) expected.at(x, y) = listener.pixels.at(x, y);
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(pollUntil([&] { shown = host->pixelsOf(windowOf(*window), kWidth, kHeight); },
                          [&] { return shown == bufferPixels(expected); }));
    EXPECT_EQ(shown, bufferPixels(expected));
}

TEST_F(X11PresentTest, AreasBeyondTheBufferAreClippedNotRefused) {
    auto window = openWindow();
    paintGradient(listener.pixels);
    // An area far larger than the buffer on every side must be cut down to the buffer and shown
    // whole, not rejected.
    window->present(CRect(-500, -500, 5000, 5000));
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(pollUntil([&] { shown = host->pixelsOf(windowOf(*window), kWidth, kHeight); },
                          [&] { return shown == bufferPixels(listener.pixels); }));
    // A buffer smaller than the window, then none at all: nothing outside it
    // is read, and nothing fails.
    listener.pixels = PixelBuffer(10, 10, 0xFF00FF00u);
    // The 10 by 10 buffer is smaller than the area asked for, so only its own pixels may be read.
    window->present(CRect(0, 0, kWidth, kHeight));
    listener.pixels = PixelBuffer();
    // A default `PixelBuffer` is used here as the buffer with no pixels; present must do nothing
    // and raise no X error.
    window->present(CRect(0, 0, kWidth, kHeight));
    host->sync();
    EXPECT_TRUE(window->isAlive());
    EXPECT_EQ(HostConnection::hostErrors(), 0);
}

// Two synthetic Expose events form one series, because the first carries a count of 1 and the last
// a count of 0.
TEST_F(X11PresentTest, ExposeSeriesArrivesOnceUnitedAndIsShown) {
    auto window = openWindow();
    listener.pixels = PixelBuffer(kWidth, kHeight, 0xFF3366CCu);
    XEvent first{};
    first.type = Expose;
    first.xexpose.x = 5;
    first.xexpose.y = 6;
    first.xexpose.width = 10;
    first.xexpose.height = 10;
    first.xexpose.count = 1;  // one more follows
    XEvent last = first;
    last.xexpose.x = 30;
    last.xexpose.y = 40;
    last.xexpose.width = 20;
    last.xexpose.height = 5;
    last.xexpose.count = 0;
    host->send(windowOf(*window), first, ExposureMask);
    host->send(windowOf(*window), last, ExposureMask);

    // Waits until the listener has any expose call; the size check that follows proves the series
    // produced exactly one.
    ASSERT_TRUE(waitFor(*window, [&] { return !listener.callsOf("expose").empty(); }));
    const std::vector<ListenerCall> exposes = listener.callsOf("expose");
    ASSERT_EQ(exposes.size(), 1u);
    // The union of (5,6,10,10) and (30,40,20,5): left 5, top 6, right 30+20=50, bottom 40+5=45.
    EXPECT_EQ(exposes[0].area, CRect(5, 6, 50, 45));
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(pollUntil([&] { shown = host->pixelsOf(windowOf(*window), kWidth, kHeight); },
                          [&] {
                              // Checks the union's top-left pixel (5,6) and bottom-right pixel
                              // (49,44) at index y times kWidth plus x; the size test comes first
                              // so both indexes are in range.
                              return shown.size() == kWidth * kHeight && shown[6 * kWidth + 5] == 0xFF3366CCu &&
                                     shown[44 * kWidth + 49] == 0xFF3366CCu;
                          }));
}

// One event sent to the backend's window, and the one call it must cause.
struct EventRow {
    std::string name;
    // A function of the display, because key events need keycodes from the server's own keyboard
    // mapping.
    std::function<XEvent(Display*)> event;
    // The event mask passed to `send`, which must match the event's type for the window to receive
    // it.
    long mask;
    // Only the fields the test compares matter; the rest stay at their defaults.
    ListenerCall expected;
    friend void PrintTo(const EventRow& row, std::ostream* out) { *out << row.name; }
};

// Builds a button event whose `state` is the button and modifier mask as it was before the event,
// as X reports it.
XEvent button(int type, unsigned int number, int x, int y, unsigned int state) {
    XEvent event{};
    event.type = type;
    event.xbutton.button = number;
    event.xbutton.x = x;
    event.xbutton.y = y;
    // Far from x and y: the listener must get window coordinates.
    event.xbutton.x_root = x + 500;
    event.xbutton.y_root = y + 300;
    event.xbutton.state = state;
    // `same_screen` is set as it would be for a real pointer event on the window's screen.
    event.xbutton.same_screen = True;
    return event;
}

XEvent motion(int x, int y, unsigned int state) {
    XEvent event{};
    event.type = MotionNotify;
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.x_root = x + 500;
    event.xmotion.y_root = y + 300;
    event.xmotion.state = state;
    event.xmotion.same_screen = True;
    return event;
}

// The keycode is looked up on the display passed in at send time, so the row works with whatever
// keymap the server has; x and y stay zero.
std::function<XEvent(Display*)> key(int type, KeySym keysym, unsigned int state) {
    return [=](Display* display) {
        XEvent event{};
        event.type = type;
        event.xkey.keycode = XKeysymToKeycode(display, keysym);
        event.xkey.state = state;
        event.xkey.same_screen = True;
        return event;
    };
}

// Wraps a ready-made event for rows whose event does not depend on the display.
std::function<XEvent(Display*)> fixed(XEvent event) {
    return [=](Display*) { return event; };
}

// `distance` stays 0 except for wheel rows, and the test compares it exactly.
ListenerCall pointerCall(const char* kind, int x, int y, CButtonState buttons, float distance = 0.0f) {
    ListenerCall call;
    call.kind = kind;
    call.where = CPoint(x, y);
    call.buttons = buttons;
    call.distance = distance;
    return call;
}

ListenerCall keyCall(const char* kind, std::int32_t character, unsigned char virt, unsigned char modifier) {
    ListenerCall call;
    call.kind = kind;
    call.key.character = character;
    call.key.virt = virt;
    call.key.modifier = modifier;
    return call;
}

class X11EventTest : public X11WindowFixture, public testing::WithParamInterface<EventRow> {};

TEST_P(X11EventTest, ReachesTheListener) {
    const EventRow& row = GetParam();
    auto window = openWindow();
    // Keys reach the window only while the listener wants them.
    window->setKeysWanted(true);
    // The key selection reaches the server asynchronously, so the test polls (with no action)
    // until the host's connection sees `KeyPressMask` before it sends.
    ASSERT_TRUE(pollUntil([] {}, [&] { return (host->eventsSelectedOn(windowOf(*window)) & KeyPressMask) != 0; }));
    host->send(windowOf(*window), row.event(host->display()), row.mask);
    ASSERT_TRUE(waitFor(*window, [&] { return !listener.calls.empty(); })) << "no call arrived";
    // Exactly one call is allowed, so an extra call caused by the same event fails the row.
    ASSERT_EQ(listener.calls.size(), 1u);
    const ListenerCall& call = listener.calls[0];
    const ListenerCall& expected = row.expected;
    EXPECT_EQ(call.kind, expected.kind);
    EXPECT_EQ(call.where, expected.where);
    EXPECT_EQ(call.buttons, expected.buttons);
    EXPECT_EQ(call.distance, expected.distance);
    EXPECT_EQ(call.key.character, expected.key.character);
    EXPECT_EQ(call.key.virt, expected.key.virt);
    EXPECT_EQ(call.key.modifier, expected.key.modifier);
}

// In these rows a press or release reports only its own button plus modifiers (a left release with
// right held gives `kLButton`), while wheel and motion report the held buttons; Shift gives
// modifier 1, Alt 2 and Control 4.
INSTANTIATE_TEST_SUITE_P(
    Table, X11EventTest,
    testing::Values(
        EventRow{"left_press_with_shift", fixed(button(ButtonPress, Button1, 17, 23, ShiftMask)), ButtonPressMask,
                 pointerCall("down", 17, 23, kLButton | kShift)},
        EventRow{"middle_press_with_alt", fixed(button(ButtonPress, Button2, 0, 0, Mod1Mask)), ButtonPressMask,
                 pointerCall("down", 0, 0, kMButton | kAlt)},
        EventRow{"right_release_with_control",
                 fixed(button(ButtonRelease, Button3, 119, 89, Button3Mask | ControlMask)), ButtonReleaseMask,
                 pointerCall("up", 119, 89, kRButton | kControl)},
        EventRow{"left_release_while_right_held",
                 fixed(button(ButtonRelease, Button1, 4, 5, Button1Mask | Button3Mask)), ButtonReleaseMask,
                 pointerCall("up", 4, 5, kLButton)},
        EventRow{"wheel_up", fixed(button(ButtonPress, Button4, 60, 30, 0)), ButtonPressMask,
                 pointerCall("wheel", 60, 30, 0, 1.0f)},
        EventRow{"wheel_down_with_left_held_and_shift",
                 fixed(button(ButtonPress, Button5, 8, 9, Button1Mask | ShiftMask)), ButtonPressMask,
                 pointerCall("wheel", 8, 9, kLButton | kShift, -1.0f)},
        EventRow{"drag_with_left_and_control", fixed(motion(40, 50, Button1Mask | ControlMask)), PointerMotionMask,
                 pointerCall("moved", 40, 50, kLButton | kControl)},
        EventRow{"move_outside_the_window", fixed(motion(-3, 200, 0)), PointerMotionMask,
                 pointerCall("moved", -3, 200, 0)},
        EventRow{"letter_with_shift", key(KeyPress, XK_a, ShiftMask), KeyPressMask, keyCall("keydown", 'A', 0, 1)},
        EventRow{"digit_with_control", key(KeyPress, XK_7, ControlMask), KeyPressMask, keyCall("keydown", '7', 0, 4)},
        EventRow{"left_arrow", key(KeyPress, XK_Left, 0), KeyPressMask, keyCall("keydown", 0, 11, 0)},
        EventRow{"escape_with_alt", key(KeyPress, XK_Escape, Mod1Mask), KeyPressMask, keyCall("keydown", 0, 6, 2)},
        EventRow{"return", key(KeyPress, XK_Return, 0), KeyPressMask, keyCall("keydown", 0, 4, 0)},
        EventRow{"space", key(KeyPress, XK_space, 0), KeyPressMask, keyCall("keydown", ' ', 7, 0)},
        EventRow{"f5_released_with_control", key(KeyRelease, XK_F5, ControlMask), KeyReleaseMask,
                 keyCall("keyup", 0, 44, 4)},
        EventRow{"page_down_released", key(KeyRelease, XK_Page_Down, 0), KeyReleaseMask, keyCall("keyup", 0, 16, 0)}),
    rowName<EventRow>);

// Until a view wants keys the window selects none, and X passes every key
// over it up to the host's windows untouched.
TEST_F(X11WindowFixture, KeysAreSelectedOnlyWhileWanted) {
    auto window = openWindow();
    const Window target = windowOf(*window);
    // Reads the server's record of the mask the backend's connection selected on the window, not
    // the backend's own state.
    const auto keysSelected = [&] { return (host->eventsSelectedOn(target) & (KeyPressMask | KeyReleaseMask)) != 0; };
    EXPECT_FALSE(keysSelected());
    window->setKeysWanted(true);
    // As in the event table, the change reaches the server asynchronously, so both directions are
    // polled.
    EXPECT_TRUE(pollUntil([] {}, keysSelected));
    window->setKeysWanted(false);
    EXPECT_TRUE(pollUntil([] {}, [&] { return !keysSelected(); }));
    // Everything else stays selected.
    const long pointer = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;
    // Turning keys off must clear only the key bits, leaving pointer and exposure selection in
    // place.
    EXPECT_EQ(host->eventsSelectedOn(target) & pointer, pointer);
}

// Takes the press of the up arrow and nothing else, as a frame does with a
// slider clicked.
class UpArrowListener : public RecordingListener {
public:
    using RecordingListener::RecordingListener;
    // Records every press but returns true only for the up arrow; the return value tells the
    // backend whether the key was taken.
    bool onPlatformKeyDown(const KeyEvent& key) override {
        RecordingListener::onPlatformKeyDown(key);
        return key.virt == kKeyUp;
    }
    // Never takes a release, so a taken key's release being withheld from the host (see the table)
    // has to come from the backend itself.
    bool onPlatformKeyUp(const KeyEvent& key) override {
        RecordingListener::onPlatformKeyUp(key);
        return false;
    }
};

using KeyEvent = std::pair<int, KeySym>;  // KeyPress or KeyRelease, and the key

// Keys sent to the window while it wants keys, and those of them the host's
// window receives.
struct PassRow {
    std::string name;
    std::vector<KeyEvent> sent;
    std::vector<KeyEvent> reachingHost;
    friend void PrintTo(const PassRow& row, std::ostream* out) { *out << row.name; }
};

class X11KeyPassTest : public X11WindowFixture, public testing::WithParamInterface<PassRow> {};

TEST_P(X11KeyPassTest, KeysTheListenerLeavesGoToTheHost) {
    const PassRow& row = GetParam();
    UpArrowListener upArrow(kWidth, kHeight);
    auto window = createPlatformWindow(handleOf(parent), CRect(0, 0, kWidth, kHeight), upArrow);
    ASSERT_NE(window->nativeHandle(), nullptr);
    const Window panel = windowOf(*window);
    // Records the key events that arrive at the host's parent window.
    HostKeyRecorder hostKeys(host->display(), parent);
    // The host moves the panel inside its window: the keys it gets back are
    // placed in its own window's coordinates.
    constexpr int kPanelX = 10;
    constexpr int kPanelY = 20;
    XMoveWindow(host->display(), panel, kPanelX, kPanelY);
    window->setKeysWanted(true);
    ASSERT_TRUE(pollUntil([] {}, [&] { return (host->eventsSelectedOn(panel) & KeyPressMask) != 0; }));

    constexpr int kPointerX = 30;
    constexpr int kPointerY = 40;
    std::vector<KeyEvent> sent = row.sent;
    // Keys are handled in order, so once this last F12 reaches the host every key sent before it
    // has been dealt with.
    sent.emplace_back(KeyPress, XK_F12);  // the last one, left to the host
    for (const auto& [type, keysym] : sent) {
        // Builds the event for the host's display and calls the returned function at once.
        XEvent event = key(type, keysym, 0)(host->display());
        event.xkey.x = kPointerX;
        event.xkey.y = kPointerY;
        host->send(panel, event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
    }
    ASSERT_TRUE(waitFor(*window, [&] {
        hostKeys.collect();
        return hostKeys.received(KeyPress, XK_F12);
    })) << "the last key never reached the host";

    std::vector<KeyEvent> reached;
    for (const ReceivedKey& received : hostKeys.keys) {
        // The sentinel is left out of the comparison with the row's expected keys.
        if (received.keysym == XK_F12) continue;
        reached.emplace_back(received.type, received.keysym);
        EXPECT_EQ(received.subwindow, panel);
        // Panel offset plus pointer position: 10+30=40 across and 20+40=60 down.
        EXPECT_EQ(received.x, kPanelX + kPointerX);
        EXPECT_EQ(received.y, kPanelY + kPointerY);
    }
    EXPECT_EQ(reached, row.reachingHost);
}

// A lone release passes on because its press was never taken, and a taken key pressed twice is
// withheld both times, so the backend decides for each press anew.
INSTANTIATE_TEST_SUITE_P(
    Table, X11KeyPassTest,
    testing::Values(PassRow{"unused_key",
                            {{KeyPress, XK_space}, {KeyRelease, XK_space}},
                            {{KeyPress, XK_space}, {KeyRelease, XK_space}}},
                    PassRow{"taken_key_and_its_release", {{KeyPress, XK_Up}, {KeyRelease, XK_Up}}, {}},
                    PassRow{"modifier_alone",
                            {{KeyPress, XK_Shift_L}, {KeyRelease, XK_Shift_L}},
                            {{KeyPress, XK_Shift_L}, {KeyRelease, XK_Shift_L}}},
                    PassRow{"release_whose_press_went_to_the_host", {{KeyRelease, XK_Up}}, {{KeyRelease, XK_Up}}},
                    PassRow{"unused_key_inside_a_taken_one",
                            {{KeyPress, XK_Up}, {KeyPress, XK_a}, {KeyRelease, XK_a}, {KeyRelease, XK_Up}},
                            {{KeyPress, XK_a}, {KeyRelease, XK_a}}},
                    PassRow{"taken_key_pressed_again_after_its_release",
                            {{KeyPress, XK_Up}, {KeyRelease, XK_Up}, {KeyPress, XK_Up}, {KeyRelease, XK_Up}},
                            {}}),
    rowName<PassRow>);

TEST_F(X11WindowFixture, WheelReleasesAndUnknownButtonsCauseNothing) {
    auto window = openWindow();
    const Window target = windowOf(*window);
    // Neither a wheel release nor button 8 may produce a call; the left press sent after them
    // arrives last, so once its call is seen the first two were handled, and the size check shows
    // they caused none.
    host->send(target, button(ButtonRelease, Button4, 1, 1, Button4Mask), ButtonReleaseMask);
    host->send(target, button(ButtonPress, 8, 1, 1, 0), ButtonPressMask);  // a side button
    host->send(target, button(ButtonPress, Button1, 2, 3, 0), ButtonPressMask);
    ASSERT_TRUE(waitFor(*window, [&] { return !listener.calls.empty(); }));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].kind, "down");
    EXPECT_EQ(listener.calls[0].where, CPoint(2, 3));
}

// A host that runs the editor's idle from inside a request the editor made
// while handling an event (an automation call, say).
class ReenteringListener : public RecordingListener {
public:
    using RecordingListener::RecordingListener;
    // Counts how deeply mouse-down calls are nested, then calls `processEvents` from inside the
    // handler, as the host in the comment above does.
    void onPlatformMouseDown(CPoint where, CButtonState buttons) override {
        ++depth;
        deepest = std::max(deepest, depth);
        RecordingListener::onPlatformMouseDown(where, buttons);
        if (window != nullptr) window->processEvents();
        --depth;
    }
    // Set only after the window exists, so events before then do not re-enter.
    PlatformWindow* window = nullptr;
    int depth = 0;
    int deepest = 0;
};

TEST_F(X11WindowFixture, IdleFromInsideAnEventWaitsForTheOuterOne) {
    ReenteringListener reentering(kWidth, kHeight);
    auto window = createPlatformWindow(handleOf(parent), CRect(0, 0, kWidth, kHeight), reentering);
    ASSERT_NE(window->nativeHandle(), nullptr);
    reentering.window = window.get();
    for (int i = 0; i < 3; ++i) host->send(windowOf(*window), button(ButtonPress, Button1, i, i, 0), ButtonPressMask);
    ASSERT_TRUE(waitFor(*window, [&] { return reentering.callsOf("down").size() == 3; }));
    // A depth of 1 means the inner `processEvents` held back the queued presses until the outer
    // call returned.
    EXPECT_EQ(reentering.deepest, 1) << "an event was handed out inside another";
    const std::vector<ListenerCall> downs = reentering.callsOf("down");
    // The three presses must also arrive in the order they were sent, each at its own (i, i).
    for (int i = 0; i < 3; ++i) EXPECT_EQ(downs[static_cast<std::size_t>(i)].where, CPoint(i, i));
}

TEST_F(X11WindowFixture, RunOfMotionsArrivesAsItsLastPosition) {
    auto window = openWindow();
    const Window target = windowOf(*window);
    constexpr int kMotions = 40;
    for (int i = 0; i < kMotions; ++i) {
        XEvent event = motion(i, 2 * i, Button1Mask);
        event.xany.display = host->display();
        event.xany.window = target;
        // Sent with `XSendEvent` directly, filling in the display and window fields of the event
        // header by hand.
        XSendEvent(host->display(), target, False, PointerMotionMask, &event);
    }
    host->send(target, button(ButtonRelease, Button1, 39, 78, Button1Mask), ButtonReleaseMask);
    ASSERT_TRUE(waitFor(*window, [&] { return !listener.callsOf("up").empty(); }));
    const std::vector<ListenerCall> moves = listener.callsOf("moved");
    ASSERT_FALSE(moves.empty());
    // Forty motions may reach the listener as at most three calls.
    EXPECT_LE(moves.size(), 3u) << "motions are not coalesced";
    // The last motion was sent with i of 39, at (39, 78).
    EXPECT_EQ(moves.back().where, CPoint(kMotions - 1, 2 * (kMotions - 1)));
    // Coalescing must not move any motion after the release that was sent behind them.
    EXPECT_EQ(listener.calls.back().kind, "up") << "the release must come after the motions";
}

}  // namespace
