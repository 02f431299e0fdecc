// The UI in a real LV2 host: Debian's jalv, on an X server and a JACK server
// (dummy driver) of each test's own. jalv.gtk3 embeds the UI in its window:
// the panel shows there pixel for pixel as the VST editor draws it for the
// same values (at 1x, and at 2x on a 200 % screen), and a drag of the server's pointer on a slider changes what
// the DSP runs, as its output port reports. Console jalv (-s) has the UI
// show a window of its own. Each test prints what the host offered the UI.

// gtest before any X11 header: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "editor/oscinda_editor.h"
#include "editor/panel_layout.h"
#include "gui/cframe.h"
#include "host/effect_factory.h"
#include "tests/lv2/jalv_session.h"
#include "tests/lv2/vst_panel.h"
#include "tests/support/png_file.h"
#include "tests/support/row_name.h"

namespace {

// Generous: the machine may be busy with other builds.
constexpr auto kWindowTimeout = std::chrono::seconds(60);
constexpr auto kPanelTimeout = std::chrono::seconds(60);
constexpr auto kPortTimeout = std::chrono::seconds(30);

// jalv.gtk3 hangs before it prints anything when the sanitizers' run-times
// are preloaded into it, with any bundle (a release build of ours too), so
// in the sanitizer tree only console jalv runs; the UI itself runs under
// the sanitizers in lv2_ui_tests.
bool gtk3HangsHere() { return !std::string(OSCINDA_LV2_TOOL_PRELOAD).empty(); }
constexpr const char* kGtk3HangsHere = "jalv.gtk3 does not start with the sanitizers' run-times preloaded";

class JalvTest : public testing::Test {
protected:
    void start(bool consoleHost, const std::string& displayResources = "") {
        console = consoleHost;
        JalvOptions options;
        options.console = consoleHost;
        options.displayResources = displayResources;
        options.workFolder =
            OSCINDA_LV2_HOST_WORK "/" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
        options.lv2Path = OSCINDA_LV2_PATH;
        options.preload = OSCINDA_LV2_TOOL_PRELOAD;
        try {
            session = std::make_unique<JalvSession>(options);
            window = session->waitForWindow(kWindowTimeout);
        } catch (const SessionError& error) {
            FAIL() << error.what();
        }
        workFolder = options.workFolder;
    }
    void TearDown() override {
        if (!session) return;
        // What this host offered the UI, for the record.
        std::cout << "What " << (console ? "jalv -s" : "jalv.gtk3") << " offered the UI:\n";
        for (const std::string& line : session->uiLog()) std::cout << "  " << line << "\n";
        session.reset();
    }

    void writeCapture(const PixelBuffer& pixels, const std::string& name) {
        if (!pixels.empty()) writePng(workFolder + "/" + name, pixels);
    }

