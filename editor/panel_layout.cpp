/*
 * Maps between parameter values, control positions and read-out values through the panel table,
 * finding each tag's column by a linear search of the slider columns.
 */
#include "editor/panel_layout.h"

namespace {

const SliderColumn* columnFor(std::int32_t tag) {
    const int index = columnIndexFor(tag);
    return index >= 0 ? &kSliderColumns[index] : nullptr;
}

}  // namespace

int columnIndexFor(std::int32_t tag) {
    for (int k = 0; k < kSliderCount; ++k)
        if (kSliderColumns[k].tag == tag) return k;
    return -1;
}

float controlValueFor(std::int32_t tag, float parameterValue) {
    // The button has no column, so it is tested first; any other tag without a column passes
    // through unchanged.
    if (tag == kRandomButtonTag) return kRandomButton.showsOneMinus ? 1.0f - parameterValue : parameterValue;
    const SliderColumn* column = columnFor(tag);
    return column != nullptr && column->showsOneMinus ? 1.0f - parameterValue : parameterValue;
}

// Since 1 - (1 - p) gives p back, the inverse is the same mapping.
float parameterValueFor(std::int32_t tag, float controlValue) { return controlValueFor(tag, controlValue); }

float readoutValueFor(std::int32_t tag, float parameterValue) {
    const SliderColumn* column = columnFor(tag);
    return column != nullptr && column->readout.showsOneMinus ? 1.0f - parameterValue : parameterValue;
}

CParamDisplay::StringConvert converterFor(ReadoutText text) {
    switch (text) {
    case ReadoutText::depth: return depthToText;
    case ReadoutText::speed: return speedToText;
    case ReadoutText::changeTime: return changeTimeToText;
    }
    return nullptr;
}
