#include "editor/oscinda_editor.h"

#include <algorithm>
#include <iterator>
#include <thread>

#include "editor/panel_layout.h"
#include "editor/values_in_use.h"
#include "editor/widget_reference.h"
#include "gui/cbitmap.h"
#include "gui/cframe.h"
#include "gui/conoff_button.h"
#include "gui/cparam_display.h"
#include "gui/cvertical_slider.h"
#include "host/audioeffect.h"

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

OscindaEditor::OscindaEditor(AudioEffect* owner, ValuesInUse* valuesInUse)
    : AEffGUIEditor(owner), readoutValues(valuesInUse) {
    backgroundBitmap = new CBitmap(kPanelBackgroundBitmapId);
    // The window's size is known before the panel ever opens.
    setPanelSize(kPanelSize.width, kPanelSize.height);
}

bool OscindaEditor::hasArtwork() const { return backgroundBitmap != nullptr && backgroundBitmap->isLoaded(); }

OscindaEditor::~OscindaEditor() {
    // A host may close the effect with the window open.
    if (frame != nullptr) close();
    if (backgroundBitmap != nullptr) backgroundBitmap->forget();
    backgroundBitmap = nullptr;
}

bool OscindaEditor::open(void* ptr) {
    if (frame != nullptr) close();
    const PanelScale scale = scaleForOpening(ptr);

    // Everything is built in owning locals and published last: an exception
    // midway (an allocation failing) forgets what was built and leaves the
    // editor closed, ready to open again.
    const WidgetReference<CBitmap> groove(new CBitmap(kSliderColumns[0].grooveBitmapId));
    const WidgetReference<CBitmap> handle(new CBitmap(kSliderHandle.bitmapId));
    const WidgetReference<CBitmap> onOff(new CBitmap(kRandomButton.bitmapId));

    WidgetReference<CFrame> newFrame(new CFrame(CRect(0, 0, kPanelSize.width, kPanelSize.height), scale, ptr, this));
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
    AEffGUIEditor::open(ptr);
    std::copy(std::begin(newSliders), std::end(newSliders), sliders);
    std::copy(std::begin(newDisplays), std::end(newDisplays), displays);
    randomButton = newButton;
    frame = newFrame.release();
    panelOpen.store(true);
    // The values are read only now: a change that landed while the panel was
    // being built is shown as well, and every later one comes through
    // setParameter.
    for (const SliderColumn& column : kSliderColumns) showParameter(column.tag);
    showParameter(kRandomButtonTag);
    // Last: the host may call anything back from a size request.
    panelOpened();
    return true;
}

void OscindaEditor::close() {
    panelOpen.store(false);
    // An update that saw the panel open may still be storing into a control.
    while (updatesUnderWay.load() != 0) std::this_thread::yield();
    AEffGUIEditor::close();
}

void OscindaEditor::setParameter(std::int32_t index, float) {
    updatesUnderWay.fetch_add(1);
    if (panelOpen.load()) showParameter(index);
    updatesUnderWay.fetch_sub(1);
}

void OscindaEditor::showParameter(std::int32_t index) {
    // The value the effect kept, after its own corrections, not the one it
    // was asked for; the read-out shows the value in use where the effect
    // keeps that apart.
    const float kept = effect->getParameter(index);
    const int k = columnIndexFor(index);
    if (index == kRandomButtonTag) {
        if (randomButton != nullptr) randomButton->setValue(controlValueFor(index, kept));
    } else if (k >= 0) {
        if (sliders[k] != nullptr) sliders[k]->setValue(controlValueFor(index, kept));
        const float inUse = readoutValues != nullptr ? readoutValues->valueInUse(index) : kept;
        if (displays[k] != nullptr) displays[k]->setValue(readoutValueFor(index, inUse));
    }
}

void OscindaEditor::valueChanged(CDrawContext*, CControl* control) {
    if (control == nullptr) return;
    const auto tag = static_cast<std::int32_t>(control->getTag());
    const float moved = control->getValue();
    if (tag == kRandomButtonTag) {
        // Not automation: the host records no Random change from the panel.
        effect->setParameter(tag, parameterValueFor(tag, moved));
        return;
    }
    if (columnIndexFor(tag) < 0) return;
    effect->setParameterAutomated(tag, parameterValueFor(tag, moved));
    // The update path set the slider from the kept value; where the effect
    // corrected it, the slider stays where the user put it.
    control->setValue(moved);
}
