/*
 * Maps an X keysym and an event's modifier state to the widget layer's KeyEvent. The character
 * comes from characterOf, the virtual key from a linear search of kVirtualKeys, and the modifier
 * bits from modifiersOf; the three are independent, so a key may fill any of them. Keypad keys
 * without Num Lock count as the main keys they stand for.
 */
#include "gui/platform/x11/x11_key_map.h"

#include <X11/keysym.h>

#include <iterator>

namespace {

// One row of the table; several keysyms may share a virtual key, as both Shift keys give
// kKeyShift.
struct KeyRow {
    KeySym keysym;
    VirtualKey virt;
};

// The code offset places after first, for runs of consecutive virtual keys: plus(kKeyF1, 3) is the
// row for XK_F4.
constexpr VirtualKey plus(VirtualKey first, int offset) {
    return static_cast<VirtualKey>(static_cast<int>(first) + offset);
}

// Keypad keys come in both forms: with Num Lock (digits) and without
// (arrows, Home...); the latter count as the keys they stand for.
constexpr KeyRow kVirtualKeys[] = {
    {XK_BackSpace, kKeyBack},
    {XK_Tab, kKeyTab},
    {XK_ISO_Left_Tab, kKeyTab},
    {XK_KP_Tab, kKeyTab},
    {XK_Clear, kKeyClear},
    {XK_KP_Begin, kKeyClear},
    {XK_Return, kKeyReturn},
    {XK_Pause, kKeyPause},
    {XK_Escape, kKeyEscape},
    {XK_space, kKeySpace},
    {XK_KP_Space, kKeySpace},
    {XK_End, kKeyEnd},
    {XK_KP_End, kKeyEnd},
    {XK_Home, kKeyHome},
    {XK_KP_Home, kKeyHome},
    {XK_Left, kKeyLeft},
    {XK_KP_Left, kKeyLeft},
    {XK_Up, kKeyUp},
    {XK_KP_Up, kKeyUp},
    {XK_Right, kKeyRight},
    {XK_KP_Right, kKeyRight},
    {XK_Down, kKeyDown},
    {XK_KP_Down, kKeyDown},
    {XK_Page_Up, kKeyPageUp},
    {XK_KP_Page_Up, kKeyPageUp},
    {XK_Page_Down, kKeyPageDown},
    {XK_KP_Page_Down, kKeyPageDown},
    {XK_Select, kKeySelect},
    {XK_Print, kKeySnapshot},  // the Print Screen key
    {XK_KP_Enter, kKeyEnter},
    {XK_Insert, kKeyInsert},
    {XK_KP_Insert, kKeyInsert},
    {XK_Delete, kKeyDelete},
    {XK_KP_Delete, kKeyDelete},
    {XK_Help, kKeyHelp},
    {XK_KP_0, plus(kKeyNumpad0, 0)},
    {XK_KP_1, plus(kKeyNumpad0, 1)},
    {XK_KP_2, plus(kKeyNumpad0, 2)},
    {XK_KP_3, plus(kKeyNumpad0, 3)},
    {XK_KP_4, plus(kKeyNumpad0, 4)},
    {XK_KP_5, plus(kKeyNumpad0, 5)},
    {XK_KP_6, plus(kKeyNumpad0, 6)},
    {XK_KP_7, plus(kKeyNumpad0, 7)},
    {XK_KP_8, plus(kKeyNumpad0, 8)},
    {XK_KP_9, plus(kKeyNumpad0, 9)},
    {XK_KP_Multiply, kKeyMultiply},
    {XK_KP_Add, kKeyAdd},
    {XK_KP_Separator, kKeySeparator},
    {XK_KP_Subtract, kKeySubtract},
    {XK_KP_Decimal, kKeyDecimal},
    {XK_KP_Divide, kKeyDivide},
    {XK_F1, plus(kKeyF1, 0)},
    {XK_F2, plus(kKeyF1, 1)},
    {XK_F3, plus(kKeyF1, 2)},
    {XK_F4, plus(kKeyF1, 3)},
    {XK_F5, plus(kKeyF1, 4)},
    {XK_F6, plus(kKeyF1, 5)},
    {XK_F7, plus(kKeyF1, 6)},
    {XK_F8, plus(kKeyF1, 7)},
    {XK_F9, plus(kKeyF1, 8)},
    {XK_F10, plus(kKeyF1, 9)},
    {XK_F11, plus(kKeyF1, 10)},
    {XK_F12, plus(kKeyF1, 11)},
    {XK_Num_Lock, kKeyNumLock},
    {XK_Scroll_Lock, kKeyScroll},
    {XK_Shift_L, kKeyShift},
    {XK_Shift_R, kKeyShift},
    {XK_Control_L, kKeyControl},
    {XK_Control_R, kKeyControl},
    {XK_Alt_L, kKeyAlt},
    {XK_Alt_R, kKeyAlt},
    {XK_Meta_L, kKeyAlt},
    {XK_Meta_R, kKeyAlt},
    {XK_KP_Equal, kKeyEquals},
};

// Keys whose virtual code carries a character too.
char characterOf(KeySym keysym) {
    // The range runs from XK_space (0x20) to XK_asciitilde (0x7e), so space gives ' ' here and
    // also kKeySpace from the table.
    if (keysym >= 0x20 && keysym <= 0x7e) return static_cast<char>(keysym);  // Latin-1 keysyms are the code
    switch (keysym) {
    case XK_KP_Space: return ' ';
    case XK_KP_0:
    case XK_KP_1:
    case XK_KP_2:
    case XK_KP_3:
    case XK_KP_4:
    case XK_KP_5:
    case XK_KP_6:
    case XK_KP_7:
    case XK_KP_8:
    // The keypad digit keysyms are consecutive, so XK_KP_7 gives '0' + 7, which is '7'.
    case XK_KP_9: return static_cast<char>('0' + (keysym - XK_KP_0));
    case XK_KP_Multiply: return '*';
    case XK_KP_Add: return '+';
    case XK_KP_Subtract: return '-';
    case XK_KP_Decimal: return '.';
    case XK_KP_Divide: return '/';
    case XK_KP_Equal: return '=';
    // Any other keysym, NoSymbol from an unmapped key among them, gives no character.
    default: return 0;
    }
}

// Shift maps to Shift, Mod1 to Alternate and Control to Command; every other bit of the state is
// dropped.
unsigned char modifiersOf(unsigned int state) {
    unsigned int bits = 0;
    if ((state & ShiftMask) != 0) bits |= kModifierShift;
    if ((state & Mod1Mask) != 0) bits |= kModifierAlternate;
    if ((state & ControlMask) != 0) bits |= kModifierCommand;
    return static_cast<unsigned char>(bits);
}

}  // namespace

// The first matching row wins. A keysym that matches no row leaves virt 0 from the
// value-initialised KeyEvent. For example, XK_KP_Up gives kKeyUp with character 0, and XK_KP_8
// gives plus(kKeyNumpad0, 8) with '8'.
KeyEvent keyEventOf(KeySym keysym, unsigned int state) {
    KeyEvent key{};
    key.character = characterOf(keysym);
    for (const KeyRow& row : kVirtualKeys) {
        if (row.keysym == keysym) {
            key.virt = row.virt;
            break;
        }
    }
    key.modifier = modifiersOf(state);
    return key;
}
