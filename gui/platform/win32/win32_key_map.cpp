/*
 * Turns a Windows virtual key into the widget layer's KeyEvent, trying in order: Return split by
 * the extended flag, the named-key table, keypad digits, F1 to F12, digit and letter keys, and
 * finally the layout's printable character. heldModifiers reads the thread's keyboard state for
 * the modifier bits callers pass in.
 */
#include "gui/platform/win32/win32_key_map.h"

#include <windows.h>

namespace {

// A virtual-key code, the widget layer's virt for it, and the character it types, 0 when it types
// none.
struct KeyRow {
    unsigned virtualKey;
    unsigned char virt;
    unsigned character;
};

// The generic and left/right modifier codes share one virt, so either Shift key gives kKeyShift.
constexpr KeyRow kNamedKeys[] = {
    {VK_BACK, kKeyBack, 0},
    {VK_TAB, kKeyTab, 0},
    {VK_CLEAR, kKeyClear, 0},  // the keypad's 5 without Num Lock
    {VK_PAUSE, kKeyPause, 0},
    {VK_ESCAPE, kKeyEscape, 0},
    {VK_SPACE, kKeySpace, ' '},
    {VK_PRIOR, kKeyPageUp, 0},
    {VK_NEXT, kKeyPageDown, 0},
    {VK_END, kKeyEnd, 0},
    {VK_HOME, kKeyHome, 0},
    {VK_LEFT, kKeyLeft, 0},
    {VK_UP, kKeyUp, 0},
    {VK_RIGHT, kKeyRight, 0},
    {VK_DOWN, kKeyDown, 0},
    {VK_SELECT, kKeySelect, 0},
    {VK_PRINT, kKeyPrint, 0},
    {VK_SNAPSHOT, kKeySnapshot, 0},  // the Print Screen key
    {VK_INSERT, kKeyInsert, 0},
    {VK_DELETE, kKeyDelete, 0},
    {VK_HELP, kKeyHelp, 0},
    {VK_MULTIPLY, kKeyMultiply, '*'},
    {VK_ADD, kKeyAdd, '+'},
    {VK_SEPARATOR, kKeySeparator, 0},
    {VK_SUBTRACT, kKeySubtract, '-'},
    {VK_DECIMAL, kKeyDecimal, '.'},
    {VK_DIVIDE, kKeyDivide, '/'},
    {VK_NUMLOCK, kKeyNumLock, 0},
    {VK_SCROLL, kKeyScroll, 0},
    {VK_SHIFT, kKeyShift, 0},
    {VK_LSHIFT, kKeyShift, 0},
    {VK_RSHIFT, kKeyShift, 0},
    {VK_CONTROL, kKeyControl, 0},
    {VK_LCONTROL, kKeyControl, 0},
    {VK_RCONTROL, kKeyControl, 0},
    {VK_MENU, kKeyAlt, 0},
    {VK_LMENU, kKeyAlt, 0},
    {VK_RMENU, kKeyAlt, 0},
    {VK_OEM_NEC_EQUAL, kKeyEquals, '='},  // the keypad's = where there is one
};

KeyEvent keyOf(unsigned char virt, unsigned character, unsigned char modifiers) {
    KeyEvent key{};
    key.character = static_cast<std::int32_t>(character);
    key.virt = virt;
    key.modifier = modifiers;
    return key;
}

}  // namespace

KeyEvent keyEventOf(unsigned virtualKey, bool extended, unsigned char modifiers, unsigned layoutCharacter) {
    // Checked before the table because one code names two keys: with lParam bit 24 set it is the
    // keypad's Enter.
    if (virtualKey == VK_RETURN) return keyOf(extended ? kKeyEnter : kKeyReturn, 0, modifiers);
    for (const KeyRow& row : kNamedKeys)
        if (row.virtualKey == virtualKey) return keyOf(row.virt, row.character, modifiers);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        const unsigned digit = virtualKey - VK_NUMPAD0;
        // Example: VK_NUMPAD7 gives digit 7, virt kKeyNumpad0 + 7 and character '7'.
        return keyOf(static_cast<unsigned char>(kKeyNumpad0 + digit), '0' + digit, modifiers);
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return keyOf(static_cast<unsigned char>(kKeyF1 + (virtualKey - VK_F1)), 0, modifiers);
    // Digit and letter virtual keys equal their ASCII codes, so the code itself is the character,
    // with virt 0.
    if (virtualKey >= '0' && virtualKey <= '9') return keyOf(0, virtualKey, modifiers);
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        const bool upper = (modifiers & kModifierShift) != 0;
        // Only Shift decides case here: 'Q' without it gives 'q'.
        return keyOf(0, upper ? virtualKey : virtualKey - 'A' + 'a', modifiers);
    }
    // Space and below, DEL and above, and dead keys with their flag still set all fall through to
    // character 0.
    if (layoutCharacter > 0x20 && layoutCharacter < 0x7F) return keyOf(0, layoutCharacter, modifiers);
    return keyOf(0, 0, modifiers);
}

unsigned char heldModifiers() {
    unsigned bits = 0;
    // The high bit of GetKeyState: held down.
    if (GetKeyState(VK_SHIFT) < 0) bits |= kModifierShift;
    if (GetKeyState(VK_MENU) < 0) bits |= kModifierAlternate;
    if (GetKeyState(VK_CONTROL) < 0) bits |= kModifierCommand;
    return static_cast<unsigned char>(bits);
}
