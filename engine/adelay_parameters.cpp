// The parameters and the bank of 16 programs as a VST host sees them: the
// values go to the engine, the texts come from the parameter table and the
// record's text routines.
#include <cstdio>
#include <cstring>

#include "common/text_copy.h"
#include "engine/adelay.h"

namespace {

// Parameter names go into the room hosts give names; two of them are longer
// than the 8 characters the interface promises, and are written whole, since
// hosts offer far larger buffers and a cut name ("Maximum ", "Change R")
// would say less. Labels and display texts go into the 8 characters.
void writeName(char* text, const char* name) { copyIntoBuffer(text, name, kVstExtMaxParamStrLen); }
void writeShortText(char* text, const char* source) { copyIntoBuffer(text, source, kVstMaxParamStrLen); }

// Display texts of numbers: 8 characters.
constexpr VstInt32 kDisplayChars = kVstMaxParamStrLen - 1;

}  // namespace

void ADelay::setParameter(VstInt32 index, float value) { core.setParameter(index, value); }

float ADelay::getParameter(VstInt32 index) { return core.getParameter(index); }

void ADelay::getParameterName(VstInt32 index, char* text) {
    if (!kOscindaParameters.contains(index) || text == nullptr) return;
    writeName(text, kOscindaParameters[index].name);
}

void ADelay::getParameterLabel(VstInt32 index, char* label) {
    if (!kOscindaParameters.contains(index) || label == nullptr) return;
    writeShortText(label, kOscindaParameters[index].label);
}

void ADelay::getParameterDisplay(VstInt32 index, char* text) {
    if (text == nullptr) return;
    switch (index) {
    case kDepthParam:
    case kSpeedParam:
    case kMaxSpeedParam: float2string(core.getParameter(index), text, kDisplayChars); break;
    // The change time in seconds, not the parameter's value.
    case kChangeRateParam: float2string(core.getChangeTime(), text, kDisplayChars); break;
    case kRandomParam: writeShortText(text, core.getParameter(index) != 0.0f ? "On" : "Off"); break;
    case kPingPongParam: writeShortText(text, "Disabled"); break;
    default: break;
    }
}

void ADelay::setProgram(VstInt32 program) {
    // The engine refuses a program outside the bank; the record's current
    // program follows the engine's.
    if (program < 0 || program >= kNumOscindaPrograms) return;
    AudioEffectX::setProgram(program);
    core.setProgram(program);
}

void ADelay::setProgramName(char* name) { core.setProgramName(name); }

void ADelay::getProgramName(char* name) {
    if (name == nullptr) return;
    const VstInt32 current = core.getProgram();
    OscindaCore::ProgramName stored;
    if (!core.getProgramName(current, stored)) return;
    // Unnamed programs read "Init 1" to "Init 16".
    if (std::strcmp(stored, kUnnamedProgramName) == 0)
        std::snprintf(name, kVstMaxProgNameLen, "%s %d", kUnnamedProgramName, static_cast<int>(current + 1));
    else
        copyIntoBuffer(name, stored, kVstMaxProgNameLen);
}

bool ADelay::getProgramNameIndexed(VstInt32 /*category*/, VstInt32 index, char* text) {
    if (text == nullptr) return false;
    OscindaCore::ProgramName stored;
    if (!core.getProgramName(index, stored)) return false;
    copyIntoBuffer(text, stored, kVstMaxProgNameLen);
    return true;
}
