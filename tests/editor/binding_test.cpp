// How the panel shows the effect's parameters and how its read-outs write
// them, for every index in both directions.
#include <limits>

#include "editor/panel_layout.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/row_name.h"

namespace {

// Parameter value p set by the host; what each control of that index holds.
struct MappingRow {
    std::string name;
    VstInt32 index;
    float parameter;
    float control;  // slider or button value
    float readout;  // read-out value; -1: the index has no read-out
    const char* text;
    // Prints only the row's name, so a failure names its row instead of dumping the row's fields.
    friend void PrintTo(const MappingRow& row, std::ostream* out) { *out << row.name; }
};

class MappingTest : public EditorTest, public testing::WithParamInterface<MappingRow> {};

TEST_P(MappingTest, AtOpenAndAfterAHostChange) {
    const MappingRow& row = GetParam();
    // Both orders: the value in place when the panel opens, and the value
    // the host sets while it is open.
    if (row.index == kSpeedParam) setParameter(kMaxSpeedParam, 0.05f);
    // The other parameter of the pair is set first, so that the row's value is kept as set; the
    // assertion below checks this.
    if (row.index == kMaxSpeedParam) setParameter(kSpeedParam, 1.0f);
    setParameter(row.index, row.parameter);
    ASSERT_EQ(getParameter(row.index), row.parameter) << "the effect kept another value";
    for (bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst ? "set while open" : "set before open");
        if (openFirst) {
            dispatch(effEditClose);
            // While the panel is closed, the parameter moves to a different value (0.6 when the
            // row's is 0.5). The reopened panel then starts elsewhere, and only the host's change
            // made while it is open can bring the controls to the row's values.
            setParameter(row.index, 0.5f == row.parameter ? 0.6f : 0.5f);
            openPanel();
            setParameter(row.index, row.parameter);
        } else {
            openPanel();
        }
        // Random is shown by the on-off button; every other index is looked up as a slider tagged
        // with its parameter index.
        CControl* shown = row.index == kRandomParam ? static_cast<CControl*>(button()) : slider(row.index);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getValue(), row.control);
        // Random rows carry -1, so only indexes that have a read-out check its value and text.
        if (row.readout >= 0.0f) {
            EXPECT_EQ(readout(row.index)->getValue(), row.readout);
            EXPECT_EQ(readoutText(row.index), row.text);
        }
    }
    // The control value leads back to the parameter, up to float rounding.
    EXPECT_FLOAT_EQ(parameterValueFor(row.index, row.control), row.parameter);
}

// Depth, Speed, Maximum Speed and the button all show 1 - p on their control, while Change Rate
// shows p. Every read-out holds p except Change Rate's, which holds 1 - p. For example, Depth at
// 0.25 gives slider 0.75, read-out 0.25 and text 75.
INSTANTIATE_TEST_SUITE_P(
    EveryIndex, MappingTest,
    testing::Values(MappingRow{"DepthZeroAtTheTop", kDepthParam, 0.0f, 1.0f, 0.0f, "100"},
                    MappingRow{"DepthOneAtTheBottom", kDepthParam, 1.0f, 0.0f, 1.0f, "0"},
                    MappingRow{"DepthQuarter", kDepthParam, 0.25f, 0.75f, 0.25f, "75"},
                    MappingRow{"DepthHalf", kDepthParam, 0.5f, 0.5f, 0.5f, "50"},
                    MappingRow{"SpeedHalfSecondIsTwoHertz", kSpeedParam, 0.5f, 0.5f, 0.5f, "2.000"},
                    MappingRow{"SpeedOneSecondIsOneHertz", kSpeedParam, 1.0f, 0.0f, 1.0f, "1.000"},
                    MappingRow{"MaximumSpeedTenHertz", kMaxSpeedParam, 0.1f, 0.9f, 0.1f, "10.00"},
                    MappingRow{"MaximumSpeedFloorIsTwentyHertz", kMaxSpeedParam, 0.05f, 0.95f, 0.05f, "20.00"},
                    MappingRow{"ChangeRateZeroAtTheBottom", kChangeRateParam, 0.0f, 0.0f, 1.0f, "0.10"},
                    MappingRow{"ChangeRateOneAtTheTop", kChangeRateParam, 1.0f, 1.0f, 0.0f, "15.1"},
                    MappingRow{"ChangeRateHalfTruncates", kChangeRateParam, 0.5f, 0.5f, 0.5f, "7.59"},
                    MappingRow{"RandomOnShowsOn", kRandomParam, 1.0f, 0.0f, -1.0f, ""},
                    MappingRow{"RandomOffShowsOff", kRandomParam, 0.0f, 1.0f, -1.0f, ""}),
    rowName<MappingRow>);

struct TextRow {
    std::string name;
    void (*convert)(float, char*);
    float value;
    const char* text;
    friend void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }
};

class ReadoutTextTest : public testing::TestWithParam<TextRow> {};

TEST_P(ReadoutTextTest, Writes) {
    // The buffer uses the read-out's own text size and starts empty, so a converter that writes
    // nothing fails the comparison.
    char text[CParamDisplay::kTextSize] = "";
    GetParam().convert(GetParam().value, text);
    EXPECT_STREQ(text, GetParam().text);
}

// Inputs outside 0 to 1: negatives, a huge value, NaN, zero and a tiny speed, each paired with the
// text its converter writes.
INSTANTIATE_TEST_SUITE_P(Converters, ReadoutTextTest,
                         testing::Values(TextRow{"DepthJustUnderNinetyThreeTruncates", depthToText, 0.07f, "92"},
                                         TextRow{"DepthNegativeAboveHundred", depthToText, -0.5f, "150"},
                                         TextRow{"DepthHugeSaturates", depthToText, -1e30f, "2147483647"},
                                         TextRow{"DepthNaN", depthToText, std::numeric_limits<float>::quiet_NaN(), "0"},
                                         TextRow{"SpeedOfZeroOverflows", speedToText, 0.0f, "Huge!"},
                                         TextRow{"SpeedTinyOverflows", speedToText, 1e-9f, "Huge!"},
                                         TextRow{"SpeedNegative", speedToText, -0.5f, "-2.00"},
                                         TextRow{"ChangeTimeOutsideTheRange", changeTimeToText, -1.0f, "30.1"}),
                         rowName<TextRow>);

TEST_F(EditorTest, UpdatesForIndexesWithoutControlsChangeNothing) {
    openPanel();
    const float before[] = {slider(kDepthParam)->getValue(), slider(kChangeRateParam)->getValue(),
                            button()->getValue()};
    // Ping-pong has no control, kNumOscindaParams is one past the last index, and -1 and 1000 are
    // out of range; none of them may move the sliders or the button.
    for (VstInt32 index : {VstInt32{kPingPongParam}, VstInt32{kNumOscindaParams}, -1, 1000}) setParameter(index, 0.9f);
    EXPECT_EQ(slider(kDepthParam)->getValue(), before[0]);
    EXPECT_EQ(slider(kChangeRateParam)->getValue(), before[1]);
    EXPECT_EQ(button()->getValue(), before[2]);
}

}  // namespace
