// The DSP binary's one export: the descriptor LV2 hosts ask for, whose
// functions reach an OscindaLv2Instance. Every function takes whatever a host
// passes (null handles, odd indexes) without crashing, and makes its call
// through withinBoundary: nothing thrown reaches the host, which gets the
// answer that changes nothing (no instance, silence from a run).
#include <lv2/core/lv2.h>

#include <cstdint>
#include <ctime>

#include "common/call_boundary.h"
#include "lv2/oscinda_lv2_instance.h"

namespace {

OscindaLv2Instance* instanceOf(LV2_Handle handle) { return static_cast<OscindaLv2Instance*>(handle); }

// The plug-in needs no host feature, so the features are not read. The
// random change lengths start from the clock, as the VST module's do.
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const*) {
    return withinBoundary(
        [&]() -> LV2_Handle {
            return OscindaLv2Instance::create(sampleRate, static_cast<std::uint32_t>(std::time(nullptr)));
        },
        []() -> LV2_Handle { return nullptr; });
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    if (handle != nullptr) withinBoundary([&] { instanceOf(handle)->connect(port, data); }, [] {});
}

void activate(LV2_Handle handle) {
    if (handle != nullptr) withinBoundary([&] { instanceOf(handle)->activate(); }, [] {});
}

void run(LV2_Handle handle, uint32_t frames) {
    if (handle == nullptr) return;
    OscindaLv2Instance* instance = instanceOf(handle);
    withinBoundary([&] { instance->run(frames); }, [&] { instance->silenceOutputs(frames); });
}

// Nothing to stop: the effect holds no resource that a run uses.
void deactivate(LV2_Handle) {}

void cleanup(LV2_Handle handle) {
    withinBoundary([&] { delete instanceOf(handle); }, [] {});
}

// No extension: every value lives in a control port.
const void* extensionData(const char*) { return nullptr; }

const LV2_Descriptor kDescriptor = {
    OSCINDA_LV2_URI, instantiate, connectPort, activate, run, deactivate, cleanup, extensionData,
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) { return index == 0 ? &kDescriptor : nullptr; }
