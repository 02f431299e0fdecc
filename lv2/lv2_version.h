// The LV2 version of a release. LV2 versions are minor.micro, the major
// number being in the URI, and an odd number (or a minor of 0) marks a
// development build, which hosts may treat as such. A release x.y.z of the
// record (vendor version 1000x + 100y + 10z) is LV2 version (2y + 4).(2z):
// both numbers even, ordered as the releases are within a major version.
// The + 4 counts the port added to 1.0.0's bundle (lv2:enabled), which LV2
// asks for by a higher minor version; add 2 for the next one.
#pragma once

#include <cstdint>

#include "lv2/plugin_description.h"

constexpr Lv2Version lv2VersionOfRecord(std::int32_t vendorVersion) {
    const std::int32_t minor = vendorVersion / 100 % 10;
    const std::int32_t micro = vendorVersion / 10 % 10;
    return {2 * minor + 4, 2 * micro};
}
