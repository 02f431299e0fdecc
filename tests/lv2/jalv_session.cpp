/*
 * Runs jalv against the built plug-in on an Xvfb and a JACK server that only this session uses,
 * then lets tests watch its window and read its output. The constructor checks that the programs
 * are installed, makes a private home folder, starts Xvfb and connects to it, and optionally sets
 * the root window's resources. It then starts jackd, waits for it with jack_wait, and launches
 * jalv, with every program's output going to files in the work folder. Tests poll for the window,
 * capture it, search captures for a known picture, and parse jalv's output files.
 */
#include "tests/lv2/jalv_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tools/oscinda-host/tool_error.h"
#include "tools/oscinda-host/xvfb_server.h"

namespace {

// Longer than the 20 seconds passed to jack_wait -t, so a JACK that never comes up is normally
// reported by jack_wait's own status.
constexpr auto kJackStart = std::chrono::seconds(30);

// Errors on the session's own connection (a window that went while it was
// read) are the session's to notice, not fatal.
int errorsSeen = 0;
// Installed for the whole process; returning 0 lets Xlib carry on, and capture reads the count
// after an XSync to learn whether its requests failed.
int onXError(Display*, XErrorEvent*) {
    ++errorsSeen;
    return 0;
}

// Shifts the value down to the mask's lowest set bit, masks it, and rounds from the mask's range
// to 0..255. For a 5-bit mask 0x1F and value 16: (16*255+15)/31 = 132.
std::uint32_t widenedChannel(unsigned long value, unsigned long mask) {
    // A visual without this channel has a zero mask; returning here also keeps the shift loop from
    // running forever and the division from dividing by zero.
    if (mask == 0) return 0;
    while ((mask & 1ul) == 0) {
        mask >>= 1;
        value >>= 1;
    }
    return static_cast<std::uint32_t>(((value & mask) * 255ul + mask / 2) / mask);
}

void requireProgram(const std::string& name, const std::string& package) {
    if (programOnPath(name).empty())
        throw SessionError(name + " is missing: install Debian's " + package + " (scripts/install-deps.sh)");
}

// Text over 2000 characters becomes "..." followed by its last 2000, so error messages stay short.
std::string lastLines(const std::string& text) {
    const std::size_t keep = 2000;
    return text.size() <= keep ? text : "..." + text.substr(text.size() - keep);
}

// True only when the window's name equals title; XFetchName returns 0 when there is none, and the
// fetched string is freed with XFree.
bool titled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    const bool same = std::string(name) == title;
    XFree(name);
    return same;
}

}  // namespace

JalvSession::JalvSession(const JalvOptions& options) : workFolder_(options.workFolder) {
    requireProgram("jackd", "jackd2");
    requireProgram("jack_wait", "jackd2");
    requireProgram(options.console ? "jalv" : "jalv.gtk3", "jalv");
    const std::string home = workFolder_ + "/home";
    std::error_code ignored;
    // Errors are ignored and the folder is checked afterwards instead, so an existing home folder
    // is accepted.
    std::filesystem::create_directories(home, ignored);
    if (!std::filesystem::is_directory(home)) throw SessionError("cannot make " + home);

    try {
        // ToolError becomes SessionError so callers catch one type.
        xvfb_ = std::make_unique<XvfbServer>("1280x1024x24");
    } catch (const ToolError& error) {
        throw SessionError(error.what());
    }
    // Set before the connection opens so errors on it only bump the counter.
    XSetErrorHandler(onXError);
    display_ = XOpenDisplay(xvfb_->displayName().c_str());
    if (display_ == nullptr) throw SessionError("cannot open the session's display " + xvfb_->displayName());
    // Kept by the server for as long as it runs (it never resets).
    if (!options.displayResources.empty()) {
        // Written as 8-bit STRING data replacing any earlier value before jalv starts, so its
        // toolkit finds the resources when it connects; XSync waits until the server has the
        // property.
        XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(options.displayResources.data()),
                        static_cast<int>(options.displayResources.size()));
        XSync(display_, False);
    }

    // A server name of this run's own: another run's server, or a user's,
    // is never touched.
    static int sessions = 0;
    // For example, process 4242's second session is "oscinda-test-4242-2"; the static counter
    // keeps sessions in one process apart.
    const std::string jackName = "oscinda-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    const std::vector<std::string> jackEnvironment = {"JACK_DEFAULT_SERVER=" + jackName, "JACK_NO_AUDIO_RESERVATION=1"};
    jack_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"jackd", "--no-realtime", "-n", jackName, "-d", "dummy", "-r", "48000", "-p", "256"},
        jackEnvironment, workFolder_ + "/jackd.out", workFolder_ + "/jackd.err");
    ChildProcess waitForJack({"jack_wait", "-w", "-t", "20"}, jackEnvironment, workFolder_ + "/jack_wait.out",
                             workFolder_ + "/jack_wait.err");
    // Fails when jack_wait does not exit within kJackStart, exits nonzero, or jackd has already
    // ended; the message carries the tails of jackd's errors and jack_wait's output.
    if (!waitForJack.waitForExit(kJackStart) || waitForJack.exitStatus() != 0 || !jack_->running())
        throw SessionError("the JACK server did not come up: " + lastLines(fileText(workFolder_ + "/jackd.err")) +
                           lastLines(fileText(workFolder_ + "/jack_wait.out")));

    // Both forms print control values to jalv's standard output, where printedValues reads them.
    std::vector<std::string> arguments = {options.console ? "jalv" : "jalv.gtk3"};
    arguments.push_back(options.console ? "-p" : "--print-controls");
    if (options.console) arguments.push_back("-s");
    for (const std::string& control : options.controls) {
        arguments.push_back("-c");
        arguments.push_back(control);
    }
    arguments.push_back(OSCINDA_LV2_URI);
    std::vector<std::string> environment = jackEnvironment;
    environment.insert(environment.end(),
                       {"DISPLAY=" + xvfb_->displayName(), "LV2_PATH=" + options.lv2Path, "OSCINDA_LV2_UI_LOG=1",
                        "GDK_BACKEND=x11", "NO_AT_BRIDGE=1", "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                        "XDG_CACHE_HOME=" + home, "XDG_DATA_HOME=" + home, "XDG_RUNTIME_DIR=" + home});
    if (!options.preload.empty()) {
        environment.push_back("LD_PRELOAD=" + options.preload);
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    }
    host_ =
        std::make_unique<ChildProcess>(arguments, environment, workFolder_ + "/jalv.out", workFolder_ + "/jalv.err");
}

JalvSession::~JalvSession() {
    // The host first (it is JACK's client and the X server's), then JACK,
    // then the X server.
    host_.reset();
    jack_.reset();
    if (display_ != nullptr) XCloseDisplay(display_);
    xvfb_.reset();
}

// Polls every 100 ms. Each pass fails at once if jalv has ended, else takes the first viewable
// direct child of the root titled "Oscinda"; nested windows are not searched.
Window JalvSession::waitForWindow(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!host_->running())
            throw SessionError("jalv ended (status " + std::to_string(host_->exitStatus()) +
                               ") before its window showed: " + lastLines(hostErrors()));
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
            Window found = 0;
            for (unsigned index = 0; index < count && found == 0; ++index) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display_, children[index], &attributes) != 0 &&
                    attributes.map_state == IsViewable && titled(display_, children[index], "Oscinda"))
                    found = children[index];
            }
            if (children != nullptr) XFree(children);
            if (found != 0) return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw SessionError("no window titled Oscinda showed: " + lastLines(hostErrors()));
}

