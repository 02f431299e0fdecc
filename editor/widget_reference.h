// One reference to a reference-counted widget object (a bitmap, a control, a
// frame), given up when the holder goes unless it was released to a new
// owner first: what open builds stays owned until the panel takes it.
#pragma once

#include <memory>

#include "gui/creference_counter.h"

struct ForgetReference {
    void operator()(CReferenceCounter* object) const { object->forget(); }
};

template <class Widget>
using WidgetReference = std::unique_ptr<Widget, ForgetReference>;
