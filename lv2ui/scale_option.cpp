/*
 * Finds the host's ui:scaleFactor among LV2 options by mapping its key and the atom:Float type to
 * URIDs. It then scans the list for instance options with exactly that key, type and float size,
 * copying the last match into factor.
 */
#include "lv2ui/scale_option.h"

#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>

#include <cstring>

bool scaleFactorIn(const LV2_Options_Option* options, const LV2_URID_Map* map, float& factor) {
    if (options == nullptr || map == nullptr || map->map == nullptr) return false;
    const LV2_URID scaleKey = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
    // 0 is the end marker's key, so an unmapped URI must not be matched against it.
    if (scaleKey == 0 || floatType == 0) return false;
    bool found = false;
    for (int index = 0; index < kMostOptions; ++index) {
        const LV2_Options_Option& option = options[index];
        if (option.key == 0 && option.value == nullptr) break;
        // The UI's own (instance) option; a later one in the list wins.
        if (option.context != LV2_OPTIONS_INSTANCE || option.key != scaleKey || option.type != floatType ||
            option.size != sizeof(float) || option.value == nullptr)
            continue;
        std::memcpy(&factor, option.value, sizeof factor);
        found = true;
    }
    return found;
}