// Returns an empty buffer when the window is not viewable or reading it fails, else one opaque
// pixel per window pixel; with 8-bit masks, pixel 0x336699 becomes 0xFF336699.
PixelBuffer JalvSession::capture(Window window) {
    XWindowAttributes attributes{};
    errorsSeen = 0;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.map_state != IsViewable) return {};
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // Makes any error from XGetImage, such as the window having gone, reach onXError before the
    // count is checked.
    XSync(display_, False);
    if (image == nullptr || errorsSeen > 0) {
        if (image != nullptr) XDestroyImage(image);
        return {};
    }
    const Visual& visual = *attributes.visual;
    PixelBuffer pixels(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long value = XGetPixel(image, x, y);
            pixels.at(x, y) = 0xFF000000u | (widenedChannel(value, visual.red_mask) << 16) |
                              (widenedChannel(value, visual.green_mask) << 8) | widenedChannel(value, visual.blue_mask);
        }
    XDestroyImage(image);
    return pixels;
}

// Captures at least once, even with a zero limit, then every 200 ms until the deadline or until
// jalv is found not running.
std::optional<CPoint> JalvSession::waitForPicture(Window window, const PixelBuffer& picture,
                                                  std::chrono::milliseconds limit, PixelBuffer& last) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        last = capture(window);
        if (const std::optional<CPoint> found = findPicture(last, picture)) return found;
        // Checked after capturing, so last holds the capture the final comparison used.
        if (std::chrono::steady_clock::now() >= deadline || !host_->running()) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

CPoint JalvSession::onScreen(Window window, CPoint point) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), point.h, point.v, &x, &y, &child);
    return CPoint(x, y);
}

std::string JalvSession::hostOutput() const { return fileText(workFolder_ + "/jalv.out"); }
std::string JalvSession::hostErrors() const { return fileText(workFolder_ + "/jalv.err"); }

// Keeps the text after the prefix on each line: "xyz oscinda-ui: port 3 set" gives "port 3 set";
// lines without the prefix are dropped.
std::vector<std::string> JalvSession::uiLog() const {
    std::vector<std::string> lines;
    std::stringstream errors(hostErrors());
    std::string line;
    const std::string prefix = "oscinda-ui: ";
    while (std::getline(errors, line)) {
        // jalv's own messages may run into ours on one line.
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos) lines.push_back(line.substr(at + prefix.size()));
    }
    return lines;
}

// Only lines starting with "SYMBOL = " count, so "speed" skips "speed_in_use = 0.3"; strtof gives
// 0 for text that is no number.
std::vector<float> JalvSession::printedValues(const std::string& symbol) const {
    std::vector<float> values;
    std::stringstream output(hostOutput());
    std::string line;
    const std::string prefix = symbol + " = ";
    while (std::getline(output, line))
        if (line.rfind(prefix, 0) == 0) values.push_back(std::strtof(line.c_str() + prefix.size(), nullptr));
    return values;
}

// Tries every placement top to bottom, left to right, so the topmost, then leftmost match wins; an
// empty needle or one larger than the haystack gives nothing.
std::optional<CPoint> findPicture(const PixelBuffer& haystack, const PixelBuffer& needle) {
    if (needle.empty() || haystack.width() < needle.width() || haystack.height() < needle.height()) return std::nullopt;
    for (int top = 0; top + needle.height() <= haystack.height(); ++top)
        for (int left = 0; left + needle.width() <= haystack.width(); ++left) {
            bool same = true;
            for (int y = 0; y < needle.height() && same; ++y)
                for (int x = 0; x < needle.width() && same; ++x)
                    same = haystack.at(left + x, top + y) == needle.at(x, y);
            if (same) return CPoint(left, top);
        }
    return std::nullopt;
}
