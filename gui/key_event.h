// A key as the widget layer hears it from the window system: the character
// it types, the named key it is, and the modifier keys held. The numbering is
// the widget layer's own; a plug-in format's editor binding translates its
// host's key codes to and from it.
#pragma once

#include <cstdint>

// Named keys, for keys without a character or with a meaning of their own
// (the keypad's digits give both).
enum VirtualKey : std::uint8_t {
    kKeyNone = 0,
    kKeyBack,
    kKeyTab,
    kKeyClear,
    kKeyReturn,
    kKeyPause,
    kKeyEscape,
    kKeySpace,
    kKeyNext,
    kKeyEnd,
    kKeyHome,
    kKeyLeft,
    kKeyUp,
    kKeyRight,
    kKeyDown,
    kKeyPageUp,
    kKeyPageDown,
    kKeySelect,
    kKeyPrint,
    kKeyEnter,
    kKeySnapshot,
    kKeyInsert,
    kKeyDelete,
    kKeyHelp,
    kKeyNumpad0,
    kKeyNumpad1,
    kKeyNumpad2,
    kKeyNumpad3,
    kKeyNumpad4,
    kKeyNumpad5,
    kKeyNumpad6,
    kKeyNumpad7,
    kKeyNumpad8,
    kKeyNumpad9,
    kKeyMultiply,
    kKeyAdd,
    kKeySeparator,
    kKeySubtract,
    kKeyDecimal,
    kKeyDivide,
    kKeyF1,
    kKeyF2,
    kKeyF3,
    kKeyF4,
    kKeyF5,
    kKeyF6,
    kKeyF7,
    kKeyF8,
    kKeyF9,
    kKeyF10,
    kKeyF11,
    kKeyF12,
    kKeyNumLock,
    kKeyScroll,
    kKeyShift,
    kKeyControl,
    kKeyAlt,
    kKeyEquals,
};

enum KeyModifier : std::uint8_t {
    kModifierShift = 1 << 0,
    kModifierAlternate = 1 << 1,
    kModifierCommand = 1 << 2,  // the Control key on Windows and Linux
    kModifierControl = 1 << 3,
};

struct KeyEvent {
    std::int32_t character = 0;    // what the key types, 0 for nothing
    std::uint8_t virt = kKeyNone;  // a VirtualKey
    std::uint8_t modifier = 0;     // KeyModifier bits
};
