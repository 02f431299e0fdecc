// A scene of control changes rendered two ways, for bit comparisons: through
// the LV2 bundle (lilv), and through the VST module given the same changes
// as a VST host gives them: at the same frames, each changed value passed to
// setParameter in port order, the two periods in the order the adapter
// passes them.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/lv2/lilv_host.h"

// A control input's new value, in force from frame on.
struct PortChange {
    std::uint32_t frame;
    std::string symbol;
    float value;
};

struct Scene {
    std::string name;
    float sampleRate;
    std::uint32_t frames;
    std::vector<PortChange> changes;  // frames not decreasing
    friend void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }
};

// The frames of the block with that number; a block also ends where a change
// comes, as hosts split a cycle at automation points. 0 makes an empty run.
using BlockSizes = std::function<std::uint32_t(int block)>;

// How the LV2 instance's audio ports share buffers.
enum class BufferSharing { kSeparate, kInputIsFirstOutput, kInputIsSecondOutput };

struct Rendered {
    std::vector<float> first;
    std::vector<float> second;
    // After each block: the speeds the instance reports (LV2) or the effect
    // answers (VST).
    std::vector<float> speedInUse;
    std::vector<float> maxSpeedInUse;
};

// Input samples in -1..1 from a 32-bit linear congruential sequence.
std::vector<float> noiseInput(std::uint32_t frames);

Rendered renderThroughBundle(const Scene& scene, const BlockSizes& sizes,
                             BufferSharing sharing = BufferSharing::kSeparate);
// The same with an input of the caller's, scene.frames long.
Rendered renderThroughBundle(const Scene& scene, const BlockSizes& sizes, BufferSharing sharing,
                             std::vector<float> input);
Rendered renderThroughVstModule(const Scene& scene, const BlockSizes& sizes);

// "" when both are the same bit for bit, else where they first differ.
std::string firstDifference(const std::vector<float>& expected, const std::vector<float>& actual);
