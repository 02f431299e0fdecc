// The VST 2.4 effect class the record's object leads to: the host's calls
// become the engine's (OscindaCore), and the engine's notes come back as the
// host requests and the editor updates a VST effect makes. It holds no
// sound of its own.
//
// Threads: the audio thread runs processReplacing; setParameter, setProgram
// and the text operations run on the host's other threads. The engine keeps
// its shared values as relaxed atomics.
#pragma once

#include <cstdint>

#include "engine/oscinda_core.h"
#include "host/audioeffectx.h"

static_assert(kNumOscindaPrograms > 0 && kNumOscindaParams == 6);
static_assert(kProgramNameBytes == kVstMaxProgNameLen);

class ADelay : public AudioEffectX, private OscindaCore::Observer {
public:
    // Allocates and constructs one effect, its random source seeded from
    // the clock; null without memory. Never throws.
    static ADelay* create(audioMasterCallback hostCallback);

    ADelay(audioMasterCallback hostCallback, std::uint32_t randomSeed);
    ADelay(const ADelay&) = delete;
    ADelay& operator=(const ADelay&) = delete;

    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setSampleRate(float newRate) override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;

    void setProgram(VstInt32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;

    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 getVstVersion() override;
    VstInt32 getPlugCategory() override;

private:
    // The engine's notes: a refused period makes the host redraw its
    // parameter display; every change reaches the editor.
    void periodReplaced() override;
    void parameterSet(std::int32_t index, float value) override;

    OscindaCore core;
};
