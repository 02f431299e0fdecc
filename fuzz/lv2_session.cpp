/*
 * Plays one LV2 host session against a reference: the LV2 instance reads and writes a flat float
 * memory through the ports the input connects, while a fresh instance from the VST entry is driven
 * with the same controls and input and its results are written into a copy of that memory. Places
 * are offsets into that memory: whole audio buffers first, then single control floats. After each
 * run the two memories must match bit for bit. An activate that follows a run replaces the
 * reference with a new one.
 */
#include "fuzz/lv2_session.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fuzz/block_signal.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/output_rule.h"
#include "lv2/period_calls.h"
#include "lv2/port_values.h"

extern "C" AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster);

namespace {

// The only host answer the reference gets is version 2400 for audioMasterVersion; every other
// opcode gives 0.
VstIntPtr VSTCALLBACK referenceHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// Only these three ports are forced onto whole audio buffers in connect and must all be connected
// before the reference processes audio.
bool isAudioPort(std::uint32_t port) {
    return port == kInputPort || port == kFirstOutputPort || port == kSecondOutputPort;
}

// A sample rate every host may run at: the plug-in must take it.
bool ordinaryRate(double rate) { return rate >= 1.0 && rate <= 1e7; }

}  // namespace

// Byte 0 disconnects. Other bytes cycle through the places: byte 1 gives offset 0, the first
// buffer; byte kAudioBuffers + 1 gives the first control float at kAudioBuffers * kAudioFrames.
std::ptrdiff_t Lv2Session::placeOf(std::uint8_t b) {
    if (b == 0) return kNowhere;
    const int place = (b - 1) % (kAudioBuffers + kControlPlaces);
    if (place < kAudioBuffers) return static_cast<std::ptrdiff_t>(place * kAudioFrames);
    return static_cast<std::ptrdiff_t>(kAudioBuffers * kAudioFrames) + (place - kAudioBuffers);
}

// The rate comes from the input, so NaN, infinities and zero reach instantiate; a refusal there
// fails only inside ordinaryRate (NaN compares false and is exempt), and otherwise the session
// plays nothing.
Lv2Session::Lv2Session(FuzzInput& input) : memory(kMemoryFloats, 0.0f) {
    for (std::ptrdiff_t& connection : connections) connection = kNowhere;
    sampleRate = static_cast<double>(input.readFloat());
    descriptor = lv2_descriptor(0);
    if (descriptor == nullptr || lv2_descriptor(1) != nullptr) fuzzFailure("the binary does not describe one plug-in");
    handle = descriptor->instantiate(descriptor, sampleRate, "", nullptr);
    if (handle == nullptr) {
        if (ordinaryRate(sampleRate)) fuzzFailure("no instance at %g Hz", sampleRate);
        return;
    }
    startReference();
}

// closeReference tolerates a null reference, so an instance that never started is still handled
// here.
Lv2Session::~Lv2Session() {
    if (handle != nullptr) descriptor->cleanup(handle);
    closeReference();
}

