// The host's scale for the UI among its options: ui:scaleFactor, one float
// (atom:Float) the host sets for the UI instance (1 for a panel of 1x pixels,
// 2 for a 200 % screen). Options are named by URID, so without the host's
// urid:map none can be recognised.
#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

// false when the list holds no scale this UI can read (none at all, another
// type or size, no map); factor is then left alone. The list ends at the
// option with key 0 and null value, or after kMostOptions options.
bool scaleFactorIn(const LV2_Options_Option* options, const LV2_URID_Map* map, float& factor);

constexpr int kMostOptions = 256;
