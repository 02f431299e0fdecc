#include "gui/aeffguieditor.h"

#include "gui/cframe.h"
#include "gui/flag_scope.h"
#include "gui/platform/platform_scale.h"
#include "host/audioeffectx.h"

namespace {

// A host that answers every size request with another scale is followed
// this many times in one go; the rest waits for the next idle.
constexpr int kRebuildsInARow = 4;

}  // namespace

AEffGUIEditor::AEffGUIEditor(AudioEffect* owner) : AEffEditor(owner) {
    if (effect != nullptr) effect->setEditorParameterHook(this);
}

AEffGUIEditor::~AEffGUIEditor() {
    // A host may close the effect with the window still open.
    if (frame != nullptr) frame->forget();
}

void AEffGUIEditor::setPanelSize(int width, int height) {
    panelWidth = width;
    panelHeight = height;
}

PanelScale AEffGUIEditor::scaleInEffect(void* window) {
    if (const int quarters = hostQuarters.load(std::memory_order_relaxed)) return PanelScale::fromQuarters(quarters);
    if (platformQuarters == 0) platformQuarters = platformPanelScale(window).quarters();
    return PanelScale::fromQuarters(platformQuarters);
}

PanelScale AEffGUIEditor::getScaleInEffect() { return scaleInEffect(systemWindow); }

PanelScale AEffGUIEditor::scaleForOpening(void* parent) {
    // The host's window may be on another monitor than the platform answered
    // for before: asked again, with the window.
    if (parent != nullptr && hostQuarters.load(std::memory_order_relaxed) == 0) platformQuarters = 0;
    return scaleInEffect(parent);
}

bool AEffGUIEditor::getRect(ERect** ppRect) {
    if (ppRect == nullptr) return false;
    const PanelScale scale = getScaleInEffect();
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<VstInt16>(scale.toDevice(panelHeight));
    rect.right = static_cast<VstInt16>(scale.toDevice(panelWidth));
    rectAnswered = true;
    *ppRect = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr) {
    AEffEditor::open(ptr);
    return true;
}

void AEffGUIEditor::panelOpened() {
    if (frame == nullptr || rebuildingPanel || !rectAnswered) return;
    const PanelScale scale = frame->getScale();
    if (rect.bottom - rect.top != scale.toDevice(panelHeight) || rect.right - rect.left != scale.toDevice(panelWidth))
        askHostForPanelSize();
}

void AEffGUIEditor::close() {
    if (frame != nullptr) {
        CFrame* closing = frame;
        frame = nullptr;
        // A drag cut short still ends for the host.
        closing->endGestures();
        closing->forget();
    }
    AEffEditor::close();
}

void AEffGUIEditor::idle() {
    followScale();
    if (frame != nullptr) frame->idle();
}

bool AEffGUIEditor::setHostScale(float factor) {
    hostQuarters.store(PanelScale::fromFactor(static_cast<double>(factor)).quarters(), std::memory_order_relaxed);
    return true;
}

void AEffGUIEditor::followScale() {
    // A request made from inside (the host answering the size request with
    // another scale) is seen by the loop below once the request returns.
    if (followingScale) return;
    const FlagScope following(followingScale);
    for (int round = 0; round < kRebuildsInARow; ++round) {
        if (frame == nullptr || frame->getScale() == getScaleInEffect()) return;
        {
            // The concrete editor's open: closes the panel and builds it
            // again in the same window, from the effect's values. Should it
            // fail, the editor stays closed.
            const FlagScope rebuilding(rebuildingPanel);
            open(systemWindow);
        }
        if (frame == nullptr) return;
        askHostForPanelSize();
    }
}

void AEffGUIEditor::askHostForPanelSize() {
    if (frame == nullptr) return;
    const PanelScale scale = frame->getScale();
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<VstInt16>(scale.toDevice(panelHeight));
    rect.right = static_cast<VstInt16>(scale.toDevice(panelWidth));
    // A host that refuses keeps its window; the panel is whole at its size
    // all the same.
    if (auto* effectX = dynamic_cast<AudioEffectX*>(effect)) effectX->sizeWindow(rect.right, rect.bottom);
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
