/*
 * Walks the host's null-terminated feature list once and fills a HostFeatures with the features
 * the UI knows, leaving every unmatched field null. Matching is by exact URI string. For resize,
 * touch, map and unmap the pointer is kept only when both the data and its function are non-null;
 * parent and options are kept as given, null included.
 */
#include "lv2ui/host_features.h"

#include <cstring>

namespace {

bool named(const LV2_Feature* feature, const char* uri) {
    // A feature with a null URI matches nothing, so strcmp never sees a null pointer.
    return feature->URI != nullptr && std::strcmp(feature->URI, uri) == 0;
}

template <class Feature>
const Feature* dataOf(const LV2_Feature* feature) {
    return static_cast<const Feature*>(feature->data);
}

}  // namespace

HostFeatures readHostFeatures(const LV2_Feature* const* features) {
    HostFeatures host;
    if (features == nullptr) return host;
    // When a URI appears twice, the later entry wins for parent and options; for the others, it
    // wins only if its data is usable.
    for (const LV2_Feature* const* entry = features; *entry != nullptr; ++entry) {
        const LV2_Feature* feature = *entry;
        if (named(feature, LV2_UI__parent)) {
            host.parent = feature->data;
        } else if (named(feature, LV2_UI__resize)) {
            const auto* resize = dataOf<LV2UI_Resize>(feature);
            if (resize != nullptr && resize->ui_resize != nullptr) host.resize = resize;
        } else if (named(feature, LV2_UI__touch)) {
            const auto* touch = dataOf<LV2UI_Touch>(feature);
            if (touch != nullptr && touch->touch != nullptr) host.touch = touch;
        } else if (named(feature, LV2_URID__map)) {
            const auto* map = dataOf<LV2_URID_Map>(feature);
            if (map != nullptr && map->map != nullptr) host.map = map;
        } else if (named(feature, LV2_URID__unmap)) {
            const auto* unmap = dataOf<LV2_URID_Unmap>(feature);
            if (unmap != nullptr && unmap->unmap != nullptr) host.unmap = unmap;
        } else if (named(feature, LV2_OPTIONS__options)) {
            host.options = dataOf<LV2_Options_Option>(feature);
        }
    }
    return host;
}
