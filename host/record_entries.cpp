// The record's entries, each through withinBoundary (common/call_boundary.h):
// a call that throws gives the host the answer that changes nothing: 0 from
// the dispatcher and getParameter, no change from setParameter, silence from
// the replacing process calls.
#include "host/record_entries.h"

#include <algorithm>
#include <memory>

#include "common/call_boundary.h"
#include "host/audioeffect.h"

namespace {

AudioEffect* effectOf(AEffect* e) { return e != nullptr ? static_cast<AudioEffect*>(e->object) : nullptr; }

// What a replacing block that failed part-way leaves: silence in every output
// the record announces. Whatever else is in the buffers (a half-written block,
// the host's stale samples) could be loud.
template <class Sample>
void silence(const AEffect& record, Sample** outputs, VstInt32 sampleFrames) {
    if (outputs == nullptr || sampleFrames <= 0) return;
    for (VstInt32 channel = 0; channel < record.numOutputs; ++channel)
        if (Sample* output = outputs[channel]) std::fill_n(output, sampleFrames, Sample(0));
}

}  // namespace

VstIntPtr VSTCALLBACK dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt) {
    AudioEffect* effect = effectOf(e);
    if (effect == nullptr) return 0;
    if (opcode == effClose) {
        // The effect goes however its close ends. The effect's own answer is
        // dropped: the host learns that the instance is gone, and must not
        // touch the record again.
        const std::unique_ptr<AudioEffect> closing(effect);
        withinBoundary([&] { closing->dispatcher(opcode, index, value, ptr, opt); }, [] {});
        return 1;
    }
    return withinBoundary([&] { return effect->dispatcher(opcode, index, value, ptr, opt); },
                          [] { return VstIntPtr(0); });
}

// Accumulating: the outputs hold the host's own mix, which is left as it is.
void VSTCALLBACK processEffectClass(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
    if (AudioEffect* effect = effectOf(e))
        withinBoundary([&] { effect->process(inputs, outputs, sampleFrames); }, [] {});
}

void VSTCALLBACK processReplacingEffectClass(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
    if (AudioEffect* effect = effectOf(e))
        withinBoundary([&] { effect->processReplacing(inputs, outputs, sampleFrames); },
                       [&] { silence(*e, outputs, sampleFrames); });
}

void VSTCALLBACK processDoubleReplacingEffectClass(AEffect* e, double** inputs, double** outputs,
                                                   VstInt32 sampleFrames) {
    if (AudioEffect* effect = effectOf(e))
        withinBoundary([&] { effect->processDoubleReplacing(inputs, outputs, sampleFrames); },
                       [&] { silence(*e, outputs, sampleFrames); });
}

void VSTCALLBACK setParameterEffectClass(AEffect* e, VstInt32 index, float value) {
    if (AudioEffect* effect = effectOf(e)) withinBoundary([&] { effect->setParameter(index, value); }, [] {});
}

float VSTCALLBACK getParameterEffectClass(AEffect* e, VstInt32 index) {
    AudioEffect* effect = effectOf(e);
    if (effect == nullptr) return 0.0f;
    return withinBoundary([&] { return effect->getParameter(index); }, [] { return 0.0f; });
}
