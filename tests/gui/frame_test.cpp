// The frame and its controls driven alone, as a window system drives them,
// with an owner that records what the frame asks of it and a window that
// records what the frame shows. This program is linked with the widget layer
// and its artwork only: no effect and no editor binding.
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/cbitmap.h"
#include "gui/ccontrol_listener.h"
#include "gui/cframe.h"
#include "gui/conoff_button.h"
#include "gui/cparam_display.h"
#include "gui/cvertical_slider.h"
#include "gui/frame_owner.h"
#include "tests/support/row_name.h"

namespace {

// One callback the frame made to its owner. dragIdle carries tag 0 so that every call compares on
// both fields, and a row's expected list can be matched against `calls` with a single ==.
struct OwnerCall {
    std::string kind;  // begin, end, dragIdle
    long tag = 0;
    bool operator==(const OwnerCall& other) const { return kind == other.kind && tag == other.tag; }
    friend void PrintTo(const OwnerCall& call, std::ostream* out) { *out << call.kind << "(" << call.tag << ")"; }
};

// Stands in for the frame's owner. Each callback is appended to `calls` in the order the frame
// makes it, so a test can check the exact sequence of begin, dragIdle and end.
class RecordingOwner : public CFrameOwner {
public:
    void onEditBegin(long tag) override { record("begin", tag); }
    void onEditEnd(long tag) override { record("end", tag); }
    void onDragIdle() override { record("dragIdle", 0); }

    std::vector<OwnerCall> calls;
    // What the owner does on each call, after recording it.
    std::function<void(const OwnerCall&)> reaction;

private:
    // The call is appended before `reaction` runs, so the reaction already sees it in `calls`.
    // letGoAtCall counts on this: `calls.size()` equals the number of the call being handled, plus
    // one.
    void record(const char* kind, long tag) {
        calls.push_back({kind, tag});
        if (reaction) reaction(calls.back());
    }
};

// Stands in for the window system's window. isAlive always answers true and nativeHandle null, so
// nothing here depends on a real display.
class RecordingPlatformWindow : public PlatformWindow {
public:
    // The count goes up before `duringEvents` runs. A nested idle started from inside it would
    // therefore show up as a second increment, and IdleFromInsideIdleReturnsAtOnce checks that no
    // such increment happens.
    void processEvents() override {
        ++processed;
        if (duringEvents) duringEvents();
    }
    void present(const CRect& area) override { presents.push_back(area); }
    bool isAlive() const override { return true; }
    void* nativeHandle() const override { return nullptr; }
    void setKeysWanted(bool wanted) override { keysWanted = wanted; }