void Lv2Session::startReference() {
    reference = VSTPluginMain(referenceHost);
    if (reference == nullptr) fuzzFailure("the VST entry gave no instance");
    reference->dispatcher(reference, effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    // held and passed both start at each port's starting value, so the first run sends the
    // reference only the values that differ from it.
    for (int row = 0; row < kNumControlInputs; ++row) {
        held[row] = startingValueOfPort(kControlInputs[row]);
        passed[row] = held[row];
    }
    fade = BypassFade(static_cast<float>(sampleRate));
    enabled = true;
    ranSinceStart = false;
}

void Lv2Session::closeReference() {
    if (reference != nullptr) reference->dispatcher(reference, effClose, 0, 0, nullptr, 0.0f);
    reference = nullptr;
}

// The instance is activated before the first operation and deactivated after the last, whatever
// the input does in between.
void Lv2Session::play(FuzzInput& input, const OperationTable& operations) {
    if (handle == nullptr) return;
    descriptor->activate(handle);
    while (!input.empty()) playOne(operations.pick(input.readByte()), input);
    descriptor->deactivate(handle);
}

void Lv2Session::playOne(HostOperation operation, FuzzInput& input) {
    switch (operation) {
    case HostOperation::kLv2Connect: {
        const auto port = static_cast<std::uint32_t>(input.readInt32());
        connect(port, input.readByte());
        break;
    }
    case HostOperation::kLv2SetValue: {
        const std::ptrdiff_t place = placeOf(input.readByte());
        const float value = input.readFloat();
        // A write to a place is seen only at the next run, by both sides.
        if (place != kNowhere) memory[static_cast<std::size_t>(place)] = value;
        break;
    }
    case HostOperation::kLv2Run: run(input); break;
    case HostOperation::kLv2Activate: activate(); break;
    // Unlike activate, a deactivate leaves the reference as it is.
    case HostOperation::kLv2Deactivate: descriptor->deactivate(handle); break;
    default: break;
    }
}

void Lv2Session::connect(std::uint32_t port, std::uint8_t place) {
    std::ptrdiff_t offset = placeOf(place);
    // An audio port gets an audio buffer, as the host promises: a run reads
    // and writes all its frames there.
    if (isAudioPort(port) && offset >= static_cast<std::ptrdiff_t>(kAudioBuffers * kAudioFrames))
        offset = static_cast<std::ptrdiff_t>((place % kAudioBuffers) * kAudioFrames);
    // A disconnect passes null to the plug-in. Only ports below kNumOscindaLv2Ports are recorded;
    // higher port numbers still reach connect_port.
    float* data = offset == kNowhere ? nullptr : memory.data() + offset;
    descriptor->connect_port(handle, port, data);
    if (port < kNumOscindaLv2Ports) connections[port] = offset;
}

// A run since the last start restarts the reference, so its filters and history begin again along
// with the LV2 instance's.
void Lv2Session::activate() {
    // A run since the last start: the history is gone, a new effect runs.
    if (ranSinceStart) {
        closeReference();
        startReference();
    }
    descriptor->activate(handle);
}

void Lv2Session::run(FuzzInput& input) {
    const std::uint32_t frames = input.readFrameCount();
    const BlockSignal signal = BlockSignal::read(input);
    if (connected(kInputPort) != kNowhere) {
        std::vector<float> block(frames);
        signal.fill(block);
        std::copy(block.begin(), block.end(), memory.begin() + connected(kInputPort));
    }
    // The copy is taken after the input is written, so both sides start from the same memory. The
    // reference runs before the LV2 run, which overwrites memory in place.
    expected = memory;
    runReference(expected, frames);
    descriptor->run(handle, frames);
    // The comparison is bitwise: -0 against 0, or two NaNs with different bits, count as
    // differences. The loop reports the first float that differs.
    if (std::memcmp(memory.data(), expected.data(), memory.size() * sizeof(float)) == 0) return;
    for (std::size_t i = 0; i < memory.size(); ++i) {
        if (std::memcmp(&memory[i], &expected[i], sizeof(float)) == 0) continue;
        fuzzFailure(
            "after a run of %u frames the host's float %zu (buffer %zu, frame %zu) is %.9g; the VST module "
            "gives %.9g",
            frames, i, i / kAudioFrames, i % kAudioFrames, static_cast<double>(memory[i]),
            static_cast<double>(expected[i]));
    }
}

void Lv2Session::passChanges(const std::vector<float>& place) {
    for (int row = 0; row < kNumControlInputs; ++row) {
        const ControlInput& port = kControlInputs[row];
        if (connected(port.port) == kNowhere) continue;
        const float value = place[static_cast<std::size_t>(connected(port.port))];
        if (std::isnan(value)) continue;
        // A toggle is on only above 0, so -0.0 and 0.5 give 0 and 1. Other controls are clamped to
        // their range. A NaN leaves the held value as it was.
        if (port.kind == ControlKind::kToggle)
            held[row] = value > 0.0f ? 1.0f : 0.0f;
        else
            held[row] = std::fmin(std::fmax(value, port.minimum), port.maximum);
    }
    for (int row = 0; row < kNumControlInputs; ++row) {
        const ControlInput& port = kControlInputs[row];
        // Max speed is sent only together with speed: periodCallsFor compares both held values
        // with the reference's current ones and gives the calls to make, applied in its order.
        if (port.parameter == kMaxSpeedParam) continue;
        if (port.parameter == kSpeedParam) {
            const PeriodCalls periods =
                periodCallsFor(held[kSpeedParam], held[kMaxSpeedParam], reference->getParameter(reference, kSpeedParam),
                               reference->getParameter(reference, kMaxSpeedParam));
            for (int call = 0; call < periods.count; ++call)
                reference->setParameter(reference, periods.calls[call].parameter, periods.calls[call].value);
            continue;
        }
        if (held[row] == passed[row]) continue;
        passed[row] = held[row];
        reference->setParameter(reference, port.parameter, held[row]);
    }
    // Unconnected, on; NaN keeps it.
    if (connected(kEnabledPort) == kNowhere) {
        enabled = true;
    } else {
        const float value = place[static_cast<std::size_t>(connected(kEnabledPort))];
        if (!std::isnan(value)) enabled = value > 0.0f;
    }
    fade.setEnabled(enabled);
}

void Lv2Session::runReference(std::vector<float>& place, std::uint32_t frames) {
    ranSinceStart = true;
    passChanges(place);
    for (const ControlOutput& port : kControlOutputs)
        if (connected(port.port) != kNowhere)
            place[static_cast<std::size_t>(connected(port.port))] = reference->getParameter(reference, port.parameter);

    // With any audio port unconnected the reference processes nothing, though the control outputs
    // above are still written.
    if (connected(kInputPort) == kNowhere || connected(kFirstOutputPort) == kNowhere ||
        connected(kSecondOutputPort) == kNowhere)
        return;
    // Separate buffers of exactly the run's length.
    inputCopy.assign(place.begin() + connected(kInputPort), place.begin() + connected(kInputPort) + frames);
    firstOut.assign(frames, 0.0f);
    secondOut.assign(frames, 0.0f);
    // The rule is taken from the input and depth before processing, then applied to each output.
    // The bypass fade mixes afterwards. When both outputs share one place, the second copy wins.
    const OutputRule rule =
        OutputRule::before(inputCopy.data(), frames, reference->getParameter(reference, kDepthParam));
    float* inputs[] = {inputCopy.data()};
    float* outputs[] = {firstOut.data(), secondOut.data()};
    reference->processReplacing(reference, inputs, outputs, static_cast<VstInt32>(frames));
    rule.check(firstOut.data(), frames, "first");
    rule.check(secondOut.data(), frames, "second");
    fade.mix(inputCopy.data(), firstOut.data(), secondOut.data(), frames);
    std::copy(firstOut.begin(), firstOut.end(), place.begin() + connected(kFirstOutputPort));
    std::copy(secondOut.begin(), secondOut.end(), place.begin() + connected(kSecondOutputPort));
}
