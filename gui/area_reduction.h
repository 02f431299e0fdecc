// Shrinking a picture by area averaging: each pixel of the result is the mean
// of the part of the source it covers, every source pixel weighted by the
// area it shares with it. Integers only, so every target computes the same
// bits.
#pragma once

#include "gui/pixel_buffer.h"

enum class ColourKey {
    none,       // every pixel is drawn
    pureWhite,  // pure white (255, 255, 255) is not drawn: it stands for "no picture here"
};

// Reduces source to width x height (each at least 1 and at most the source's
// own), into out; false, out untouched, for any other size.
//
// With ColourKey::pureWhite the key is never mixed into a colour: a result
// pixel less than half covered by drawn pixels is pure white (not drawn), any
// other is the mean of the drawn pixels under it alone, so an edge keeps its
// ink and neither a whitish fringe nor a hole appears. Should that mean round
// to pure white, it comes out as (254, 254, 254), which is drawn.
//
// May throw std::bad_alloc, leaving out untouched.
bool reduceByAreaAveraging(const PixelBuffer& source, int width, int height, ColourKey key, PixelBuffer& out);
