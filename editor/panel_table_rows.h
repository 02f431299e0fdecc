// The rows of the panel's table (editor/panel_table.h, generated from
// resources/panel_layout.json). Plain numbers in panel coordinates, the
// panel's own 1x pixels, and nothing of the widget layer: the artwork script,
// the editor, the tests and programs that drive the panel from outside all
// read the same rows. A screen scale belongs where pixels are drawn and
// pointer positions come in, never in these numbers.
#pragma once

struct PanelPoint {
    int x;
    int y;
};

struct PanelSize {
    int width;
    int height;
};

// Left and top inside, right and bottom the first column and row outside.
struct PanelRect {
    int left;
    int top;
    int right;
    int bottom;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr PanelPoint centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// Which text a read-out makes of its value.
enum class ReadoutText { depth, speed, changeTime };

struct ReadoutRow {
    PanelRect rect;
    bool showsOneMinus;  // holds 1 - p for parameter value p
    ReadoutText text;
};

// One slider and the read-out under it.
struct SliderColumn {
    const char* parameter;  // the parameter's name, for messages
    int tag;                // = the parameter's index
    PanelRect rect;         // the groove's
    int grooveBitmapId;
    bool showsOneMinus;  // the slider shows 1 - p
    ReadoutRow readout;
};

// The handle all sliders share. Its top edge travels from highestTop (a
// slider at 1) to lowestTop (at 0); offset places it against the slider's
// left edge and that travel.
struct SliderHandle {
    int bitmapId;
    PanelSize size;
    PanelPoint offset;
    int highestTop;
    int lowestTop;

    constexpr int travel() const { return lowestTop - highestTop; }
};

// The on/off button: its bitmap holds two frames of the button's size, one
// above the other.
struct PanelButton {
    const char* parameter;
    int tag;
    PanelRect rect;
    int bitmapId;
    bool showsOneMinus;
};
