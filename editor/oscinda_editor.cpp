#include "editor/oscinda_editor.h"

#include <algorithm>
#include <iterator>
#include <thread>

#include "editor/editor_parameters.h"
#include "editor/panel_layout.h"
#include "editor/widget_reference.h"
#include "gui/cbitmap.h"
#include "gui/cframe.h"
#include "gui/conoff_button.h"
#include "gui/cparam_display.h"
#include "gui/cvertical_slider.h"

namespace {

// Hands a control over to the frame. Should the frame fail to take it (its
// list cannot grow), the control stays with the caller's reference and goes
// with it.
template <class Control>
Control* addTo(CFrame& frame, WidgetReference<Control>& control) {
    frame.addView(control.get());
    return control.release();
}

}  // namespace

OscindaEditor::OscindaEditor(EditorParameters& editedParameters, PanelEditor::Host* windowHost)
    : PanelEditor(kPanelSize.width, kPanelSize.height, windowHost), parameters(editedParameters) {
    backgroundBitmap = new CBitmap(kPanelBackgroundBitmapId);
}

bool OscindaEditor::hasArtwork() const { return backgroundBitmap != nullptr && backgroundBitmap->isLoaded(); }

OscindaEditor::~OscindaEditor() {
    // A host may close the plug-in with the window open.
    if (getFrame() != nullptr) close();
    if (backgroundBitmap != nullptr) backgroundBitmap->forget();
    backgroundBitmap = nullptr;
}

CFrame* OscindaEditor::buildFrame(void* parent, PanelScale scale) {
    // Everything is built in owning locals and published last: an exception
    // midway (an allocation failing) forgets what was built and leaves the
    // editor closed, ready to open again.
    const WidgetReference<CBitmap> groove(new CBitmap(kSliderColumns[0].grooveBitmapId));
    const WidgetReference<CBitmap> handle(new CBitmap(kSliderHandle.bitmapId));
    const WidgetReference<CBitmap> onOff(new CBitmap(kRandomButton.bitmapId));

    WidgetReference<CFrame> newFrame(
        new CFrame(CRect(0, 0, kPanelSize.width, kPanelSize.height), scale, parent, frameOwner()));
    newFrame->setBackground(backgroundBitmap);

    CVerticalSlider* newSliders[kSliderCount] = {};
    for (int k = 0; k < kSliderCount; ++k) {
        const SliderColumn& column = kSliderColumns[k];
        WidgetReference<CVerticalSlider> slider(new CVerticalSlider(toCRect(column.rect), this, column.tag,
                                                                    kSliderHandle.highestTop, kSliderHandle.lowestTop,
                                                                    handle.get(), groove.get(), CPoint(0, 0), kBottom));
        slider->setOffsetHandle(toCPoint(kSliderHandle.offset));
        newSliders[k] = addTo(*newFrame, slider);
    }
    CParamDisplay* newDisplays[kSliderCount] = {};
    for (int k = 0; k < kSliderCount; ++k) {
        const ReadoutRow& readout = kSliderColumns[k].readout;
        WidgetReference<CParamDisplay> display(new CParamDisplay(toCRect(readout.rect), nullptr, kPlainReadoutStyle));
        display->setFont(kNormalFontSmall);
        display->setFontColor(kDisplayFontColor);
        display->setBackColor(kDisplayBackColor);
        display->setFrameColor(kDisplayBackColor);
        display->setStringConvert(converterFor(readout.text));
        newDisplays[k] = addTo(*newFrame, display);
    }
    WidgetReference<COnOffButton> button(
        new COnOffButton(toCRect(kRandomButton.rect), this, kRandomButton.tag, onOff.get()));
    COnOffButton* newButton = addTo(*newFrame, button);

    // Published; nothing from here on throws.
    std::copy(std::begin(newSliders), std::end(newSliders), sliders);
    std::copy(std::begin(newDisplays), std::end(newDisplays), displays);
    randomButton = newButton;
    return newFrame.release();
}

void OscindaEditor::frameOpened() {
    panelOpen.store(true);
    // The values are read only now: a change that landed while the panel was
    // being built is shown as well, and every later one comes through
    // parameterChanged.
    for (const SliderColumn& column : kSliderColumns) showParameter(column.tag);
    showParameter(kRandomButtonTag);
}

void OscindaEditor::frameClosing() {
    panelOpen.store(false);
    // An update that saw the panel open may still be storing into a control.
    while (updatesUnderWay.load() != 0) std::this_thread::yield();
}

void OscindaEditor::parameterChanged(std::int32_t index) {
    updatesUnderWay.fetch_add(1);
    if (panelOpen.load()) showParameter(index);
    updatesUnderWay.fetch_sub(1);
}

void OscindaEditor::showParameter(std::int32_t index) {
    // The value the plug-in kept, after its own corrections, not the one it
    // was asked for; the read-out shows the value in use.
    const float kept = parameters.getValue(index);
    const int k = columnIndexFor(index);
    if (index == kRandomButtonTag) {
        if (randomButton != nullptr) randomButton->setValue(controlValueFor(index, kept));
    } else if (k >= 0) {
        if (sliders[k] != nullptr) sliders[k]->setValue(controlValueFor(index, kept));
        if (displays[k] != nullptr) displays[k]->setValue(readoutValueFor(index, parameters.getValueInUse(index)));
    }
}

void OscindaEditor::valueChanged(CDrawContext*, CControl* control) {
    if (control == nullptr) return;
    const auto tag = static_cast<std::int32_t>(control->getTag());
    const float moved = control->getValue();
    if (tag == kRandomButtonTag) {
        // Not automation: the host records no Random change from the panel.
        parameters.setValue(tag, parameterValueFor(tag, moved));
        return;
    }
    if (columnIndexFor(tag) < 0) return;
    parameters.setValueAutomated(tag, parameterValueFor(tag, moved));
    // The update path set the slider from the kept value; where the plug-in
    // corrected it, the slider stays where the user put it.
    control->setValue(moved);
}

void OscindaEditor::gestureBegan(long tag) { parameters.beginEdit(static_cast<std::int32_t>(tag)); }

void OscindaEditor::gestureEnded(long tag) { parameters.endEdit(static_cast<std::int32_t>(tag)); }
