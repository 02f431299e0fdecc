// The panel's scale where X11 is in play, each test on an X server of its own
// (what a test sets on its root window must not reach the shared one): the
// sources of the scale with the rectangle each gives and the window the
// editor then opens, and gestures at 2x sent as the server's own pointer
// events (XTest), not as events handed to the frame.

// gtest before any X11 header: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "editor/panel_layout.h"
#include "gui/cframe.h"
#include "gui/platform/x11/x11_display_scale.h"
#include "host/audioeffect.h"
#include "host/effect_factory.h"
#include "tests/platform/x11_test_display.h"
#include "tests/support/panel_size.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"
#include "tools/oscinda-host/xvfb_server.h"
#include "vst_editor/aeffguieditor.h"

namespace {

void* handleOf(Window window) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }

// An X server of the test's own, DISPLAY pointing at it, a host connection to
// it, and an instance of the plug-in made as the entry makes it.
class OwnServerTest : public testing::Test, protected WithRecordingHost {
protected:
    void SetUp() override {
        server = std::make_unique<XvfbServer>("1280x1024x24");
        setenv("DISPLAY", server->displayName().c_str(), 1);
        hostConnection = std::make_unique<HostConnection>(server->displayName());
    }
    void TearDown() override {
        if (record != nullptr) dispatch(effClose);
        hostConnection.reset();
        server.reset();
    }

    // The root window's RESOURCE_MANAGER, as xrdb leaves it; null removes it.
    void setResources(const char* resources) {
        Display* display = hostConnection->display();
        const Window root = DefaultRootWindow(display);
        if (resources == nullptr) {
            XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
        } else {
            XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(resources),
                            static_cast<int>(std::strlen(resources)));
        }
        hostConnection->sync();
    }

    void createInstance() {
        AudioEffect* created = createEffectInstance(RecordingHost::callback);
        ASSERT_NE(created, nullptr);
        record = created->getAeffect();
        editor = dynamic_cast<AEffGUIEditor*>(created->getEditor());
        ASSERT_NE(editor, nullptr);
    }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }
    void sendScale(float factor) {
        EXPECT_EQ(dispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr, factor), 1);
    }
    Size rect() {
        ERect* answered = nullptr;
        if (dispatch(effEditGetRect, 0, 0, &answered) != 1 || answered == nullptr) return {0, 0};
        return {answered->right - answered->left, answered->bottom - answered->top};
    }

    // Opens the editor in a parent window of its rectangle's size at the
    // screen's origin, and waits until the editor's window is shown.
    Window openInParent() {
        const Size size = rect();
        const Window parent = hostConnection->makeParent(size.width, size.height, 0, 0);
        EXPECT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
        const Window window = static_cast<Window>(
            reinterpret_cast<std::uintptr_t>(editor->getFrame()->getPlatformWindow().nativeHandle()));
        EXPECT_NE(window, 0u) << "the editor fell back to offscreen";
        EXPECT_TRUE(pollUntil([&] { dispatch(effEditIdle); },
                              [&] {
                                  XWindowAttributes attributes{};
                                  return window != 0 &&
                                         XGetWindowAttributes(hostConnection->display(), window, &attributes) != 0 &&
                                         attributes.map_state == IsViewable;
                              }));
        return window;
    }
    Size windowSize(Window window) {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (XGetGeometry(hostConnection->display(), window, &root, &x, &y, &width, &height, &border, &depth) == 0)
            return {0, 0};
        return {static_cast<int>(width), static_cast<int>(height)};
    }

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<HostConnection> hostConnection;
    AEffect* record = nullptr;
    AEffGUIEditor* editor = nullptr;
};

// Where the scale comes from, first that applies: the host's call (before or
// after the first effEditGetRect), the display's Xft.dpi, else 1.
struct SourceRow {
    std::string name;
    const char* resources;  // the root's RESOURCE_MANAGER; null: none
    float hostBefore;       // the host's scale before the first effEditGetRect; 0: none
    float hostAfter;        // and after it; 0: none
    Size first;             // the first effEditGetRect
    Size then;              // after hostAfter, and the window the editor opens
    friend void PrintTo(const SourceRow& row, std::ostream* out) { *out << row.name; }
};