    int processed = 0;
    bool keysWanted = false;
    std::vector<CRect> presents;
    // Stands for the events the window hands to the frame.
    std::function<void()> duringEvents;
};

// The factory every frame in these tests is built with. It ignores its arguments and returns a
// recording window. The fixtures' window() downcast is only valid because frames are built through
// this factory.
std::unique_ptr<PlatformWindow> makeRecordingWindow(void*, const CRect&, PlatformWindowListener&) {
    return std::make_unique<RecordingPlatformWindow>();
}

struct ValueChange {
    long tag;
    float value;
};

// Stores each control's tag and value at the moment it reports a change. The tests mostly check
// how many changes there were, and this shows whether a press alone moved a value.
class RecordingListener : public CControlListener {
public:
    void valueChanged(CDrawContext*, CControl* control) override {
        changes.push_back({control->getTag(), control->getValue()});
    }
    std::vector<ValueChange> changes;
};

// A view that says when it is gone, to see when the frame goes.
class WatchedView : public CView {
public:
    // The flag is held by reference, so it must outlive the view; the fixture uses its own
    // `frameGone` member.
    WatchedView(const CRect& viewSize, bool& goneFlag) : CView(viewSize), gone(goneFlag) {}
    // The fixture reads this flag as the sign that the frame, and the views added to it, are gone.
    ~WatchedView() override { gone = true; }

private:
    bool& gone;
};

// Two distinct colours, so reading one pixel of the frame shows whether the handle or the groove
// was drawn there.
constexpr Pixel kHandleColour = 0xFF102030u;
constexpr Pixel kGrooveColour = 0xFF808080u;
// Distinct tags, so each owner call shows whether the slider or the button started the gesture.
constexpr long kSliderTag = 3;
constexpr long kButtonTag = 4;
// Left, top, right, bottom. The slider is 16 by 120, the size of its groove bitmap. The button is
// 30 by 30, half the height of its two-frame bitmap. (150..160, 100..110) is the watched view,
// (100..140, 60..74) the read-out, and (120, 140) hits none of them.
const CRect kSliderSize(20, 10, 36, 130);
const CRect kButtonSize(60, 10, 90, 40);
const CRect kWatchedSize(150, 100, 160, 110);
const CRect kReadoutSize(100, 60, 140, 74);
// The handle's top travels from y 10 (value 1) to y 118 (value 0).
constexpr long kTopPosition = 10;
// 130 minus the 12-pixel handle height, so the value range spans 108 pixels. For example, 0.5 puts
// the handle's top at 118 - 54 = 64.
constexpr long kBottomPosition = 118;

class FrameTest : public testing::Test {
public:
    // The first idle draws and presents every view. It is also the one idle
    // IdleFromInsideIdleReturnsAtOnce counts as coming from SetUp. The presents list is cleared so
    // that each test sees only what it caused.
    void SetUp() override {
        frame = new CFrame(CRect(0, 0, 200, 150), nullptr, &owner, &makeRecordingWindow);
        auto* handle = new CBitmap(PixelBuffer(14, 12, kHandleColour));
        auto* groove = new CBitmap(PixelBuffer(16, 120, kGrooveColour));
        slider = new CVerticalSlider(kSliderSize, &listener, kSliderTag, kTopPosition, kBottomPosition, handle, groove);
        handle->forget();
        groove->forget();
        // The 14-pixel handle sits one pixel in from the 16-pixel groove's left edge, so its left
        // is x 21. The scaled tests expect toDevice(21).
        slider->setOffsetHandle(CPoint(1, 0));
        frame->addView(slider);
        auto* buttonFrames = new CBitmap(PixelBuffer(30, 60, 0xFF00FF00u));
        button = new COnOffButton(kButtonSize, &listener, kButtonTag, buttonFrames);
        buttonFrames->forget();
        frame->addView(button);
        frame->addView(new WatchedView(kWatchedSize, frameGone));
        frame->addView(new CParamDisplay(kReadoutSize));
        frame->idle();
        window().presents.clear();
    }
    // Tests where the owner already let go of the frame have destroyed it. Calling forget again
    // would touch a deleted frame.
    void TearDown() override {
        if (!frameGone) frame->forget();
    }

    // Valid only because SetUp builds the frame with makeRecordingWindow.
    RecordingPlatformWindow& window() { return static_cast<RecordingPlatformWindow&>(frame->getPlatformWindow()); }
    // Half of the 12-pixel handle height below its top, a point on the handle whatever the value.
    CCoord handleMiddle() const { return slider->handleRect(slider->getValue()).top + 6; }

