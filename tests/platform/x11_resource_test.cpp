// The X11 backend when what it asks for cannot be made, and how often an
// exposed area goes to the server.
//
// This program defines its own XCreateGC, XCreateWindow, XCreateImage and
// XPutImage: a program's definition wins over the shared library's, for the
// backend linked into the program too. Each passes the call on to Xlib's
// unless the test makes it fail, and then fails it the way it fails for
// real: XCreateGC (for the window just made) and XCreateImage return null
// (Xlib could not allocate its side of them), and XCreateWindow goes to the server with a depth the
// screen does not have, which the server refuses with an error. XPutImage
// counts the images that go out.

// gtest before any X11 header: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <ostream>
#include <string>

#include "gui/cframe.h"
#include "tests/platform/x11_window_fixture.h"
#include "tests/support/row_name.h"

namespace {

enum class Failing { nothing, gc, image, window };
std::atomic<Failing> failing{Failing::nothing};
std::atomic<int> imagesPut{0};
// The last window made: Xlib makes graphics contexts of its own (one for
// each screen's root as a display opens), and only the window's may fail.
std::atomic<Window> windowMade{0};

template <class Function>
Function xlibOwn(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" GC XCreateGC(Display* display, Drawable drawable, unsigned long mask, XGCValues* values) {
    static const auto xlib = xlibOwn<decltype(&XCreateGC)>("XCreateGC");
    if (failing == Failing::gc && drawable == windowMade) return nullptr;
    return xlib(display, drawable, mask, values);
}

extern "C" Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned int width, unsigned int height,
                                unsigned int borderWidth, int depth, unsigned int windowClass, Visual* visual,
                                unsigned long valueMask, XSetWindowAttributes* attributes) {
    static const auto xlib = xlibOwn<decltype(&XCreateWindow)>("XCreateWindow");
    if (failing == Failing::window) depth = 7;  // no screen has it: BadMatch
    windowMade =
        xlib(display, parent, x, y, width, height, borderWidth, depth, windowClass, visual, valueMask, attributes);
    return windowMade;
}

extern "C" XImage* XCreateImage(Display* display, Visual* visual, unsigned int depth, int format, int offset,
                                char* data, unsigned int width, unsigned int height, int pad, int bytesPerLine) {
    static const auto xlib = xlibOwn<decltype(&XCreateImage)>("XCreateImage");
    if (failing == Failing::image) return nullptr;
    return xlib(display, visual, depth, format, offset, data, width, height, pad, bytesPerLine);
}

extern "C" int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int sourceX, int sourceY, int x,
                         int y, unsigned int width, unsigned int height) {
    static const auto xlib = xlibOwn<decltype(&XPutImage)>("XPutImage");
    ++imagesPut;
    return xlib(display, drawable, gc, image, sourceX, sourceY, x, y, width, height);
}

namespace {

XErrorHandler currentErrorHandler() {
    const XErrorHandler current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    return current;
}

// A frame that counts the exposes its window hands it.
class ExposeCountingFrame : public CFrame {
public:
    using CFrame::CFrame;
    void onPlatformExpose(const CRect& area) override {
        ++exposes;
        CFrame::onPlatformExpose(area);
    }
    int exposes = 0;
};

struct FailureRow {
    std::string name;
    Failing failing;
    friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
};

class X11ResourceFailureTest : public X11WindowFixture, public testing::WithParamInterface<FailureRow> {
protected:
    void TearDown() override { failing = Failing::nothing; }
};

// A window opened in a real parent whose resource cannot be made: the frame
// draws offscreen, idles and closes without a crash, an error for the host
// or a connection left open.
TEST_P(X11ResourceFailureTest, FrameFallsBackToOffscreen) {
    { auto warmUp = createPlatformWindow(handleOf(parent), CRect(0, 0, kWidth, kHeight), listener); }
    const int descriptors = openDescriptorCount();
    failing = GetParam().failing;
    CFrame* frame = new CFrame(CRect(0, 0, kWidth, kHeight), handleOf(parent), nullptr);
    failing = Failing::nothing;
    EXPECT_EQ(frame->getPlatformWindow().nativeHandle(), nullptr) << "a window without its resource is in use";
    EXPECT_TRUE(frame->getPlatformWindow().isAlive());
    imagesPut = 0;
    for (int i = 0; i < 3; ++i) frame->idle();
    frame->onPlatformExpose(CRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(imagesPut, 0);
    frame->forget();
    EXPECT_EQ(openDescriptorCount(), descriptors) << "the failed window's connection stays open";
    host->sync();
    EXPECT_EQ(HostConnection::hostErrors(), 0);
    EXPECT_EQ(currentErrorHandler(), &HostConnection::hostErrorHandler);
}

INSTANTIATE_TEST_SUITE_P(Table, X11ResourceFailureTest,
                         testing::Values(FailureRow{"graphics_context_not_made", Failing::gc},
                                         FailureRow{"window_refused_by_the_server", Failing::window}),
                         rowName<FailureRow>);

using X11ImageTest = X11WindowFixture;

TEST_F(X11ImageTest, ImageNotMadeShowsNothingThatTimeOnly) {
    auto window = openWindow();
    paintGradient(listener.pixels);
    imagesPut = 0;
    failing = Failing::image;
    window->present(listener.pixels.bounds());
    failing = Failing::nothing;
    EXPECT_EQ(imagesPut, 0);
    EXPECT_TRUE(window->isAlive());
    window->present(listener.pixels.bounds());
    const std::vector<std::uint32_t> expected(listener.pixels.data(), listener.pixels.data() + kWidth * kHeight);
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(pollUntil([&] { shown = host->pixelsOf(windowOf(*window), kWidth, kHeight); },
                          [&] { return shown == expected; }));
    host->sync();
    EXPECT_EQ(HostConnection::hostErrors(), 0);
}

using X11ExposeTest = X11WindowFixture;

// The frame draws an exposed area and the backend sends it: one image for a
// series of Expose events, not one from each.
TEST_F(X11ExposeTest, ExposedAreaGoesToTheServerOnce) {
    auto* frame = new ExposeCountingFrame(CRect(0, 0, kWidth, kHeight), handleOf(parent), nullptr);
    const Window shown = windowOf(frame->getPlatformWindow());
    ASSERT_NE(shown, 0u);
    // The mapping's own expose first.
    ASSERT_TRUE(pollUntil([&] { frame->idle(); }, [&] { return frame->exposes == 1; }));
    frame->idle();
    imagesPut = 0;
    XEvent first{};
    first.type = Expose;
    first.xexpose.x = 5;
    first.xexpose.y = 6;
    first.xexpose.width = 10;
    first.xexpose.height = 10;
    first.xexpose.count = 1;
    XEvent last = first;
    last.xexpose.x = 30;
    last.xexpose.count = 0;
    host->send(shown, first, ExposureMask);
    host->send(shown, last, ExposureMask);
    ASSERT_TRUE(pollUntil([&] { frame->idle(); }, [&] { return frame->exposes == 2; }));
    frame->idle();
    EXPECT_EQ(imagesPut, 1);
    frame->forget();
}

}  // namespace
