/*
 * Writes diagnostics to standard error only while OSCINDA_LV2_UI_LOG is set. uiLog wraps one
 * printf-style line in a prefix and newline. logHostFeatures lists the host's features, then walks
 * its option list, naming each URID through urid:unmap when the host gave one. The variable is
 * read again on every call.
 */
#include "lv2ui/ui_log.h"

#include <lv2/atom/atom.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lv2ui/scale_option.h"

namespace {

// An URID by its URI where the host can say, else by its number.
void printUrid(const HostFeatures& host, LV2_URID urid) {
    const char* uri = host.unmap != nullptr ? host.unmap->unmap(host.unmap->handle, urid) : nullptr;
    if (uri != nullptr)
        std::fprintf(stderr, "%s", uri);
    else
        std::fprintf(stderr, "URID %u", static_cast<unsigned>(urid));
}

// Gives 0 without a map, so printValue tests option.type != 0 first and an unmapped type never
// matches.
LV2_URID mapped(const HostFeatures& host, const char* uri) {
    return host.map != nullptr ? host.map->map(host.map->handle, uri) : 0;
}

// The option's value where its type is one of the atom numbers.
void printValue(const HostFeatures& host, const LV2_Options_Option& option) {
    if (option.value == nullptr) {
        std::fprintf(stderr, "no value");
        return;
    }
    if (option.type != 0 && option.type == mapped(host, LV2_ATOM__Float) && option.size == sizeof(float)) {
        float value = 0.0f;
        std::memcpy(&value, option.value, sizeof value);
        std::fprintf(stderr, "%g", static_cast<double>(value));
    } else if (option.type != 0 && option.type == mapped(host, LV2_ATOM__Double) && option.size == sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, option.value, sizeof value);
        std::fprintf(stderr, "%g", value);
    } else if (option.type != 0 && option.type == mapped(host, LV2_ATOM__Int) && option.size == sizeof(std::int32_t)) {
        std::int32_t value = 0;
        std::memcpy(&value, option.value, sizeof value);
        std::fprintf(stderr, "%d", static_cast<int>(value));
    } else {
        // Any other type, or a size that does not fit the type, shows only its length: a 4-byte
        // value typed as Double prints "4 bytes".
        std::fprintf(stderr, "%u bytes", static_cast<unsigned>(option.size));
    }
    std::fprintf(stderr, " (");
    printUrid(host, option.type);
    std::fprintf(stderr, ")");
}

}  // namespace

bool uiLogEnabled() {
    const char* setting = std::getenv("OSCINDA_LV2_UI_LOG");
    // Only the exact string "0" counts as off besides unset and empty; "00" or "false" turn
    // logging on.
    return setting != nullptr && setting[0] != '\0' && std::strcmp(setting, "0") != 0;
}

void uiLog(const char* format, ...) {
    if (!uiLogEnabled()) return;
    std::fprintf(stderr, "oscinda-ui: ");
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
}

void logHostFeatures(const LV2_Feature* const* features, const HostFeatures& host) {
    if (!uiLogEnabled()) return;
    // The loop below still runs, since its condition tests entry for null before reading it.
    if (features == nullptr) uiLog("no feature list");
    for (const LV2_Feature* const* entry = features; entry != nullptr && *entry != nullptr; ++entry)
        uiLog("feature %s%s", (*entry)->URI != nullptr ? (*entry)->URI : "(no URI)",
              (*entry)->data == nullptr ? " (no data)" : "");
    if (host.options == nullptr) return;
    // Each option is printed in pieces to one line, since uiLog would end every piece with a
    // newline. The scan stops at the same end marker and kMostOptions cap as scaleFactorIn.
    for (int index = 0; index < kMostOptions; ++index) {
        const LV2_Options_Option& option = host.options[index];
        if (option.key == 0 && option.value == nullptr) break;
        std::fprintf(stderr, "oscinda-ui: option ");
        printUrid(host, option.key);
        std::fprintf(stderr, " = ");
        printValue(host, option);
        std::fprintf(stderr, "\n");
    }
    std::fflush(stderr);
}
