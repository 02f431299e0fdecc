// The pictures the LV2 UI is held to: the VST editor's, as its committed
// reference pictures keep them and as it draws them offscreen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui/pixel_buffer.h"
#include "host/aeffect.h"

// tests/editor/reference/NAME; a test failure when it cannot be read.
PixelBuffer referencePicture(const std::string& name);

// The VST editor's panel, drawn offscreen at 1x, after these parameter
// changes.
PixelBuffer vstPanel(const std::vector<std::pair<VstInt32, float>>& changes);
