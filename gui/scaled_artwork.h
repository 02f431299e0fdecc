// The module's artwork as a panel at a given scale draws it: the bitmap of
// each resource id at the size its 1x picture takes on screen at that scale
// (PanelScale::toDevice of its width and height).
#pragma once

#include "gui/panel_scale.h"
#include "gui/pixel_buffer.h"

// The picture of bitmap resource id for scale, or null when the module has
// no such bitmap. Safe from any thread; the picture never changes and lives
// as long as the module.
const PixelBuffer* scaledArtwork(int id, PanelScale scale);
