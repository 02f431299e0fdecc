// The demo's picture of the UI in a real host: jalv.gtk3's window, on an X
// server and a JACK server of its own, once the panel shows in it as the
// VST editor draws it for the same values.
//   lv2_jalv_capture OUT.png WORK_DIR [2x]
// With 2x the screen says 192 dots per inch (Xft.dpi), and the panel shows
// at twice the size.
// Prints what jalv offered the UI; exits 1 when the panel never showed (the
// last capture is written all the same), 2 when jalv could not run.
#include <chrono>
#include <iostream>
#include <string>

#include "tests/lv2/jalv_session.h"
#include "tests/support/png_file.h"

int main(int argc, char** argv) {
    const bool twice = argc == 4 && std::string(argv[3]) == "2x";
    if (argc != 3 && !twice) {
        std::cerr << "usage: lv2_jalv_capture OUT.png WORK_DIR [2x]\n";
        return 2;
    }
    PixelBuffer panel;
    const std::string picture = twice ? "panel-default@2x.png" : "panel-default.png";
    if (!readPng(OSCINDA_SOURCE_DIR "/tests/editor/reference/" + picture, panel)) {
        std::cerr << "lv2_jalv_capture: cannot read the VST panel's picture\n";
        return 2;
    }
    try {
        JalvOptions options;
        options.workFolder = argv[2];
        options.lv2Path = OSCINDA_LV2_PATH;
        if (twice) options.displayResources = "Xft.dpi:\t192\n";
        JalvSession session(options);
        const Window window = session.waitForWindow(std::chrono::seconds(60));
        PixelBuffer shown;
        const std::optional<CPoint> at = session.waitForPicture(window, panel, std::chrono::seconds(60), shown);
        if (shown.empty() || !writePng(argv[1], shown)) {
            std::cerr << "lv2_jalv_capture: no picture of jalv.gtk3's window\n";
            return 1;
        }
        std::cout << argv[1] << ": jalv.gtk3's " << shown.width() << " x " << shown.height() << " window; ";
        if (at)
            std::cout << "the panel at (" << at->h << ", " << at->v << "), pixel for pixel the VST editor's\n";
        else
            std::cout << "the VST editor's panel does not show in it\n";
        std::cout << "What jalv.gtk3 offered the UI:\n";
        for (const std::string& line : session.uiLog()) std::cout << "  " << line << "\n";
        return at ? 0 : 1;
    } catch (const SessionError& error) {
        std::cerr << "lv2_jalv_capture: " << error.what() << "\n";
        return 2;
    }
}
