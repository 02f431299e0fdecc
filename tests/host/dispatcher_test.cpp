// Every opcode a host may send, with the answer it gets and what it reaches.
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/probe_effect.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"

namespace {

// Every byte of the host's buffer is set to this value before a dispatch, so any byte that reads
// otherwise afterwards was written by the effect.
constexpr unsigned char kSentinel = 0xA5;

// One dispatch call of the fixed-answer table: the opcode with its index and value, and the return
// the dispatcher must give. The ptr is always the sentinel buffer and opt is always zero.
struct AnswerRow {
    const char* name;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    VstIntPtr expected;
};

// Opcodes whose answer does not depend on the effect's own state. Each gets
// a sentinel-filled buffer as ptr, which none of them may write.
const std::vector<AnswerRow> kFixedAnswers = {
    {"effOpen", effOpen, 0, 0, 0},
    {"effGetVu", effGetVu, 0, 0, 0},
    {"effSetBlockSize", effSetBlockSize, 0, 512, 0},
    {"effMainsChanged off", effMainsChanged, 0, 0, 0},
    {"effMainsChanged on", effMainsChanged, 0, 1, 0},
    {"effMainsChanged 2", effMainsChanged, 0, 2, 0},
    {"effEditDraw", effEditDraw, 0, 0, 0},
    {"effEditMouse", effEditMouse, 0, 0, 0},
    {"effEditKey", effEditKey, 0, 0, 0},
    {"effEditTop", effEditTop, 0, 0, 0},
    {"effEditSleep", effEditSleep, 0, 0, 0},
    {"effIdentify", effIdentify, 0, 0, 0x4E764566},
    {"effGetChunk program", effGetChunk, 1, 0, 0},
    {"effGetChunk bank", effGetChunk, 0, 0, 0},
    {"effSetChunk", effSetChunk, 0, 64, 0},
    {"effProcessEvents", effProcessEvents, 0, 0, 0},
    {"effCanBeAutomated 0", effCanBeAutomated, 0, 0, 1},
    {"effCanBeAutomated 5", effCanBeAutomated, 5, 0, 1},
    {"effCanBeAutomated 99", effCanBeAutomated, 99, 0, 1},
    {"effCanBeAutomated -1", effCanBeAutomated, -1, 0, 1},
    {"effString2Parameter", effString2Parameter, 0, 0, 0},
    {"effGetNumProgramCategories", effGetNumProgramCategories, 0, 0, 0},
    {"effCopyProgram", effCopyProgram, 1, 0, 0},
    {"effConnectInput", effConnectInput, 0, 1, 0},
    {"effConnectOutput", effConnectOutput, 0, 1, 0},
    {"effGetInputProperties", effGetInputProperties, 0, 0, 0},
    {"effGetOutputProperties", effGetOutputProperties, 1, 0, 0},
    {"effGetPlugCategory", effGetPlugCategory, 0, 0, kPlugCategEffect},
    {"effGetCurrentPosition", effGetCurrentPosition, 0, 0, 0},
    {"effGetDestinationBuffer", effGetDestinationBuffer, 0, 0, 0},
    {"effOfflineNotify", effOfflineNotify, 1, 2, 0},
    {"effOfflinePrepare", effOfflinePrepare, 0, 1, 0},
    {"effOfflineRun", effOfflineRun, 0, 1, 0},
    {"effProcessVarIo", effProcessVarIo, 0, 0, 0},
    {"effSetSpeakerArrangement", effSetSpeakerArrangement, 0, 0, 0},
    {"effSetBlockSizeAndSampleRate", effSetBlockSizeAndSampleRate, 0, 256, 0},
    {"effSetBypass on", effSetBypass, 0, 1, 0},
    {"effGetErrorText", effGetErrorText, 0, 0, 0},
    {"effGetVendorVersion", effGetVendorVersion, 0, 0, 1000},
    {"effVendorSpecific", effVendorSpecific, 7, 9, 0},
    {"effGetTailSize", effGetTailSize, 0, 0, 0},
    {"effIdle", effIdle, 0, 0, 0},
    {"effGetIcon", effGetIcon, 0, 0, 0},
    {"effSetViewPosition", effSetViewPosition, 10, 20, 0},
    {"effGetParameterProperties", effGetParameterProperties, 0, 0, 0},
    {"effKeysRequired", effKeysRequired, 0, 0, 0},
    {"effGetVstVersion", effGetVstVersion, 0, 0, 2400},
    {"effGetMidiProgramName", effGetMidiProgramName, 0, 0, 0},
    {"effGetCurrentMidiProgram", effGetCurrentMidiProgram, 0, 0, -1},
    {"effGetMidiProgramCategory", effGetMidiProgramCategory, 0, 0, 0},
    {"effHasMidiProgramsChanged", effHasMidiProgramsChanged, 0, 0, 0},
    {"effGetMidiKeyName", effGetMidiKeyName, 0, 0, 0},
    {"effBeginSetProgram", effBeginSetProgram, 0, 0, 0},
    {"effEndSetProgram", effEndSetProgram, 0, 0, 0},
    {"effShellGetNextPlugin", effShellGetNextPlugin, 0, 0, 0},
    {"effStartProcess", effStartProcess, 0, 0, 0},
    {"effStopProcess", effStopProcess, 0, 0, 0},
    {"effSetTotalSampleToProcess", effSetTotalSampleToProcess, 0, 4096, 4096},
    {"effSetTotalSampleToProcess negative", effSetTotalSampleToProcess, 0, -1, -1},
    {"effSetPanLaw", effSetPanLaw, 0, 1, 0},
    {"effBeginLoadBank", effBeginLoadBank, 0, 0, 0},
    {"effBeginLoadProgram", effBeginLoadProgram, 0, 0, 0},
    {"effSetProcessPrecision double", effSetProcessPrecision, 0, 1, 0},
    {"effGetNumMidiInputChannels", effGetNumMidiInputChannels, 0, 0, 0},
    {"effGetNumMidiOutputChannels", effGetNumMidiOutputChannels, 0, 0, 0},
    {"opcode 80", 80, 0, 0, 0},
    {"opcode 1000", 1000, 0, 0, 0},
    {"opcode -1", -1, 0, 0, 0},
    {"opcode INT_MIN", INT_MIN, 0, 0, 0},
};

using DispatcherTest = PluginTest;

// For each row, a fresh sentinel buffer goes out as ptr. The answer must match, and the buffer
// must come back unchanged. ASSERT_EQ returns from the whole test at the first changed byte, so a
// write stops the remaining rows too, rather than reporting up to 512 failures per row.
TEST_F(DispatcherTest, EveryFixedOpcodeAnswersAndLeavesTheHostsBufferAlone) {
    for (const AnswerRow& row : kFixedAnswers) {
        SCOPED_TRACE(row.name);
        // Declared inside the loop, so each row starts from its own untouched buffer and a write
        // by one row cannot show up under a later one.
        unsigned char buffer[512];
        std::memset(buffer, kSentinel, sizeof buffer);
        EXPECT_EQ(dispatch(row.opcode, row.index, row.value, buffer, 0.0f), row.expected);
        for (unsigned char byte : buffer) ASSERT_EQ(byte, kSentinel);
    }
}

// Each identity text opcode answers 1 and writes its name into the host's buffer as a
// zero-terminated string.
TEST_F(DispatcherTest, IdentityTextsAnswerOne) {
    const struct {
        VstInt32 opcode;
        const char* expected;
    } rows[] = {
        {effGetEffectName, "Oscinda"},
        {effGetVendorString, "Zelmora"},
        {effGetProductString, "Oscinda"},
    };
    for (const auto& row : rows) {
        char buffer[256];
        // Filling with '#' rather than zeros means EXPECT_STREQ passes only if the effect writes
        // its own terminating zero right after the name.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(dispatch(row.opcode, 0, 0, buffer), 1);
        EXPECT_STREQ(buffer, row.expected);
    }
}

// effCanDo answers 0 for every listed capability, for the empty string, and for a null ptr, so the
// effect claims none of them.
TEST_F(DispatcherTest, CanDoAnswersZeroToEveryCapability) {
    for (const char* capability : {"receiveVstMidiEvent", "sendVstEvents", "bypass", "plugAsChannelInsert", ""}) {
        // Copied into a std::string because data() gives a non-const char*, which converts to the
        // void* ptr where a string literal would not.
        std::string text = capability;
        EXPECT_EQ(dispatch(effCanDo, 0, 0, text.data()), 0) << capability;
    }
    EXPECT_EQ(dispatch(effCanDo, 0, 0, nullptr), 0);
}

// The rows run in order, and each expected program depends on the rows before it. Setting 3
// sticks. 16, 100 and -1 leave 3 in place. 15 sticks, then 0, and INT_MIN leaves 0. So only 0
// through 15 are taken, and effSetProgram answers 0 whether it takes the value or not.
TEST_F(DispatcherTest, ProgramIndexOnlyTakesValuesInsideTheBank) {
    EXPECT_EQ(dispatch(effGetProgram), 0);
    const struct {
        VstIntPtr value;
        VstIntPtr programAfter;
    } rows[] = {{3, 3}, {16, 3}, {100, 3}, {-1, 3}, {15, 15}, {0, 0}, {INT_MIN, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(dispatch(effSetProgram, 0, row.value), 0);
        EXPECT_EQ(dispatch(effGetProgram), row.programAfter) << "after effSetProgram " << row.value;
    }
}

TEST_F(DispatcherTest, SpeakerArrangementQueryClearsOnlyTheLocationsGiven) {
    // Each pointer holds its own address, a known non-null value, so a null afterwards can only
    // come from the effect writing it.
    void* input = &input;
    void* output = &output;
    // The input location travels in value as an integer and the output location in ptr. Both are
    // cleared.
    EXPECT_EQ(dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output), 0);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(output, nullptr);

    // The next two calls give one location each, with the other passed as 0 or nullptr. Only the
    // given one is cleared, and the missing one is not dereferenced.
    output = &output;
    EXPECT_EQ(dispatch(effGetSpeakerArrangement, 0, 0, &output), 0);
    EXPECT_EQ(output, nullptr);
    input = &input;
    EXPECT_EQ(dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), nullptr), 0);
    EXPECT_EQ(input, nullptr);
}

