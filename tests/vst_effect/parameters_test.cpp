// The parameters and the program bank as a host sees them, and the editor
// hook seen from a small recording editor.
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "engine/adelay.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"
#include "vst_editor/aeffguieditor.h"

namespace {

using ParametersTest = PluginTest;

// Comparing a text against this filler tells "nothing written" apart from "an empty text written",
// which the label column below relies on.
const std::string kUntouched(255, '#');  // what PluginTest::text holds when nothing is written

// One parameter index with the name and label it should report; a null field expects the buffer to
// stay kUntouched, while "" expects an empty string to have been written over it.
struct TextRow {
    VstInt32 index;
    const char* name;   // null: nothing written
    const char* label;  // null: nothing written; the switches write an empty label
    friend void PrintTo(const TextRow& row, std::ostream* out) { *out << "index " << row.index; }
};

class ParameterTextTest : public ParametersTest, public testing::WithParamInterface<TextRow> {};

// The fixture's text helper runs each opcode into the filled buffer, and a null expectation is
// swapped for kUntouched before comparing.
TEST_P(ParameterTextTest, NameAndLabel) {
    const TextRow& row = GetParam();
    EXPECT_EQ(text(effGetParamName, row.index), row.name ? row.name : kUntouched);
    EXPECT_EQ(text(effGetParamLabel, row.index), row.label ? row.label : kUntouched);
}

// Plain numbers: the indexes hosts see are the subject here.
INSTANTIATE_TEST_SUITE_P(Table, ParameterTextTest,
                         testing::Values(TextRow{0, "Depth", "amount"}, TextRow{1, "Speed", "amount"},
                                         TextRow{2, "Maximum Speed", "amount"}, TextRow{3, "Change Rate", "sec."},
                                         TextRow{4, "Random", ""}, TextRow{5, "Ping Pong", ""},
                                         TextRow{6, nullptr, nullptr}, TextRow{-1, nullptr, nullptr}));

// Indexes past the table and below it get no display text, and a value set on them is not kept:
// getParameter reads 0 even right after setting 0.7.
TEST_F(ParametersTest, UnknownIndexesHaveNoDisplayAndReadZero) {
    for (VstInt32 index : {VstInt32{kNumOscindaParams}, -1, 1000}) {
        EXPECT_EQ(text(effGetParamDisplay, index), kUntouched) << index;
        setParameter(index, 0.7f);
        EXPECT_EQ(getParameter(index), 0.0f) << index;
    }
}

// One value set on a fresh effect (Speed 0.5 and Maximum Speed 0.5 in force).
struct ValueRow {
    const char* name;
    VstInt32 index;
    float value;
    // The value getParameter returns afterwards; it equals the value set except for Random, which
    // becomes 0 or 1 with 0.5 counting as on, and Ping Pong, which always reads 0.
    float kept;
    // The exact display text, eight characters in every row, so 0.9f, stored as about
    // 0.8999999762, shows as "0.899999", cut rather than rounded.
    const char* display;
    friend void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.name; }
};

class ParameterValueTest : public ParametersTest, public testing::WithParamInterface<ValueRow> {};

TEST_P(ParameterValueTest, KeptValueAndDisplay) {
    const ValueRow& row = GetParam();
    setParameter(row.index, row.value);
    EXPECT_EQ(getParameter(row.index), row.kept);
    EXPECT_EQ(text(effGetParamDisplay, row.index), row.display);
}

INSTANTIATE_TEST_SUITE_P(Table, ParameterValueTest,
                         testing::Values(ValueRow{"depth", kDepthParam, 0.3f, 0.3f, "0.300000"},
                                         ValueRow{"depth_outside_range_kept", kDepthParam, 1.5f, 1.5f, "1.500000"},
                                         ValueRow{"speed_above_maximum", kSpeedParam, 0.9f, 0.9f, "0.899999"},
                                         ValueRow{"maximum_below_speed", kMaxSpeedParam, 0.25f, 0.25f, "0.250000"},
                                         ValueRow{"change_rate_0_is_1_5_s", kChangeRateParam, 0.0f, 0.0f, "1.500000"},
                                         ValueRow{"change_rate_half_is_9_s", kChangeRateParam, 0.5f, 0.5f, "9.000000"},
                                         ValueRow{"change_rate_1_is_16_5_s", kChangeRateParam, 1.0f, 1.0f, "16.50000"},
                                         ValueRow{"random_on_at_half", kRandomParam, 0.5f, 1.0f, "On"},
                                         ValueRow{"random_off_below_half", kRandomParam, 0.49f, 0.0f, "Off"},
                                         ValueRow{"ping_pong_ignored", kPingPongParam, 1.0f, 0.0f, "Disabled"}),
                         rowName<ValueRow>);

