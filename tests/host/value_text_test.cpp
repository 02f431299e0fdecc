// The number texts hosts and the editor show: eight characters, truncated,
// cut to the caller's length.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/number_text.h"
#include "tests/host/probe_effect.h"

namespace {

// Converts into a buffer whose bytes past the terminator must stay untouched.
std::string floatText(float value, VstInt32 maxLen) {
    // Every byte starts as '#', so any byte written past text[maxLen] shows up in the check below.
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    floatToText(value, buffer, maxLen);
    // The check starts at maxLen + 1 because text[maxLen] may hold the terminator. For maxLen 0
    // only buffer[0] may change.
    for (std::size_t i = static_cast<std::size_t>(maxLen) + 1; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '#') << "wrote past text[maxLen] for " << value;
    // The string ends at the first '\0', so this also requires floatToText to terminate inside the
    // buffer. For maxLen 0 the row expects "", which means a terminator at buffer[0].
    return buffer;
}

// Every length5 and length4 text is the first five or four characters of length8: the text is
// composed once and then cut. Cutting "Huge!" to four gives "Huge".
struct FloatRow {
    float value;
    const char* length8;
    const char* length5;
    const char* length4;
};

// The digits are truncated, not rounded. For example 0.7f is slightly below 0.7, so it gives
// "0.699999", and cutting that to five gives "0.699", not "0.700". -9999999 is the last negative
// value still shown as digits; -10000000 already gives "Huge!".
const FloatRow kComposedTexts[] = {
    {0.0f, "0.000000", "0.000", "0.00"},        {0.05f, "0.050000", "0.050", "0.05"},
    {0.5f, "0.500000", "0.500", "0.50"},        {0.7f, "0.699999", "0.699", "0.69"},
    {1.3333f, "1.333299", "1.333", "1.33"},     {9.99f, "9.989999", "9.989", "9.98"},
    {15.1f, "15.10000", "15.10", "15.1"},       {20.0f, "20.00000", "20.00", "20.0"},
    {100.0f, "100.0000", "100.0", "100."},      {-1.5f, "-1.50000", "-1.50", "-1.5"},
    {1234567.0f, "1234567.", "12345", "1234"},  {12345678.0f, "2345678.", "23456", "2345"},
    {-9999999.0f, "-999999.", "-9999", "-999"}, {-10000000.0f, "Huge!", "Huge!", "Huge"},
    {100000000.0f, "Huge!", "Huge!", "Huge"},
};

TEST(FloatToText, ComposesEightCharactersThenCutsToTheCallersLength) {
    for (const FloatRow& row : kComposedTexts) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(floatText(row.value, 8), row.length8);
        EXPECT_EQ(floatText(row.value, 5), row.length5);
        EXPECT_EQ(floatText(row.value, 4), row.length4);
    }
}

// NaN and both infinities end as "Huge!". Negative zero loses its sign, while a tiny negative
// keeps it ("-0.00000").
TEST(FloatToText, LimitsSignsAndValuesWithoutDigits) {
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float value;
        const char* expected;
    } rows[] = {
        {"negative zero", -0.0f, "0.000000"},
        {"upper limit as a float", 99999999.0f, "Huge!"},  // rounds to 1e8, past the limit
        {"largest float under the limit", 99999992.0f, "9999992."},
        {"largest digits kept", 9999999.0f, "9999999."},
        {"negative limit itself", -9999999.0f, "-999999."},
        {"just past negative limit", -10000001.0f, "Huge!"},
        {"infinity", infinity, "Huge!"},
        {"negative infinity", -infinity, "Huge!"},
        {"NaN", std::nanf(""), "Huge!"},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min(), "0.000000"},
        {"tiny negative", -1e-20f, "-0.00000"},
    };
    // Each case runs through floatText, so every one also checks that nothing is written past
    // text[8].
    for (const auto& row : rows) EXPECT_EQ(floatText(row.value, 8), row.expected) << row.name;
}

