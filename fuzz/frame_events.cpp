/*
 * Turns operands read from a fuzz input into the window system's pointer and key events for a
 * panel's frame. Each axis of a position is either a raw device pixel or a panel pixel plus an
 * offset, which deviceAxis maps through the frame's scale. playPointer reads all of its operands
 * before it checks for a null frame, so a closed panel consumes the same bytes and the operations
 * after it decode the same way.
 */
#include "fuzz/frame_events.h"

namespace {

// Mouse buttons and modifier keys as the window system reports them.
CButtonState buttonsFrom(std::uint8_t byte) { return static_cast<CButtonState>(byte & 0x7F); }

// Maps the panel pixel to the device pixels it covers and picks one of them with within modulo
// their count. For example, if toDevice gives 20 for pixel 10 and 22 for pixel 11, then within 5
// gives 20 + 5 % 2 = 21. A span of zero or less yields the first device pixel.
int deviceAxis(const AxisPosition& axis, PanelScale scale) {
    if (axis.raw) return axis.device;
    const int first = scale.toDevice(axis.panel);
    const int span = scale.toDevice(axis.panel + 1) - first;
    return first + (span > 0 ? axis.within % span : 0);
}

}  // namespace

CPoint devicePoint(const AxisPosition& x, const AxisPosition& y, PanelScale scale) {
    return CPoint(deviceAxis(x, scale), deviceAxis(y, scale));
}

void playPointer(CFrame* frame, HostOperation operation, FuzzInput& input) {
    const AxisPosition x = input.readAxis();
    const AxisPosition y = input.readAxis();
    const float distance = operation == HostOperation::kWheel ? input.readFloat() : 0.0f;
    const CButtonState buttons = buttonsFrom(input.readByte());
    // Returns only after every operand has been read, so the next operation starts at the same
    // byte whether or not a panel is open.
    if (frame == nullptr) return;
    const CPoint where = devicePoint(x, y, frame->getScale());
    switch (operation) {
    case HostOperation::kMouseDown: frame->onPlatformMouseDown(where, buttons); break;
    case HostOperation::kMouseMoved: frame->onPlatformMouseMoved(where, buttons); break;
    case HostOperation::kMouseUp: frame->onPlatformMouseUp(where, buttons); break;
    default: frame->onPlatformWheel(where, distance, buttons); break;
    }
}

FuzzKey FuzzKey::read(FuzzInput& input) {
    FuzzKey key;
    key.code.character = input.readInt32();
    key.code.virt = input.readByte();
    key.code.modifier = input.readByte();
    key.throughHost = (input.readByte() & 1) != 0;
    return key;
}

void playWindowKey(CFrame* frame, bool down, const KeyEvent& code) {
    if (frame == nullptr) return;
    if (down)
        frame->onPlatformKeyDown(code);
    else
        frame->onPlatformKeyUp(code);
}
