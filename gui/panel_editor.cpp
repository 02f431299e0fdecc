#include "gui/panel_editor.h"

#include "common/call_boundary.h"
#include "gui/cframe.h"
#include "gui/flag_scope.h"
#include "gui/platform/platform_scale.h"

namespace {

// A host that answers every size request with another scale is followed
// this many times in one go; the rest waits for the next idle.
constexpr int kRebuildsInARow = 4;

}  // namespace

PanelEditor::PanelEditor(int width, int height, Host* panelHost)
    : panelWidth(width), panelHeight(height), host(panelHost) {}

PanelEditor::~PanelEditor() {
    // A host may close the plug-in with the window still open.
    if (frame != nullptr) frame->forget();
}

PanelScale PanelEditor::scaleInEffect(void* window) {
    if (const int quarters = hostQuarters.load(std::memory_order_relaxed)) return PanelScale::fromQuarters(quarters);
    if (platformQuarters == 0) platformQuarters = platformPanelScale(window).quarters();
    return PanelScale::fromQuarters(platformQuarters);
}

PanelScale PanelEditor::getScaleInEffect() { return scaleInEffect(parentWindow); }

PanelScale PanelEditor::scaleForOpening(void* parent) {
    // The host's window may be on another monitor than the platform answered
    // for before: asked again, with the window.
    if (parent != nullptr && hostQuarters.load(std::memory_order_relaxed) == 0) platformQuarters = 0;
    return scaleInEffect(parent);
}

PanelEditor::Size PanelEditor::sizeInEffect() {
    const PanelScale scale = getScaleInEffect();
    toldSize = {scale.toDevice(panelWidth), scale.toDevice(panelHeight)};
    sizeTold = true;
    return toldSize;
}

bool PanelEditor::open(void* parent) {
    if (frame != nullptr) close();
    const PanelScale scale = scaleForOpening(parent);
    CFrame* built = withinBoundary([&] { return buildFrame(parent, scale); }, []() -> CFrame* { return nullptr; });
    if (built == nullptr) return false;
    // Published; nothing from here on throws.
    parentWindow = parent;
    frame = built;
    frameOpened();
    // Last: the host may call anything back from a size request. A host told
    // another size (the platform answered otherwise for its window) is asked
    // for the panel's.
    if (!rebuildingPanel && sizeTold) {
        const PanelScale shownAt = frame->getScale();
        if (toldSize.width != shownAt.toDevice(panelWidth) || toldSize.height != shownAt.toDevice(panelHeight))
            askHostForPanelSize();
    }
    return true;
}

void PanelEditor::close() {
    frameClosing();
    if (frame != nullptr) {
        CFrame* closing = frame;
        frame = nullptr;
        // A drag cut short still ends for the host.
        closing->endGestures();
        closing->forget();
    }
    parentWindow = nullptr;
}

void PanelEditor::idle() {
    followScale();
    if (frame != nullptr) frame->idle();
}

void PanelEditor::setHostScale(float factor) {
    hostQuarters.store(PanelScale::fromFactor(static_cast<double>(factor)).quarters(), std::memory_order_relaxed);
}

void PanelEditor::followScale() {
    // A request made from inside (the host answering the size request with
    // another scale) is seen by the loop below once the request returns.
    if (followingScale) return;
    const FlagScope following(followingScale);
    for (int round = 0; round < kRebuildsInARow; ++round) {
        if (frame == nullptr || frame->getScale() == getScaleInEffect()) return;
        {
            // Closes the panel and builds it again in the same window, from
            // the plug-in's values. Should that fail, the editor stays closed.
            const FlagScope rebuilding(rebuildingPanel);
            open(parentWindow);
        }
        if (frame == nullptr) return;
        askHostForPanelSize();
    }
}

void PanelEditor::askHostForPanelSize() {
    if (frame == nullptr) return;
    const PanelScale scale = frame->getScale();
    toldSize = {scale.toDevice(panelWidth), scale.toDevice(panelHeight)};
    // A host that refuses keeps its window; the panel is whole at its size
    // all the same.
    if (host != nullptr) host->panelSizeRequested(toldSize.width, toldSize.height);
}

// The frame's key handlers count as calls into it themselves.
bool PanelEditor::onKeyDown(const KeyEvent& key) { return frame != nullptr && frame->onPlatformKeyDown(key); }

bool PanelEditor::onKeyUp(const KeyEvent& key) { return frame != nullptr && frame->onPlatformKeyUp(key); }

void PanelEditor::onDragIdle() {
    if (host != nullptr) host->idleDuringDrag();
}