// The ordering rule on a fresh effect: engine 0.5 / 0.5, program record
// Speed 0.5 / Maximum Speed 0.8.
struct OrderingRow {
    const char* name;
    VstInt32 index;
    float value;
    float speed;
    // speed and maxSpeed are the values expected afterwards; redraw says whether exactly one
    // audioMasterUpdateDisplay call is expected.
    float maxSpeed;
    bool redraw;
    friend void PrintTo(const OrderingRow& row, std::ostream* out) { *out << row.name; }
};

class OrderingRuleTest : public ParametersTest, public testing::WithParamInterface<OrderingRow> {};

TEST_P(OrderingRuleTest, KeepsSpeedAboveMaximumSpeedAndAsksForARedraw) {
    const OrderingRow& row = GetParam();
    // Clearing drops the calls made during construction, so only calls caused by this one set are
    // counted.
    host.clear();
    setParameter(row.index, row.value);
    EXPECT_EQ(getParameter(kSpeedParam), row.speed);
    EXPECT_EQ(getParameter(kMaxSpeedParam), row.maxSpeed);
    const std::vector<HostCall> redraws = host.callsWithOpcode(audioMasterUpdateDisplay);
    ASSERT_EQ(redraws.size(), row.redraw ? 1u : 0u);
    if (row.redraw) {
        EXPECT_EQ(redraws[0].effect, effect);
    }
    EXPECT_EQ(host.calls.size(), redraws.size());  // nothing else is asked of the host
}

// Speed must end above Maximum Speed; values are floored to 0.05 first. Speed 0.0 becomes 0.05,
// which is not above 0.5, so Speed takes the record's Maximum Speed 0.8 and a redraw is asked.
// Maximum 0.9 is not below Speed 0.5, so it takes the record's Speed 0.5. Only a replacement asks
// for a redraw.
INSTANTIATE_TEST_SUITE_P(
    Table, OrderingRuleTest,
    testing::Values(OrderingRow{"speed_above_maximum", kSpeedParam, 0.9f, 0.9f, 0.5f, false},
                    OrderingRow{"speed_equal_takes_record_maximum", kSpeedParam, 0.5f, 0.8f, 0.5f, true},
                    OrderingRow{"speed_zero_floored_then_replaced", kSpeedParam, 0.0f, 0.8f, 0.5f, true},
                    OrderingRow{"speed_negative_floored_then_replaced", kSpeedParam, -3.0f, 0.8f, 0.5f, true},
                    OrderingRow{"maximum_below_speed", kMaxSpeedParam, 0.3f, 0.5f, 0.3f, false},
                    OrderingRow{"maximum_zero_floored", kMaxSpeedParam, 0.0f, 0.5f, 0.05f, false},
                    OrderingRow{"maximum_equal_takes_record_speed", kMaxSpeedParam, 0.5f, 0.5f, 0.5f, true},
                    OrderingRow{"maximum_above_takes_record_speed", kMaxSpeedParam, 0.9f, 0.5f, 0.5f, true}),
    rowName<OrderingRow>);

