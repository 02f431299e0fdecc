// The plug-in's editor in a host's X11 window, driven by real input: the
// pointer moved and clicked and the keys typed through XTest, as a user's
// mouse and keyboard reach the server. The host's window holds the input
// focus and records every key it receives, as a host that binds space to
// playback does.

// gtest before any X11 header: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/panel_table.h"
#include "engine/adelay.h"
#include "tests/platform/host_key_recorder.h"
#include "tests/platform/x11_test_display.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"

namespace {

// The host's window on the screen: the panel fills its top left corner, and
// a strip of the host's own window lies right of it.
constexpr int kHostX = 300;
constexpr int kHostY = 200;
constexpr int kStripWidth = 40;

// Where the user clicks or holds the pointer.
enum class Spot { depthHandle, background, depthReadout, randomButton, besideThePanel };

// One user's sequence: clicks, then the pointer held at a spot while a key is
// typed; what the slider and the host make of the key.
struct TypedKeyRow {
    std::string name;
    std::vector<Spot> clicks;
    Spot pointer;
    KeySym typed;
    float depthChange;  // of the Depth parameter (the slider shows 1 - Depth)
    bool hostGetsTheKey;
    bool passedOnByThePanel;  // the host's copy is synthetic (XSendEvent), not the server's own
    friend void PrintTo(const TypedKeyRow& row, std::ostream* out) { *out << row.name; }
};

class X11EditorKeysTest : public testing::TestWithParam<TypedKeyRow>, protected WithRecordingHost {
protected:
    void SetUp() override {
        ASSERT_TRUE(useTestDisplay()) << "no X server: run through ctest (it starts one) or set DISPLAY";
        host_ = std::make_unique<HostConnection>();
        Display* display = host_->display();
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) << "no XTest on the server";
        parent_ = host_->makeParent(kPanelSize.width + kStripWidth, kPanelSize.height, kHostX, kHostY);
        hostKeys_ = std::make_unique<HostKeyRecorder>(display, parent_);
        XSetInputFocus(display, parent_, RevertToPointerRoot, CurrentTime);
        XSync(display, False);

        ASSERT_NE(plugin_.effect, nullptr);
        ASSERT_EQ(plugin_.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent_))),
                  1);
        Window root = 0;
        Window parentOfParent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        XQueryTree(display, parent_, &root, &parentOfParent, &children, &childCount);
        if (childCount == 1) panel_ = children[0];
        if (children != nullptr) XFree(children);
        ASSERT_NE(panel_, 0u) << "the editor made no window in the host's";
        idleFor(5);
    }
    void TearDown() override {
        if (plugin_.effect != nullptr) plugin_.dispatch(effEditClose);
    }

    void idleFor(int times) {
        for (int i = 0; i < times; ++i) plugin_.dispatch(effEditIdle);
    }
    bool idleUntil(const std::function<bool()>& done) {
        return pollUntil(
            [&] {
                plugin_.dispatch(effEditIdle);
                hostKeys_->collect();
            },
            done);
    }
    bool panelSelectsKeys() { return (host_->eventsSelectedOn(panel_) & KeyPressMask) != 0; }

    // In the panel's coordinates (the host's window's, as the panel fills
    // its corner).
    PanelPoint pointAt(Spot spot) {
        const SliderColumn& depth = kSliderColumns[0];
        switch (spot) {
        case Spot::depthHandle: {
            const float sliderValue = 1.0f - plugin_.getParameter(kDepthParam);
            const auto top = static_cast<int>(std::lround(static_cast<float>(kSliderHandle.highestTop) +
                                                          (1.0f - sliderValue) * kSliderHandle.travel()));
            return {depth.rect.centre().x, top + kSliderHandle.size.height / 2};
        }
        case Spot::background: return {20, 20};
        case Spot::depthReadout: return depth.readout.rect.centre();
        case Spot::randomButton: return kRandomButton.rect.centre();
        case Spot::besideThePanel: return {kPanelSize.width + kStripWidth / 2, 100};
        }
        return {0, 0};
    }

    void movePointerTo(Spot spot) {
        const PanelPoint point = pointAt(spot);
        XTestFakeMotionEvent(host_->display(), -1, kHostX + point.x, kHostY + point.y, CurrentTime);
        host_->sync();
    }
    void click(Spot spot) {
        movePointerTo(spot);
        XTestFakeButtonEvent(host_->display(), Button1, True, CurrentTime);
        XTestFakeButtonEvent(host_->display(), Button1, False, CurrentTime);
        host_->sync();
    }
    void type(KeySym keysym) {
        const KeyCode code = XKeysymToKeycode(host_->display(), keysym);
        ASSERT_NE(code, 0) << "the test display's keyboard has no key for " << keysym;
        XTestFakeKeyEvent(host_->display(), code, True, CurrentTime);
        XTestFakeKeyEvent(host_->display(), code, False, CurrentTime);
        host_->sync();
    }

    std::unique_ptr<HostConnection> host_;
    Window parent_ = 0;
    Window panel_ = 0;
    std::unique_ptr<HostKeyRecorder> hostKeys_;
    PluginInstance plugin_;
};

