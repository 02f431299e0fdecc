// The panel at a screen scale: the host's scale call and the rectangle it
// gives, odd values a host may send, a change while the panel is open, and
// gestures that behave at 2x as they do at 1x. Offscreen, in this process;
// the display's own scale (Xft.dpi) is tested against an X server in
// tests/platform.
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "gui/scaled_artwork.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/panel_size.h"
#include "tests/support/row_name.h"

namespace {

// Helpers shared by the scale tests: sending the host's scale call, reading the rectangle the
// editor answers, the frame's size in device pixels, and the window sizes the editor asked of the
// recording host.
class ScaleTest : public EditorTest {
protected:
    // The factor travels in opt; only this index and value pair makes effVendorSpecific a scale
    // call, as the test of other pairs below shows.
    VstIntPtr sendScale(float factor) {
        return dispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr, factor);
    }
    // Gives {0, 0} when the editor does not answer 1 or leaves the pointer null, so a missing
    // answer fails the comparison instead of being read through a null pointer.
    Size rect() {
        ERect* answered = nullptr;
        if (dispatch(effEditGetRect, 0, 0, &answered) != 1 || answered == nullptr) return {0, 0};
        return {answered->right - answered->left, answered->bottom - answered->top};
    }
    // Needs an open panel, since frame() is the open frame.
    Size framePixels() { return {frame().getPixels().width(), frame().getPixels().height()}; }
    // Each audioMasterSizeWindow call's index and value read as width and height, in the order the
    // editor made them.
    std::vector<Size> sizeRequests() const {
        std::vector<Size> asked;
        for (const HostCall& call : host.callsWithOpcode(audioMasterSizeWindow))
            asked.push_back({call.index, static_cast<int>(call.value)});
        return asked;
    }
};

// What the host sends, what the editor answers and the rectangle after it.
struct HostValueRow {
    std::string name;
    float factor;
    Size rect;
    // Lets gtest name the row in failure messages.
    friend void PrintTo(const HostValueRow& row, std::ostream* out) { *out << row.name; }
};

class HostScaleValueTest : public ScaleTest, public testing::WithParamInterface<HostValueRow> {};

// The rectangle is asked before open and the frame is checked after it, so the answer given to the
// host and the panel built must agree.
TEST_P(HostScaleValueTest, IsTakenClampedAndRoundedToAQuarter) {
    const HostValueRow& row = GetParam();
    EXPECT_EQ(sendScale(row.factor), 1);
    EXPECT_EQ(rect(), row.rect);
    openPanel();
    EXPECT_EQ(framePixels(), row.rect);
}

// The worked cases: 1.37 is 0.12 above 1.25 and 0.13 below 1.5, so 1.25; 1.125 lies exactly
// halfway between 1 and 1.25 and goes up; 2.99 goes to 3 and 100 stops at 3; zero, negative, NaN
// and infinity all give 1x.
INSTANTIATE_TEST_SUITE_P(Table, HostScaleValueTest,
                         testing::Values(HostValueRow{"one", 1.0f, k1x}, HostValueRow{"one_and_a_half", 1.5f, k1_5x},
                                         HostValueRow{"two", 2.0f, k2x}, HostValueRow{"three", 3.0f, k3x},
                                         HostValueRow{"between_quarters_down", 1.37f, k1_25x},
                                         HostValueRow{"half_a_quarter_rounds_up", 1.125f, k1_25x},
                                         HostValueRow{"just_below_three", 2.99f, k3x},
                                         HostValueRow{"hundred", 100.0f, k3x}, HostValueRow{"zero", 0.0f, k1x},
                                         HostValueRow{"negative", -2.0f, k1x},
                                         HostValueRow{"not_a_number", std::numeric_limits<float>::quiet_NaN(), k1x},
                                         HostValueRow{"infinite", std::numeric_limits<float>::infinity(), k1x}),
                         rowName<HostValueRow>);

// Either number alone, or the two swapped, is not a scale call: the dispatcher answers 0 and the
// rectangle stays at 1x.
TEST_F(ScaleTest, OtherVendorSpecificCallsStayTheEffects) {
    EXPECT_EQ(dispatch(effVendorSpecific, kHostScaleCallIndex, 0, nullptr, 2.0f), 0);
    EXPECT_EQ(dispatch(effVendorSpecific, 0, kHostScaleCallValue, nullptr, 2.0f), 0);
    EXPECT_EQ(dispatch(effVendorSpecific, kHostScaleCallValue, kHostScaleCallIndex, nullptr, 2.0f), 0);
    EXPECT_EQ(rect(), k1x);
}