    // Declared as members, so the owner and listener are destroyed after TearDown has let go of
    // the frame that calls them.
    RecordingOwner owner;
    RecordingListener listener;
    CFrame* frame = nullptr;
    CVerticalSlider* slider = nullptr;
    COnOffButton* button = nullptr;
    // Set by the WatchedView's destructor, never by the fixture itself.
    bool frameGone = false;
};

// A gesture on the frame and what its owner hears of it.
struct GestureRow {
    std::string name;
    std::function<void(CFrame&, CVerticalSlider&)> gesture;
    // The exact calls the owner must hear, in order.
    std::vector<OwnerCall> ownerCalls;
    // How many valueChanged calls the listener must get for the gesture.
    std::size_t valueChanges;
    friend void PrintTo(const GestureRow& row, std::ostream* out) { *out << row.name; }
};

class FrameGestureTest : public FrameTest, public testing::WithParamInterface<GestureRow> {};

// The owner hears one begin/end pair per gesture and one dragIdle per drag move, while the
// listener counts real value changes.
TEST_P(FrameGestureTest, OwnerHearsTheBracketsAndTheDragIdles) {
    const GestureRow& row = GetParam();
    row.gesture(*frame, *slider);
    EXPECT_EQ(owner.calls, row.ownerCalls);
    EXPECT_EQ(listener.changes.size(), row.valueChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameGestureTest,
    testing::Values(GestureRow{"drag_the_slider",
                               [](CFrame& frame, CVerticalSlider& slider) {
                                   // x 28 is inside the slider (20..36), and `grip` is the middle
                                   // of the handle. The press grips the handle without moving the
                                   // value, so each of the two moves gives one value change and
                                   // one dragIdle.
                                   const CCoord grip = slider.handleRect(slider.getValue()).top + 6;
                                   frame.onPlatformMouseDown({28, grip}, kLButton);
                                   frame.onPlatformMouseMoved({28, grip - 20}, kLButton);
                                   frame.onPlatformMouseMoved({28, grip - 40}, kLButton);
                                   frame.onPlatformMouseUp({28, grip - 40}, 0);
                               },
                               {{"begin", kSliderTag}, {"dragIdle", 0}, {"dragIdle", 0}, {"end", kSliderTag}},
                               2},
                    GestureRow{"click_the_button",
                               [](CFrame& frame, CVerticalSlider&) {
                                   // The button toggles once on release, so the listener sees one
                                   // change and the owner one begin/end pair.
                                   frame.onPlatformMouseDown({70, 20}, kLButton);
                                   frame.onPlatformMouseMoved({72, 22}, kLButton);  // not followed: no drag
                                   frame.onPlatformMouseUp({72, 22}, 0);
                               },
                               {{"begin", kButtonTag}, {"end", kButtonTag}},
                               1},
                    GestureRow{"wheel_over_the_slider",
                               [](CFrame& frame, CVerticalSlider&) {
                                   // One wheel step is a gesture of its own, bracketed by begin
                                   // and end, with one value change.
                                   frame.onPlatformWheel({28, 50}, 1.0f, 0);
                               },
                               {{"begin", kSliderTag}, {"end", kSliderTag}},
                               1},
                    GestureRow{"arrow_key_after_clicking_the_slider",
                               [](CFrame& frame, CVerticalSlider& slider) {
                                   // The click on the handle is a gesture without a value change.
                                   // The arrow key then makes a second begin/end pair with the
                                   // only change, and returns true because the slider took it.
                                   const CCoord grip = slider.handleRect(slider.getValue()).top + 6;
                                   frame.onPlatformMouseDown({28, grip}, kLButton);
                                   frame.onPlatformMouseUp({28, grip}, 0);
                                   KeyEvent up{0, kKeyUp, 0};
                                   EXPECT_TRUE(frame.onPlatformKeyDown(up));
                               },
                               {{"begin", kSliderTag}, {"end", kSliderTag}, {"begin", kSliderTag}, {"end", kSliderTag}},
                               1},
                    // A wheel step, an arrow key and a second press while the
                    // slider is held belong to the drag: the host hears one
                    // gesture, ended when the button is let go.
                    GestureRow{"wheel_key_and_second_press_during_a_drag",
                               [](CFrame& frame, CVerticalSlider& slider) {
                                   // Two changes (the wheel step and the key) but one begin/end
                                   // pair. The second press, with both buttons held, starts
                                   // nothing, and the release with no buttons held ends the drag.
                                   const CCoord grip = slider.handleRect(slider.getValue()).top + 6;
                                   frame.onPlatformMouseDown({28, grip}, kLButton);
                                   frame.onPlatformWheel({28, grip}, 1.0f, kLButton);
                                   KeyEvent down{0, kKeyDown, 0};
                                   EXPECT_TRUE(frame.onPlatformKeyDown(down));
                                   frame.onPlatformMouseDown({28, grip}, kLButton | kRButton);
                                   frame.onPlatformMouseUp({28, grip}, 0);
                               },
                               {{"begin", kSliderTag}, {"end", kSliderTag}},
                               2},
                    // The owner lets the frame go in the middle of a drag
                    // (closed, or rebuilt at another scale): the drag ends.
                    GestureRow{"frame_let_go_during_a_drag",
                               [](CFrame& frame, CVerticalSlider& slider) {
                                   const CCoord grip = slider.handleRect(slider.getValue()).top + 6;
                                   frame.onPlatformMouseDown({28, grip}, kLButton);
                                   // The second endGestures must not send a second end. After the
                                   // first one the move and the release belong to no gesture, so
                                   // they give no dragIdle, no end and no value change.
                                   frame.endGestures();
                                   frame.endGestures();
                                   frame.onPlatformMouseMoved({28, grip - 20}, kLButton);
                                   frame.onPlatformMouseUp({28, grip - 20}, 0);
                               },
                               {{"begin", kSliderTag}, {"end", kSliderTag}},
                               0},
                    GestureRow{"press_and_drag_on_empty_space",
                               [](CFrame& frame, CVerticalSlider&) {
                                   // (120, 140) hits no view, so the press and the drag from it go
                                   // nowhere. No slider has been clicked, so the frame does not
                                   // take the up arrow.
                                   frame.onPlatformMouseDown({120, 140}, kLButton);
                                   frame.onPlatformMouseMoved({100, 100}, kLButton);
                                   frame.onPlatformMouseUp({100, 100}, 0);
                                   KeyEvent up{0, kKeyUp, 0};
                                   EXPECT_FALSE(frame.onPlatformKeyDown(up));
                               },
                               {},
                               0}),
    rowName<GestureRow>);

// The release reports no buttons held, which is what ends a gesture in these rows.
void clickAt(CFrame& frame, CPoint where) {
    frame.onPlatformMouseDown(where, kLButton);
    frame.onPlatformMouseUp(where, 0);
}

// x 28 and the handle's middle, so the press lands on the handle whatever the slider's value.
void clickTheHandle(CFrame& frame, CVerticalSlider& slider) {
    clickAt(frame, {28, slider.handleRect(slider.getValue()).top + 6});
}

// What the user did with the mouse, then whether the up arrow moves the
// slider and whether the frame tells its window it wants keys.
struct FocusRow {
    std::string name;
    std::function<void(CFrame&, CVerticalSlider&)> clicks;
    bool sliderTakesTheKey;
    friend void PrintTo(const FocusRow& row, std::ostream* out) { *out << row.name; }
};

class FrameFocusTest : public FrameTest, public testing::WithParamInterface<FocusRow> {};

// The frame's keysWanted must match whether the slider has the keys. One up-arrow press raises the
// value by exactly 0.1 and reports one change, or else changes nothing. A letter key is refused
// either way.
TEST_P(FrameFocusTest, OnlyTheLastClickedSliderTakesKeys) {
    const FocusRow& row = GetParam();
    row.clicks(*frame, *slider);
    EXPECT_EQ(window().keysWanted, row.sliderTakesTheKey);
    const float before = slider->getValue();
    listener.changes.clear();
    KeyEvent up{0, kKeyUp, 0};
    EXPECT_EQ(frame->onPlatformKeyDown(up), row.sliderTakesTheKey);
    EXPECT_EQ(listener.changes.size(), row.sliderTakesTheKey ? 1u : 0u);
    EXPECT_FLOAT_EQ(slider->getValue(), row.sliderTakesTheKey ? before + 0.1f : before);
    KeyEvent letter{'a', 0, 0};
    EXPECT_FALSE(frame->onPlatformKeyDown(letter)) << "a key no view uses is never taken";
}

INSTANTIATE_TEST_SUITE_P(Table, FrameFocusTest,
                         testing::Values(FocusRow{"no_click", [](CFrame&, CVerticalSlider&) {}, false},
                                         FocusRow{"click_on_the_handle", clickTheHandle, true},
                                         FocusRow{"click_on_the_groove",
                                                  [](CFrame& frame, CVerticalSlider&) {
                                                      // A press on the slider away from where the handle
                                                      // stood still gives the slider the keys.
                                                      clickAt(frame, {28, 120});
                                                  },
                                                  true},
                                         FocusRow{"slider_then_background",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      clickTheHandle(frame, slider);
                                                      // A click on empty background takes the keys from
                                                      // the slider.
                                                      clickAt(frame, {120, 140});
                                                  },
                                                  false},
                                         FocusRow{"slider_then_readout",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      clickTheHandle(frame, slider);
                                                      // The read-out, the button and a plain view each
                                                      // take the keys from the slider when clicked,
                                                      // although none of them uses the arrow.
                                                      clickAt(frame, {120, 67});
                                                  },
                                                  false},
                                         FocusRow{"slider_then_button",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      clickTheHandle(frame, slider);
                                                      clickAt(frame, {70, 20});
                                                  },
                                                  false},
                                         FocusRow{"slider_then_a_view_that_takes_no_keys",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      clickTheHandle(frame, slider);
                                                      clickAt(frame, {155, 105});
                                                  },
                                                  false},
                                         FocusRow{"background_then_slider",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      clickAt(frame, {120, 140});
                                                      clickTheHandle(frame, slider);
                                                  },
                                                  true},
                                         FocusRow{"slider_then_the_wheel_elsewhere",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      clickTheHandle(frame, slider);
                                                      // A wheel step outside any view does not move the
                                                      // keys away from the slider.
                                                      frame.onPlatformWheel({120, 140}, 1.0f, 0);
                                                  },
                                                  true},
                                         FocusRow{"second_button_on_the_background_while_dragging_the_slider",
                                                  [](CFrame& frame, CVerticalSlider& slider) {
                                                      const CPoint grip(28,
                                                                        slider.handleRect(slider.getValue()).top + 6);
                                                      frame.onPlatformMouseDown(grip, kLButton);
                                                      // The second press, on the background, comes while
                                                      // the slider is held. It belongs to the drag, so it
                                                      // does not take the keys from the slider.
                                                      frame.onPlatformMouseDown({120, 140}, kLButton | kRButton);
                                                      frame.onPlatformMouseUp(grip, 0);
                                                  },
                                                  true}),
                         rowName<FocusRow>);

