// Who this plug-in is, as hosts see it: the VST record's unique ID and the
// texts and numbers of the identity queries, which the LV2 description
// repeats.
#pragma once

#include <cstdint>

constexpr std::int32_t kOscindaUniqueId = 0x4F534344;  // "OSCD", first character in the top byte
constexpr const char* kOscindaEffectName = "Oscinda";
constexpr const char* kOscindaProductString = "Oscinda";
constexpr const char* kOscindaVendorString = "Zelmora";
constexpr std::int32_t kOscindaVendorVersion = 1000;
constexpr std::int32_t kOscindaVstVersion = 2400;