// The host asks the rectangle before it sends a scale; once the scale has come, the next answer
// and the panel follow it, and no resize is requested.
TEST_F(ScaleTest, HostScaleAfterTheRectIsAnsweredFromThenOn) {
    EXPECT_EQ(rect(), k1x);
    sendScale(1.5f);
    EXPECT_EQ(rect(), k1_5x);
    openPanel();
    EXPECT_EQ(framePixels(), k1_5x);
    EXPECT_TRUE(sizeRequests().empty()) << "the host's window was made at the size it was told";
}

// The host's log is cleared after open so that only the requests caused by the scale change are
// counted.
TEST_F(ScaleTest, ChangeWhileOpenRebuildsAtTheNextIdleKeepingTheValues) {
    setParameter(kDepthParam, 0.5f);
    setParameter(kRandomParam, 1.0f);
    openPanel();
    const CFrame* before = &frame();
    host.clear();

    EXPECT_EQ(sendScale(2.0f), 1);
    EXPECT_EQ(rect(), k2x) << "the rectangle answers the new scale at once";
    // Same frame object until the idle: sending the scale only records it.
    EXPECT_EQ(&frame(), before) << "the panel is the idle's to rebuild";
    dispatch(effEditIdle);
    EXPECT_EQ(frame().getScale(), PanelScale::fromQuarters(8));
    EXPECT_EQ(framePixels(), k2x);
    EXPECT_EQ(sizeRequests(), std::vector<Size>{k2x});
    EXPECT_EQ(slider(kDepthParam)->getValue(), 0.5f);
    EXPECT_EQ(readoutText(kDepthParam), "50");
    // The button shows the opposite of Random, so Random at 1 reads 0 here.
    EXPECT_EQ(button()->getValue(), 0.0f);
    // The recording host refuses every request: the panel is drawn at its
    // new size all the same, a read-out's box where 2x puts it.
    const PanelRect& box = kSliderColumns[0].readout.rect;
    // The last device pixel of a read-out box at 2x: a box ending at panel x 40 ends at device
    // column 79.
    EXPECT_EQ(frame().getPixels().at(2 * box.right - 1, 2 * box.bottom - 1), pixelOf(kDisplayBackColor));

    // A further idle, or the same scale sent again, must not ask the host a second time.
    dispatch(effEditIdle);
    EXPECT_EQ(sizeRequests().size(), 1u) << "asked once";
    sendScale(2.0f);
    dispatch(effEditIdle);
    EXPECT_EQ(sizeRequests().size(), 1u) << "the same scale again changes nothing";
}

// An idle while closed builds nothing; the scale waits for open, which builds at 3x directly and
// asks no resize.
TEST_F(ScaleTest, ChangeWhileClosedIsTakenAtTheNextOpen) {
    openPanel();
    dispatch(effEditClose);
    sendScale(3.0f);
    dispatch(effEditIdle);
    EXPECT_EQ(editor->getFrame(), nullptr);
    openPanel();
    EXPECT_EQ(framePixels(), k3x);
    EXPECT_TRUE(sizeRequests().empty());
}

// A host that answers the size request by calling back into the editor.
std::function<void(AEffect*)> onSizeRequest;

// The call is recorded first and the reaction runs after it, so whatever the reaction causes is
// logged after the size request that triggered it.
VstIntPtr VSTCALLBACK reenteringHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                     float opt) {
    const VstIntPtr answer = RecordingHost::callback(effect, opcode, index, value, ptr, opt);
    if (opcode == audioMasterSizeWindow && effect != nullptr && onSizeRequest) onSizeRequest(effect);
    return answer;
}

struct ReentryRow {
    std::string name;
    std::function<void(AEffect*)> reaction;  // runs inside the first size request only
    bool openAfter;
    Size framePixels;  // when open after
    std::vector<Size> sizeRequests;
    friend void PrintTo(const ReentryRow& row, std::ostream* out) { *out << row.name; }
};

class ScaleReentryTest : public ScaleTest, public testing::WithParamInterface<ReentryRow> {
protected:
    // Every test of this fixture talks to the editor through the re-entering host.
    audioMasterCallback hostCallback() const override { return reenteringHost; }
    // The global reaction captures the test's locals, so it is cleared before they go away.
    void TearDown() override {
        onSizeRequest = nullptr;
        ScaleTest::TearDown();
    }
};