TEST_P(X11EditorKeysTest, KeyGoesToTheClickedSliderOrToTheHost) {
    const TypedKeyRow& row = GetParam();
    for (Spot spot : row.clicks) {
        click(spot);
        // The panel takes keys after a click on a slider, and only then.
        const bool onSlider = spot == Spot::depthHandle;
        ASSERT_TRUE(idleUntil([&] { return panelSelectsKeys() == onSlider; }))
            << "a click on spot " << static_cast<int>(spot) << " left the panel " << (onSlider ? "without" : "with")
            << " the keys";
    }
    movePointerTo(row.pointer);
    hostKeys_->keys.clear();
    const float depthBefore = plugin_.getParameter(kDepthParam);
    type(row.typed);
    type(XK_F12);  // the panel has no use for it: it reaches the host after the key under test
    ASSERT_TRUE(idleUntil([&] { return hostKeys_->received(KeyRelease, XK_F12); }))
        << "the host never got the key typed last";

    EXPECT_NEAR(plugin_.getParameter(kDepthParam), depthBefore + row.depthChange, 1e-6f);
    std::vector<ReceivedKey> typed;
    for (const ReceivedKey& key : hostKeys_->keys)
        if (key.keysym == row.typed) typed.push_back(key);
    if (!row.hostGetsTheKey) {
        EXPECT_TRUE(typed.empty()) << "the host got a key the slider took";
        return;
    }
    ASSERT_EQ(typed.size(), 2u) << "the host gets the key's press and release";
    EXPECT_EQ(typed[0].type, KeyPress);
    EXPECT_EQ(typed[1].type, KeyRelease);
    for (const ReceivedKey& key : typed) EXPECT_EQ(key.synthetic, row.passedOnByThePanel);
}

constexpr float kStep = 0.1f;  // a slider's arrow-key step

INSTANTIATE_TEST_SUITE_P(
    Table, X11EditorKeysTest,
    testing::Values(
        TypedKeyRow{"space_over_the_panel_before_any_click", {}, Spot::background, XK_space, 0.0f, true, false},
        TypedKeyRow{"arrow_over_the_panel_before_any_click", {}, Spot::background, XK_Up, 0.0f, true, false},
        TypedKeyRow{
            "arrow_after_a_click_on_the_slider", {Spot::depthHandle}, Spot::background, XK_Up, -kStep, false, false},
        TypedKeyRow{
            "arrow_over_the_clicked_slider", {Spot::depthHandle}, Spot::depthHandle, XK_Down, kStep, false, false},
        TypedKeyRow{
            "space_after_a_click_on_the_slider", {Spot::depthHandle}, Spot::background, XK_space, 0.0f, true, true},
        TypedKeyRow{
            "letter_after_a_click_on_the_slider", {Spot::depthHandle}, Spot::depthHandle, XK_a, 0.0f, true, true},
        TypedKeyRow{"arrow_with_the_pointer_beside_the_panel",
                    {Spot::depthHandle},
                    Spot::besideThePanel,
                    XK_Up,
                    0.0f,
                    true,
                    false},
        TypedKeyRow{"space_with_the_pointer_beside_the_panel", {}, Spot::besideThePanel, XK_space, 0.0f, true, false},
        TypedKeyRow{"arrow_after_a_click_on_the_background",
                    {Spot::depthHandle, Spot::background},
                    Spot::background,
                    XK_Up,
                    0.0f,
                    true,
                    false},
        TypedKeyRow{"arrow_after_a_click_on_a_readout",
                    {Spot::depthHandle, Spot::depthReadout},
                    Spot::background,
                    XK_Up,
                    0.0f,
                    true,
                    false},
        TypedKeyRow{"arrow_after_a_click_on_the_button",
                    {Spot::depthHandle, Spot::randomButton},
                    Spot::background,
                    XK_Up,
                    0.0f,
                    true,
                    false}),
    rowName<TypedKeyRow>);

}  // namespace