// A frame built with a null owner must still run a click through to the control: the button ends
// up at 1.0 with nobody hearing begin or end.
TEST_F(FrameTest, FrameWithoutOwnerHandlesGesturesAlone) {
    CFrame* alone = new CFrame(CRect(0, 0, 50, 50), nullptr, nullptr, &makeRecordingWindow);
    // A null bitmap. The test looks only at the value, not at what is drawn.
    auto* onOff = new COnOffButton(CRect(0, 0, 30, 30), &listener, 9, nullptr);
    alone->addView(onOff);
    alone->onPlatformMouseDown({5, 5}, kLButton);
    alone->onPlatformMouseMoved({6, 6}, kLButton);
    alone->onPlatformMouseUp({6, 6}, 0);
    EXPECT_EQ(onOff->getValue(), 1.0f);
    // This frame is separate from the fixture's, which TearDown lets go of as usual.
    alone->forget();
}

// The owner lets go of the frame (as the binding does when a host closes the
// editor) from inside a call into it: the frame lives until that call is
// over, and goes then.
class FrameLetGoTest;

struct LetGoRow {
    std::string name;
    // Runs before `call` and sets the owner's reaction.
    std::function<void(FrameLetGoTest&)> arrange;  // has the owner let go at the right moment
    std::function<void(CFrame&, CVerticalSlider&)> call;
    std::vector<OwnerCall> ownerCalls;
    friend void PrintTo(const LetGoRow& row, std::ostream* out) { *out << row.name; }
};

