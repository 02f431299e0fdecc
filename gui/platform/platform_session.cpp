// Which platform's session an editor gets.
#include "gui/platform/platform_session.h"

#if defined(_WIN32)
#include "gui/platform/win32/ole_session.h"
#endif

PlatformSession::PlatformSession() {
#if defined(_WIN32)
    begun = beginOleSession();
#endif
}

PlatformSession::~PlatformSession() {
#if defined(_WIN32)
    if (begun) endOleSession();
#endif
}
