/*
 * Drives one fixed host session against a plug-in through the C host layer and records what it
 * answers. Each step reports its name to the host's onStep callback and resumes allocation
 * counting only when its phase is the armed one. After the body it pauses counting, so only the
 * armed phase's allocations count and may fail. The session ends after construction when no record
 * comes back. Otherwise answers fills in as the steps run, and runHostSession returns it for
 * comparison through SessionAnswers::operator==.
 */
#include "tests/faults/host_session.h"

#include <cstring>

#include "host/aeffect.h"
#include "tests/faults/failing_allocator.h"

namespace {

// The block size in samples, sent with effSetBlockSize and used for every audio buffer.
constexpr int kBlock = 256;

class Session {
public:
    Session(const SessionHost& hostIn, SessionPhase armedIn) : host(hostIn), armed(armedIn) {}

    SessionAnswers run() {
        // An armed construction phase may refuse the entry's allocations; a null record then ends
        // the session with created left 0.
        step(SessionPhase::Construction, "VSTPluginMain", [&] { record = cHostCreate(host.entry); });
        if (record == nullptr) return answers;
        answers.created = 1;
        answers.hasEditor = (record->flags & effFlagsHasEditor) != 0;

        // Unarmed steps never resume counting, so their allocations neither count nor fail. The
        // reopen and window-count checks below run this way, free of injected failures.
        step(SessionPhase::Unarmed, "effOpen and the stream's settings", [&] {
            dispatch(effOpen);
            dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
            dispatch(effSetBlockSize, 0, kBlock);
            dispatch(effMainsChanged, 0, 1);
        });
        // The editor opens at the host's scale (2x) and follows a change
        // while open: each at the scale's own sizes.
        step(SessionPhase::Unarmed, "the host's scale", [&] { sendScale(2.0f); });
        step(SessionPhase::EditorEvents, "effEditGetRect", [&] {
            ERect* rect = nullptr;
            // The size is read only when the call answers nonzero and sets the pointer; otherwise
            // both sides stay at their defaults.
            if (dispatch(effEditGetRect, 0, 0, &rect) != 0 && rect != nullptr) {
                answers.rectWidth = rect->right - rect->left;
                answers.rectHeight = rect->bottom - rect->top;
            }
        });
        // This answer is not recorded; the reopen below must succeed however this open went.
        step(SessionPhase::EditorOpen, "effEditOpen", [&] { dispatch(effEditOpen, 0, 0, host.parentWindow); });
        // Whatever the open answered, a host may idle the editor, close it
        // and open it again.
        step(SessionPhase::EditorEvents, "effEditIdle after the open", [&] {
            for (int pass = 0; pass < 2; ++pass) dispatch(effEditIdle);
        });
        step(SessionPhase::Close, "effEditClose after the open", [&] { dispatch(effEditClose); });
        step(SessionPhase::Unarmed, "effEditOpen again", [&] {
            answers.reopenAnswer = static_cast<int>(dispatch(effEditOpen, 0, 0, host.parentWindow));
            answers.editorWindows = parentWindowChildren();
        });
        step(SessionPhase::EditorEvents, "effEditIdle", [&] {
            for (int pass = 0; pass < 3; ++pass) dispatch(effEditIdle);
        });
        step(SessionPhase::EditorEvents, "the host's scale changed while open", [&] {
            sendScale(1.5f);
            dispatch(effEditIdle);
        });
        step(SessionPhase::EditorEvents, "keys and knob mode", [&] {
            dispatch(effEditKeyDown, 'a', 0, nullptr, 0.0f);
            dispatch(effEditKeyUp, 'a', 0, nullptr, 0.0f);
            dispatch(effSetEditKnobMode, 0, 2);
        });
        step(SessionPhase::Programs, "program calls", [&] { programCalls(); });
        step(SessionPhase::ParametersAndAudio, "parameters and audio", [&] { parametersAndAudio(); });
        step(SessionPhase::EditorEvents, "effEditIdle after the changes", [&] {
            for (int pass = 0; pass < 2; ++pass) dispatch(effEditIdle);
        });
        step(SessionPhase::Close, "effEditClose", [&] {
            dispatch(effEditClose);
            dispatch(effMainsChanged, 0, 0);
        });
        step(SessionPhase::Unarmed, "the host's parent window after effEditClose",
             [&] { answers.windowsAfterClose = parentWindowChildren(); });
        step(SessionPhase::Close, "effClose", [&] { answers.closeAnswer = static_cast<int>(dispatch(effClose)); });
        return answers;
    }

private:
    template <class Body>
    void step(SessionPhase phase, const char* name, Body body) {
        if (host.onStep != nullptr) host.onStep(name);
        // With armed Unarmed no step ever resumes counting.
        if (phase == armed && armed != SessionPhase::Unarmed) failing_allocator::resume();
        body();
        // Counting is paused after every step, armed or not, so the next step starts paused.
        failing_allocator::pause();
    }