// A length above 8 changes nothing (30 gives what 8 gives), 0 gives the empty text and 1 gives one
// character.
TEST(FloatToText, NeverComposesMoreThanEightCharactersAndHonoursShortLengths) {
    for (float value : {0.0f, 3.14159f, -2.5f, 123.456f, 1e7f, -123456.0f}) {
        EXPECT_EQ(floatText(value, 30), floatText(value, 8)) << value;
        EXPECT_EQ(floatText(value, 0), "");
        EXPECT_EQ(floatText(value, 1).size(), 1u);
    }
    char untouched = '#';
    // A negative length must leave the byte alone, not even writing a terminator.
    floatToText(1.0f, &untouched, -1);
    EXPECT_EQ(untouched, '#');
    // A null buffer must simply return without a crash; there is nothing to compare.
    floatToText(1.0f, nullptr, 8);
}

// All 32 bytes are compared, including the '#' past the text, so float2string must write exactly
// the same bytes as floatToText, not just an equal string.
TEST(FloatToText, TheEffectsOperationGivesTheSameTextForEveryValueAndLength) {
    ProbeEffect effect(nullptr);
    for (float value : {0.0f, -0.0f, 0.05f, 0.7f, 1.3333f, -1.5f, 16.5f, 1234567.0f, -9999999.0f, 1e9f, std::nanf(""),
                        std::numeric_limits<float>::infinity()}) {
        for (VstInt32 maxLen : {0, 1, 4, 5, 8, 12}) {
            char fromEffect[32], fromFunction[32];
            std::memset(fromEffect, '#', sizeof fromEffect);
            std::memset(fromFunction, '#', sizeof fromFunction);
            effect.float2string(value, fromEffect, maxLen);
            floatToText(value, fromFunction, maxLen);
            EXPECT_EQ(std::memcmp(fromEffect, fromFunction, sizeof fromEffect), 0) << value << " / " << maxLen;
        }
    }
}

// Unlike floatText, this checks nothing past the text.
std::string intText(VstInt32 value, VstInt32 maxLen) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    intToText(value, buffer, maxLen);
    return buffer;
}

// Long numbers are cut to maxLen rather than replaced (123456 at 3 gives "123"). "Huge!" is cut as
// well, to "Huge" at 4. At length 10, -999999999 is shown in full while -1000000000 and the
// smallest VstInt32 give "Huge!".
TEST(IntToText, DigitsSignsAndLimits) {
    const struct {
        VstInt32 value;
        VstInt32 maxLen;
        const char* expected;
    } rows[] = {
        {0, 8, "0"},
        {7, 8, "7"},
        {1000, 8, "1000"},
        {-42, 8, "-42"},
        {99999999, 8, "99999999"},
        {100000000, 8, "Huge!"},
        {123456, 3, "123"},
        {-123456, 3, "-12"},
        {-999999999, 10, "-999999999"},
        {-1000000000, 10, "Huge!"},
        {std::numeric_limits<VstInt32>::min(), 10, "Huge!"},
        {std::numeric_limits<VstInt32>::max(), 4, "Huge"},
        {5, 0, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(intText(row.value, row.maxLen), row.expected) << row.value;
}

TEST(UnitTexts, DecibelsHertzAndMilliseconds) {
    ProbeEffect effect(nullptr);
    // Hz2string and ms2string read the effect's sample rate, so it must be set before them.
    effect.setSampleRate(44100.0f);
    char text[16];
    // Decibels are 20·log10 of the value: 1 gives 0 and 10 gives 20. Zero and negative values give
    // "-oo", cut to "-o" at length 2.
    effect.dB2string(1.0f, text, 8);
    EXPECT_STREQ(text, "0.000000");
    effect.dB2string(0.0f, text, 8);
    EXPECT_STREQ(text, "-oo");
    effect.dB2string(-1.0f, text, 2);
    EXPECT_STREQ(text, "-o");
    effect.dB2string(10.0f, text, 8);
    EXPECT_STREQ(text, "20.00000");
    effect.Hz2string(0.0f, text, 8);
    EXPECT_STREQ(text, "0.000000");
    // Hertz are the rate divided by the value in samples: 44100 / 441 = 100. A value of 0 gives 0,
    // not "Huge!".
    effect.Hz2string(441.0f, text, 8);
    EXPECT_STREQ(text, "100.0000");
    // Milliseconds are samples / rate · 1000: 22050 / 44100 · 1000 = 500.
    effect.ms2string(22050.0f, text, 8);
    EXPECT_STREQ(text, "500.0000");
    // With a rate of 0 the millisecond text becomes "Huge!".
    effect.setSampleRate(0.0f);
    effect.ms2string(1.0f, text, 8);
    EXPECT_STREQ(text, "Huge!");
}

}  // namespace
