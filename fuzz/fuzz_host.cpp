/*
 * Drives one plug-in instance through its VST entry point, as a host would. The constructor makes
 * the instance and registers this object as the host that hostCallback answers. play decodes
 * operations from the input until it is empty, and the destructor issues the only effClose. Every
 * dispatcher call goes through dispatch, which builds valid arguments, checks what the plug-in
 * wrote or returned, records the scale a successful host-scale call sets, and holds the editor to
 * that scale. Audio blocks are sized exactly to their frame count and checked against a rule taken
 * before processing.
 */
#include "fuzz/fuzz_host.h"

#include <string>
#include <vector>

#include "editor/panel_table.h"
#include "engine/adelay.h"
#include "fuzz/block_signal.h"
#include "fuzz/dispatch_arguments.h"
#include "fuzz/frame_events.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/output_rule.h"
#include "fuzz/text_limits.h"
#include "gui/cframe.h"
#include "vst_editor/aeffguieditor.h"

extern "C" AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster);

namespace {

// The host whose instance is alive; the plug-in's requests go to it.
FuzzHost* activeHost = nullptr;

constexpr VstIntPtr kHostVersion = 2400;

// The opcodes that fill a text buffer. readTexts asks each of them with the same index, so one
// operation checks the bounds of every text for that parameter or program.
const VstInt32 kTextOpcodes[] = {effGetParamName,          effGetParamLabel, effGetParamDisplay, effGetProgramName,
                                 effGetProgramNameIndexed, effGetEffectName, effGetVendorString, effGetProductString};

}  // namespace

// activeHost is set before the entry runs, so requests made while the instance is built reach this
// host. Only audioMasterVersion is answered during that call, though, because the callback
// compares effect with record, which is still null.
FuzzHost::FuzzHost() {
    activeHost = this;
    record = VSTPluginMain(hostCallback);
    // A null record is allowed and makes play do nothing. A record with the wrong magic fails the
    // run.
    if (record != nullptr && record->magic != kEffectMagic) fuzzFailure("the entry returned a record without magic");
}

FuzzHost::~FuzzHost() {
    // The one effClose of the sequence, always last.
    if (record != nullptr) record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    // Cleared only after effClose, so requests the plug-in makes while closing still reach this
    // host.
    activeHost = nullptr;
}

VstIntPtr VSTCALLBACK FuzzHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void*,
                                             float) {
    // Answered before the instance check, so the plug-in gets a version even during the entry
    // call, before record is set.
    if (opcode == audioMasterVersion) return kHostVersion;
    // A host acts only on requests from an instance it already holds.
    FuzzHost* host = activeHost;
    if (host == nullptr || effect == nullptr || effect != host->record) return 0;
    if (opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit) {
        // One gesture per parameter at a time, opened before it is closed.
        const bool begin = opcode == audioMasterBeginEdit;
        // Checked before editing[index] is read, so an out-of-range index fails the run instead of
        // indexing past the array.
        if (index < 0 || index >= host->record->numParams)
            fuzzFailure("a gesture bracket for parameter %d, which is none", index);
        // For example, two audioMasterBeginEdit calls for parameter 3 with no end between them
        // fail on the second one.
        if (host->editing[index] == begin)
            fuzzFailure("parameter %d's gesture %s twice in a row", index, begin ? "began" : "ended");
        host->editing[index] = begin;
    } else if (opcode == audioMasterAutomate) {
        // Reads back with the index the plug-in gave, and dispatch checks the display text for
        // bounds.
        host->record->getParameter(host->record, index);
        host->dispatch(effGetParamDisplay, index, 0, false, std::string(), 0.0f);
    } else if (opcode == audioMasterUpdateDisplay) {
        host->dispatch(effGetProgramName, 0, 0, false, std::string(), 0.0f);
        for (VstInt32 parameter = 0; parameter < host->record->numParams; ++parameter)
            host->dispatch(effGetParamDisplay, parameter, 0, false, std::string(), 0.0f);
    }
    return 0;
}

// opensEditor is copied from the table here because kEditorOpen and dispatchFrom consult it on
// every operation.
void FuzzHost::play(FuzzInput& input, const OperationTable& operations) {
    if (record == nullptr) return;
    opensEditor = operations.opensEditor;
    while (!input.empty()) playOne(operations.pick(input.readByte()), input);
}

