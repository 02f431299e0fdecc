// The LV2 UI binary driven as a host drives it, on the X server the X11
// fixture starts: the panel it shows in the host's window against the VST
// editor's pictures, the ports it follows, the drag of a real pointer
// (XTest) written to the ports inside touch brackets, the scale from the
// host's options, the window of its own for hosts without a parent, and
// the odd calls a host may make.

// gtest before any X11 header: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/oscinda_editor.h"
#include "editor/panel_layout.h"
#include "gui/cframe.h"
#include "host/effect_factory.h"
#include "lv2/lv2_ports.h"
#include "tests/lv2/ui_host.h"
#include "tests/lv2/vst_panel.h"
#include "tests/platform/x11_test_display.h"
#include "tests/support/panel_size.h"
#include "tests/support/png_file.h"
#include "tests/support/row_name.h"
#include "tools/oscinda-host/xvfb_server.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr auto kPanelTimeout = std::chrono::milliseconds(10000);

// What the host tells the UI: a port's value.
struct PortValue {
    std::uint32_t port;
    float value;
};

// Every port the panel shows as a new VST instance holds it: the first
// program, whose Maximum Speed (0.8) is refused, so both speeds run 0.5.
const std::vector<PortValue> kVstInstanceValues = {
    {kDepthPort, 0.25f}, {kSpeedPort, 0.5f},    {kMaxSpeedPort, 0.5f},   {kChangeRatePort, 1.0f},
    {kRandomPort, 0.0f}, {kPingPongPort, 0.0f}, {kSpeedInUsePort, 0.5f}, {kMaxSpeedInUsePort, 0.5f}};
// tests/editor's moved settings.
const std::vector<PortValue> kMovedValues = {{kDepthPort, 0.0f},         {kSpeedPort, 0.1f},  {kMaxSpeedPort, 0.05f},
                                             {kChangeRatePort, 0.5f},    {kRandomPort, 1.0f}, {kSpeedInUsePort, 0.1f},
                                             {kMaxSpeedInUsePort, 0.05f}};

// How many pixels of area (1x panel coordinates) differ.
int differingIn(const PixelBuffer& actual, const PixelBuffer& expected, const CRect& area) {
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) differing += actual.at(x, y) != expected.at(x, y);
    return differing;
}

class UiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(useTestDisplay()) << "no X server: run through ctest (it starts one) or set DISPLAY";
        ASSERT_NE(UiHost::descriptor(), nullptr);
        display = std::make_unique<HostConnection>();
        HostConnection::resetHostErrors();
    }
    void TearDown() override {
        ui.reset();
        EXPECT_EQ(HostConnection::hostErrors(), 0) << "X errors reached the host's handler";
    }

    // The UI in a host's window at the screen's origin, larger than the
    // panel at any scale (so only the panel's own size shows which).
    void instantiateInParent(UiOffer offer = {}) {
        parent = display->makeParent(1400, 1100, 0, 0);
        offer.parent = parent;
        ASSERT_TRUE(ui->instantiate(offer));
        ASSERT_NE(ui->widget(), 0u);
    }
    void tell(const std::vector<PortValue>& values) {
        for (const PortValue& value : values) ui->portEvent(value.port, value.value);
    }

    Size widgetSize() {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (XGetGeometry(display->display(), ui->widget(), &root, &x, &y, &width, &height, &border, &depth) == 0)
            return {0, 0};
        return {static_cast<int>(width), static_cast<int>(height)};
    }
    bool viewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display->display(), window, &attributes) != 0 && attributes.map_state == IsViewable;
    }
    Window parentOf(Window window) {
        Window root = 0, parentWindow = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display->display(), window, &root, &parentWindow, &children, &count) == 0) return 0;
        if (children != nullptr) XFree(children);
        return parentWindow;
    }

    // What the widget shows, read back from the server.
    PixelBuffer shown() {
        const Size size = widgetSize();
        if (!viewable(ui->widget())) return {};
        const std::vector<std::uint32_t> read = display->pixelsOf(ui->widget(), size.width, size.height);
        if (read.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) return {};
        PixelBuffer pixels(size.width, size.height);
        std::copy(read.begin(), read.end(), pixels.data());
        return pixels;
    }
    // Idles the UI until the widget shows expected; false (with the picture
    // written for a look) when it never does.
    bool showsAfterIdle(const PixelBuffer& expected, const std::string& name) {
        PixelBuffer last;
        if (pollUntil([&] { ui->idle(); }, [&] { return (last = shown()) == expected; }, kPanelTimeout)) return true;
        const std::string written = testing::TempDir() + "lv2-ui-" + name + ".png";
        if (!last.empty()) writePng(written, last);
        ADD_FAILURE() << "the widget never showed " << name << "; the last picture read is in " << written;
        return false;
    }
    void idleFor(int times) {
        for (int i = 0; i < times; ++i) ui->idle();
        display->sync();
    }

    std::unique_ptr<HostConnection> display;
    std::unique_ptr<UiHost> ui = std::make_unique<UiHost>();
    Window parent = 0;
};

