// A panel's size in device pixels, as tests expect it, and the sizes the
// scale steps give, written out as literals: they check the rounding in
// gui/panel_scale.h, so they are not computed by it.
#pragma once

#include <ostream>

struct Size {
    int width;
    int height;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
    friend void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }
};

constexpr Size k1x{462, 355};
constexpr Size k1_25x{578, 444};
constexpr Size k1_5x{693, 533};
constexpr Size k2x{924, 710};
constexpr Size k3x{1386, 1065};