class ScaleSourceTest : public OwnServerTest, public testing::WithParamInterface<SourceRow> {};

TEST_P(ScaleSourceTest, GivesTheRectangleAndTheWindow) {
    const SourceRow& row = GetParam();
    setResources(row.resources);
    createInstance();
    if (row.hostBefore != 0.0f) sendScale(row.hostBefore);
    EXPECT_EQ(rect(), row.first);
    if (row.hostAfter != 0.0f) sendScale(row.hostAfter);
    EXPECT_EQ(rect(), row.then);
    const Window window = openInParent();
    EXPECT_EQ(windowSize(window), row.then);
    EXPECT_EQ(rect(), row.then);
    EXPECT_TRUE(host.callsWithOpcode(audioMasterSizeWindow).empty()) << "the host's window had the size it was told";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleSourceTest,
    testing::Values(SourceRow{"none", nullptr, 0.0f, 0.0f, k1x, k1x},
                    SourceRow{"host_before_the_rect", nullptr, 2.0f, 0.0f, k2x, k2x},
                    SourceRow{"host_after_the_rect", nullptr, 0.0f, 1.5f, k1x, k1_5x},
                    SourceRow{"xft_dpi_192", "Xft.dpi:\t192\n", 0.0f, 0.0f, k2x, k2x},
                    SourceRow{"xft_dpi_among_other_resources",
                              "*customization:\t-color\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 0.0f,
                              0.0f, k1_5x, k1_5x},
                    SourceRow{"xft_dpi_120", "Xft.dpi: 120\n", 0.0f, 0.0f, k1_25x, k1_25x},
                    SourceRow{"xft_dpi_96", "Xft.dpi:\t96\n", 0.0f, 0.0f, k1x, k1x},
                    SourceRow{"xft_dpi_unreadable", "Xft.dpi:\tlarge\n", 0.0f, 0.0f, k1x, k1x},
                    SourceRow{"other_resources_only", "Xcursor.size:\t48\n", 0.0f, 0.0f, k1x, k1x},
                    SourceRow{"host_wins_over_the_display", "Xft.dpi:\t192\n", 1.0f, 0.0f, k1x, k1x},
                    SourceRow{"host_wins_after_the_display", "Xft.dpi:\t192\n", 0.0f, 1.5f, k2x, k1_5x}),
    rowName<SourceRow>);

// The display's density changed while the editor is closed: the next open in
// a host's window asks the display again.
TEST_F(OwnServerTest, DisplayIsAskedAgainAtTheNextOpenInAWindow) {
    createInstance();
    EXPECT_EQ(rect(), k1x);
    setResources("Xft.dpi:\t192\n");
    EXPECT_EQ(rect(), k1x) << "asked once before any window";
    const Window window = openInParent();
    EXPECT_EQ(windowSize(window), k2x);
    // The host sized its window by the first answer: it is asked for the panel's.
    ASSERT_EQ(host.callsWithOpcode(audioMasterSizeWindow).size(), 1u);
    EXPECT_EQ(host.callsWithOpcode(audioMasterSizeWindow)[0].index, k2x.width);
    EXPECT_EQ(host.callsWithOpcode(audioMasterSizeWindow)[0].value, k2x.height);
    EXPECT_EQ(rect(), k2x);
}

// The panel at 2x under the server's own pointer: a drag of 2N device pixels
// moves a slider as far as N pixels do at 1x, and a wheel notch steps it by a
// tenth.
class PointerAt2xTest : public OwnServerTest {
protected:
    void SetUp() override {
        OwnServerTest::SetUp();
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(hostConnection->display(), &eventBase, &errorBase, &major, &minor))
            << "the X server has no XTest";
        createInstance();
        sendScale(2.0f);
        ASSERT_EQ(rect(), k2x);
        openInParent();
    }
    float parameter(VstInt32 index) { return record->getParameter(record, index); }

    // The server's pointer to a panel point at 2x (the editor's window sits at
    // the screen's origin), with the middle of its device pixels.
    void movePointer(int panelX, int panelY, int deviceNudge = 0) {
        XTestFakeMotionEvent(hostConnection->display(), -1, 2 * panelX + 1, 2 * panelY + 1 + deviceNudge, CurrentTime);
        hostConnection->sync();
    }
    void button(unsigned int number, bool pressed) {
        XTestFakeButtonEvent(hostConnection->display(), number, pressed ? True : False, CurrentTime);
        hostConnection->sync();
    }
    // Idles the editor until value holds.
    bool idleUntil(const std::function<bool()>& value) {
        return pollUntil([&] { dispatch(effEditIdle); }, value);
    }

    static int handleTopFor(float sliderValue) {
        return static_cast<int>(std::lround(static_cast<float>(kSliderHandle.highestTop) +
                                            (1.0f - sliderValue) * static_cast<float>(kSliderHandle.travel())));
    }
    static int sliderX(VstInt32 parameter) { return kSliderColumns[columnIndexFor(parameter)].rect.centre().x; }
};