// ---- The panel in the host's window ----

struct PanelRow {
    std::string name;
    float scale;  // the host's ui:scaleFactor; 0: none
    std::vector<PortValue> values;
    std::string picture;  // the VST editor's, tests/editor/reference
    Size size;
    friend void PrintTo(const PanelRow& row, std::ostream* out) { *out << row.name; }
};

class UiPanelTest : public UiTest, public testing::WithParamInterface<PanelRow> {};

// The same values through the ports show the VST editor's panel, pixel for
// pixel, in a child of the host's window; the host is told its size once.
TEST_P(UiPanelTest, ShowsTheVstPanelForTheSameValues) {
    const PanelRow& row = GetParam();
    UiOffer offer;
    offer.scale = row.scale;
    instantiateInParent(offer);
    EXPECT_EQ(parentOf(ui->widget()), parent);
    EXPECT_EQ(widgetSize(), row.size);
    ASSERT_EQ(ui->callsOf(UiCall::kResize).size(), 1u);
    EXPECT_EQ((Size{ui->calls[0].width, ui->calls[0].height}), row.size);
    tell(row.values);
    showsAfterIdle(referencePicture(row.picture), row.name);
    EXPECT_TRUE(ui->callsOf(UiCall::kWrite).empty()) << "the UI wrote back what the host told it";
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiPanelTest,
    testing::Values(PanelRow{"new_vst_instance", 0.0f, kVstInstanceValues, "panel-default.png", k1x},
                    PanelRow{"moved", 0.0f, kMovedValues, "panel-moved.png", k1x},
                    PanelRow{"host_scale_2", 2.0f, kVstInstanceValues, "panel-default@2x.png", k2x}),
    rowName<PanelRow>);

// A speed the DSP refuses: the slider stays at the port's value, where the
// user put it, and the read-out shows the speed the DSP runs.
TEST_F(UiTest, ReadoutsShowTheSpeedsInUseAndSlidersThePorts) {
    instantiateInParent();
    tell(kVstInstanceValues);
    ui->portEvent(kSpeedPort, 0.3f);  // at or below Maximum Speed 0.5: refused, 0.5 stays in use
    ui->portEvent(kSpeedInUsePort, 0.5f);
    PixelBuffer panel;
    const PixelBuffer sliderAt03 = vstPanel({{kMaxSpeedParam, 0.05f}, {kSpeedParam, 0.3f}});
    const PixelBuffer readoutAt05 = vstPanel({});
    const SliderColumn& speed = kSliderColumns[columnIndexFor(kSpeedParam)];
    ASSERT_TRUE(pollUntil([&] { ui->idle(); },
                          [&] {
                              panel = shown();
                              return panel.width() == k1x.width && panel.height() == k1x.height &&
                                     differingIn(panel, sliderAt03, toCRect(speed.rect)) == 0;
                          },
                          kPanelTimeout))
        << "the Speed slider does not show the port's 0.3";
    EXPECT_EQ(differingIn(panel, readoutAt05, toCRect(speed.readout.rect)), 0)
        << "the Speed read-out does not show the 0.5 in use";

    // The DSP takes the value at last: the read-out follows the port it reports on.
    ui->portEvent(kMaxSpeedPort, 0.05f);
    ui->portEvent(kMaxSpeedInUsePort, 0.05f);
    ui->portEvent(kSpeedInUsePort, 0.3f);
    showsAfterIdle(vstPanel({{kMaxSpeedParam, 0.05f}, {kSpeedParam, 0.3f}}), "speed_taken");
}

