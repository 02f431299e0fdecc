// The effect's construction, in the order the gate and the sweep rely on,
// the one place where the two meet (each new phase's length), and the
// effect's identity answers.
#include "engine/adelay.h"

#include <ctime>
#include <new>

#include "engine/oscinda_identity.h"
#include "engine/phase_length.h"
#include "host/text_copy.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

ADelay* ADelay::create(audioMasterCallback hostCallback) {
    ADelay* effect = new (std::nothrow) ADelay(hostCallback);
    if (effect != nullptr && effect->programs == nullptr) {
        delete effect;
        return nullptr;
    }
    return effect;
}

ADelay::ADelay(audioMasterCallback hostCallback)
    : AudioEffectX(hostCallback, kNumOscindaPrograms, kNumOscindaParams), sweep(sampleRate.load(kRelaxed)) {
    programs = new (std::nothrow) ProgramRecord[kNumOscindaPrograms];
    if (programs == nullptr) return;  // create() discards the object

    // The gate starts closed and the sweep rising, its first change 10 s at
    // the rate held now, whatever Change Rate says. Both speeds are still 0
    // here, so this first period is 0 and the first closed phase lasts a
    // single sample.
    gate.state.halfPeriodLeft = nextHalfPeriod();

    sweep.randomGenerator.seed(static_cast<std::uint32_t>(std::time(nullptr)));

    setProgram(0);

    setNumInputs(1);
    setNumOutputs(2);
    setUniqueID(kOscindaUniqueId);
}

ADelay::~ADelay() { delete[] programs; }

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

SweepSettings ADelay::sweepSettings() const {
    return {speed.load(kRelaxed), maxSpeed.load(kRelaxed), changeTime.load(kRelaxed), randomChange.load(kRelaxed)};
}

VstInt32 ADelay::nextHalfPeriod() {
    // One reading of the rate for both, so the sweep's position grows by
    // exactly the length the gate counts down.
    const float rate = getSampleRate();
    return halfPeriodSamples(rate, sweep.nextPeriod(sweepSettings(), rate));
}