// The reaction runs inside the size request that the idle's rebuild at 2x makes; the second idle
// checks that nothing was left pending.
TEST_P(ScaleReentryTest, HostCallingBackFromTheSizeRequestIsSurvived) {
    const ReentryRow& row = GetParam();
    openPanel();
    host.clear();
    bool reacted = false;
    onSizeRequest = [&](AEffect* effect) {
        if (reacted) return;
        reacted = true;
        row.reaction(effect);
    };
    sendScale(2.0f);
    dispatch(effEditIdle);
    EXPECT_TRUE(reacted);
    ASSERT_EQ(editor->getFrame() != nullptr, row.openAfter);
    if (row.openAfter) {
        EXPECT_EQ(framePixels(), row.framePixels);
    }
    EXPECT_EQ(sizeRequests(), row.sizeRequests);
    dispatch(effEditIdle);
    EXPECT_EQ(sizeRequests(), row.sizeRequests) << "nothing left to follow";
}

// Dispatches through the AEffect as a host does, which the reactions need because they have only
// the effect pointer.
VstIntPtr call(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
               float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// Sending 1.5 from inside the 2x request leaves a frame at 1.5x after a second request; closing
// leaves no frame and just the one request; closing and reopening comes back at 2x without asking
// again.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleReentryTest,
    testing::Values(ReentryRow{"asks_the_rect_and_idles",
                               [](AEffect* effect) {
                                   ERect* rect = nullptr;
                                   call(effect, effEditGetRect, 0, 0, &rect);
                                   EXPECT_EQ(rect->right, k2x.width);
                                   call(effect, effEditIdle);
                               },
                               true,
                               k2x,
                               {k2x}},
                    ReentryRow{"sends_another_scale",
                               [](AEffect* effect) {
                                   call(effect, effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr,
                                        1.5f);
                               },
                               true,
                               k1_5x,
                               {k2x, k1_5x}},
                    ReentryRow{
                        "closes_the_editor", [](AEffect* effect) { call(effect, effEditClose); }, false, {0, 0}, {k2x}},
                    ReentryRow{"closes_and_opens_again",
                               [](AEffect* effect) {
                                   call(effect, effEditClose);
                                   call(effect, effEditOpen);
                               },
                               true,
                               k2x,
                               {k2x}}),
    rowName<ReentryRow>);

// Gestures at 2x, in device pixels as the window delivers them: they move
// the controls exactly as the same gesture, half as long, does at 1x.
class GestureAt2xTest : public ScaleTest {
protected:
    // The scale is sent before open so the panel is built at 2x from the start, and the log is
    // cleared so open's own calls are not counted.
    void SetUp() override {
        ScaleTest::SetUp();
        sendScale(2.0f);
        openPanel();
        host.clear();
    }
    static CCoord device(CCoord panel) { return 2 * panel; }
};

// The extra device pixel puts the press between two panel pixels. A drag of 28 device pixels is 14
// panel pixels: with a travel of 140, 0.5 becomes 0.6, reported in one automate call.
TEST_F(GestureAt2xTest, DragOfTwiceThePixelsMovesAsFarAsAt1x) {
    CVerticalSlider& change = *slider(kChangeRateParam);
    change.setValue(0.5f);
    const CCoord x = device(sliderCentreX(kChangeRateParam)) + 1;
    const CCoord grabbedAt = device(handleTop(change) + 4) + 1;
    press(x, grabbedAt);
    moveTo(x, grabbedAt - 2 * 14);
    release(x, grabbedAt - 2 * 14);
    EXPECT_NEAR(change.getValue(), 0.5f + 14.0f / static_cast<float>(kSliderHandle.travel()), 1e-6f);
    EXPECT_EQ(host.callsWithOpcode(audioMasterAutomate).size(), 1u);
}

// Shift is held only while moving, not at the press; the same 14 panel pixels move the value a
// tenth as far.
TEST_F(GestureAt2xTest, ShiftDragIsTenTimesFinerAsAt1x) {
    CVerticalSlider& change = *slider(kChangeRateParam);
    change.setValue(0.5f);
    const CCoord x = device(sliderCentreX(kChangeRateParam));
    const CCoord grabbedAt = device(handleTop(change) + 4);
    press(x, grabbedAt);
    moveTo(x, grabbedAt - 2 * 14, kLButton | kShift);
    release(x, grabbedAt - 2 * 14);
    EXPECT_NEAR(change.getValue(), 0.5f + 14.0f / static_cast<float>(kSliderHandle.travel()) / 10.0f, 1e-6f);
}