// Adds a way to make the owner let go of the frame from inside one of its own callbacks.
class FrameLetGoTest : public FrameTest, public testing::WithParamInterface<LetGoRow> {
public:
    // The owner lets go as it hears its call number `index` (from 0).
    void letGoAtCall(std::size_t index) {
        // Only the call numbered `index` acts: `calls` only grows, so the size matches once and
        // the frame is forgotten once. Checking frameGone right after forget shows the frame is
        // still alive while its call is on the stack.
        owner.reaction = [this, index](const OwnerCall&) {
            if (owner.calls.size() != index + 1) return;
            released = true;
            frame->forget();
            EXPECT_FALSE(frameGone) << "deleted under the call";
        };
    }
    bool released = false;
};

// After the call returns, the frame must be gone, and TearDown then skips its forget because
// frameGone is set.
TEST_P(FrameLetGoTest, FrameGoesOnceTheCallReturns) {
    const LetGoRow& row = GetParam();
    row.arrange(*this);
    row.call(*frame, *slider);
    EXPECT_TRUE(released);
    EXPECT_TRUE(frameGone) << "the frame outlived the call";
    // The gesture's brackets reached the owner in full, the end included.
    EXPECT_EQ(owner.calls, row.ownerCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameLetGoTest,
    testing::Values(LetGoRow{"during_a_drag",
                             [](FrameLetGoTest& test) { test.letGoAtCall(1); },
                             [](CFrame& frame, CVerticalSlider& slider) {
                                 const CCoord grip = slider.handleRect(slider.getValue()).top + 6;
                                 // Letting go at call 1, the first dragIdle, leaves this row's
                                 // list at begin and that dragIdle.
                                 frame.onPlatformMouseDown({28, grip}, kLButton);
                                 frame.onPlatformMouseMoved({28, grip - 20}, kLButton);
                             },
                             {{"begin", kSliderTag}, {"dragIdle", 0}}},
                    LetGoRow{"inside_a_click_before_its_end",
                             [](FrameLetGoTest& test) { test.letGoAtCall(0); },
                             [](CFrame& frame, CVerticalSlider&) {
                                 // Letting go at the button's begin, inside the press, still
                                 // brings the owner the matching end, although no release is ever
                                 // sent.
                                 frame.onPlatformMouseDown({70, 20}, kLButton);
                             },
                             {{"begin", kButtonTag}, {"end", kButtonTag}}},
                    LetGoRow{"inside_a_key_event",
                             [](FrameLetGoTest& test) { test.letGoAtCall(2); },
                             [](CFrame& frame, CVerticalSlider& slider) {
                                 const CCoord grip = slider.handleRect(slider.getValue()).top + 6;
                                 frame.onPlatformMouseDown({28, grip}, kLButton);
                                 frame.onPlatformMouseUp({28, grip}, 0);
                                 KeyEvent up{0, kKeyUp, 0};
                                 // Call 2 is the key's begin. The click before it made calls 0 and
                                 // 1.
                                 frame.onPlatformKeyDown(up);
                             },
                             {{"begin", kSliderTag}, {"end", kSliderTag}, {"begin", kSliderTag}, {"end", kSliderTag}}},
                    LetGoRow{"during_an_idle_while_the_window_hands_out_an_event",
                             [](FrameLetGoTest& test) {
                                 // The window hands out a wheel event during the frame's own idle.
                                 // Its begin makes the owner let go, and the frame must survive
                                 // until idle returns.
                                 test.letGoAtCall(0);
                                 // Copied before the lambda is stored, so the event handler holds
                                 // the frame's pointer rather than the test object.
                                 CFrame* frame = test.frame;
                                 test.window().duringEvents = [frame] { frame->onPlatformWheel({28, 50}, 1.0f, 0); };
                             },
                             [](CFrame& frame, CVerticalSlider&) { frame.idle(); },
                             {{"begin", kSliderTag}, {"end", kSliderTag}}}),
    rowName<LetGoRow>);

TEST_F(FrameTest, FrameLetGoOutsideAnyCallGoesAtOnce) {
    // With no call into the frame running, forget destroys it immediately, which the WatchedView's
    // flag shows.
    frame->forget();
    EXPECT_TRUE(frameGone);
}

TEST_F(FrameTest, IdleFromInsideIdleReturnsAtOnce) {
    int nested = 0;
    // The first processEvents asks for an idle from inside the idle. The count staying at 2 shows
    // that the nested idle returned before processing events.
    window().duringEvents = [&] {
        if (nested++ == 0) frame->idle();
    };
    frame->idle();
    EXPECT_EQ(window().processed, 2) << "one idle in SetUp, one here, none nested";
    // An idle from inside an event (not an idle) still runs.
    window().duringEvents = nullptr;
    // An idle asked for from the end of a wheel gesture runs in full and processes events once
    // more, so the count reaches 3.
    owner.reaction = [&](const OwnerCall& call) {
        if (call.kind == "end") frame->idle();
    };
    frame->onPlatformWheel({28, 50}, 1.0f, 0);
    EXPECT_EQ(window().processed, 3);
}

// An expose: the frame draws what changed, and presents only what the
// backend will not show with the exposed area.
struct ExposeRow {
    std::string name;
    // A float NaN compares unequal to everything, so the test checks it with isnan.
    float newSliderValue;  // NaN: nothing changes
    CRect exposed;
    std::vector<CRect> presents;
    friend void PrintTo(const ExposeRow& row, std::ostream* out) { *out << row.name; }
};

class FrameExposeTest : public FrameTest, public testing::WithParamInterface<ExposeRow> {};

// setValue without an idle leaves the slider changed but not shown. The expose must redraw it, and
// must present the slider only when the exposed area does not wholly contain it.
TEST_P(FrameExposeTest, PresentsNothingTheBackendShows) {
    const ExposeRow& row = GetParam();
    const float before = slider->getValue();
    if (!std::isnan(row.newSliderValue)) slider->setValue(row.newSliderValue);
    frame->onPlatformExpose(row.exposed);
    EXPECT_EQ(window().presents, row.presents);
    // Drawn either way: the handle stands where the value puts it.
    const CRect handle = slider->handleRect(slider->getValue());
    // The handle's colour two pixels inside its new top-left corner shows the redraw happened.
    EXPECT_EQ(frame->getPixels().at(handle.left + 2, handle.top + 2), kHandleColour);
    if (slider->getValue() != before) {
        const CRect old = slider->handleRect(before);
        // Where the handle stood before, the groove shows through again.
        EXPECT_EQ(frame->getPixels().at(old.left + 2, old.top + 2), kGrooveColour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameExposeTest,
    testing::Values(ExposeRow{"nothing_changed", NAN, CRect(0, 0, 200, 150), {}},
                    ExposeRow{"changed_view_inside", 1.0f, CRect(10, 0, 50, 140), {}},
                    ExposeRow{"changed_view_outside", 1.0f, CRect(100, 0, 200, 150), {kSliderSize}},
                    ExposeRow{"changed_view_partly_inside", 1.0f, CRect(30, 0, 200, 150), {kSliderSize}}),
    rowName<ExposeRow>);

// Both views changed before a single idle. Each is presented once, in the order slider then
// button, and a second idle with nothing changed presents nothing.
TEST_F(FrameTest, IdlePresentsEachChangedViewOnce) {
    slider->setValue(1.0f);
    button->setValue(1.0f);
    frame->idle();
    EXPECT_EQ(window().presents, (std::vector<CRect>{kSliderSize, kButtonSize}));
    frame->idle();
    EXPECT_EQ(window().presents.size(), 2u) << "nothing changed since";
}

}  // namespace

namespace {

// The same frame at another scale: views in panel coordinates, the pixels
// and the window in device pixels, pointer positions turned into panel
// coordinates on the way in.
struct ScaleRow {
    // The scale in quarters: 4 is 1x, 5 is 1.25x, 8 is 2x.
    std::string name;
    int quarters;
    // Edges are multiplied by quarters/4, with halves going up. For example, 10 × 5/4 = 12.5 gives
    // 13, and 130 × 5/4 = 162.5 gives 163.
    CRect presentedSlider;   // kSliderSize in device pixels
    // 64 panel pixels × quarters/4. For example, 64 × 6/4 = 96.
    CCoord handleTopAtHalf;  // the handle's device top for value 0.5
    friend void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }
};

class FrameScaleTest : public testing::TestWithParam<ScaleRow> {
public:
    // The bitmaps are made at device size, and the slider keeps its panel-coordinate rectangle and
    // positions.
    void SetUp() override {
        scale = PanelScale::fromQuarters(GetParam().quarters);
        frame = new CFrame(CRect(0, 0, 200, 150), scale, nullptr, &owner, &makeRecordingWindow);
        auto* handle = new CBitmap(PixelBuffer(scale.toDevice(14), scale.toDevice(12), kHandleColour));
        auto* groove = new CBitmap(PixelBuffer(scale.toDevice(16), scale.toDevice(120), kGrooveColour));
        slider = new CVerticalSlider(kSliderSize, &listener, kSliderTag, kTopPosition, kBottomPosition, handle, groove);
        handle->forget();
        groove->forget();
        slider->setOffsetHandle(CPoint(1, 0));
        frame->addView(slider);
        frame->idle();
        window().presents.clear();
    }
    void TearDown() override { frame->forget(); }

    RecordingPlatformWindow& window() { return static_cast<RecordingPlatformWindow&>(frame->getPlatformWindow()); }
    // The device pixel under the middle of panel pixel (x, y), for x, y >= 0.
    CPoint device(CCoord x, CCoord y) const {
        // quarters × (2x + 1) / 8 is x × quarters/4 plus an eighth of quarters, in integer
        // division. At 1.25x, panel x 28 gives 5 × 57 / 8 = 35, the first device pixel of that
        // panel pixel. At 1x it gives x itself.
        return CPoint(scale.quarters() * (2 * x + 1) / 8, scale.quarters() * (2 * y + 1) / 8);
    }

    PanelScale scale;
    RecordingOwner owner;
    RecordingListener listener;
    CFrame* frame = nullptr;
    CVerticalSlider* slider = nullptr;
};

// The frame's pixels are the panel size in device pixels. Re-exposing exactly the slider's device
// rectangle after another change must add no present to the one the idle made.
TEST_P(FrameScaleTest, PixelsAndPresentsAreDevicePixels) {
    EXPECT_EQ(frame->getPixels().width(), scale.toDevice(200));
    EXPECT_EQ(frame->getPixels().height(), scale.toDevice(150));
    slider->setValue(0.5f);
    frame->idle();
    EXPECT_EQ(window().presents, std::vector<CRect>{GetParam().presentedSlider});
    // An expose of exactly the slider's device area presents nothing more.
    slider->setValue(0.25f);
    frame->onPlatformExpose(GetParam().presentedSlider);
    EXPECT_EQ(window().presents.size(), 1u);
}

TEST_P(FrameScaleTest, HandleIsDrawnAtItsDeviceTop) {
    slider->setValue(0.5f);
    frame->idle();
    const CPoint topLeft = slider->deviceHandleTopLeft(0.5f, scale);
    // x is toDevice(21): the slider's left 20 plus the handle offset of 1.
    EXPECT_EQ(topLeft, CPoint(scale.toDevice(21), GetParam().handleTopAtHalf));
    const PixelBuffer& pixels = frame->getPixels();
    // The handle's top-left and bottom-right device pixels are the handle's colour, and the pixels
    // just above and just below it are the groove's. This pins the handle's device height to
    // toDevice(12).
    EXPECT_EQ(pixels.at(topLeft.h, topLeft.v), kHandleColour);
    EXPECT_EQ(pixels.at(topLeft.h, topLeft.v - 1), kGrooveColour);
    EXPECT_EQ(pixels.at(topLeft.h + scale.toDevice(14) - 1, topLeft.v + scale.toDevice(12) - 1), kHandleColour);
    EXPECT_EQ(pixels.at(topLeft.h, topLeft.v + scale.toDevice(12)), kGrooveColour);
}

TEST_P(FrameScaleTest, DragMovesTheSliderByPanelPixels) {
    slider->setValue(0.5f);
    const CCoord grip = slider->handleRect(0.5f).top + 6;
    frame->onPlatformMouseDown(device(28, grip), kLButton);
    // 27 panel pixels up out of the 108-pixel range raises the value by 0.25, from 0.5 to 0.75.
    // One wheel step then adds 0.1, reaching 0.85.
    frame->onPlatformMouseMoved(device(28, grip - 27), kLButton);
    frame->onPlatformMouseUp(device(28, grip - 27), 0);
    EXPECT_NEAR(slider->getValue(), 0.5f + 27.0f / static_cast<float>(kBottomPosition - kTopPosition), 1e-6f);
    frame->onPlatformWheel(device(28, 50), 1.0f, 0);
    EXPECT_NEAR(slider->getValue(), 0.5f + 27.0f / static_cast<float>(kBottomPosition - kTopPosition) + 0.1f, 1e-6f);
    // Just outside the slider on the panel: nothing is hit.
    frame->onPlatformWheel(device(kSliderSize.right, 50), 1.0f, 0);
    // The drag gives begin, one dragIdle and end, and the wheel gives begin and end, five calls in
    // all.
    EXPECT_EQ(owner.calls.size(), 5u) << "a drag (begin, one idle, end) and one wheel step";
}

INSTANTIATE_TEST_SUITE_P(Table, FrameScaleTest,
                         // Handle top for 0.5: 10 + 54 = 64 panel pixels, offset 0.
                         testing::Values(ScaleRow{"one", 4, kSliderSize, 64},
                                         ScaleRow{"one_and_a_quarter", 5, CRect(25, 13, 45, 163), 80},
                                         ScaleRow{"one_and_a_half", 6, CRect(30, 15, 54, 195), 96},
                                         ScaleRow{"two", 8, CRect(40, 20, 72, 260), 128},
                                         ScaleRow{"three", 12, CRect(60, 30, 108, 390), 192}),
                         rowName<ScaleRow>);

// A frame at a scale draws the handle in finer steps than a panel pixel.
TEST(FrameScale, HandleMovesInHalfPanelPixelsAt2x) {
    const PanelScale twice = PanelScale::fromQuarters(8);
    // A slider outside any frame, with no listener and no bitmaps. Only its handle arithmetic is
    // used.
    CVerticalSlider slider(kSliderSize, nullptr, kSliderTag, kTopPosition, kBottomPosition, nullptr, nullptr);
    // Half a panel pixel of travel, as a change of value: 0.5 / 108.
    const float halfPixel = 0.5f / static_cast<float>(kBottomPosition - kTopPosition);
    const CCoord top = slider.deviceHandleTopLeft(0.5f, twice).v;
    // Lowering the value moves the handle down. At 2x half a panel pixel is one device pixel, so
    // each half-pixel step lowers the top by exactly one.
    EXPECT_EQ(slider.deviceHandleTopLeft(0.5f - halfPixel, twice).v, top + 1);
    EXPECT_EQ(slider.deviceHandleTopLeft(0.5f - 2 * halfPixel, twice).v, top + 2);
    // At 1x the handle keeps its place as handleRect has it.
    for (float value : {0.0f, 0.1234f, 0.5f - halfPixel, 0.75f, 1.0f})
        EXPECT_EQ(slider.deviceHandleTopLeft(value, PanelScale()).v, slider.handleRect(value).top) << value;
}

}  // namespace
