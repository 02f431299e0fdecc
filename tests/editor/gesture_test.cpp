// The user's gestures, through the frame's event routing as a window delivers
// them, and what the host hears of each.
#include <ostream>
#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"
#include "tests/support/row_name.h"

namespace {

// Opens the panel before each test and then clears the host's record, so only the calls made by
// the test's own gestures are counted.
class GestureTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        openPanel();
        host.clear();
    }
};

TEST_F(GestureTest, SliderDragIsBracketedAndAutomatesEveryMovement) {
    CVerticalSlider& depth = *slider(kDepthParam);
    // Grabbing 5 pixels below the handle's top keeps that offset through the drag, so after the
    // pointer moves 20 up, the handle top sits 25 above the grab point.
    const CCoord grabbedAt = handleTop(depth) + 5;  // on the handle
    press(sliderCentreX(kDepthParam), grabbedAt);
    moveTo(sliderCentreX(kDepthParam), grabbedAt - 10);
    moveTo(sliderCentreX(kDepthParam), grabbedAt - 20);
    // The handle follows the pointer and the effect follows the slider.
    EXPECT_EQ(handleTop(depth), grabbedAt - 20 - 5);
    const float dragged = depth.getValue();
    release(sliderCentreX(kDepthParam), grabbedAt - 20);

    const std::vector<HostCall> edits = editRequests();
    // The expected sequence is Begin, one Automate per movement, then End; the press on the handle
    // itself automates nothing.
    ASSERT_EQ(edits.size(), 4u);
    EXPECT_EQ(edits[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(edits[1].opcode, audioMasterAutomate);
    EXPECT_EQ(edits[2].opcode, audioMasterAutomate);
    EXPECT_EQ(edits[3].opcode, audioMasterEndEdit);
    for (const HostCall& call : edits) EXPECT_EQ(call.index, kDepthParam);
    // Depth is inverted on its slider: the parameter sent is 1 minus the slider value.
    EXPECT_EQ(edits[2].opt, 1.0f - dragged);
    EXPECT_GT(edits[1].opt, edits[2].opt);  // handle up: less depth
    EXPECT_EQ(getParameter(kDepthParam), 1.0f - dragged);
    // The slider stays exactly where it was dragged.
    EXPECT_EQ(depth.getValue(), dragged);
    EXPECT_FALSE(host.callsWithOpcode(audioMasterIdle).empty()) << "the host gets idle time during a drag";
}

TEST_F(GestureTest, DragPastTheEndsStopsAtTheLimits) {
    press(sliderCentreX(kDepthParam), handleTop(*slider(kDepthParam)) + 3);
    // Far above the groove the slider clamps at 1, which is Depth 0; far below it clamps at 0,
    // which is Depth 1 with read-out text 0.
    moveTo(sliderCentreX(kDepthParam), -500);
    EXPECT_EQ(slider(kDepthParam)->getValue(), 1.0f);
    EXPECT_EQ(getParameter(kDepthParam), 0.0f);
    moveTo(sliderCentreX(kDepthParam), 5000);
    release(sliderCentreX(kDepthParam), 5000);
    EXPECT_EQ(slider(kDepthParam)->getValue(), 0.0f);
    EXPECT_EQ(getParameter(kDepthParam), 1.0f);
    EXPECT_EQ(readoutText(kDepthParam), "0");
}

TEST_F(GestureTest, ClickOnTheGrooveMovesTheHandleThere) {
    CVerticalSlider& change = *slider(kChangeRateParam);  // Change Rate 1: handle at the top
    ASSERT_EQ(change.getValue(), 1.0f);
    // Y 200 lies on the groove, away from the handle, which sits at the top for value 1.
    press(sliderCentreX(kChangeRateParam), 200);
    release(sliderCentreX(kChangeRateParam), 200);
    EXPECT_EQ(handleTop(change), 200 - kSliderHandle.size.height / 2);  // held by its middle
    EXPECT_EQ(getParameter(kChangeRateParam), change.getValue());
    // The click automates once, and the release adds no second Automate.
    EXPECT_EQ(host.callsWithOpcode(audioMasterAutomate).size(), 1u);
}

TEST_F(GestureTest, ControlClickSetsTheDefaultAsADragWould) {
    // Control with the left button resets Speed to its default of 0.5, bracketed with Begin and
    // End edit just as a drag is.
    press(sliderCentreX(kSpeedParam), 100, kLButton | kControl);
    release(sliderCentreX(kSpeedParam), 100);
    const std::vector<HostCall> edits = editRequests();
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(edits[1].opcode, audioMasterAutomate);
    EXPECT_EQ(edits[1].index, kSpeedParam);
    EXPECT_EQ(edits[1].opt, 0.5f);
    EXPECT_EQ(edits[2].opcode, audioMasterEndEdit);
    EXPECT_EQ(slider(kSpeedParam)->getValue(), 0.5f);
}

TEST_F(GestureTest, ShiftDragIsTenTimesFiner) {
    CVerticalSlider& change = *slider(kChangeRateParam);
    // Setting the control directly puts the handle mid-travel without going through the host.
    change.setValue(0.5f);
    const CCoord grabbedAt = handleTop(change) + 4;
    press(sliderCentreX(kChangeRateParam), grabbedAt);
    // With Shift held, a move covers a tenth of the plain distance: over a 140-pixel travel, 14
    // pixels give 0.01 instead of 0.1.
    moveTo(sliderCentreX(kChangeRateParam), grabbedAt - 14, kLButton | kShift);
    const float fine = change.getValue() - 0.5f;
    // Releasing Shift at the same point adds nothing, so the next 14 pixels measure the plain rate
    // alone.
    moveTo(sliderCentreX(kChangeRateParam), grabbedAt - 14);  // Shift let go: plain drag from here
    moveTo(sliderCentreX(kChangeRateParam), grabbedAt - 28);
    const float plain = change.getValue() - 0.5f - fine;
    release(sliderCentreX(kChangeRateParam), grabbedAt - 28);
    const auto travel = static_cast<float>(kSliderHandle.travel());
    EXPECT_NEAR(fine, 14.0f / travel / 10.0f, 1e-6f);
    EXPECT_NEAR(plain, 14.0f / travel, 1e-6f);
}

TEST_F(GestureTest, ButtonClickSetsRandomWithoutAutomation) {
    COnOffButton& random = *button();
    // The button is inverted: value 1 means Random off, and the click makes it 0 with the
    // parameter at 1.
    ASSERT_EQ(random.getValue(), 1.0f);  // Random off: the OFF frame
    press(kButtonCentre.h, kButtonCentre.v);
    release(kButtonCentre.h, kButtonCentre.v);
    EXPECT_EQ(random.getValue(), 0.0f);
    EXPECT_EQ(getParameter(kRandomParam), 1.0f);
    const std::vector<HostCall> edits = editRequests();
    // Random is bracketed with Begin and End edit but never automated, yet the parameter still
    // changes.
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(edits[0].index, kRandomParam);
    EXPECT_EQ(edits[1].opcode, audioMasterEndEdit);
    EXPECT_EQ(edits[1].index, kRandomParam);

    // A press alone toggles the button back, without waiting for the release.
    press(kButtonCentre.h, kButtonCentre.v);
    EXPECT_EQ(getParameter(kRandomParam), 0.0f);
    EXPECT_TRUE(host.callsWithOpcode(audioMasterAutomate).empty());
}

TEST_F(GestureTest, WheelStepIsOneAutomatedChange) {
    // One wheel notch over Depth's slider leaves the slider at 0.85 and Depth at 0.15, in a single
    // Begin, Automate, End group.
    frame().onPlatformWheel({sliderCentreX(kDepthParam), 150}, 1.0f, 0);
    const std::vector<HostCall> edits = editRequests();
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[1].opcode, audioMasterAutomate);
    EXPECT_FLOAT_EQ(slider(kDepthParam)->getValue(), 0.85f);
    EXPECT_FLOAT_EQ(getParameter(kDepthParam), 0.15f);
    // Over the background the wheel finds no control, and the host hears nothing more.
    frame().onPlatformWheel({5, 5}, 1.0f, 0);  // over no control
    EXPECT_EQ(editRequests().size(), 3u);
}

TEST_F(GestureTest, ArrowKeysStepTheClickedSlider) {
    // Before any click no slider has the focus, so the key goes back to the host with 0.
    EXPECT_EQ(dispatch(effEditKeyDown, 0, VKEY_UP), 0) << "no control has the focus yet";
    // Y 10 is above the groove, so this press hits nothing and gives no focus.
    press(sliderCentreX(kChangeRateParam), 10);  // outside the groove: nothing is hit
    EXPECT_EQ(dispatch(effEditKeyDown, 0, VKEY_UP), 0);
    press(sliderCentreX(kDepthParam), handleTop(*slider(kDepthParam)) + 2);
    release(sliderCentreX(kDepthParam), handleTop(*slider(kDepthParam)) + 2);
    // Clears the click's requests, so only the key's own Automate is counted.
    host.clear();
    EXPECT_EQ(dispatch(effEditKeyDown, 0, VKEY_UP), 1);
    EXPECT_FLOAT_EQ(getParameter(kDepthParam), 0.15f);
    EXPECT_EQ(host.callsWithOpcode(audioMasterAutomate).size(), 1u);
    EXPECT_EQ(dispatch(effEditKeyDown, 'a'), 0) << "keys a slider does not use go back to the host";
}

// Where the user clicks before pressing a key.
enum class ClickTarget { depthHandle, speedHandle, background, depthReadout, randomButton };

// Clicks, then the up arrow through effEditKeyDown: which parameter it moves,
// if any (the host gets the key back when none does).
struct KeyFocusRow {
    std::string name;
    std::vector<ClickTarget> clicks;
    VstInt32 movedParameter;  // -1: the key is not taken
    friend void PrintTo(const KeyFocusRow& row, std::ostream* out) { *out << row.name; }
};

class KeyFocusTest : public GestureTest, public testing::WithParamInterface<KeyFocusRow> {
protected:
    // Returns the middle of a handle, a corner of the background, or the centre of Depth's
    // read-out or of the button.
    CPoint pointOf(ClickTarget target) {
        switch (target) {
        case ClickTarget::depthHandle:
            return {sliderCentreX(kDepthParam), handleTop(*slider(kDepthParam)) + kSliderHandle.size.height / 2};
        case ClickTarget::speedHandle:
            return {sliderCentreX(kSpeedParam), handleTop(*slider(kSpeedParam)) + kSliderHandle.size.height / 2};
        case ClickTarget::background: return {5, 5};
        case ClickTarget::depthReadout:
            return toCPoint(kSliderColumns[columnIndexFor(kDepthParam)].readout.rect.centre());
        case ClickTarget::randomButton: return kButtonCentre;
        }
        // Reached only for a value outside the enumerators.
        return {};
    }
};

TEST_P(KeyFocusTest, UpArrowMovesTheLastClickedSliderOnly) {
    const KeyFocusRow& row = GetParam();
    // Each click is a full press and release, made in the row's order.
    for (ClickTarget target : row.clicks) {
        const CPoint where = pointOf(target);
        press(where.h, where.v);
        release(where.h, where.v);
    }
    host.clear();
    // A result of 1 tells the host the key was taken; 0 hands it back.
    EXPECT_EQ(dispatch(effEditKeyDown, 0, VKEY_UP), row.movedParameter >= 0 ? 1 : 0);
    const std::vector<HostCall> automated = host.callsWithOpcode(audioMasterAutomate);
    if (row.movedParameter < 0) {
        EXPECT_TRUE(automated.empty());
        return;
    }
    ASSERT_EQ(automated.size(), 1u);
    EXPECT_EQ(automated[0].index, row.movedParameter);
}

// The last click decides: a slider's handle takes the focus, while the background, a read-out or
// the button leaves no slider focused.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyFocusTest,
    testing::Values(KeyFocusRow{"no_click", {}, -1},
                    KeyFocusRow{"click_on_depth", {ClickTarget::depthHandle}, kDepthParam},
                    KeyFocusRow{"depth_then_background", {ClickTarget::depthHandle, ClickTarget::background}, -1},
                    KeyFocusRow{"depth_then_its_readout", {ClickTarget::depthHandle, ClickTarget::depthReadout}, -1},
                    KeyFocusRow{"depth_then_the_button", {ClickTarget::depthHandle, ClickTarget::randomButton}, -1},
                    KeyFocusRow{"depth_then_speed", {ClickTarget::depthHandle, ClickTarget::speedHandle}, kSpeedParam},
                    KeyFocusRow{
                        "background_then_depth", {ClickTarget::background, ClickTarget::depthHandle}, kDepthParam}),
    rowName<KeyFocusRow>);

