// Every text the plug-in writes for the host stays inside the buffer size
// hosts allocate for it, terminator included, whatever state it describes.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/adelay.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"

namespace {

// The buffer and its slack are filled with this byte first. Any byte the plug-in writes past the
// buffer shows as a change, unless it writes this same value.
constexpr unsigned char kSentinel = 0x7F;
// An overrun of up to 32 bytes is caught; a longer one is only caught within these bytes.
constexpr std::size_t kSlack = 32;  // bytes past the buffer that must stay untouched

// Declared early so that TextBoundsRow's prepare can take a TextBoundsTest& before the class is
// defined.
class TextBoundsTest;

struct TextBoundsRow {
    std::string name;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    // The size of the buffer a host gives for this opcode. The text and its terminator may fill it
    // exactly, but must not pass it.
    int bufferSize;
    std::string expected;                          // the whole text
    std::function<void(TextBoundsTest&)> prepare;  // state to describe, or null
};

class TextBoundsTest : public PluginTest, public testing::WithParamInterface<TextBoundsRow> {
public:
    // These are public so the rows' lambdas, which are not members, can call them on the fixture.
    void set(VstInt32 index, float value) { setParameter(index, value); }
    void selectProgram(VstInt32 program) { dispatch(effSetProgram, 0, program); }
    // The program is selected first, because effSetProgramName names the current program. The name
    // is taken by value so that data() can hand on a non-const pointer.
    void nameProgram(VstInt32 program, std::string name) {
        selectProgram(program);
        dispatch(effSetProgramName, 0, 0, name.data());
    }
};

TEST_P(TextBoundsTest, WritesTheWholeTextAndNothingPastTheBuffer) {
    const TextBoundsRow& row = GetParam();
    // prepare runs before the buffer exists, so nothing it does can touch the sentinel bytes.
    if (row.prepare) row.prepare(*this);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(row.bufferSize) + kSlack, kSentinel);
    dispatch(row.opcode, row.index, row.value, buffer.data());

    // memchr searches the slack too, so a terminator written past the buffer is still found. The
    // next check then reports it as outside the buffer, not as missing.
    const auto* end = static_cast<const unsigned char*>(std::memchr(buffer.data(), '\0', buffer.size()));
    ASSERT_NE(end, nullptr) << "no terminator";
    // end - data is the text's length. For "Init 1" the terminator sits at 6, which must be below
    // bufferSize.
    EXPECT_LT(end - buffer.data(), row.bufferSize) << "terminator outside the buffer";
    // The string is read up to the terminator that the ASSERT above has found inside the vector.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), row.expected);
    for (std::size_t i = static_cast<std::size_t>(row.bufferSize); i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], kSentinel) << "byte " << i << " past the buffer was written";
}

// This name is longer than a program-name buffer, so naming a program with it tests the cut. The
// expected text is then kVstMaxProgNameLen - 1 of its n's.
const std::string kLongName(40, 'n');

// The display rows push values past what fits. Depth -9999999 shows as "-999999." and 1e30 as
// "Huge!", and each must still end inside kVstMaxParamStrLen.
INSTANTIATE_TEST_SUITE_P(
    EveryTextOpcode, TextBoundsTest,
    testing::Values(
        TextBoundsRow{"ProgramNameNumbered", effGetProgramName, 0, 0, kVstMaxProgNameLen, "Init 1", nullptr},
        TextBoundsRow{"LastProgramNameNumbered", effGetProgramName, 0, 0, kVstMaxProgNameLen, "Init 16",
                      [](TextBoundsTest& test) { test.selectProgram(15); }},
        TextBoundsRow{"ProgramNameCutToItsBuffer", effGetProgramName, 0, 0, kVstMaxProgNameLen,
                      std::string(kVstMaxProgNameLen - 1, 'n'),
                      [](TextBoundsTest& test) { test.nameProgram(0, kLongName); }},
        TextBoundsRow{"IndexedProgramNameCut", effGetProgramNameIndexed, 7, 0, kVstMaxProgNameLen,
                      std::string(kVstMaxProgNameLen - 1, 'n'),
                      [](TextBoundsTest& test) { test.nameProgram(7, kLongName); }},
        TextBoundsRow{"IndexedProgramNameStored", effGetProgramNameIndexed, 15, 0, kVstMaxProgNameLen, "Init", nullptr},
        TextBoundsRow{"LongestParameterName", effGetParamName, kMaxSpeedParam, 0, kVstExtMaxParamStrLen,
                      "Maximum Speed", nullptr},
        TextBoundsRow{"ChangeRateName", effGetParamName, kChangeRateParam, 0, kVstExtMaxParamStrLen, "Change Rate",
                      nullptr},
        TextBoundsRow{"DepthLabel", effGetParamLabel, kDepthParam, 0, kVstMaxParamStrLen, "amount", nullptr},
        TextBoundsRow{"ChangeRateLabel", effGetParamLabel, kChangeRateParam, 0, kVstMaxParamStrLen, "sec.", nullptr},
        TextBoundsRow{"RandomLabelEmpty", effGetParamLabel, kRandomParam, 0, kVstMaxParamStrLen, "", nullptr},
        TextBoundsRow{"PingPongLabelEmpty", effGetParamLabel, kPingPongParam, 0, kVstMaxParamStrLen, "", nullptr},
        TextBoundsRow{"NegativeDepthDisplay", effGetParamDisplay, kDepthParam, 0, kVstMaxParamStrLen, "-999999.",
                      [](TextBoundsTest& test) { test.set(kDepthParam, -9999999.0f); }},
        TextBoundsRow{"HugeDepthDisplay", effGetParamDisplay, kDepthParam, 0, kVstMaxParamStrLen, "Huge!",
                      [](TextBoundsTest& test) { test.set(kDepthParam, 1e30f); }},
        TextBoundsRow{"LargeSpeedDisplay", effGetParamDisplay, kSpeedParam, 0, kVstMaxParamStrLen, "1234567.",
                      [](TextBoundsTest& test) {
                          // Maximum Speed is lowered to 0.05 first, so this row shows a Speed far
                          // above Maximum Speed.
                          test.set(kMaxSpeedParam, 0.05f);
                          test.set(kSpeedParam, 1234567.0f);
                      }},
        TextBoundsRow{"ChangeTimeDisplay", effGetParamDisplay, kChangeRateParam, 0, kVstMaxParamStrLen, "16.50000",
                      nullptr},
        TextBoundsRow{"RandomDisplay", effGetParamDisplay, kRandomParam, 0, kVstMaxParamStrLen, "Off", nullptr},
        TextBoundsRow{"PingPongDisplay", effGetParamDisplay, kPingPongParam, 0, kVstMaxParamStrLen, "Disabled",
                      nullptr},
        TextBoundsRow{"EffectName", effGetEffectName, 0, 0, kVstMaxEffectNameLen, "Oscinda", nullptr},
        TextBoundsRow{"VendorString", effGetVendorString, 0, 0, kVstMaxVendorStrLen, "Zelmora", nullptr},
        TextBoundsRow{"ProductString", effGetProductString, 0, 0, kVstMaxProductStrLen, "Oscinda", nullptr}),
    rowName<TextBoundsRow>);

}  // namespace
