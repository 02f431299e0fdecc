#include "gui/platform/x11/x11_display_scale.h"

#include <X11/Xlib.h>

#include <cstring>

#include "gui/platform/x11/x11_error_trap.h"

namespace {

bool isBlank(char character) { return character == ' ' || character == '\t'; }

// A plain decimal number ("96", "144.5") from text to the end of its line,
// blanks around it allowed; 0 for anything else. By hand: strtod would read
// the host's locale.
double decimalIn(const char* text, const char* end) {
    while (text < end && isBlank(*text)) ++text;
    while (end > text && isBlank(end[-1])) --end;
    double value = 0.0;
    bool digits = false;
    for (; text < end && *text >= '0' && *text <= '9'; ++text) {
        value = value * 10.0 + (*text - '0');
        digits = true;
    }
    if (text < end && *text == '.') {
        double place = 0.1;
        for (++text; text < end && *text >= '0' && *text <= '9'; ++text, place /= 10.0) {
            value += (*text - '0') * place;
            digits = true;
        }
    }
    return digits && text == end ? value : 0.0;
}

// The connection is lost: only closing it is left, which the trap keeps quiet.
void onConnectionLost(Display*, void*) {}

}  // namespace

double xftDotsPerInchIn(const char* resources) {
    if (resources == nullptr) return 0.0;
    static constexpr char kName[] = "Xft.dpi";
    constexpr std::size_t kNameLength = sizeof kName - 1;
    double found = 0.0;
    for (const char* line = resources; *line != '\0';) {
        const char* lineEnd = std::strchr(line, '\n');
        if (lineEnd == nullptr) lineEnd = line + std::strlen(line);
        const char* name = line;
        while (name < lineEnd && isBlank(*name)) ++name;
        const char* afterName = name + kNameLength;
        if (static_cast<std::size_t>(lineEnd - name) > kNameLength && std::strncmp(name, kName, kNameLength) == 0) {
            const char* colon = afterName;
            while (colon < lineEnd && isBlank(*colon)) ++colon;
            if (colon < lineEnd && *colon == ':') found = decimalIn(colon + 1, lineEnd);
        }
        line = *lineEnd == '\n' ? lineEnd + 1 : lineEnd;
    }
    return found;
}

double x11DotsPerInch() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0.0;
    XSetIOErrorExitHandler(display, &onConnectionLost, nullptr);
    // Xlib read RESOURCE_MANAGER from the first screen's root as it
    // connected; the string is the connection's own.
    const double dotsPerInch = xftDotsPerInchIn(XResourceManagerString(display));
    // Closing syncs: a server gone meanwhile is reported to the trap, not to
    // the host's handlers.
    X11ErrorTrap trap(display);
    XCloseDisplay(display);
    return dotsPerInch;
}