// Every position is given in panel coordinates and doubled, so each gesture lands where the same
// one lands at 1x.
TEST_F(GestureAt2xTest, ControlClickAndWheelActAsAt1x) {
    press(device(sliderCentreX(kSpeedParam)), device(100), kLButton | kControl);
    release(device(sliderCentreX(kSpeedParam)), device(100));
    EXPECT_EQ(slider(kSpeedParam)->getValue(), 0.5f);
    frame().onPlatformWheel({device(sliderCentreX(kDepthParam)), device(150)}, 1.0f, 0);
    EXPECT_FLOAT_EQ(getParameter(kDepthParam), 0.15f);
    press(device(kButtonCentre.h), device(kButtonCentre.v));
    release(device(kButtonCentre.h), device(kButtonCentre.v));
    EXPECT_EQ(getParameter(kRandomParam), 1.0f);
}

// A press at panel y 200 on the groove puts the handle's top half its height higher, for a handle
// 20 high at 190.
TEST_F(GestureAt2xTest, ClickOnTheGroovePutsTheHandlesMiddleUnderThePointer) {
    press(device(sliderCentreX(kChangeRateParam)), device(200));
    release(device(sliderCentreX(kChangeRateParam)), device(200));
    EXPECT_EQ(handleTop(*slider(kChangeRateParam)), 200 - kSliderHandle.size.height / 2);
}

// The host changes the scale from its own thread while the editor's thread
// idles: the panel follows on the editor's thread alone (ThreadSanitizer
// checks the hand-over in the thread tree).
TEST_F(ScaleTest, HostScaleFromAnotherThreadWhileIdling) {
    // The host thread flips between 2 and 1 until stopped; after each idle the frame's size must
    // match the frame's own scale, never a mix of two.
    openPanel();
    std::atomic<bool> stop{false};
    std::thread hostThread([&] {
        for (int change = 0; !stop.load(); ++change) sendScale(change % 2 == 0 ? 2.0f : 1.0f);
    });
    for (int pass = 0; pass < 200; ++pass) {
        dispatch(effEditIdle);
        const PanelScale scale = frame().getScale();
        // Extra parentheses keep the braced initialiser's comma out of the macro's arguments.
        ASSERT_EQ(framePixels(), (Size{scale.toDevice(k1x.width), scale.toDevice(k1x.height)}));
    }
    stop.store(true);
    hostThread.join();
    // After the thread stops, one more scale and idle must still be taken.
    sendScale(1.5f);
    dispatch(effEditIdle);
    EXPECT_EQ(framePixels(), k1_5x);
}

}  // namespace

// The panel rebuilt at another scale, or closed, in the middle of a drag:
// the host hears the gesture end, once, and the next drag is a gesture of
// its own.
struct CutDragRow {
    std::string name;
    // True rebuilds the panel at 2x at the next idle; false closes the editor.
    bool rebuilt;  // at 2x at the next idle; otherwise closed
    friend void PrintTo(const CutDragRow& row, std::ostream* out) { *out << row.name; }
};

class CutDragTest : public ScaleTest, public testing::WithParamInterface<CutDragRow> {};

// The press and move begin a gesture for the host; whichever way the drag is cut, exactly one end
// must follow, and a fresh press and release afterwards make a second begin and end pair.
TEST_P(CutDragTest, EndsTheHostsGesture) {
    openPanel();
    const CCoord x = sliderCentreX(kDepthParam);
    const CCoord grip = handleTop(*slider(kDepthParam)) + 4;
    host.clear();
    press(x, grip);
    moveTo(x, grip - 10);
    if (GetParam().rebuilt) {
        sendScale(2.0f);
        dispatch(effEditIdle);
    } else {
        dispatch(effEditClose);
    }
    EXPECT_EQ(host.callsWithOpcode(audioMasterBeginEdit).size(), 1u);
    EXPECT_EQ(host.callsWithOpcode(audioMasterEndEdit).size(), 1u) << "the cut drag ends for the host";

    if (editor->getFrame() == nullptr) openPanel();
    const PanelScale scale = frame().getScale();
    // The grip is found in panel coordinates and turned into device pixels at whatever scale the
    // panel now has, 1x after reopening and 2x after the rebuild.
    const CCoord again = scale.toDevice(handleTop(*slider(kDepthParam)) + 4);
    press(scale.toDevice(x), again);
    release(scale.toDevice(x), again);
    EXPECT_EQ(host.callsWithOpcode(audioMasterBeginEdit).size(), 2u);
    EXPECT_EQ(host.callsWithOpcode(audioMasterEndEdit).size(), 2u);
}

// The two ways of cutting a drag: rebuilt at 2x by the next idle, or closed.
INSTANTIATE_TEST_SUITE_P(Table, CutDragTest,
                         testing::Values(CutDragRow{"rebuilt_at_2x", true}, CutDragRow{"closed", false}),
                         rowName<CutDragRow>);