    // Answers 0 when the host gives no way to count the parent's children.
    int parentWindowChildren() const { return host.parentWindowChildren != nullptr ? host.parentWindowChildren() : 0; }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return cHostDispatch(record, opcode, index, value, ptr, opt);
    }
    void sendScale(float factor) {
        // The scale travels as the float argument of a vendor-specific call marked by the host's
        // constants.
        dispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr, factor);
    }

    void programCalls() {
        // A 256-byte buffer for the plug-in's string answers.
        char text[256];
        dispatch(effSetProgram, 0, 3);
        dispatch(effGetProgram);
        char name[] = "Faulty";
        dispatch(effSetProgramName, 0, 0, name);
        dispatch(effGetProgramName, 0, 0, text);
        for (VstInt32 program = 0; program < 2; ++program) dispatch(effGetProgramNameIndexed, program, 0, text);
        for (VstInt32 index = 0; index < kSessionParameters; ++index) {
            dispatch(effGetParamName, index, 0, text);
            dispatch(effGetParamLabel, index, 0, text);
            dispatch(effGetParamDisplay, index, 0, text);
        }
        dispatch(effGetEffectName, 0, 0, text);
        dispatch(effGetVendorString, 0, 0, text);
        dispatch(effGetProductString, 0, 0, text);
        char capability[] = "receiveVstMidiEvent";
        dispatch(effCanDo, 0, 0, capability);
        dispatch(effSetProgram, 0, 0);
    }

    void parametersAndAudio() {
        // One value per parameter. The values read back go into answers.parameters and are
        // compared with the reference byte for byte.
        static const float kValues[kSessionParameters] = {0.3f, 0.6f, 0.2f, 0.4f, 1.0f, 0.5f};
        for (VstInt32 index = 0; index < kSessionParameters; ++index) cHostSetParameter(record, index, kValues[index]);
        for (VstInt32 index = 0; index < kSessionParameters; ++index)
            answers.parameters[index] = cHostGetParameter(record, index);
        // A square wave alternating +0.5 and -0.5, one input channel feeding two output channels,
        // processed for two blocks.
        for (int sample = 0; sample < kBlock; ++sample) input[sample] = sample % 2 == 0 ? 0.5f : -0.5f;
        float* inputs[] = {input};
        float* outputs[] = {first, second};
        for (int block = 0; block < 2; ++block) cHostProcessReplacing(record, inputs, outputs, kBlock);
    }

    const SessionHost& host;
    SessionPhase armed;
    CHostRecord* record = nullptr;
    SessionAnswers answers;
    float input[kBlock] = {};
    float first[kBlock] = {};
    float second[kBlock] = {};
};

}  // namespace

const char* phaseName(SessionPhase phase) {
    switch (phase) {
    case SessionPhase::Unarmed: return "no phase";
    case SessionPhase::Construction: return "construction";
    case SessionPhase::EditorOpen: return "effEditOpen";
    case SessionPhase::EditorEvents: return "editor events";
    case SessionPhase::Programs: return "program calls";
    case SessionPhase::ParametersAndAudio: return "parameters and audio";
    case SessionPhase::Close: return "close";
    }
    // Reached only for a value outside the enumerators listed.
    return "?";
}

// Compares every recorded answer, the parameters with memcmp.
bool SessionAnswers::operator==(const SessionAnswers& other) const {
    return created == other.created && hasEditor == other.hasEditor && rectWidth == other.rectWidth &&
           rectHeight == other.rectHeight && reopenAnswer == other.reopenAnswer &&
           editorWindows == other.editorWindows && windowsAfterClose == other.windowsAfterClose &&
           closeAnswer == other.closeAnswer && std::memcmp(parameters, other.parameters, sizeof parameters) == 0;
}

SessionAnswers runHostSession(const SessionHost& host, SessionPhase armedPhase) {
    Session session(host, armedPhase);
    return session.run();
}
