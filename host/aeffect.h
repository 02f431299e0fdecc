// The VST 2.4 effect record and the constants a host and a plug-in share.
// Written here from the published layout; every pointer-sized field widens on
// a 64-bit build, and the static_asserts below pin both layouts.
#pragma once

#include <cstddef>
#include <cstdint>

using VstInt16 = std::int16_t;
using VstInt32 = std::int32_t;
using VstIntPtr = std::intptr_t;

// Declared ahead because the callback types below take an AEffect* before the record itself is
// defined.
struct AEffect;

#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit Windows every entry point uses cdecl so host and plug-in agree on the calling
// convention; other builds use the platform default.
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

using audioMasterCallback = VstIntPtr(VSTCALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                    void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr(VSTCALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                      void* ptr, float opt);
using AEffectProcessProc = void(VSTCALLBACK*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void(VSTCALLBACK*)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
using AEffectSetParameterProc = void(VSTCALLBACK*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float(VSTCALLBACK*)(AEffect* effect, VstInt32 index);

// Four characters packed into one integer, the first in the most significant byte.
constexpr VstInt32 fourCharCode(char a, char b, char c, char d) {
    // Each character goes through unsigned char first so a negative char cannot sign-extend into
    // the upper bytes; 'P','r','e','S' packs to 0x50726553, as the static_assert further down
    // checks.
    return static_cast<VstInt32>((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(d)));
}

// The constant the AudioEffect constructor stores in magic, the record's first field.
constexpr VstInt32 kEffectMagic = fourCharCode('V', 's', 't', 'P');

// The field order is the shared binary layout, so no field may be added, removed or reordered; the
// static_asserts below catch any shift in offsets.
struct AEffect {
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;  // accumulating; deprecated by hosts but still in the record
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    // Two pointer-sized reserved fields; the AudioEffect constructor leaves them zero through its
    // memset.
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    // The effect's latency in samples; zero unless a derived effect sets it.
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    // The AudioEffect constructor sets 1.0, output rate equal to input rate.
    float ioRatio;
    // Holds the C++ object behind the record, so a plain function given only the AEffect* can find
    // it again.
    void* object;
    void* user;
    // Zero after construction; a derived effect sets its own id.
    VstInt32 uniqueID;
    VstInt32 version;
    // Set by the AudioEffect constructor, together with the effFlagsCanReplacing bit.
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // Padding that brings the record to its fixed size: 88 + 56 = 144 bytes on 32-bit builds, 136
    // + 56 = 192 on 64-bit builds.
    char future[56];
};

#if INTPTR_MAX == INT32_MAX
// With 4-byte pointers nothing is padded: dispatcher sits right after magic at 4, and resvd1 at 40
// follows the five int32 fields from 20 to 36.
static_assert(sizeof(AEffect) == 144, "32-bit record is 144 bytes");
static_assert(offsetof(AEffect, dispatcher) == 4 && offsetof(AEffect, numPrograms) == 20 &&
                  offsetof(AEffect, flags) == 36 && offsetof(AEffect, resvd1) == 40 &&
                  offsetof(AEffect, initialDelay) == 48 && offsetof(AEffect, ioRatio) == 60 &&
                  offsetof(AEffect, object) == 64 && offsetof(AEffect, user) == 68 &&
                  offsetof(AEffect, uniqueID) == 72 && offsetof(AEffect, version) == 76 &&
                  offsetof(AEffect, processReplacing) == 80 && offsetof(AEffect, processDoubleReplacing) == 84 &&
                  offsetof(AEffect, future) == 88,
              "32-bit record offsets");
#else
// With 8-byte pointers, 4 bytes of padding after magic put dispatcher at 8; initialDelay,
// realQualities and offQualities take 80, 84 and 88, ioRatio 92, and object lands aligned at 96.
static_assert(sizeof(AEffect) == 192, "64-bit record is 192 bytes");
static_assert(offsetof(AEffect, dispatcher) == 8 && offsetof(AEffect, numPrograms) == 40 &&
                  offsetof(AEffect, flags) == 56 && offsetof(AEffect, resvd1) == 64 &&
                  offsetof(AEffect, initialDelay) == 80 && offsetof(AEffect, ioRatio) == 92 &&
                  offsetof(AEffect, object) == 96 && offsetof(AEffect, user) == 104 &&
                  offsetof(AEffect, uniqueID) == 112 && offsetof(AEffect, version) == 116 &&
                  offsetof(AEffect, processReplacing) == 120 && offsetof(AEffect, processDoubleReplacing) == 128 &&
                  offsetof(AEffect, future) == 136,
              "64-bit record offsets");
#endif

// Bits for AEffect::flags; only the bits listed here are named, the others are left unset by this
// code.
enum VstAEffectFlags : VstInt32 {
    // Set and cleared by AudioEffect::setEditor as an editor is given or taken away.
    effFlagsHasEditor = 1 << 0,
    // The only flag the AudioEffect constructor sets.
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Opcodes the host sends to the plug-in's dispatcher.
enum AEffectOpcodes : VstInt32 {
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate,
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop,
    effEditSleep,
    effIdentify,
    effGetChunk,
    effSetChunk,
    effNumOpcodes,  // 25: first opcode of the VST 2 extensions

    // Restarts explicitly at 25, the same value as effNumOpcodes, which is where the dispatcher
    // splits its two tables.
    effProcessEvents = 25,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram,
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun,
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific,
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
    effEditKeyDown,
    effEditKeyUp,
    effSetEditKnobMode,
    effGetMidiProgramName,
    effGetCurrentMidiProgram,
    effGetMidiProgramCategory,
    effHasMidiProgramsChanged,
    effGetMidiKeyName,
    effBeginSetProgram,
    effEndSetProgram,
    effGetSpeakerArrangement,
    effShellGetNextPlugin,
    effStartProcess,
    effStopProcess,
    effSetTotalSampleToProcess,
    effSetPanLaw,
    effBeginLoadBank,
    effBeginLoadProgram,
    effSetProcessPrecision,
    effGetNumMidiInputChannels,
    effGetNumMidiOutputChannels,  // 79: last opcode
};
// Spot-checks the implicit numbering at points across both ranges, so a missing or extra
// enumerator breaks the build.
static_assert(effGetChunk == 23 && effGetProgramNameIndexed == 29 && effGetEffectName == 45 && effCanDo == 51 &&
                  effGetVstVersion == 58 && effGetSpeakerArrangement == 69 && effGetNumMidiOutputChannels == 79,
              "opcode numbering");

// Requests the plug-in makes of the host's callback.
enum AudioMasterOpcodes : VstInt32 {
    // Every value is written out; no enumerator has the value 5.
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterPinConnected = 4,
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterSetTime = 9,
    audioMasterTempoAt = 10,
    audioMasterGetNumAutomatableParameters = 11,
    audioMasterGetParameterQuantization = 12,
    audioMasterIOChanged = 13,
    audioMasterNeedIdle = 14,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetInputLatency = 18,
    audioMasterGetOutputLatency = 19,
    audioMasterGetPreviousPlug = 20,
    audioMasterGetNextPlug = 21,
    audioMasterWillReplaceOrAccumulate = 22,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetAutomationState = 24,
    audioMasterOfflineStart = 25,
    audioMasterOfflineRead = 26,
    audioMasterOfflineWrite = 27,
    audioMasterOfflineGetCurrentPass = 28,
    audioMasterOfflineGetCurrentMetaPass = 29,
    audioMasterSetOutputSampleRate = 30,
    audioMasterGetOutputSpeakerArrangement = 31,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterVendorSpecific = 35,
    audioMasterSetIcon = 36,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterOpenWindow = 39,
    audioMasterCloseWindow = 40,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
    audioMasterOpenFileSelector = 45,
    audioMasterCloseFileSelector = 46,
    audioMasterEditFile = 47,
    audioMasterGetChunkFile = 48,
    audioMasterGetInputSpeakerArrangement = 49,
};

// Implicit numbering from 0; AudioEffectX::getPlugCategory returns one of these as the
// effGetPlugCategory answer.
enum VstPlugCategory : VstInt32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
};

// Text buffer sizes, each counting the terminator: a text written into such
// a buffer keeps at most size - 1 characters. Hosts allocate at least these.
constexpr int kVstMaxProgNameLen = 24;
// The dispatcher passes the host's buffer for effGetParamLabel and effGetParamDisplay straight to
// the effect, so 8 characters is the most it may write there.
constexpr int kVstMaxParamStrLen = 9;      // labels and display texts: 8 characters
constexpr int kVstExtMaxParamStrLen = 32;  // parameter names, as hosts offer them in practice
// Vendor and product texts keep at most 63 characters.
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;
// An effect name keeps at most 31 characters.
constexpr int kVstMaxEffectNameLen = 32;

// The editor's rectangle, as effEditGetRect hands it out.
struct ERect {
    // Four 16-bit edges in this order, so the editor's width is right - left and its height bottom
    // - top.
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

// A key event as the dispatcher hands it to the editor: a character, or a
// virtual key for keys without one, and the modifier keys held.
struct VstKeyCode {
    // Filled from the dispatcher's index argument.
    VstInt32 character;
    unsigned char virt;      // a VstVirtualKey, or 0
    unsigned char modifier;  // VstModifierKey bits
};

// Numbered from 1 so that 0 in VstKeyCode::virt can mean no virtual key.
enum VstVirtualKey : unsigned char {
    VKEY_BACK = 1,
    VKEY_TAB,
    VKEY_CLEAR,
    VKEY_RETURN,
    VKEY_PAUSE,
    VKEY_ESCAPE,
    VKEY_SPACE,
    VKEY_NEXT,
    VKEY_END,
    VKEY_HOME,
    VKEY_LEFT,
    VKEY_UP,
    VKEY_RIGHT,
    VKEY_DOWN,
    VKEY_PAGEUP,
    VKEY_PAGEDOWN,
    VKEY_SELECT,
    VKEY_PRINT,
    VKEY_ENTER,
    VKEY_SNAPSHOT,
    VKEY_INSERT,
    VKEY_DELETE,
    VKEY_HELP,
    VKEY_NUMPAD0,
    VKEY_NUMPAD1,
    VKEY_NUMPAD2,
    VKEY_NUMPAD3,
    VKEY_NUMPAD4,
    VKEY_NUMPAD5,
    VKEY_NUMPAD6,
    VKEY_NUMPAD7,
    VKEY_NUMPAD8,
    VKEY_NUMPAD9,
    VKEY_MULTIPLY,
    VKEY_ADD,
    VKEY_SEPARATOR,
    VKEY_SUBTRACT,
    VKEY_DECIMAL,
    VKEY_DIVIDE,
    VKEY_F1,
    VKEY_F2,
    VKEY_F3,
    VKEY_F4,
    VKEY_F5,
    VKEY_F6,
    VKEY_F7,
    VKEY_F8,
    VKEY_F9,
    VKEY_F10,
    VKEY_F11,
    VKEY_F12,
    VKEY_NUMLOCK,
    VKEY_SCROLL,
    VKEY_SHIFT,
    VKEY_CONTROL,
    VKEY_ALT,
    VKEY_EQUALS,
};
// Checks sample values of the implicit numbering; inserting a key shifts every value after it.
static_assert(VKEY_LEFT == 11 && VKEY_DOWN == 14 && VKEY_F1 == 40 && VKEY_EQUALS == 57, "virtual key numbering");

// One bit each, so several modifiers can be held in one byte.
enum VstModifierKey : unsigned char {
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,  // the Control key on Windows and Linux
    // A bit of its own, separate from MODIFIER_COMMAND.
    MODIFIER_CONTROL = 1 << 3,
};

// What the dispatcher answers to effIdentify, whatever the arguments.
constexpr VstInt32 kEffectIdentifyAnswer = fourCharCode('N', 'v', 'E', 'f');

// effVendorSpecific as hosts use it to give the editor a screen scale: index
// 'PreS', value 'AeCs', the factor in opt (1.5 for 150 %). Answered 1 when
// the editor takes it.
constexpr VstInt32 kHostScaleCallIndex = fourCharCode('P', 'r', 'e', 'S');
// Typed VstIntPtr because the dispatcher compares it against its pointer-sized value argument.
constexpr VstIntPtr kHostScaleCallValue = fourCharCode('A', 'e', 'C', 's');
// Pins both packed codes so a change to fourCharCode shows up at build time.
static_assert(kHostScaleCallIndex == 0x50726553 && kHostScaleCallValue == 0x41654373, "the host scale call's codes");
