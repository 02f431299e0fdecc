// The effect's construction, its audio entry and its identity answers.
#include "engine/adelay.h"

#include <ctime>
#include <new>

#include "common/text_copy.h"
#include "engine/oscinda_identity.h"
#include "host/editor_parameter_hook.h"

static_assert(kOscindaUniqueId == fourCharCode('O', 'S', 'C', 'D'));

ADelay* ADelay::create(audioMasterCallback hostCallback) {
    return new (std::nothrow) ADelay(hostCallback, static_cast<std::uint32_t>(std::time(nullptr)));
}

// The base first (44100 Hz, 16 programs, 6 parameters), then the engine,
// which applies program 0 and so may ask the host for a redraw before the
// host has the record; the editor comes later, from the composition.
ADelay::ADelay(audioMasterCallback hostCallback, std::uint32_t randomSeed)
    : AudioEffectX(hostCallback, kNumOscindaPrograms, kNumOscindaParams), core(randomSeed, this) {
    setNumInputs(1);
    setNumOutputs(2);
    setUniqueID(kOscindaUniqueId);
}

void ADelay::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    if (inputs == nullptr || outputs == nullptr || inputs[0] == nullptr || outputs[0] == nullptr ||
        outputs[1] == nullptr)
        return;
    core.process(inputs[0], outputs[0], outputs[1], sampleFrames);
}

void ADelay::setSampleRate(float newRate) {
    AudioEffectX::setSampleRate(newRate);
    core.setSampleRate(newRate);
}

void ADelay::periodReplaced() { updateDisplay(); }

void ADelay::parameterSet(std::int32_t index, float value) {
    if (editorParameterHook != nullptr) editorParameterHook->setParameter(index, value);
}

bool ADelay::getEffectName(char* name) {
    copyIntoBuffer(name, kOscindaEffectName, kVstMaxEffectNameLen);
    return true;
}

bool ADelay::getVendorString(char* text) {
    copyIntoBuffer(text, kOscindaVendorString, kVstMaxVendorStrLen);
    return true;
}

bool ADelay::getProductString(char* text) {
    copyIntoBuffer(text, kOscindaProductString, kVstMaxProductStrLen);
    return true;
}

VstInt32 ADelay::getVendorVersion() { return kOscindaVendorVersion; }
VstInt32 ADelay::getVstVersion() { return kOscindaVstVersion; }
VstInt32 ADelay::getPlugCategory() { return kPlugCategEffect; }
