// Every entry of the record keeps an exception from reaching the host, and
// answers what changes nothing. The effect and editor here throw on demand;
// the host's calls go through the C layer, where an exception that got out
// would end this test program.
#include <pthread.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "host/audioeffectx.h"
#include "tests/faults/c_host_record.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"
#include "vst_editor/aeffguieditor.h"

namespace {

enum class Thrown { Nothing, BadAlloc, Integer, RuntimeError, Cancellation };

void throwIf(Thrown thrown) {
    switch (thrown) {
    case Thrown::Nothing: return;
    case Thrown::BadAlloc: throw std::bad_alloc();
    case Thrown::Integer: throw 42;
    case Thrown::RuntimeError: throw std::runtime_error("from inside the effect");
    case Thrown::Cancellation: pthread_testcancel(); return;  // unwinds when a cancel is pending
    }
}

constexpr float kWritten = 1.0f;  // what a block writes before it throws

class ThrowingEffect : public AudioEffectX {
public:
    explicit ThrowingEffect(bool* destroyedFlag)
        : AudioEffectX(RecordingHost::callback, 16, 6), destroyed(destroyedFlag) {}
    ~ThrowingEffect() override { *destroyed = true; }

    Thrown thrown = Thrown::Nothing;

    VstInt32 getVstVersion() override {
        throwIf(thrown);
        return 2400;
    }
    void close() override { throwIf(thrown); }
    void setParameter(VstInt32, float value) override {
        throwIf(thrown);
        stored = value;
    }
    float getParameter(VstInt32) override {
        throwIf(thrown);
        return stored;
    }
    // Half the block written, then the throw.
    void processReplacing(float**, float** outputs, VstInt32 sampleFrames) override {
        for (VstInt32 i = 0; i < sampleFrames / 2; ++i) outputs[0][i] = outputs[1][i] = kWritten;
        throwIf(thrown);
    }
    void processDoubleReplacing(double**, double** outputs, VstInt32 sampleFrames) override {
        for (VstInt32 i = 0; i < sampleFrames / 2; ++i) outputs[0][i] = outputs[1][i] = kWritten;
        throwIf(thrown);
    }
    void process(float**, float**, VstInt32) override { throwIf(thrown); }

private:
    bool* destroyed;
    float stored = 0.0f;
};

class ThrowingEditor : public AEffGUIEditor {
public:
    ThrowingEditor(AudioEffect* owner, bool* destroyedFlag) : AEffGUIEditor(owner), destroyed(destroyedFlag) {}
    ~ThrowingEditor() override { *destroyed = true; }

    Thrown thrown = Thrown::Nothing;

    bool open(void* ptr) override {
        AEffGUIEditor::open(ptr);
        throwIf(thrown);
        return true;
    }
    void idle() override { throwIf(thrown); }

private:
    bool* destroyed;
};

// The instance under test, closed at the end if a row did not close it.
class RecordBoundaryFixture : public testing::Test {
public:
    void TearDown() override {
        if (!effectDestroyed) cHostDispatch(record, effClose, 0, 0, nullptr, 0.0f);
    }

    void throwFromEverything(Thrown thrown) {
        effect->thrown = thrown;
        editor->thrown = thrown;
    }
    VstIntPtr dispatch(VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr) {
        return cHostDispatch(record, opcode, 0, value, ptr, 0.0f);
    }