// ---- What the UI writes ----

struct DragRow {
    std::string name;
    bool touchOffered;
    friend void PrintTo(const DragRow& row, std::ostream* out) { *out << row.name; }
};

class UiPointerTest : public UiTest, public testing::WithParamInterface<DragRow> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display->display(), &eventBase, &errorBase, &major, &minor))
            << "the X server has no XTest";
    }
    // The server's pointer to a panel point (1x).
    void movePointer(int panelX, int panelY) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display->display(), ui->widget(), DefaultRootWindow(display->display()), panelX, panelY,
                              &x, &y, &child);
        XTestFakeMotionEvent(display->display(), -1, x, y, CurrentTime);
        display->sync();
    }
    void button(bool pressed) {
        XTestFakeButtonEvent(display->display(), 1, pressed ? True : False, CurrentTime);
        display->sync();
    }
    // A few idles, so the UI takes each pointer event before the next.
    void settle() {
        for (int i = 0; i < 20; ++i) ui->idle();
    }

    // The writes and touches, in order: every write to port inside one
    // touch bracket where the host offers touch, none outside.
    void expectBracketedWrites(std::uint32_t port, bool touchOffered) {
        std::vector<UiCall> edits;
        for (const UiCall& call : ui->calls)
            if (call.kind != UiCall::kResize) edits.push_back(call);
        ASSERT_FALSE(edits.empty());
        for (const UiCall& call : edits) {
            EXPECT_EQ(call.port, port);
            if (call.kind == UiCall::kWrite) {
                EXPECT_EQ(call.size, sizeof(float));
                EXPECT_EQ(call.format, 0u) << "the float protocol";
            }
        }
        if (!touchOffered) {
            EXPECT_TRUE(ui->callsOf(UiCall::kTouch).empty());
            return;
        }
        ASSERT_GE(edits.size(), 3u);
        EXPECT_EQ(edits.front().kind, UiCall::kTouch);
        EXPECT_TRUE(edits.front().grabbed);
        EXPECT_EQ(edits.back().kind, UiCall::kTouch);
        EXPECT_FALSE(edits.back().grabbed);
        EXPECT_EQ(ui->callsOf(UiCall::kTouch).size(), 2u);
    }
};

// A drag of 20 pixels up the Depth slider: Depth goes down by 20 / travel,
// written to the depth port while the handle moves.
TEST_P(UiPointerTest, DragWritesThePortInsideTouchBrackets) {
    UiOffer offer;
    offer.touch = GetParam().touchOffered;
    instantiateInParent(offer);
    tell(kVstInstanceValues);
    showsAfterIdle(referencePicture("panel-default.png"), "before_the_drag");

    const int x = kSliderColumns[columnIndexFor(kDepthParam)].rect.centre().x;
    // Depth's slider shows 1 - Depth: 0.25 puts the handle's top 3/4 down.
    const int grabbedAt = static_cast<int>(std::lround(kSliderHandle.highestTop + 0.25 * kSliderHandle.travel())) + 5;
    movePointer(x, grabbedAt);
    button(true);
    settle();
    for (int step = 1; step <= 4; ++step) {
        movePointer(x, grabbedAt - 5 * step);
        settle();
    }
    button(false);
    ASSERT_TRUE(pollUntil([&] { ui->idle(); },
                          [&] {
                              const auto writes = ui->callsOf(UiCall::kWrite);
                              return !writes.empty() &&
                                     (!GetParam().touchOffered ||
                                      (ui->calls.back().kind == UiCall::kTouch && !ui->calls.back().grabbed));
                          },
                          kPanelTimeout));
    expectBracketedWrites(kDepthPort, GetParam().touchOffered);
    const auto writes = ui->callsOf(UiCall::kWrite);
    EXPECT_GE(writes.size(), 2u) << "written while the handle moves";
    EXPECT_NEAR(writes.back().value, 0.25f - 20.0f / static_cast<float>(kSliderHandle.travel()), 1e-6f);
}

