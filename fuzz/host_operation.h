// The host operations a fuzz input is made of, for every target: the VST
// record's and its editor's, the LV2 DSP's and the LV2 UI's. Each starts with
// one byte that picks a row of the target's operation table (modulo its
// size), followed by its operands as FuzzInput reads them (listed after each
// name). The input is played from the start until it runs out; the instance
// is then closed, always as the last step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "host/aeffect.h"

enum class HostOperation : std::uint8_t {
    // opcode int32, index int32, value intptr, opt float, pointer byte (bit 0
    // set: null; otherwise the argument a host passes for that opcode), then
    // for opcodes that read a text or chunk bytes, those as a text.
    kDispatch,
    kSetParameter,   // index int32, value float
    kGetParameter,   // index int32
    kSetProgram,     // program intptr
    kSetSampleRate,  // rate float
    kSetBlockSize,   // size intptr
    kMainsChanged,   // on byte (bit 0)
    // frames, layout byte (ProcessLayout), shape byte (SignalShape),
    // amplitude float, seed byte, special float and its position uint16
    // (modulo the frames; used when the shape is kSpecial).
    kProcess,
    kReadTexts,      // index int32: every text opcode for that index
    kRenameProgram,  // text: effSetProgramName
    kHostScale,      // scale: the host's scale call (effVendorSpecific, the factor in opt)
    kEditorOpen,     // effEditOpen without a window: offscreen
    kEditorClose,    // effEditClose
    kEditorIdle,     // effEditIdle
    // opcode byte (a row of kEditorOpcodes), index int32, value intptr, opt
    // float, pointer byte: an editor call through the dispatcher.
    kEditorDispatch,
    kMouseDown,   // x, y axes, buttons byte
    kMouseMoved,  // x, y axes, buttons byte
    kMouseUp,     // x, y axes, buttons byte
    kWheel,       // x, y axes, distance float, buttons byte
    // character int32, virtual key byte, modifier byte, route byte (bit 0
    // set: the host's effEditKeyDown/Up; otherwise the window's key event).
    kKeyDown,
    kKeyUp,
    kExpose,  // left, top, right, bottom axes

    // The LV2 DSP (see lv2_session.h for the host's memory).
    kLv2Connect,     // port int32 (taken as unsigned), place byte (Lv2Session::placeOf)
    kLv2SetValue,    // place byte, value float: what the host writes to that place
    kLv2Run,         // frames, then the input signal as kProcess has it (shape on)
    kLv2Activate,    // activate()
    kLv2Deactivate,  // deactivate()

    // The LV2 UI (see lv2_ui_session.h); kMouseDown to kKeyUp reach its
    // panel as the window's events.
    kUiPortEvent,  // port int32, size byte, format int32, value float
    kUiIdle,       // the idle interface
    kUiShow,       // the show interface's show
    kUiHide,       // ... and hide
    kUiScale,      // scale: the options interface's set with ui:scaleFactor
};

// How processReplacing gets its buffers: separate ones, or the input buffer
// handed back as one of the outputs (taken modulo kProcessLayoutCount).
enum class ProcessLayout : std::uint8_t { kSeparate, kInPlaceFirst, kInPlaceSecond };
constexpr int kProcessLayoutCount = 3;

// The input signal of one block (taken modulo kSignalShapeCount); every shape
// is scaled by the amplitude.
enum class SignalShape : std::uint8_t { kSilence, kNoise, kConstant, kImpulse, kSpecial };
constexpr int kSignalShapeCount = 5;

// The editor's dispatcher opcodes, for kEditorDispatch.
inline constexpr VstInt32 kEditorOpcodes[] = {
    effEditGetRect, effEditOpen, effEditClose,   effEditIdle,  effEditTop,         effEditSleep,      effEditDraw,
    effEditMouse,   effEditKey,  effEditKeyDown, effEditKeyUp, effSetEditKnobMode, effVendorSpecific,
};