// The location holds its own address. A bank chunk request (index 0) answers 0 and leaves it
// unwritten, and a program request (index 1) with a null ptr answers 0 too.
TEST_F(DispatcherTest, ChunkRequestLeavesTheLocationUnwritten) {
    void* location = &location;
    EXPECT_EQ(dispatch(effGetChunk, 0, 0, &location), 0);
    EXPECT_EQ(location, &location);
    EXPECT_EQ(dispatch(effGetChunk, 1, 0, nullptr), 0);
}

// The frame alone, on an effect that records what the dispatcher reached.
class FrameDispatchTest : public testing::Test {
protected:
    // Calls go through the AEffect record's dispatcher pointer, as a host would, with every
    // argument after the opcode defaulting to zero or null.
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        AEffect* record = effect->getAeffect();
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }

    // Members are built in declaration order and destroyed in reverse, so host exists before the
    // effect is made and outlives it.
    RecordingHost host;
    std::unique_ptr<ProbeEffect> effect = std::make_unique<ProbeEffect>(RecordingHost::callback);
};

// Each row names the operation the opcode must reach and the arguments it must carry. The order is
// not always index then value. effGetProgramNameIndexed with index 4 and value 2 records first 2
// and second 4, and effOfflineNotify with index 1 and value 3 records 3 then 1. effSetBypass turns
// value 5 into 1, and effMainsChanged 2 counts as resume.
TEST_F(FrameDispatchTest, OpcodesReachTheirOperationWithTheirArguments) {
    char text[64] = "name";
    int chunkLocation = 0;
    const struct {
        const char* operation;
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        void* ptr;
        float opt;
        OperationRecord expected;
    } rows[] = {
        {"effOpen", effOpen, 0, 0, nullptr, 0.0f, {"open"}},
        {"effClose via dispatcher", effClose, 0, 0, nullptr, 0.0f, {"close"}},
        {"effSetProgram", effSetProgram, 0, 7, nullptr, 0.0f, {"setProgram", 7}},
        {"effSetProgramName", effSetProgramName, 0, 0, text, 0.0f, {"setProgramName", 0, 0, text}},
        {"effGetProgramName", effGetProgramName, 0, 0, text, 0.0f, {"getProgramName", 0, 0, text}},
        {"effGetParamLabel", effGetParamLabel, 3, 0, text, 0.0f, {"getParameterLabel", 3, 0, text}},
        {"effGetParamDisplay", effGetParamDisplay, 4, 0, text, 0.0f, {"getParameterDisplay", 4, 0, text}},
        {"effGetParamName", effGetParamName, 5, 0, text, 0.0f, {"getParameterName", 5, 0, text}},
        {"effSetSampleRate", effSetSampleRate, 0, 0, nullptr, 48000.0f, {"setSampleRate", 0, 0, nullptr, 48000.0f}},
        {"effSetBlockSize", effSetBlockSize, 0, 333, nullptr, 0.0f, {"setBlockSize", 333}},
        {"effMainsChanged 0", effMainsChanged, 0, 0, nullptr, 0.0f, {"suspend"}},
        {"effMainsChanged 2", effMainsChanged, 0, 2, nullptr, 0.0f, {"resume"}},
        {"effGetChunk preset", effGetChunk, 1, 0, &chunkLocation, 0.0f, {"getChunk", 1, 0, &chunkLocation}},
        {"effSetChunk bank", effSetChunk, 0, 99, text, 0.0f, {"setChunk", 0, 99, text}},
        {"effGetProgramNameIndexed", effGetProgramNameIndexed, 4, 2, text, 0.0f, {"getProgramNameIndexed", 2, 4, text}},
        {"effSetSpeakerArrangement",
         effSetSpeakerArrangement,
         0,
         0x1234,
         text,
         0.0f,
         {"setSpeakerArrangement", 0x1234, 0, text}},
        {"effSetBypass", effSetBypass, 0, 5, nullptr, 0.0f, {"setBypass", 1}},
        {"effSetPanLaw", effSetPanLaw, 0, 2, nullptr, 0.5f, {"setPanLaw", 2, 0, nullptr, 0.5f}},
        {"effVendorSpecific", effVendorSpecific, 11, 22, text, 1.5f, {"vendorSpecific", 11, 22, text, 1.5f}},
        {"effOfflineNotify", effOfflineNotify, 1, 3, text, 0.0f, {"offlineNotify", 3, 1, text}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        // Clearing the record first means a row that reaches no operation shows an empty name, not
        // the previous row's record.
        effect->last = OperationRecord{};
        // The effect's own dispatcher: through the record, effClose would
        // also destroy the effect.
        effect->dispatcher(row.opcode, row.index, row.value, row.ptr, row.opt);
        EXPECT_EQ(effect->last.name, row.expected.name);
        EXPECT_EQ(effect->last.first, row.expected.first);
        EXPECT_EQ(effect->last.second, row.expected.second);
        EXPECT_EQ(effect->last.pointer, row.expected.pointer);
        EXPECT_EQ(effect->last.number, row.expected.number);
    }
    // Besides reaching their operations, effSetSampleRate and effSetBlockSize must leave their
    // values stored in the frame. No later row changes them.
    EXPECT_EQ(effect->getSampleRate(), 48000.0f);
    EXPECT_EQ(effect->getBlockSize(), 333);
}

TEST_F(FrameDispatchTest, EditorOpcodesWithoutAnEditorAnswerZeroAndTouchNothing) {
    ASSERT_EQ(effect->getAeffect()->flags & effFlagsHasEditor, 0);
    // rect holds its own address. None of the editor opcodes may write through the pointer to it
    // when there is no editor.
    ERect* rect = reinterpret_cast<ERect*>(&rect);
    const struct {
        VstInt32 opcode;
        VstIntPtr value;
        void* ptr;
    } rows[] = {{effEditGetRect, 0, &rect},      {effEditOpen, 0, &rect},       {effEditClose, 0, nullptr},
                {effEditIdle, 0, nullptr},       {effEditKeyDown, 65, nullptr}, {effEditKeyUp, 65, nullptr},
                {effSetEditKnobMode, 2, nullptr}};
    for (const auto& row : rows) EXPECT_EQ(dispatch(row.opcode, 0, row.value, row.ptr), 0) << row.opcode;
    EXPECT_EQ(rect, reinterpret_cast<ERect*>(&rect));
}

TEST_F(FrameDispatchTest, EditorOpcodesReachTheEditorAndCarryItsAnswers) {
    // Creating the editor on the effect is enough to attach it: the flags gain effFlagsHasEditor
    // next to effFlagsCanReplacing.
    auto* editor = new ProbeEditor(effect.get(), nullptr);
    EXPECT_EQ(effect->getAeffect()->flags, effFlagsCanReplacing | effFlagsHasEditor);

    ERect* rect = nullptr;
    // The editor reports a 462 by 355 rectangle and answers 1 for it.
    EXPECT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->bottom, 355);
    EXPECT_EQ(rect->right, 462);

    int window = 0;
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, &window), 1);
    EXPECT_TRUE(editor->isOpen());
    // With openAnswer cleared, the second effEditOpen answers 0, so the dispatcher returns the
    // editor's own result rather than a fixed 1.
    editor->openAnswer = false;
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, &window), 0);
    EXPECT_EQ(dispatch(effEditIdle), 0);
    EXPECT_EQ(editor->idleCount, 1);
    EXPECT_EQ(dispatch(effEditClose), 0);
    EXPECT_FALSE(editor->isOpen());

    // effSetEditKnobMode takes the mode from value, stores 2 in the editor, and answers 1.
    EXPECT_EQ(dispatch(effSetEditKnobMode, 0, 2), 1);
    EXPECT_EQ(editor->getKnobMode(), 2);

    // The key opcodes return the editor's keyAnswer, 0 or 1.
    editor->keyAnswer = false;
    EXPECT_EQ(dispatch(effEditKeyUp, 65, 0, nullptr, 0.0f), 0);
    editor->keyAnswer = true;
    EXPECT_EQ(dispatch(effEditKeyDown, 65, 0, nullptr, 0.0f), 1);
}