TEST_F(PointerAt2xTest, DragOfTwiceThePixelsMovesTheSliderAsAt1x) {
    const float before = parameter(kDepthParam);
    const int grabbedAt = handleTopFor(1.0f - before) + 5;  // Depth's slider shows 1 - Depth
    movePointer(sliderX(kDepthParam), grabbedAt);
    button(1, true);
    movePointer(sliderX(kDepthParam), grabbedAt, -2 * 10);
    movePointer(sliderX(kDepthParam), grabbedAt, -2 * 20);
    button(1, false);
    const float expected = before - 20.0f / static_cast<float>(kSliderHandle.travel());
    EXPECT_TRUE(idleUntil([&] { return std::fabs(parameter(kDepthParam) - expected) <= 1e-5f; }))
        << "Depth " << parameter(kDepthParam) << ", expected " << expected;
    EXPECT_TRUE(idleUntil([&] { return !host.callsWithOpcode(audioMasterEndEdit).empty(); }));
    EXPECT_EQ(host.callsWithOpcode(audioMasterBeginEdit).size(), 1u);
}

TEST_F(PointerAt2xTest, WheelNotchStepsTheSliderUnderThePointer) {
    const float before = parameter(kChangeRateParam);
    movePointer(sliderX(kChangeRateParam), 150);
    button(5, true);  // one notch down
    button(5, false);
    EXPECT_TRUE(idleUntil([&] { return std::fabs(parameter(kChangeRateParam) - (before - 0.1f)) <= 1e-6f; }))
        << "Change Rate " << parameter(kChangeRateParam) << ", expected " << before - 0.1f;
}

// The resource string as desktops write it, read without a server.
struct ResourceRow {
    std::string name;
    const char* resources;
    double dotsPerInch;
    friend void PrintTo(const ResourceRow& row, std::ostream* out) { *out << row.name; }
};

class XftDpiTest : public testing::TestWithParam<ResourceRow> {};

TEST_P(XftDpiTest, ReadsTheNumberOrNothing) {
    EXPECT_EQ(xftDotsPerInchIn(GetParam().resources), GetParam().dotsPerInch);
}

INSTANTIATE_TEST_SUITE_P(Table, XftDpiTest,
                         testing::Values(ResourceRow{"null", nullptr, 0.0}, ResourceRow{"empty", "", 0.0},
                                         ResourceRow{"alone", "Xft.dpi:\t192", 192.0},
                                         ResourceRow{"among_others", "a.b:\tc\nXft.dpi:\t144\nXft.rgba:\trgb\n", 144.0},
                                         ResourceRow{"blanks_around", "  Xft.dpi  :  120.5  \n", 120.5},
                                         ResourceRow{"later_wins", "Xft.dpi:\t96\nXft.dpi:\t192\n", 192.0},
                                         ResourceRow{"longer_name", "Xft.dpix:\t192\n", 0.0},
                                         ResourceRow{"pattern_not_ours", "Xft*dpi:\t192\n", 0.0},
                                         ResourceRow{"not_a_number", "Xft.dpi:\t1e3\n", 0.0},
                                         ResourceRow{"negative", "Xft.dpi:\t-192\n", 0.0},
                                         ResourceRow{"no_value", "Xft.dpi:\n", 0.0}),
                         rowName<ResourceRow>);

}  // namespace
