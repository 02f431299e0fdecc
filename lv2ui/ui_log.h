// What the UI was given and asked, on the standard error when the
// environment's OSCINDA_LV2_UI_LOG is set (to anything but "" or "0"): the
// host's features, its options (by name where it offers urid:unmap), the
// extensions it asks for, and the scale and size the panel opens at. For
// learning what a host offers a UI; silent otherwise.
#pragma once

#include <lv2/core/lv2.h>

#include "lv2ui/host_features.h"

bool uiLogEnabled();
// One line, printf style, after "oscinda-ui: ".
void uiLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Every feature in the list by URI, and every option with its value.
void logHostFeatures(const LV2_Feature* const* features, const HostFeatures& host);
