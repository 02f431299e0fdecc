// What a plug-in's parameters are, told once for every format and the
// panel: a row per parameter, indexed by the parameter's number (the VST
// index, the order of the LV2 control ports, the panel's control tag).
#pragma once

#include <cstdint>

enum class ParameterKind {
    kContinuous,   // any value in the range
    kSwitch,       // off or on
    kPlaceholder,  // listed to hosts, changes nothing
};

enum class ParameterUnit {
    kNone,
    kCoefficient,  // a gain, 0..1
    kSeconds,
};

struct ParameterInfo {
    // Hosts save LV2 sessions under it: it never changes.
    const char* symbol;
    // The name VST hosts show and save automation under: it never changes.
    const char* name;
    // The name generic host panels show, which may say more than name.
    const char* portName;
    // What VST hosts show after the value ("amount", "sec."), at most 8
    // characters; empty for none.
    const char* label;
    ParameterUnit unit;
    float minimum;
    float maximum;
    // What a fresh instance runs.
    float defaultValue;
    ParameterKind kind;
    // Spread over the range on a logarithmic scale in generic host panels.
    bool logarithmic;
    // One or two sentences for a generic host panel's tooltip.
    const char* comment;
};

// A plug-in's table: rows in parameter order.
struct ParameterTable {
    const ParameterInfo* rows;
    std::int32_t count;

    constexpr bool contains(std::int32_t index) const { return index >= 0 && index < count; }
    constexpr const ParameterInfo& operator[](std::int32_t index) const { return rows[index]; }
    constexpr const ParameterInfo* begin() const { return rows; }
    constexpr const ParameterInfo* end() const { return rows + count; }
};
