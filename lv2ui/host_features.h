// What a host hands the UI at instantiation, read from its feature list:
// each feature is optional, and one whose data cannot be used (null data, a
// null function) counts as not offered.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

struct HostFeatures {
    // ui:parent: the X11 window to open in. Console hosts name the feature
    // with null data, or leave it out: then the UI opens a window of its own.
    void* parent = nullptr;
    const LV2UI_Resize* resize = nullptr;  // ui:resize: told the panel's size
    const LV2UI_Touch* touch = nullptr;    // ui:touch: a gesture's brackets
    const LV2_URID_Map* map = nullptr;     // urid:map: to know the options by
    const LV2_URID_Unmap* unmap = nullptr;
    const LV2_Options_Option* options = nullptr;  // opts:options: the scale among them
};

// features: the host's null-terminated list, or null for none.
HostFeatures readHostFeatures(const LV2_Feature* const* features);