    bool console = false;
    std::unique_ptr<JalvSession> session;
    Window window = 0;
    std::string workFolder;
};

// jalv.gtk3 embeds the panel under its menu bar: exactly the VST editor's
// picture of the same values, somewhere in its window; at 2x on a 200 %
// screen (jalv names no scale: the display's density decides), the window
// made to the size the UI told.
struct Gtk3Row {
    std::string name;
    std::string displayResources;
    std::string picture;  // the VST editor's, tests/editor/reference
    friend void PrintTo(const Gtk3Row& row, std::ostream* out) { *out << row.name; }
};

class JalvGtk3Test : public JalvTest, public testing::WithParamInterface<Gtk3Row> {};

TEST_P(JalvGtk3Test, WindowShowsTheVstPanel) {
    if (gtk3HangsHere()) GTEST_SKIP() << kGtk3HangsHere;
    ASSERT_NO_FATAL_FAILURE(start(false, GetParam().displayResources));
    const PixelBuffer picture = referencePicture(GetParam().picture);
    PixelBuffer shown;
    const std::optional<CPoint> at = session->waitForPicture(window, picture, kPanelTimeout, shown);
    writeCapture(shown, "jalv-gtk3-window.png");
    ASSERT_TRUE(at.has_value()) << "the VST panel never showed in jalv.gtk3's window (" << shown.width() << " x "
                                << shown.height() << "); its last capture is in " << workFolder;
    EXPECT_EQ(shown.width(), picture.width()) << "the window is the panel's width";
    std::cout << "The panel shows at (" << at->h << ", " << at->v << ") of jalv.gtk3's " << shown.width() << " x "
              << shown.height() << " window, pixel for pixel.\n";
}

INSTANTIATE_TEST_SUITE_P(Table, JalvGtk3Test,
                         testing::Values(Gtk3Row{"screen_at_96_dpi", "", "panel-default.png"},
                                         Gtk3Row{"screen_at_192_dpi", "Xft.dpi:\t192\n", "panel-default@2x.png"}),
                         rowName<Gtk3Row>);

// A drag of 20 pixels down the Speed slider: the UI writes the speed port,
// the DSP takes the longer period (above the Maximum Speed in use), and its
// speed_in_use output, which jalv prints, reports 0.5 + 20 / travel.
TEST_F(JalvTest, Gtk3DragChangesTheDspPort) {
    if (gtk3HangsHere()) GTEST_SKIP() << kGtk3HangsHere;
    ASSERT_NO_FATAL_FAILURE(start(false));
    PixelBuffer shown;
    const std::optional<CPoint> at =
        session->waitForPicture(window, referencePicture("panel-default.png"), kPanelTimeout, shown);
    ASSERT_TRUE(at.has_value()) << "the panel never showed; the last capture is in " << workFolder;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    Display* display = session->display();
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));

    const int x = at->h + kSliderColumns[columnIndexFor(kSpeedParam)].rect.centre().x;
    // Speed's slider shows 1 - Speed: the handle's top half way down at 0.5.
    const int grabbedAt =
        at->v + static_cast<int>(std::lround(kSliderHandle.highestTop + 0.5 * kSliderHandle.travel())) + 5;
    const auto pointerTo = [&](int y) {
        const CPoint point = session->onScreen(window, CPoint(x, y));
        XTestFakeMotionEvent(display, -1, point.h, point.v, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // an idle of the UI's in between
    };
    pointerTo(grabbedAt);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    for (int step = 1; step <= 4; ++step) pointerTo(grabbedAt + 5 * step);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);

    const float expected = 0.5f + 20.0f / static_cast<float>(kSliderHandle.travel());
    const auto reported = [&] {
        for (float value : session->printedValues("speed_in_use"))
            if (std::fabs(value - expected) <= 2e-6f) return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + kPortTimeout;
    while (!reported() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    writeCapture(session->capture(window), "jalv-gtk3-after-drag.png");
    ASSERT_TRUE(reported()) << "jalv never printed speed_in_use = " << expected << "; its output is in " << workFolder;
    std::cout << "After the drag jalv printed speed_in_use = " << session->printedValues("speed_in_use").back()
              << " (0.5 before; expected " << expected << ").\n";
}

// Console jalv gives no parent and sends no initial input values: the UI
// shows its own window with the ports' defaults, which are what a new VST
// instance runs, so the window holds the VST panel; the read-outs show the
// speeds in use that the DSP reports. The window manager's close hides the
// window.
TEST_F(JalvTest, ConsoleShowsAWindowOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    const PixelBuffer expected = referencePicture("panel-default.png");

    PixelBuffer shown;
    const std::optional<CPoint> at = session->waitForPicture(window, expected, kPanelTimeout, shown);
    writeCapture(shown, "jalv-console-window.png");
    ASSERT_TRUE(at.has_value()) << "the panel never showed in the UI's own window; the last capture is in "
                                << workFolder;
    EXPECT_EQ(*at, CPoint(0, 0)) << "the window is the panel's";
    EXPECT_EQ(shown.width(), expected.width());
    EXPECT_EQ(shown.height(), expected.height());

    Display* display = session->display();
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XSync(display, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool hidden = false;
    while (!hidden && std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes{};
        hidden = XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(hidden) << "the window manager's close did not hide the window";
    const bool ended = session->host().waitForExit(std::chrono::seconds(5));
    std::cout << "After the close jalv -s " << (ended ? "ended" : "went on running") << ".\n";
}

}  // namespace