// Each case reads its operands from input before it acts on them, so the same bytes always decode
// to the same sequence of calls.
void FuzzHost::playOne(HostOperation operation, FuzzInput& input) {
    switch (operation) {
    case HostOperation::kDispatch: dispatchFrom(input.readInt32(), input); break;
    case HostOperation::kSetParameter: {
        // The index is read in a statement of its own so that it comes before the value, since the
        // order in which a call's arguments are evaluated is unspecified.
        const VstInt32 index = input.readInt32();
        record->setParameter(record, index, input.readFloat());
        break;
    }
    case HostOperation::kGetParameter: record->getParameter(record, input.readInt32()); break;
    case HostOperation::kSetProgram: dispatch(effSetProgram, 0, input.readIntPtr(), false, std::string(), 0.0f); break;
    case HostOperation::kSetSampleRate:
        dispatch(effSetSampleRate, 0, 0, false, std::string(), input.readFloat());
        break;
    case HostOperation::kSetBlockSize:
        dispatch(effSetBlockSize, 0, input.readIntPtr(), false, std::string(), 0.0f);
        break;
    case HostOperation::kMainsChanged:
        // Only the low bit of the byte is used, so the value passed is always 0 or 1.
        dispatch(effMainsChanged, 0, input.readByte() & 1, false, std::string(), 0.0f);
        break;
    case HostOperation::kProcess: process(input); break;
    case HostOperation::kReadTexts: readTexts(input.readInt32()); break;
    case HostOperation::kRenameProgram: dispatch(effSetProgramName, 0, 0, false, input.readText(), 0.0f); break;
    case HostOperation::kHostScale:
        // The factor travels in opt. dispatch adopts it as the scale in effect only when the
        // plug-in answers 1.
        dispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, false, std::string(),
                 input.readScaleFactor());
        break;
    case HostOperation::kEditorOpen:
        // passNull is true for the editor opcodes here, so the plug-in gets a null ptr whatever
        // kind pointerKindOf gives.
        if (opensEditor) dispatch(effEditOpen, 0, 0, true, std::string(), 0.0f);
        break;
    case HostOperation::kEditorClose: dispatch(effEditClose, 0, 0, true, std::string(), 0.0f); break;
    case HostOperation::kEditorIdle: dispatch(effEditIdle, 0, 0, true, std::string(), 0.0f); break;
    case HostOperation::kEditorDispatch:
        // The byte picks one of the editor's opcodes, wrapping modulo their count. With eight
        // opcodes, byte 250 would pick index 2.
        dispatchFrom(kEditorOpcodes[input.readByte() % std::size(kEditorOpcodes)], input);
        break;
    case HostOperation::kMouseDown:
    case HostOperation::kMouseMoved:
    case HostOperation::kMouseUp:
    case HostOperation::kWheel: playPointer(frame(), operation, input); break;
    case HostOperation::kKeyDown:
    case HostOperation::kKeyUp: key(operation == HostOperation::kKeyDown, FuzzKey::read(input)); break;
    case HostOperation::kExpose: {
        const AxisPosition left = input.readAxis();
        const AxisPosition top = input.readAxis();
        const AxisPosition right = input.readAxis();
        const AxisPosition bottom = input.readAxis();
        // The four corners are read even when no panel is open, which keeps the input aligned.
        // Each corner maps through the frame's own scale.
        if (CFrame* target = frame()) {
            const CPoint topLeft = devicePoint(left, top, target->getScale());
            const CPoint bottomRight = devicePoint(right, bottom, target->getScale());
            target->onPlatformExpose(CRect(topLeft, bottomRight));
        }
        break;
    }
    // Not in a VST target's tables.
    case HostOperation::kLv2Connect:
    case HostOperation::kLv2SetValue:
    case HostOperation::kLv2Run:
    case HostOperation::kLv2Activate:
    case HostOperation::kLv2Deactivate:
    case HostOperation::kUiPortEvent:
    case HostOperation::kUiIdle:
    case HostOperation::kUiShow:
    case HostOperation::kUiHide:
    case HostOperation::kUiScale: break;
    }
}

// Reads every operand, plus the text when the opcode's kind reads one, before it decides whether
// to skip the opcode. A skipped effClose or effEditOpen therefore consumes the same bytes as one
// that runs.
void FuzzHost::dispatchFrom(VstInt32 opcode, FuzzInput& input) {
    const VstInt32 index = input.readInt32();
    const VstIntPtr value = input.readIntPtr();
    const float opt = input.readFloat();
    const bool passNull = (input.readByte() & 1) != 0;
    const PointerKind kind = pointerKindOf(opcode);
    const std::string text =
        kind == PointerKind::kTextIn || kind == PointerKind::kChunkData ? input.readText() : std::string();
    // Closing belongs to the end of the sequence alone, the panel to the
    // targets that open it.
    if (opcode == effClose || (opcode == effEditOpen && !opensEditor)) return;
    dispatch(opcode, index, value, passNull, text, opt);
}