// A click on Random's button writes the switch on (1).
TEST_P(UiPointerTest, ButtonClickWritesTheSwitch) {
    UiOffer offer;
    offer.touch = GetParam().touchOffered;
    instantiateInParent(offer);
    tell(kVstInstanceValues);
    showsAfterIdle(referencePicture("panel-default.png"), "before_the_click");
    movePointer(kRandomButton.rect.centre().x, kRandomButton.rect.centre().y);
    button(true);
    settle();
    button(false);
    ASSERT_TRUE(pollUntil([&] { ui->idle(); }, [&] { return !ui->callsOf(UiCall::kWrite).empty(); }, kPanelTimeout));
    settle();
    expectBracketedWrites(kRandomPort, GetParam().touchOffered);
    ASSERT_EQ(ui->callsOf(UiCall::kWrite).size(), 1u);
    EXPECT_EQ(ui->callsOf(UiCall::kWrite)[0].value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, UiPointerTest,
                         testing::Values(DragRow{"touch_offered", true}, DragRow{"touch_not_offered", false}),
                         rowName<DragRow>);

// ---- Scale ----

struct ScaleRow {
    std::string name;
    UiOffer offer;
    Size size;
    friend void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }
};

UiOffer withScale(float scale, bool map = true, bool asDouble = false) {
    UiOffer offer;
    offer.scale = scale;
    offer.map = map;
    offer.scaleAsDouble = asDouble;
    return offer;
}

class UiScaleTest : public UiTest, public testing::WithParamInterface<ScaleRow> {};

