/*
 * Checks the Win32 key translation against a fixed table and checks how held modifier keys are
 * read. Each row gives a virtual key, an extended flag, modifier bits and a layout character as
 * keyEventOf takes them, plus the character and virt it should return; a mismatch is reported
 * under the row's name. checkHeldModifiers puts synthetic key states in place of the thread's
 * keyboard state and reads heldModifiers under them. It puts the saved state back before
 * reporting.
 */
#include "tests/windows/key_map_rows.h"

#include <windows.h>

#include <cstdint>

#include "gui/platform/win32/win32_key_map.h"

namespace {

// One expected translation. modifiers is both an input and an expected output, because the check
// requires keyEventOf to return the modifier bits unchanged.
struct KeyRow {
    const char* name;
    unsigned virtualKey;
    bool extended;
    unsigned char modifiers;
    unsigned layoutCharacter;
    std::int32_t character;
    unsigned char virt;
};

constexpr unsigned char kShift = kModifierShift;
// Ctrl is reported as kModifierCommand (see checkHeldModifiers), so this is the Alt plus Ctrl
// combination.
constexpr unsigned char kAltCtrl = kModifierAlternate | kModifierCommand;

// A virt of 0 expects no named key and a character of 0 expects no character. The extended flag
// splits VK_RETURN into kKeyReturn and kKeyEnter. Layout 'Q' gives 'q' unless kShift is held.
const KeyRow kRows[] = {
    {"ArrowUp", VK_UP, false, 0, 0, 0, kKeyUp},
    {"ArrowLeftKeepsModifiers", VK_LEFT, true, kAltCtrl, 0, 0, kKeyLeft},
    {"MainReturn", VK_RETURN, false, 0, '\r', 0, kKeyReturn},
    {"KeypadEnterIsExtendedReturn", VK_RETURN, true, 0, '\r', 0, kKeyEnter},
    {"PageUpIsPrior", VK_PRIOR, false, 0, 0, 0, kKeyPageUp},
    {"PageDownIsNext", VK_NEXT, false, 0, 0, 0, kKeyPageDown},
    {"PrintScreen", VK_SNAPSHOT, true, 0, 0, 0, kKeySnapshot},
    {"SpaceTypesAndNames", VK_SPACE, false, 0, ' ', ' ', kKeySpace},
    {"Keypad7", VK_NUMPAD7, false, 0, '7', '7', kKeyNumpad7},
    {"KeypadDivide", VK_DIVIDE, true, 0, '/', '/', kKeyDivide},
    {"KeypadSeparatorNamesOnly", VK_SEPARATOR, false, 0, 0, 0, kKeySeparator},
    {"F1", VK_F1, false, 0, 0, 0, kKeyF1},
    {"F12", VK_F12, false, 0, 0, 0, kKeyF12},
    {"F13HasNoVstKey", VK_F13, false, 0, 0, 0, 0},
    {"RightControl", VK_RCONTROL, true, kModifierCommand, 0, 0, kKeyControl},
    {"Alt", VK_MENU, false, kModifierAlternate, 0, 0, kKeyAlt},
    {"LetterLowerCase", 'Q', false, 0, 'Q', 'q', 0},
    {"LetterWithShiftUpperCase", 'Q', false, kShift, 'Q', 'Q', 0},
    {"Digit", '7', false, 0, '7', '7', 0},
    {"PunctuationFromTheLayout", VK_OEM_1, false, 0, ';', ';', 0},
    {"UnprintableLayoutCharacter", VK_OEM_1, false, 0, 0x00E9, 0, 0},
    {"KeyWithNoMeaning", VK_LBUTTON, false, 0, 0, 0, 0},
};

}  // namespace

void checkKeyMap(CheckReport& report) {
    for (const KeyRow& row : kRows) {
        const KeyEvent key = keyEventOf(row.virtualKey, row.extended, row.modifiers, row.layoutCharacter);
        // All three fields must match. The int32_t characters are cast to long to match %ld.
        report.that(key.character == row.character && key.virt == row.virt && key.modifier == row.modifiers,
                    "key map %s: character %ld virt %u modifier %u, expected %ld %u %u", row.name,
                    static_cast<long>(key.character), key.virt, key.modifier, static_cast<long>(row.character),
                    row.virt, row.modifiers);
    }
}

void checkHeldModifiers(CheckReport& report) {
    BYTE saved[256];
    // If the current state cannot be read it could not be restored, so the check stops before
    // changing anything.
    if (!report.that(GetKeyboardState(saved) != 0, "GetKeyboardState failed")) return;
    BYTE pressed[256];
    for (int i = 0; i < 256; ++i) pressed[i] = 0;
    // The high bit marks a key as down in the 256-entry state array. Only the generic Shift and
    // Ctrl entries are set, not the left or right ones.
    pressed[VK_SHIFT] = 0x80;
    pressed[VK_CONTROL] = 0x80;
    SetKeyboardState(pressed);
    const unsigned char shiftControl = heldModifiers();
    // Shift and Ctrl are cleared first so the second reading sees Alt alone.
    pressed[VK_SHIFT] = 0;
    pressed[VK_CONTROL] = 0;
    pressed[VK_MENU] = 0x80;
    SetKeyboardState(pressed);
    const unsigned char alt = heldModifiers();
    // Restored before either report, so a failed check does not leave synthetic keys held for
    // later checks.
    SetKeyboardState(saved);
    report.that(shiftControl == (kModifierShift | kModifierCommand), "Shift and Ctrl held read as modifiers %u",
                shiftControl);
    report.that(alt == kModifierAlternate, "Alt held reads as modifiers %u", alt);
}
