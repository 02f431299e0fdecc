// The panel as the editor uses its table (editor/panel_table.h, generated
// from resources/panel_layout.json): where each control sits, which
// parameter it edits, how its slider and its read-out show that parameter,
// and the read-out's converter. Building the panel, following parameter
// changes and sending the user's changes all go through these mappings.
#pragma once

#include "editor/panel_table.h"
#include "editor/readout_converters.h"
#include "engine/oscinda_parameters.h"
#include "gui/bitmap_resources.h"
#include "gui/ccolor.h"
#include "gui/cparam_display.h"

// The table names the parameters and bitmaps by number; these are the
// numbers the effect and the resource lookup use. The editor holds four
// sliders and read-outs, and loads one groove that all sliders share.
static_assert(kSliderCount == 4);
static_assert(kSliderColumns[0].grooveBitmapId == kGrooveBitmapId &&
              kSliderColumns[1].grooveBitmapId == kGrooveBitmapId &&
              kSliderColumns[2].grooveBitmapId == kGrooveBitmapId &&
              kSliderColumns[3].grooveBitmapId == kGrooveBitmapId);
static_assert(kSliderColumns[0].tag == kDepthParam && kSliderColumns[1].tag == kSpeedParam &&
              kSliderColumns[2].tag == kMaxSpeedParam && kSliderColumns[3].tag == kChangeRateParam);
static_assert(kRandomButton.tag == kRandomParam);
// A slider edits a value anywhere in its range, a button a switch: the
// parameter table says which each parameter is.
constexpr bool editsA(std::int32_t tag, ParameterKind kind) {
    return kOscindaParameters.contains(tag) && kOscindaParameters[tag].kind == kind;
}
static_assert(editsA(kSliderColumns[0].tag, ParameterKind::kContinuous) &&
              editsA(kSliderColumns[1].tag, ParameterKind::kContinuous) &&
              editsA(kSliderColumns[2].tag, ParameterKind::kContinuous) &&
              editsA(kSliderColumns[3].tag, ParameterKind::kContinuous));
static_assert(editsA(kRandomButton.tag, ParameterKind::kSwitch));
static_assert(kPanelBackgroundBitmapId == kBackgroundBitmapId && kSliderHandle.bitmapId == kHandleBitmapId &&
              kRandomButton.bitmapId == kOnOffBitmapId);

constexpr std::int32_t kRandomButtonTag = kRandomButton.tag;

constexpr CRect toCRect(const PanelRect& rect) { return CRect(rect.left, rect.top, rect.right, rect.bottom); }
constexpr CPoint toCPoint(const PanelPoint& point) { return CPoint(point.x, point.y); }

// The column of the slider with this tag, or -1 (the button, Ping Pong and
// unknown tags have none).
int columnIndexFor(std::int32_t tag);

// Each mapping is its own inverse: p -> control -> p gives p back (up to
// float rounding).
float controlValueFor(std::int32_t tag, float parameterValue);
float parameterValueFor(std::int32_t tag, float controlValue);
float readoutValueFor(std::int32_t tag, float parameterValue);

CParamDisplay::StringConvert converterFor(ReadoutText text);

// Bit 0 is none of the drawing flags a read-out tests (3D, no frame, no
// text, no drawing, shadow): a filled box, a one-pixel frame, the text centred.
constexpr long kPlainReadoutStyle = 1;

constexpr CColor kDisplayFontColor{204, 204, 204, 0};
constexpr CColor kDisplayBackColor{51, 51, 51, 0};