// The host's ui:scaleFactor, clamped and rounded as the VST editor takes a
// host's scale; the display's (none on the test server: 1x) where the host
// gives none the UI can read.
TEST_P(UiScaleTest, OpensAtTheHostsScale) {
    instantiateInParent(GetParam().offer);
    EXPECT_EQ(widgetSize(), GetParam().size);
    ASSERT_EQ(ui->callsOf(UiCall::kResize).size(), 1u);
    EXPECT_EQ((Size{ui->calls[0].width, ui->calls[0].height}), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Table, UiScaleTest,
                         testing::Values(ScaleRow{"none", withScale(0.0f), k1x}, ScaleRow{"two", withScale(2.0f), k2x},
                                         ScaleRow{"one_and_a_half", withScale(1.5f), k1_5x},
                                         ScaleRow{"rounded_to_a_quarter", withScale(1.3f), Size{578, 444}},
                                         ScaleRow{"beyond_three", withScale(5.0f), Size{1386, 1065}},
                                         ScaleRow{"below_one", withScale(0.5f), k1x},
                                         ScaleRow{"nan", withScale(kNaN), k1x},
                                         ScaleRow{"without_urid_map", withScale(2.0f, false), k1x},
                                         ScaleRow{"as_a_double", withScale(2.0f, true, true), k1x}),
                         rowName<ScaleRow>);

// The display's density (Xft.dpi) where the host names no scale, on an X
// server of the test's own: what it sets on its root window must not reach
// the shared one.
struct DisplayScaleRow {
    std::string name;
    float hostScale;  // 0: none
    Size size;
    friend void PrintTo(const DisplayScaleRow& row, std::ostream* out) { *out << row.name; }
};

class UiDisplayScaleTest : public testing::TestWithParam<DisplayScaleRow> {};

TEST_P(UiDisplayScaleTest, TheHostsScaleElseTheDisplays) {
    const XvfbServer server("1280x1024x24");
    setenv("DISPLAY", server.displayName().c_str(), 1);
    HostConnection host(server.displayName());
    const char resources[] = "Xft.dpi:\t192\n";
    XChangeProperty(host.display(), DefaultRootWindow(host.display()), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                    static_cast<int>(sizeof resources - 1));
    host.sync();
    UiHost ui;
    UiOffer offer;
    offer.parent = host.makeParent(1400, 1100, 0, 0);
    offer.scale = GetParam().hostScale;
    ASSERT_TRUE(ui.instantiate(offer));
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_NE(XGetGeometry(host.display(), ui.widget(), &root, &x, &y, &width, &height, &border, &depth), 0);
    EXPECT_EQ((Size{static_cast<int>(width), static_cast<int>(height)}), GetParam().size);
    ASSERT_EQ(ui.callsOf(UiCall::kResize).size(), 1u);
    EXPECT_EQ((Size{ui.calls[0].width, ui.calls[0].height}), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Table, UiDisplayScaleTest,
                         testing::Values(DisplayScaleRow{"display_at_192_dpi", 0.0f, k2x},
                                         DisplayScaleRow{"host_at_1_wins", 1.0f, k1x},
                                         DisplayScaleRow{"host_at_1_5_wins", 1.5f, k1_5x}),
                         rowName<DisplayScaleRow>);

// A scale through the options interface while open: the panel is rebuilt at
// the next idle, its window resized and the host told.
TEST_F(UiTest, ScaleChangedWhileOpenResizesAndTellsTheHost) {
    instantiateInParent();
    tell(kVstInstanceValues);
    showsAfterIdle(referencePicture("panel-default.png"), "before_the_scale");
    ui->calls.clear();
    EXPECT_EQ(ui->setScale(2.0f), static_cast<std::uint32_t>(LV2_OPTIONS_SUCCESS));
    showsAfterIdle(referencePicture("panel-default@2x.png"), "after_the_scale");
    EXPECT_EQ(widgetSize(), k2x);
    ASSERT_EQ(ui->callsOf(UiCall::kResize).size(), 1u);
    EXPECT_EQ((Size{ui->calls[0].width, ui->calls[0].height}), k2x);

    const LV2_Options_Option noScale[] = {{LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    EXPECT_EQ(UiHost::extension<LV2_Options_Interface>(LV2_OPTIONS__interface)->set(ui->handle(), noScale),
              static_cast<std::uint32_t>(LV2_OPTIONS_ERR_BAD_KEY));
}

// ---- A window of its own ----

struct OwnWindowRow {
    std::string name;
    bool parentFeature;  // named with null data, or left out
    friend void PrintTo(const OwnWindowRow& row, std::ostream* out) { *out << row.name; }
};

class UiOwnWindowTest : public UiTest, public testing::WithParamInterface<OwnWindowRow> {
protected:
    void closeAsTheWindowManager() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.message_type = XInternAtom(display->display(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display->display(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        display->send(ui->widget(), event, NoEventMask);
    }
};

// A console host (jalv -s) gives no parent: a top-level window, shown and
// hidden through the show interface; the window manager's close hides it
// and makes idle report the UI closed, until it is shown again.
TEST_P(UiOwnWindowTest, ShowsHidesAndReportsTheClose) {
    UiOffer offer;
    offer.parentFeature = GetParam().parentFeature;
    ASSERT_TRUE(ui->instantiate(offer));
    EXPECT_EQ(parentOf(ui->widget()), DefaultRootWindow(display->display()));
    EXPECT_EQ(widgetSize(), k1x);
    EXPECT_FALSE(viewable(ui->widget())) << "shown before show()";
    char* title = nullptr;
    ASSERT_NE(XFetchName(display->display(), ui->widget(), &title), 0);
    EXPECT_STREQ(title, "Oscinda");
    XFree(title);

    EXPECT_EQ(ui->show(), 0);
    EXPECT_TRUE(pollUntil([&] { ui->idle(); }, [&] { return viewable(ui->widget()); }));
    tell(kVstInstanceValues);
    showsAfterIdle(referencePicture("panel-default.png"), "own_window");
    EXPECT_EQ(ui->idle(), 0);

    closeAsTheWindowManager();
    EXPECT_TRUE(pollUntil([] {}, [&] { return ui->idle() != 0; }));
    display->sync();
    EXPECT_TRUE(pollUntil([] {}, [&] { return !viewable(ui->widget()); }));
    EXPECT_NE(ui->idle(), 0) << "closed until shown again";

    EXPECT_EQ(ui->show(), 0);
    EXPECT_EQ(ui->idle(), 0);
    EXPECT_TRUE(pollUntil([&] { ui->idle(); }, [&] { return viewable(ui->widget()); }));
    EXPECT_EQ(ui->hide(), 0);
    EXPECT_TRUE(pollUntil([&] { ui->idle(); }, [&] { return !viewable(ui->widget()); }));
}

INSTANTIATE_TEST_SUITE_P(Table, UiOwnWindowTest,
                         testing::Values(OwnWindowRow{"parent_with_null_data", true},
                                         OwnWindowRow{"no_parent_feature", false}),
                         rowName<OwnWindowRow>);

// ---- Odd calls ----

struct OddEventRow {
    std::string name;
    std::uint32_t port;
    std::uint32_t size;
    std::uint32_t format;
    bool nullBuffer;
    double value;  // written as a float, or as a double where size says so
    friend void PrintTo(const OddEventRow& row, std::ostream* out) { *out << row.name; }
};

class UiOddEventTest : public UiTest, public testing::WithParamInterface<OddEventRow> {};

// A port_event the UI cannot use changes nothing on the panel and writes
// nothing back.
TEST_P(UiOddEventTest, IsIgnored) {
    const OddEventRow& row = GetParam();
    instantiateInParent();
    tell(kVstInstanceValues);
    const PixelBuffer before = referencePicture("panel-default.png");
    showsAfterIdle(before, row.name + "_before");
    const float asFloat = static_cast<float>(row.value);
    const double asDouble = row.value;
    const void* buffer = row.nullBuffer               ? nullptr
                         : row.size == sizeof(double) ? static_cast<const void*>(&asDouble)
                                                      : static_cast<const void*>(&asFloat);
    ui->portEvent(row.port, row.size, row.format, buffer);
    idleFor(10);
    EXPECT_TRUE(shown() == before) << "the panel changed";
    EXPECT_TRUE(ui->callsOf(UiCall::kWrite).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiOddEventTest,
    testing::Values(OddEventRow{"audio_input", kInputPort, 4, 0, false, 0.9},
                    OddEventRow{"audio_output", kSecondOutputPort, 4, 0, false, 0.9},
                    OddEventRow{"past_the_last_port", kNumOscindaLv2Ports, 4, 0, false, 0.9},
                    OddEventRow{"largest_index", 0xFFFFFFFFu, 4, 0, false, 0.9},
                    OddEventRow{"empty_buffer", kDepthPort, 0, 0, false, 0.9},
                    OddEventRow{"three_bytes", kDepthPort, 3, 0, false, 0.9},
                    OddEventRow{"a_double", kDepthPort, 8, 0, false, 0.9},
                    OddEventRow{"another_format", kDepthPort, 4, 17, false, 0.9},
                    OddEventRow{"null_buffer", kDepthPort, 4, 0, true, 0.9},
                    OddEventRow{"nan_input", kDepthPort, 4, 0, false, std::numeric_limits<double>::quiet_NaN()},
                    OddEventRow{"nan_in_use", kSpeedInUsePort, 4, 0, false, std::numeric_limits<double>::quiet_NaN()}),
    rowName<OddEventRow>);

// Values beyond a port's range show as its end, as the DSP takes them.
TEST_F(UiTest, ValuesBeyondTheRangeShowAsItsEnds) {
    instantiateInParent();
    tell(kMovedValues);
    ui->portEvent(kDepthPort, -3.0f);
    ui->portEvent(kRandomPort, 0.01f);  // a switch is on above 0
    ui->portEvent(kMaxSpeedPort, -std::numeric_limits<float>::infinity());
    showsAfterIdle(referencePicture("panel-moved.png"), "beyond_the_range");
}

TEST_F(UiTest, RefusesAnotherPluginAndAParentThatIsNoWindow) {
    UiOffer offer;
    EXPECT_FALSE(ui->instantiate(offer, "urn:example:another"));
    EXPECT_EQ(ui->widget(), 0u) << "the widget is cleared";
    offer.parent = 0x3FFFFFFF;  // no window of the server's
    EXPECT_FALSE(ui->instantiate(offer));
    EXPECT_EQ(ui->widget(), 0u);
    HostConnection::resetHostErrors();
}

// The host destroys its window before it cleans the UI up: idle reports the
// UI gone and nothing touches the window again.
TEST_F(UiTest, ParentDestroyedBeforeCleanup) {
    instantiateInParent();
    tell(kVstInstanceValues);
    showsAfterIdle(referencePicture("panel-default.png"), "before_the_parent_goes");
    display->destroy(parent);
    EXPECT_TRUE(pollUntil([] {}, [&] { return ui->idle() != 0; }));
    ui->portEvent(kDepthPort, 0.7f);
    ui->idle();
    ui.reset();
    display->sync();
}

// No feature list at all: a window of its own, and the calls that need a
// host's feature do without it.
TEST_F(UiTest, NoFeaturesAtAll) {
    const LV2UI_Descriptor* descriptor = UiHost::descriptor();
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle handle =
        descriptor->instantiate(descriptor, OSCINDA_LV2_URI, OSCINDA_LV2_BUNDLE, nullptr, nullptr, &widget, nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(widget, nullptr);
    float value = 0.3f;
    descriptor->port_event(handle, kDepthPort, sizeof value, 0, &value);
    UiHost::extension<LV2UI_Idle_Interface>(LV2_UI__idleInterface)->idle(handle);
    descriptor->cleanup(handle);
}

TEST(UiDescriptor, AnswersForItsInterfacesAndNullHandles) {
    ASSERT_TRUE(useTestDisplay());
    const LV2UI_Descriptor* descriptor = UiHost::descriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->URI, OSCINDA_LV2_URI ":ui");
    EXPECT_NE(descriptor->extension_data(LV2_UI__idleInterface), nullptr);
    EXPECT_NE(descriptor->extension_data(LV2_UI__showInterface), nullptr);
    EXPECT_NE(descriptor->extension_data(LV2_OPTIONS__interface), nullptr);
    EXPECT_EQ(descriptor->extension_data(LV2_UI__resize), nullptr);
    EXPECT_EQ(descriptor->extension_data("urn:example:unknown"), nullptr);
    EXPECT_EQ(descriptor->extension_data(nullptr), nullptr);

    float value = 0.5f;
    descriptor->port_event(nullptr, kDepthPort, sizeof value, 0, &value);
    descriptor->cleanup(nullptr);
    EXPECT_NE(UiHost::extension<LV2UI_Idle_Interface>(LV2_UI__idleInterface)->idle(nullptr), 0);
    const auto* show = UiHost::extension<LV2UI_Show_Interface>(LV2_UI__showInterface);
    EXPECT_NE(show->show(nullptr), 0);
    EXPECT_NE(show->hide(nullptr), 0);
    const LV2_Options_Option none[] = {{LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    EXPECT_NE(UiHost::extension<LV2_Options_Interface>(LV2_OPTIONS__interface)->set(nullptr, none), 0u);
}

}  // namespace