// Speed set at or below Maximum Speed is corrected by the effect: the slider
// stays where the user put it, the read-out shows what the effect kept.
TEST_F(GestureTest, CorrectedSpeedKeepsTheSliderAndShowsTheKeptValue) {
    // Maximum Speed is set first, at 0.3, and Speed at 0.8 lies above it, so both values are kept.
    setParameter(kMaxSpeedParam, 0.3f);
    setParameter(kSpeedParam, 0.8f);
    ASSERT_EQ(getParameter(kMaxSpeedParam), 0.3f);
    CVerticalSlider& speed = *slider(kSpeedParam);
    // A press near the top of the groove gives a high slider value, which asks for a period of 1 -
    // value below 0.3, as the next assertion checks.
    press(sliderCentreX(kSpeedParam), 100);  // on the groove, near the top: a short period
    const float dragged = speed.getValue();
    release(sliderCentreX(kSpeedParam), 100);
    ASSERT_LT(1.0f - dragged, 0.3f) << "the drag must ask for a period below Maximum Speed";
    EXPECT_EQ(speed.getValue(), dragged);
    // The effect keeps Maximum Speed's 0.3 instead, the read-out shows that value, and the host is
    // asked to update its display.
    EXPECT_EQ(getParameter(kSpeedParam), 0.3f);
    EXPECT_EQ(readout(kSpeedParam)->getValue(), 0.3f);
    EXPECT_FALSE(host.callsWithOpcode(audioMasterUpdateDisplay).empty());
}

}  // namespace