TEST_F(ParametersTest, DefaultProgramGivesHalfAndHalfThenAlternatesOnce) {
    // Construction applied program 0 over speeds of 0 and asked for a redraw.
    const std::vector<HostCall> redraws = host.callsWithOpcode(audioMasterUpdateDisplay);
    ASSERT_FALSE(redraws.empty());
    EXPECT_EQ(redraws[0].effect, effect);
    EXPECT_EQ(getParameter(kSpeedParam), 0.5f);
    EXPECT_EQ(getParameter(kMaxSpeedParam), 0.5f);

    // Speed 0.5 is applied first and is not above the engine's 0.5, so it becomes 0.8; Maximum 0.8
    // is then not below 0.8 and becomes 0.5. A second selection meets 0.8 / 0.5 and lands on 0.8 /
    // 0.5 again, so the values settle after one change. At construction, Speed 0.5 was above 0 and
    // kept, and 0.8 was replaced by 0.5.
    dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(getParameter(kSpeedParam), 0.8f);
    EXPECT_EQ(getParameter(kMaxSpeedParam), 0.5f);
    dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(getParameter(kSpeedParam), 0.8f);
    EXPECT_EQ(getParameter(kMaxSpeedParam), 0.5f);
}

// Speed is applied before Maximum Speed, so it is tested against the
// Maximum Speed of the program left behind.
TEST_F(ParametersTest, SelectingAProgramAppliesItsValuesSpeedFirst) {
    dispatch(effSetProgram, 0, 1);
    setParameter(kDepthParam, 0.7f);
    setParameter(kSpeedParam, 0.3f);
    setParameter(kMaxSpeedParam, 0.1f);
    setParameter(kChangeRateParam, 0.2f);
    setParameter(kRandomParam, 1.0f);
    dispatch(effSetProgram, 0, 0);  // engine back to 0.5 / 0.5
    EXPECT_EQ(getParameter(kDepthParam), 0.25f);
    EXPECT_EQ(getParameter(kRandomParam), 0.0f);

    // Values set while program 1 was current went into its record, which this selection reads
    // back.
    dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(dispatch(effGetProgram), 1);
    EXPECT_EQ(getParameter(kDepthParam), 0.7f);
    EXPECT_EQ(getParameter(kSpeedParam), 0.1f);     // 0.3 is not above 0.5: takes the record's 0.1
    EXPECT_EQ(getParameter(kMaxSpeedParam), 0.3f);  // 0.1 is not below 0.1: takes the record's 0.3
    EXPECT_EQ(getParameter(kChangeRateParam), 0.2f);
    EXPECT_EQ(getParameter(kRandomParam), 1.0f);
}

// Only the current name carries the number, program + 1, so program 3 reads "Init 4"; the indexed
// name is plain "Init".
TEST_F(ParametersTest, UnnamedProgramsAreNumberedOnlyForTheCurrentName) {
    for (VstInt32 program = 0; program < 16; ++program) {
        dispatch(effSetProgram, 0, program);
        EXPECT_EQ(text(effGetProgramName), "Init " + std::to_string(program + 1));
        EXPECT_EQ(text(effGetProgramNameIndexed, program), "Init");
        // A writable 64-character buffer checks only the return value: 1 for every index in 0..15.
        EXPECT_EQ(dispatch(effGetProgramNameIndexed, program, 0, std::string(64, ' ').data()), 1);
    }
    for (VstInt32 index : {16, -1}) {
        char buffer[64] = "untouched";
        // Out of range, the indexed read returns 0 and leaves the buffer as it was.
        EXPECT_EQ(dispatch(effGetProgramNameIndexed, index, 0, buffer), 0);
        EXPECT_STREQ(buffer, "untouched");
    }
}

TEST_F(ParametersTest, NamedProgramsReadTheirNameEverywhere) {
    dispatch(effSetProgram, 0, 3);
    char numbered[] = "Init 4";
    // A name identical to the numbered text is still stored, and from then on both opcodes return
    // it verbatim.
    dispatch(effSetProgramName, 0, 0, numbered);
    EXPECT_EQ(text(effGetProgramName), "Init 4");
    EXPECT_EQ(text(effGetProgramNameIndexed, 3), "Init 4");
    char mellow[] = "Mellow";
    dispatch(effSetProgramName, 0, 0, mellow);
    EXPECT_EQ(text(effGetProgramName), "Mellow");
    EXPECT_EQ(text(effGetProgramNameIndexed, 3), "Mellow");
    // Renaming program 3 leaves its neighbours unnamed.
    EXPECT_EQ(text(effGetProgramNameIndexed, 2), "Init");
    EXPECT_EQ(text(effGetProgramNameIndexed, 4), "Init");
}

