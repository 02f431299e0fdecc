// Which platform tells the panel's scale.
#include "gui/platform/platform_scale.h"

#if defined(_WIN32)
#include "gui/platform/win32/win32_display_scale.h"
#elif OSCINDA_X11
#include "gui/platform/x11/x11_display_scale.h"
#endif

namespace {

// The density a 1x panel is drawn for.
constexpr double kBaseDotsPerInch = 96.0;

double platformDotsPerInch(void* parentWindow) {
#if defined(_WIN32)
    return win32DotsPerInch(parentWindow);
#elif OSCINDA_X11
    (void)parentWindow;  // one Xft.dpi for the whole display
    return x11DotsPerInch();
#else
    (void)parentWindow;
    return 0.0;
#endif
}

}  // namespace

PanelScale platformPanelScale(void* parentWindow) {
    const double dotsPerInch = platformDotsPerInch(parentWindow);
    // Unknown (0) or nonsense: 1x.
    if (!(dotsPerInch > 0.0)) return PanelScale();
    return PanelScale::fromFactor(dotsPerInch / kBaseDotsPerInch);
}