// Worked rows show how the key is built. The character is the index as given. virt is the low byte
// of value: 0x1FF and -1 both give 0xFF. modifier comes from opt cut toward zero and kept to a
// byte: 2.9 gives 2, -1.5 gives 0xFF, 257 gives 1. 1e30 gives 0xFF and NaN gives 0. Every row is
// checked for both key down and key up.
TEST_F(FrameDispatchTest, KeyEventsAreBuiltFromIndexValueAndOpt) {
    auto* editor = new ProbeEditor(effect.get(), nullptr);
    const struct {
        VstInt32 index;
        VstIntPtr value;
        float opt;
        VstInt32 character;
        unsigned char virt;
        unsigned char modifier;
    } rows[] = {
        {65, 0x1FF, 2.9f, 65, 0xFF, 2},      {65, 0x1FF, -1.5f, 65, 0xFF, 0xFF}, {-3, 7, 0.0f, -3, 7, 0},
        {0, -1, 257.0f, 0, 0xFF, 1},         {0, 0, 1e30f, 0, 0, 0xFF},  // saturates rather than overflowing
        {0, 0, __builtin_nanf(""), 0, 0, 0},
    };
    for (const auto& row : rows) {
        for (VstInt32 opcode : {effEditKeyDown, effEditKeyUp}) {
            // A character of -1 marks the key as not delivered, so a row whose dispatch never
            // reaches the editor fails on character as well.
            editor->lastKey = VstKeyCode{-1, 0, 0};
            dispatch(opcode, row.index, row.value, nullptr, row.opt);
            EXPECT_EQ(editor->lastKey.character, row.character);
            EXPECT_EQ(editor->lastKey.virt, row.virt);
            EXPECT_EQ(editor->lastKey.modifier, row.modifier) << "opt " << row.opt;
        }
    }
}