VstIntPtr FuzzHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, bool passNull, const std::string& text,
                             float opt) {
    // arguments owns the buffers the plug-in writes through ptr. It lives until checkAfter and
    // checkEditorAfter have read what was written there.
    const DispatchArguments arguments(opcode, value, passNull, text);
    const VstIntPtr result = record->dispatcher(record, opcode, index, arguments.value(), arguments.ptr(), opt);
    arguments.checkAfter(index, result);
    // The scale is adopted only for the exact host-scale call and only when the plug-in answers 1.
    // A rejected factor leaves the earlier scale in effect for later checks.
    if (opcode == effVendorSpecific && index == kHostScaleCallIndex && value == kHostScaleCallValue && result == 1)
        scaleInEffect = PanelScale::fromFactor(static_cast<double>(opt));
    checkEditorAfter(opcode, result, arguments);
    return result;
}

void FuzzHost::checkEditorAfter(VstInt32 opcode, VstIntPtr result, const DispatchArguments& arguments) const {
    // The expected size is the panel's size converted to device pixels at the scale in effect.
    const int width = scaleInEffect.toDevice(kPanelSize.width);
    const int height = scaleInEffect.toDevice(kPanelSize.height);
    if (opcode == effEditGetRect && result == 1) {
        const ERect* rect = arguments.rectAnswered();
        if (rect == nullptr) fuzzFailure("effEditGetRect answered 1 without a rectangle");
        if (rect->right - rect->left != width || rect->bottom - rect->top != height)
            fuzzFailure("effEditGetRect answered %dx%d at %gx, not %dx%d", rect->right - rect->left,
                        rect->bottom - rect->top, scaleInEffect.factor(), width, height);
    }
    // The open frame is compared only after effEditIdle. With the editor closed there is no frame,
    // and the check ends.
    if (opcode != effEditIdle) return;
    const CFrame* open = frame();
    if (open == nullptr) return;
    if (open->getScale() != scaleInEffect || open->getPixels().width() != width || open->getPixels().height() != height)
        fuzzFailure("after an idle the panel is at %gx, %dx%d pixels; the host's scale is %gx (%dx%d)",
                    open->getScale().factor(), open->getPixels().width(), open->getPixels().height(),
                    scaleInEffect.factor(), width, height);
}

// The frame count, layout and signal are read first. The rule is taken from the input and the
// Depth parameter before processReplacing runs, because an in-place layout overwrites in.
void FuzzHost::process(FuzzInput& input) {
    const std::size_t frames = input.readFrameCount();
    const auto layout = static_cast<ProcessLayout>(input.readByte() % kProcessLayoutCount);
    const BlockSignal signal = BlockSignal::read(input);

    // Exactly the block's size, so that AddressSanitizer sees any sample
    // written or read past it.
    std::vector<float> in(frames);
    std::vector<float> first(frames, 0.0f);
    std::vector<float> second(frames, 0.0f);
    signal.fill(in);
    const OutputRule rule = OutputRule::before(in.data(), frames, record->getParameter(record, kDepthParam));

    float* inputs[] = {in.data()};
    float* outputs[] = {first.data(), second.data()};
    // An in-place layout makes one output alias the input, so that output's check reads the
    // processed samples where the input was.
    if (layout == ProcessLayout::kInPlaceFirst) outputs[0] = in.data();
    if (layout == ProcessLayout::kInPlaceSecond) outputs[1] = in.data();
    record->processReplacing(record, inputs, outputs, static_cast<VstInt32>(frames));

    // Both outputs are checked against the rule fixed before processing, including an output that
    // aliases in.
    rule.check(outputs[0], frames, "first");
    rule.check(outputs[1], frames, "second");
}

void FuzzHost::readTexts(VstInt32 index) {
    for (VstInt32 opcode : kTextOpcodes) dispatch(opcode, index, 0, false, std::string(), 0.0f);
}

void FuzzHost::key(bool down, const FuzzKey& key) {
    if (key.throughHost) {
        // As effEditKeyDown/Up carry it: the character in index, the virtual
        // key in value, the modifiers in opt.
        dispatch(down ? effEditKeyDown : effEditKeyUp, key.code.character, key.code.virt, false, std::string(),
                 static_cast<float>(key.code.modifier));
        return;
    }
    // Otherwise the event goes straight to the frame, as the window would send it, without passing
    // through the dispatcher. With no frame it is dropped.
    playWindowKey(frame(), down, key.code);
}

// record->object is taken to be an AudioEffect. dynamic_cast yields null when the editor is absent
// or of another type, and either way the result is a null frame.
CFrame* FuzzHost::frame() const {
    auto* effect = static_cast<AudioEffect*>(record->object);
    auto* editor = dynamic_cast<AEffGUIEditor*>(effect->getEditor());
    return editor != nullptr ? editor->getFrame() : nullptr;
}
