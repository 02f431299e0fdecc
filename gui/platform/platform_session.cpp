// Which platform's session an editor gets.
#include "gui/platform/platform_session.h"

#if defined(_WIN32)
#include "gui/platform/win32/ole_session.h"
#endif

namespace {

#if defined(_WIN32)
bool beginSession() { return beginOleSession(); }
void endSession() { endOleSession(); }
#else
// Elsewhere the window system needs nothing for an editor's life.
bool beginSession() { return true; }
void endSession() {}
#endif

}  // namespace

PlatformSession::PlatformSession() : begun(beginSession()) {}

PlatformSession::~PlatformSession() {
    if (begun) endSession();
}
