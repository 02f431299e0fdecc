// The module's artwork as a panel at a given scale draws it: the bitmap of
// each resource id at the size its 1x picture takes on screen at that scale
// (PanelScale::toDevice of its width and height).
//
// 1x, 2x and 3x are drawn by resources/draw_artwork.py and compiled in; a
// scale between two of them is the next larger drawn picture reduced by area
// averaging (1.25x to 1.75x from 2x, 2.25x to 2.75x from 3x), made on first
// use and kept. The handle keeps its colour key through the reduction:
// every pixel is either pure white (not drawn) or a colour of the cap, never
// a mix of the two.
#pragma once

#include "gui/panel_scale.h"
#include "gui/pixel_buffer.h"

// The picture of bitmap resource id for scale; null when the module has no
// such bitmap, at that scale (the digit strip exists at 1x only) or at all,
// or when it cannot be made (memory), in which case a later call tries
// again. Safe from any thread, throws nothing; the picture never changes
// and lives as long as the module.
const PixelBuffer* scaledArtwork(int id, PanelScale scale);
