#include "gui/aeffguieditor.h"

#include "gui/cframe.h"
#include "host/audioeffectx.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* owner) : AEffEditor(owner) {
    if (effect != nullptr) effect->setEditorParameterHook(this);
}

AEffGUIEditor::~AEffGUIEditor() {
    // A host may close the effect with the window still open.
    if (frame != nullptr) frame->forget();
}

bool AEffGUIEditor::getRect(ERect** ppRect) {
    if (ppRect == nullptr) return false;
    *ppRect = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr) {
    AEffEditor::open(ptr);
    return true;
}

void AEffGUIEditor::close() {
    if (frame != nullptr) {
        CFrame* closing = frame;
        frame = nullptr;
        closing->forget();
    }
    AEffEditor::close();
}

void AEffGUIEditor::idle() {
    if (frame != nullptr) frame->idle();
}

// The frame's key handlers count as calls into it themselves.
bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) { return frame != nullptr && frame->onPlatformKeyDown(keyCode); }

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode) { return frame != nullptr && frame->onPlatformKeyUp(keyCode); }

bool AEffGUIEditor::setKnobMode(VstInt32 val) {
    knobMode = val;
    return true;
}

void AEffGUIEditor::beginEdit(VstInt32 index) {
    if (auto* effectX = dynamic_cast<AudioEffectX*>(effect)) effectX->beginEdit(index);
}

void AEffGUIEditor::endEdit(VstInt32 index) {
    if (auto* effectX = dynamic_cast<AudioEffectX*>(effect)) effectX->endEdit(index);
}

void AEffGUIEditor::onEditBegin(long tag) { beginEdit(static_cast<VstInt32>(tag)); }

void AEffGUIEditor::onEditEnd(long tag) { endEdit(static_cast<VstInt32>(tag)); }

void AEffGUIEditor::onDragIdle() {
    if (effect != nullptr) effect->masterIdle();
}