    bool effectDestroyed = false;
    bool editorDestroyed = false;
    ThrowingEffect* effect = new ThrowingEffect(&effectDestroyed);
    ThrowingEditor* editor = new ThrowingEditor(effect, &editorDestroyed);
    CHostRecord* record = asCHostRecord(effect->getAeffect());
};

// One kind of call that throws, and what the host must see.
struct BoundaryRow {
    std::string name;
    Thrown thrown;
    std::function<void(RecordBoundaryFixture&)> check;
    friend void PrintTo(const BoundaryRow& row, std::ostream* out) { *out << row.name; }
};

class RecordBoundary : public RecordBoundaryFixture, public testing::WithParamInterface<BoundaryRow> {};

TEST_P(RecordBoundary, GivesTheAnswerThatChangesNothing) {
    const BoundaryRow& row = GetParam();
    ASSERT_EQ(dispatch(effGetVstVersion), 2400);
    row.check(*this);
    if (effectDestroyed) return;
    // Nothing was left half-done: the instance answers as before.
    throwFromEverything(Thrown::Nothing);
    EXPECT_EQ(dispatch(effGetVstVersion), 2400);
}

constexpr VstInt32 kFrames = 64;
constexpr VstInt32 kPastTheBlock = 8;
constexpr float kSentinel = 9.0f;

// Replacing: every sample of the block silent, nothing past it written.
template <class Sample, class Process>
void expectSilentBlock(RecordBoundaryFixture& test, Process process) {
    std::vector<Sample> input(kFrames, Sample(0.5));
    std::vector<Sample> first(kFrames + kPastTheBlock, Sample(kSentinel));
    std::vector<Sample> second(kFrames + kPastTheBlock, Sample(kSentinel));
    Sample* inputs[] = {input.data()};
    Sample* outputs[] = {first.data(), second.data()};
    process(test.record, inputs, outputs, kFrames);
    for (VstInt32 i = 0; i < kFrames + kPastTheBlock; ++i) {
        const Sample expected = i < kFrames ? Sample(0) : Sample(kSentinel);
        ASSERT_EQ(first[static_cast<std::size_t>(i)], expected) << "first output, sample " << i;
        ASSERT_EQ(second[static_cast<std::size_t>(i)], expected) << "second output, sample " << i;
    }
}

void throwingCheck(RecordBoundaryFixture& test, Thrown thrown, VstIntPtr expected) {
    test.throwFromEverything(thrown);
    EXPECT_EQ(test.dispatch(effGetVstVersion), expected);
}

const BoundaryRow kBoundaryRows[] = {
    {"DispatcherBadAlloc", Thrown::BadAlloc, [](RecordBoundaryFixture& t) { throwingCheck(t, Thrown::BadAlloc, 0); }},
    {"DispatcherNonStandardException", Thrown::Integer,
     [](RecordBoundaryFixture& t) { throwingCheck(t, Thrown::Integer, 0); }},
    {"DispatcherRuntimeError", Thrown::RuntimeError,
     [](RecordBoundaryFixture& t) { throwingCheck(t, Thrown::RuntimeError, 0); }},
    {"EditorOpen", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         EXPECT_EQ(t.dispatch(effEditOpen), 0);
         EXPECT_EQ(t.dispatch(effEditClose), 0);
     }},
    {"EditorIdle", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         EXPECT_EQ(t.dispatch(effEditIdle), 0);
     }},
    {"SetParameter", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         cHostSetParameter(t.record, 0, 0.25f);
         t.throwFromEverything(Thrown::BadAlloc);
         cHostSetParameter(t.record, 0, 0.75f);
         t.throwFromEverything(Thrown::Nothing);
         EXPECT_EQ(cHostGetParameter(t.record, 0), 0.25f);
     }},
    {"GetParameter", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         cHostSetParameter(t.record, 0, 0.25f);
         t.throwFromEverything(Thrown::BadAlloc);
         EXPECT_EQ(cHostGetParameter(t.record, 0), 0.0f);
     }},
    {"ProcessReplacingLeavesSilence", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         expectSilentBlock<float>(t, cHostProcessReplacing);
     }},
    {"ProcessReplacingWithoutOutputs", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         // The effect writes nothing for a block of one frame; the boundary
         // must not write through the host's null pointers either.
         float* noChannels[] = {nullptr, nullptr};
         cHostProcessReplacing(t.record, nullptr, nullptr, 1);
         cHostProcessReplacing(t.record, noChannels, noChannels, 1);
     }},
    {"ProcessDoubleReplacingLeavesSilence", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         expectSilentBlock<double>(t, cHostProcessDoubleReplacing);
     }},
    {"AccumulatingProcessLeavesTheHostsMix", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         std::vector<float> input(kFrames, 0.5f), first(kFrames, kSentinel), second(kFrames, kSentinel);
         float* inputs[] = {input.data()};
         float* outputs[] = {first.data(), second.data()};
         cHostProcess(t.record, inputs, outputs, kFrames);
         EXPECT_EQ(first, std::vector<float>(kFrames, kSentinel));
         EXPECT_EQ(second, std::vector<float>(kFrames, kSentinel));
     }},
    {"EffCloseStillDestroysTheInstance", Thrown::BadAlloc,
     [](RecordBoundaryFixture& t) {
         t.throwFromEverything(Thrown::BadAlloc);
         EXPECT_EQ(t.dispatch(effClose), 1);
         EXPECT_TRUE(t.effectDestroyed);
         EXPECT_TRUE(t.editorDestroyed);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, RecordBoundary, testing::ValuesIn(kBoundaryRows), rowName<BoundaryRow>);

// A host may cancel a thread that is inside the plug-in. Its unwinding is the
// host's: the boundary must let it pass (the C library aborts the process if
// it is swallowed) and the instance stays as it was.
using RecordBoundaryCancellation = RecordBoundaryFixture;

struct CancelledCall {
    AEffect* effect;
    std::atomic<bool> go{false};
};

void* callUntilCancelled(void* argument) {
    auto* call = static_cast<CancelledCall*>(argument);
    while (!call->go.load()) sched_yield();
    call->effect->dispatcher(call->effect, effGetVstVersion, 0, 0, nullptr, 0.0f);
    return nullptr;
}

TEST_F(RecordBoundaryCancellation, ACancelledThreadUnwindsThroughIt) {
    throwFromEverything(Thrown::Cancellation);
    CancelledCall call;
    call.effect = asEffect(record);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, callUntilCancelled, &call), 0);
    pthread_cancel(thread);
    call.go = true;
    void* result = nullptr;
    ASSERT_EQ(pthread_join(thread, &result), 0);
    EXPECT_EQ(result, PTHREAD_CANCELED);
    throwFromEverything(Thrown::Nothing);
    EXPECT_EQ(dispatch(effGetVstVersion), 2400);
}

// The entry: not even the host's own exception goes back through it.
VstIntPtr VSTCALLBACK throwingHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) {
    throw std::runtime_error("from inside the host");
}

TEST(EntryBoundary, AHostCallbackThatThrowsGetsNoRecord) {
    const PluginLibrary::EntryFunction entry = PluginLibrary::instance().entry("VSTPluginMain");
    ASSERT_NE(entry, nullptr);
    AEffect* effect = nullptr;
    EXPECT_NO_THROW(effect = entry(throwingHost));
    EXPECT_EQ(effect, nullptr);
}

}  // namespace
