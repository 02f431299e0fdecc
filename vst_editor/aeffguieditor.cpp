/*
 * Binds the panel to the VST 2.4 editor interface. The constructor builds an OscindaEditor,
 * handing it this object both as its parameter source and as its host window, then registers as
 * the effect's parameter hook. Editor opcodes are forwarded to the panel, and the panel's value
 * changes, edit brackets, size requests and drag idling go back to the effect. Calls the base
 * AudioEffect lacks go through AudioEffectX when the effect is one.
 */
#include "vst_editor/aeffguieditor.h"

#include "editor/oscinda_editor.h"
#include "gui/cframe.h"
#include "host/audioeffectx.h"

namespace {

// The host's key code as the widget layer names it: the same numbers (both
// lists run without gaps in the same order, so their ends pin every key).
KeyEvent keyEventOf(const VstKeyCode& key) {
    // The fields are copied unchanged, which is only right while the static_asserts below hold.
    KeyEvent event;
    event.character = key.character;
    event.virt = key.virt;
    event.modifier = key.modifier;
    return event;
}

constexpr bool same(int widgetCode, int hostCode) { return widgetCode == hostCode; }
// If either key or modifier list is renumbered, the build stops here instead of keys arriving
// wrong at runtime.
static_assert(same(kKeyBack, VKEY_BACK) && same(kKeyLeft, VKEY_LEFT) && same(kKeyUp, VKEY_UP) &&
              same(kKeyDown, VKEY_DOWN) && same(kKeyNumpad0, VKEY_NUMPAD0) && same(kKeyF1, VKEY_F1) &&
              same(kKeyEquals, VKEY_EQUALS));
static_assert(same(kModifierShift, MODIFIER_SHIFT) && same(kModifierAlternate, MODIFIER_ALTERNATE) &&
              same(kModifierCommand, MODIFIER_COMMAND) && same(kModifierControl, MODIFIER_CONTROL));

}  // namespace

AEffGUIEditor::AEffGUIEditor(AudioEffect* owner) : AEffEditor(owner) {
    // References to the private bases are taken first, so the panel receives exactly these two
    // views of this object.
    EditorParameters& parameters = *this;
    PanelEditor::Host& window = *this;
    try {
        panel = std::make_unique<OscindaEditor>(parameters, &window);
    } catch (...) {
        // The effect is told it has no editor before the exception goes on, so it is not left
        // pointing at an editor whose construction failed.
        if (effect != nullptr) effect->setEditor(nullptr);
        throw;
    }
    // The hook is set only after the panel exists, so setParameter never reaches an empty panel
    // pointer.
    if (effect != nullptr) effect->setEditorParameterHook(this);
}

AEffGUIEditor::~AEffGUIEditor() {
    if (effect != nullptr) effect->setEditorParameterHook(nullptr);
}

CFrame* AEffGUIEditor::getFrame() const { return panel->getFrame(); }

bool AEffGUIEditor::hasArtwork() const { return panel->hasArtwork(); }

bool AEffGUIEditor::getRect(ERect** ppRect) {
    if (ppRect == nullptr) return false;
    const PanelEditor::Size size = panel->sizeInEffect();
    // ERect is ordered top, left, bottom, right, so a 400×300 panel gives {0, 0, 300, 400}. rect
    // is a member so the pointer handed out stays valid after the call.
    rect = {0, 0, static_cast<VstInt16>(size.height), static_cast<VstInt16>(size.width)};
    *ppRect = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr) {
    AEffEditor::open(ptr);
    // A panel that could not be built (no memory) leaves the editor closed,
    // and the host told so.
    const bool opened = panel->open(ptr);
    // The base open already ran, so a failed panel open is undone with the base close.
    if (!opened) AEffEditor::close();
    return opened;
}

void AEffGUIEditor::close() {
    panel->close();
    AEffEditor::close();
}

void AEffGUIEditor::idle() { panel->idle(); }

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) { return panel->onKeyDown(keyEventOf(keyCode)); }

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode) { return panel->onKeyUp(keyEventOf(keyCode)); }

bool AEffGUIEditor::setKnobMode(VstInt32 val) {
    knobMode = val;
    return true;
}

bool AEffGUIEditor::setHostScale(float factor) {
    panel->setHostScale(factor);
    return true;
}

void AEffGUIEditor::setParameter(VstInt32 index, float) { panel->parameterChanged(index); }

// Without an effect, reads give 0.
float AEffGUIEditor::getValue(std::int32_t index) { return effect != nullptr ? effect->getParameter(index) : 0.0f; }

// The VST effect runs the values it keeps.
float AEffGUIEditor::getValueInUse(std::int32_t index) { return getValue(index); }

void AEffGUIEditor::setValueAutomated(std::int32_t index, float value) {
    if (effect != nullptr) effect->setParameterAutomated(index, value);
}

void AEffGUIEditor::setValue(std::int32_t index, float value) {
    if (effect != nullptr) effect->setParameter(index, value);
}

void AEffGUIEditor::beginEdit(std::int32_t index) {
    // Edit brackets reach the host only through AudioEffectX. A plain AudioEffect gets nothing.
    if (auto* effectX = dynamic_cast<AudioEffectX*>(effect)) effectX->beginEdit(index);
}

void AEffGUIEditor::endEdit(std::int32_t index) {
    if (auto* effectX = dynamic_cast<AudioEffectX*>(effect)) effectX->endEdit(index);
}

void AEffGUIEditor::panelSizeRequested(int width, int height) {
    // The rectangle is stored as getRect builds it, so a later getRect reports the requested size,
    // and sizeWindow receives width then height.
    rect = {0, 0, static_cast<VstInt16>(height), static_cast<VstInt16>(width)};
    if (auto* effectX = dynamic_cast<AudioEffectX*>(effect)) effectX->sizeWindow(rect.right, rect.bottom);
}

void AEffGUIEditor::idleDuringDrag() {
    if (effect != nullptr) effect->masterIdle();
}
