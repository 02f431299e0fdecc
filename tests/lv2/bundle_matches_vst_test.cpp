// The LV2 bundle sounds like the VST module bit for bit: the same scenes of
// control changes, through lilv and through the module given the same
// changes at the same frames in port order (the two periods in the order the
// adapter passes them), give the same two outputs and the same speeds in use
// after every block, whatever the blocks.
#include <gtest/gtest.h>

#include "tests/lv2/scene_render.h"
#include "tests/support/row_name.h"

namespace {

const Scene kScenes[] = {
    {"FirstProgramUntouched", 44100.0f, 132300, {}},
    // Every control; the periods reversed (Speed below Maximum Speed) and
    // back; a switch set to what it holds, and Ping Pong, which changes
    // nothing.
    {"EveryControlMoves",
     44100.0f,
     250000,
     {{0, "depth", 0.1f},
      {30000, "max_speed", 0.06f},
      {50000, "speed", 0.2f},
      {70000, "change_rate", 0.0f},
      {90000, "depth", 0.7f},
      {110000, "speed", 0.05f},
      {130000, "max_speed", 0.3f},
      {150000, "speed", 0.9f},
      {170000, "ping_pong", 1.0f},
      {190000, "change_rate", 0.4f},
      {210000, "random", 0.0f},
      {230000, "depth", 0.0f}}},
    // Both periods in one run: lowered (Maximum Speed passed first), then
    // reversed, then equal (one steady rate), then apart again.
    {"BothSpeedsInOneRun",
     44100.0f,
     200000,
     {{0, "speed", 0.09f},
      {0, "max_speed", 0.06f},
      {0, "depth", 0.0f},
      {60000, "speed", 0.12f},
      {60000, "max_speed", 0.6f},
      {100000, "speed", 0.6f},
      {140000, "max_speed", 0.07f},
      {140000, "speed", 0.3f}}},
    {"FastGateAt96000",
     96000.0f,
     300000,
     {{0, "depth", 0.0f},
      {0, "speed", 0.07f},
      {0, "max_speed", 0.05f},
      {0, "change_rate", 0.0f},
      {100000, "speed", 1.0f},
      {200000, "change_rate", 0.3f}}},
    {"SlowSweepAt8000", 8000.0f, 60000, {{0, "max_speed", 0.05f}, {0, "speed", 1.0f}, {20000, "depth", 0.4f}}},
};

struct BlockRow {
    std::string name;
    BlockSizes sizes;
    friend void PrintTo(const BlockRow& row, std::ostream* out) { *out << row.name; }
};

const BlockRow kBlocks[] = {
    {"Blocks256", [](int) { return 256u; }},
    {"OneFrameBlocks", [](int) { return 1u; }},
    // Sizes that put phase edges anywhere in a block.
    {"BlocksOfAnySize", [](int block) { return static_cast<std::uint32_t>(64 + (block * 977) % 4000); }},
    // An empty run before every block: the changes reach the effect there.
    {"EmptyRunsBetween", [](int block) { return block % 2 == 0 ? 0u : 700u; }},
};

class BundleMatchesVstModule : public testing::TestWithParam<std::tuple<Scene, BlockRow>> {};

TEST_P(BundleMatchesVstModule, OutputsAndSpeedsInUse) {
    const auto& [scene, blocks] = GetParam();
    const Rendered lv2 = renderThroughBundle(scene, blocks.sizes);
    const Rendered vst = renderThroughVstModule(scene, blocks.sizes);
    EXPECT_EQ(firstDifference(vst.first, lv2.first), "") << "output 1";
    EXPECT_EQ(firstDifference(vst.second, lv2.second), "") << "output 2";
    EXPECT_EQ(firstDifference(vst.speedInUse, lv2.speedInUse), "") << "speed in use, by block";
    EXPECT_EQ(firstDifference(vst.maxSpeedInUse, lv2.maxSpeedInUse), "") << "maximum speed in use, by block";
}

std::string sceneAndBlocks(const testing::TestParamInfo<std::tuple<Scene, BlockRow>>& row) {
    return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, BundleMatchesVstModule,
                         testing::Combine(testing::ValuesIn(kScenes), testing::ValuesIn(kBlocks)), sceneAndBlocks);

// The LV2 in-place contract: an output over the input gives what separate
// buffers give (the VST rules for one shared buffer would not).
struct SharingRow {
    std::string name;
    BufferSharing sharing;
    friend void PrintTo(const SharingRow& row, std::ostream* out) { *out << row.name; }
};

class BundleInPlace : public testing::TestWithParam<SharingRow> {};

TEST_P(BundleInPlace, SameAsSeparateBuffers) {
    const Scene& scene = kScenes[1];
    const BlockSizes sizes = [](int block) { return static_cast<std::uint32_t>(1 + (block * 1553) % 3000); };
    const Rendered separate = renderThroughBundle(scene, sizes);
    const Rendered shared = renderThroughBundle(scene, sizes, GetParam().sharing);
    EXPECT_EQ(firstDifference(separate.first, shared.first), "") << "output 1";
    EXPECT_EQ(firstDifference(separate.second, shared.second), "") << "output 2";
}

INSTANTIATE_TEST_SUITE_P(Sharing, BundleInPlace,
                         testing::Values(SharingRow{"InputIsFirstOutput", BufferSharing::kInputIsFirstOutput},
                                         SharingRow{"InputIsSecondOutput", BufferSharing::kInputIsSecondOutput}),
                         rowName<SharingRow>);

}  // namespace