// An editor that records what the effect tells it, and what the effect
// holds at that moment.
struct EditorNote {
    VstInt32 index;
    // The value passed to the editor's setParameter.
    float told;
    // What the effect's own getParameter returned inside that call, showing what it had already
    // settled.
    float kept;
};

// Built on an owning effect, so that effect's setParameter reaches the override below once per
// parameter it applies.
class RecordingEditor : public AEffGUIEditor {
public:
    explicit RecordingEditor(AudioEffect* owner) : AEffGUIEditor(owner) {}
    void setParameter(VstInt32 index, float value) override {
        // Reading the effect back inside the callback captures its state at notification time, not
        // after setParameter returns.
        notes.push_back({index, value, effect->getParameter(index)});
    }
    std::vector<EditorNote> notes;
};

struct HookRow {
    const char* name;
    VstInt32 index;
    float value;
    float told;
    float kept;
    friend void PrintTo(const HookRow& row, std::ostream* out) { *out << row.name; }
};

// Uses an ADelay built directly with a null host callback instead of the loaded module, so the
// editor can be attached to it.
class EditorHookTest : public testing::TestWithParam<HookRow> {};

// The editor is told the requested value (floored), after the effect has
// settled what it keeps.
TEST_P(EditorHookTest, TellsTheEditorOnceWithTheRequestedValue) {
    const HookRow& row = GetParam();
    ADelay effect(nullptr, 1);
    auto* editor = new RecordingEditor(&effect);  // owned by the effect from here
    effect.setParameter(row.index, row.value);
    ASSERT_EQ(editor->notes.size(), 1u);
    EXPECT_EQ(editor->notes[0].index, row.index);
    EXPECT_EQ(editor->notes[0].told, row.told);
    EXPECT_EQ(editor->notes[0].kept, row.kept);
}

// The editor is told the floored request, not the kept value: Speed 0.0 is told 0.05 yet kept as
// 0.8, Random 0.7 is kept as 1, and unknown index 42 is still told once while reading 0.
INSTANTIATE_TEST_SUITE_P(Table, EditorHookTest,
                         testing::Values(HookRow{"depth", kDepthParam, 0.3f, 0.3f, 0.3f},
                                         HookRow{"speed_floored_then_replaced", kSpeedParam, 0.0f, 0.05f, 0.8f},
                                         HookRow{"maximum_replaced", kMaxSpeedParam, 0.9f, 0.9f, 0.5f},
                                         HookRow{"change_rate", kChangeRateParam, 0.25f, 0.25f, 0.25f},
                                         HookRow{"random", kRandomParam, 0.7f, 0.7f, 1.0f},
                                         HookRow{"ping_pong", kPingPongParam, 1.0f, 1.0f, 0.0f},
                                         HookRow{"unknown_index", 42, 3.0f, 3.0f, 0.0f}),
                         rowName<HookRow>);

TEST(ProgramSelection, AppliesDepthSpeedMaximumChangeRateRandomInThatOrder) {
    ADelay effect(nullptr, 1);
    auto* editor = new RecordingEditor(&effect);
    effect.setProgram(2);
    // Exactly five notes: selecting a program reports Depth through Random and never Ping Pong.
    ASSERT_EQ(editor->notes.size(), 5u);
    // Program 2's stored values, as the editor is told them.
    const std::pair<VstInt32, float> applied[] = {{kDepthParam, 0.25f},
                                                  {kSpeedParam, 0.5f},
                                                  {kMaxSpeedParam, 0.8f},
                                                  {kChangeRateParam, 1.0f},
                                                  {kRandomParam, 0.0f}};
    for (std::size_t i = 0; i < std::size(applied); ++i) {
        EXPECT_EQ(editor->notes[i].index, applied[i].first) << i;
        EXPECT_EQ(editor->notes[i].told, applied[i].second) << i;
    }
    // Selection records the current program even though each apply went through setParameter.
    EXPECT_EQ(effect.getProgram(), 2);
}

}  // namespace