// The operations a target plays. An operation in more rows comes up more
// often.
struct OperationTable {
    const HostOperation* rows;
    std::size_t count;
    // Whether effEditOpen is played, from kEditorOpen or the dispatcher.
    bool opensEditor;

    HostOperation pick(std::uint8_t byte) const { return rows[byte % count]; }
};

// The host's calls into the record, audio above all. The panel is not
// opened here: its pixels cost many blocks' worth, and inputs that open it
// would soon fill the corpus (they reach the most code). The editor target
// opens it, through the dispatcher as well; everything else of the editor's
// (its size, idle and keys while closed, the host's scale) is played here.
inline constexpr HostOperation kVstOperations[] = {
    HostOperation::kDispatch,     HostOperation::kDispatch,      HostOperation::kDispatch,
    HostOperation::kSetParameter, HostOperation::kSetParameter,  HostOperation::kSetParameter,
    HostOperation::kGetParameter, HostOperation::kSetProgram,    HostOperation::kSetSampleRate,
    HostOperation::kSetBlockSize, HostOperation::kMainsChanged,  HostOperation::kProcess,
    HostOperation::kProcess,      HostOperation::kProcess,       HostOperation::kProcess,
    HostOperation::kReadTexts,    HostOperation::kRenameProgram, HostOperation::kHostScale,
};

// The panel: opened, closed and scaled at any point, pointer, wheel and
// keys at device pixels of its scale, and the host's changes and audio in
// between.
inline constexpr HostOperation kEditorOperations[] = {
    HostOperation::kEditorOpen, HostOperation::kEditorClose,  HostOperation::kEditorIdle,
    HostOperation::kEditorIdle, HostOperation::kHostScale,    HostOperation::kEditorDispatch,
    HostOperation::kMouseDown,  HostOperation::kMouseDown,    HostOperation::kMouseMoved,
    HostOperation::kMouseMoved, HostOperation::kMouseMoved,   HostOperation::kMouseUp,
    HostOperation::kMouseUp,    HostOperation::kWheel,        HostOperation::kWheel,
    HostOperation::kKeyDown,    HostOperation::kKeyDown,      HostOperation::kKeyUp,
    HostOperation::kExpose,     HostOperation::kSetParameter, HostOperation::kSetParameter,
    HostOperation::kSetProgram, HostOperation::kProcess,      HostOperation::kMainsChanged,
};

// The LV2 DSP: ports connected and reconnected anywhere, control values of
// any kind, runs of any length, activation between them.
inline constexpr HostOperation kLv2Operations[] = {
    HostOperation::kLv2Connect,    HostOperation::kLv2Connect,  HostOperation::kLv2SetValue,
    HostOperation::kLv2SetValue,   HostOperation::kLv2SetValue, HostOperation::kLv2Run,
    HostOperation::kLv2Run,        HostOperation::kLv2Run,      HostOperation::kLv2Activate,
    HostOperation::kLv2Deactivate,
};

// The LV2 UI: port events of any index, size, format and value, idle, show
// and hide, the host's scale, and the user's pointer, wheel and keys.
inline constexpr HostOperation kLv2UiOperations[] = {
    HostOperation::kUiPortEvent, HostOperation::kUiPortEvent, HostOperation::kUiPortEvent, HostOperation::kUiIdle,
    HostOperation::kUiIdle,      HostOperation::kUiShow,      HostOperation::kUiHide,      HostOperation::kUiScale,
    HostOperation::kMouseDown,   HostOperation::kMouseMoved,  HostOperation::kMouseMoved,  HostOperation::kMouseUp,
    HostOperation::kWheel,       HostOperation::kKeyDown,     HostOperation::kKeyUp,
};

inline constexpr OperationTable kVstOperationTable = {kVstOperations, std::size(kVstOperations), false};
inline constexpr OperationTable kEditorOperationTable = {kEditorOperations, std::size(kEditorOperations), true};
inline constexpr OperationTable kLv2OperationTable = {kLv2Operations, std::size(kLv2Operations), false};
inline constexpr OperationTable kLv2UiOperationTable = {kLv2UiOperations, std::size(kLv2UiOperations), true};
