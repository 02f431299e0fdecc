/*
 * Builds the effect record the host talks to and supplies the base effect's default answers. The
 * constructor fills the record so that the host's calls reach the plain entry functions, with the
 * object pointer leading back to this instance; callHost sends requests the other way through the
 * host's callback. The effect owns its editor, and setEditor keeps the record's editor flag in
 * step with it. The text helpers forward to shared number formatting, using the current sample
 * rate where a sample count becomes hertz or milliseconds.
 */
#include "host/audioeffect.h"

#include <cstring>

#include "common/number_text.h"
#include "common/text_copy.h"
#include "host/aeffeditor.h"
#include "host/record_entries.h"

AudioEffect::AudioEffect(audioMasterCallback audioMasterIn, VstInt32 numProgramsIn, VstInt32 numParamsIn)
    : audioMaster(audioMasterIn), numPrograms(numProgramsIn), numParams(numParamsIn) {
    // Zeroes every field not set below, including the reserved words, uniqueID, initialDelay and
    // the future padding.
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffectClass;
    cEffect.process = processEffectClass;
    cEffect.setParameter = setParameterEffectClass;
    cEffect.getParameter = getParameterEffectClass;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    // One input and two outputs are fixed here; a derived effect changes them afterwards if it
    // needs to.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.ioRatio = 1.0f;
    // Links the record back to this object, so the entry functions can reach it from the AEffect*
    // the host passes.
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEffectClass;
    cEffect.processDoubleReplacing = processDoubleReplacingEffectClass;
}

// The effect owns the editor, so the editor goes with the effect.
AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    if (editor != nullptr) {
        // The flag follows the pointer, so the record announces an editor exactly while one is
        // set.
        cEffect.flags |= effFlagsHasEditor;
    } else {
        cEffect.flags &= ~effFlagsHasEditor;
        // Removing the editor also drops editorParameterHook.
        editorParameterHook = nullptr;
    }
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    // With no host callback every request answers 0.
    if (audioMaster == nullptr) return 0;
    return audioMaster(&cEffect, opcode, index, value, ptr, opt);
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    setParameter(index, value);
    // The new value travels in opt, the float argument, after the effect has already taken it.
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::masterIdle() { callHost(audioMasterIdle); }

void AudioEffect::getProgramName(char* name) { copyText(name, "", 0); }
void AudioEffect::getParameterLabel(VstInt32 /*index*/, char* label) { copyText(label, "", 0); }
void AudioEffect::getParameterDisplay(VstInt32 /*index*/, char* text) { copyText(text, "", 0); }
void AudioEffect::getParameterName(VstInt32 /*index*/, char* text) { copyText(text, "", 0); }

void AudioEffect::dB2string(float value, char* text, VstInt32 maxLen) { decibelsToText(value, text, maxLen); }

void AudioEffect::Hz2string(float samples, char* text, VstInt32 maxLen) {
    // The result depends on the current sample rate, so the same sample count gives different text
    // after the rate changes.
    samplesToHertzText(samples, getSampleRate(), text, maxLen);
}

void AudioEffect::ms2string(float samples, char* text, VstInt32 maxLen) {
    samplesToMillisecondsText(samples, getSampleRate(), text, maxLen);
}

void AudioEffect::float2string(float value, char* text, VstInt32 maxLen) { floatToText(value, text, maxLen); }

void AudioEffect::int2string(VstInt32 value, char* text, VstInt32 maxLen) { intToText(value, text, maxLen); }