// The base editor class, attached to an effect, writes null to the rectangle location and answers
// 0. effEditOpen answers 0, yet the editor still counts as open until close(). Knob mode answers
// 0, and key and wheel input are refused.
TEST(EditorBase, AnEditorThatReplacesNothingOffersNoRectangleAndDoesNotOpen) {
    ProbeEffect effect(RecordingHost::callback);
    auto* editor = new AEffEditor(&effect);
    AEffect* record = effect.getAeffect();
    ERect* rect = reinterpret_cast<ERect*>(&rect);
    EXPECT_EQ(record->dispatcher(record, effEditGetRect, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(rect, nullptr);
    int window = 0;
    EXPECT_EQ(record->dispatcher(record, effEditOpen, 0, 0, &window, 0.0f), 0);
    EXPECT_TRUE(editor->isOpen());
    editor->close();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(record->dispatcher(record, effSetEditKnobMode, 0, 1, nullptr, 0.0f), 0);
    VstKeyCode key{};
    EXPECT_FALSE(editor->onKeyDown(key));
    EXPECT_FALSE(editor->onWheel(1.0f));
}

// The host's scale call reaches an editor that takes it and nothing else;
// every other vendor-specific call, and this one when no editor takes it,
// reaches the effect as before.
struct HostScaleRow {
    std::string name;
    int editorKind;  // 0: none, 1: the base editor (takes nothing), 2: the widget layer's
    VstInt32 index;
    VstIntPtr value;
    // The value the dispatcher must return for the vendor-specific call.
    VstIntPtr answer;
    // Whether the effect's last recorded operation is vendorSpecific after the call, meaning the
    // call fell through to the effect.
    bool effectHearsIt;
    friend void PrintTo(const HostScaleRow& row, std::ostream* out) { *out << row.name; }
};

class HostScaleDispatchTest : public testing::TestWithParam<HostScaleRow> {};

TEST_P(HostScaleDispatchTest, RoutesTheCall) {
    const HostScaleRow& row = GetParam();
    // A fresh effect per row, so an editor from one row never sees another row's call.
    ProbeEffect effect(RecordingHost::callback);
    if (row.editorKind == 1) new AEffEditor(&effect);
    if (row.editorKind == 2) new ProbeEditor(&effect, nullptr);
    AEffect* record = effect.getAeffect();
    // Every row sends opt 2.0 along with its index and value.
    EXPECT_EQ(record->dispatcher(record, effVendorSpecific, row.index, row.value, nullptr, 2.0f), row.answer);
    EXPECT_EQ(effect.last.name == "vendorSpecific", row.effectHearsIt);
    if (row.editorKind == 2) {
        ERect* rect = nullptr;
        record->dispatcher(record, effEditGetRect, 0, 0, &rect, 0.0f);
        ASSERT_NE(rect, nullptr);
        // When the widget editor takes the call, its rectangle's right edge reads 924, twice the
        // 462 it reports otherwise.
        EXPECT_EQ(rect->right, row.answer == 1 ? 924 : 462);
    }
}

// Only the widget layer's editor, given the exact scale index and value, answers 1 and keeps the
// call from the effect. Changing either the value or the index, or using no editor or the base
// editor, answers 0 and passes the call on to the effect.
INSTANTIATE_TEST_SUITE_P(
    Table, HostScaleDispatchTest,
    testing::Values(HostScaleRow{"no_editor", 0, kHostScaleCallIndex, kHostScaleCallValue, 0, true},
                    HostScaleRow{"editor_that_takes_none", 1, kHostScaleCallIndex, kHostScaleCallValue, 0, true},
                    HostScaleRow{"widget_editor", 2, kHostScaleCallIndex, kHostScaleCallValue, 1, false},
                    HostScaleRow{"other_value", 2, kHostScaleCallIndex, 0, 0, true},
                    HostScaleRow{"other_index", 2, 0, kHostScaleCallValue, 0, true}),
    rowName<HostScaleRow>);

}  // namespace
