/*
 * Turns command-line text into numbers. parseNumber and the file-local parseInteger run strtod or
 * strtoll over the text and reject it unless parsing stopped exactly at its end, errno shows no
 * ERANGE and, for doubles, the result is finite. parseIntegerIn and requireParameterValue then
 * check a range, and rangeText builds the "low..high" their messages print.
 */
#include "tools/oscinda-host/number_parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "tools/oscinda-host/tool_error.h"

namespace {

long long parseInteger(const std::string& text, const std::string& what) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // errno is cleared first because strtoll only sets it on overflow, so an ERANGE left over from
    // an earlier call would otherwise reject valid text.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (text.empty() || end != begin + text.size() || errno == ERANGE)
        throw ToolError(what + ": '" + text + "' is not a whole number");
    return value;
}

}  // namespace

double parseNumber(const std::string& text, const std::string& what) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (text.empty() || end != begin + text.size() || errno == ERANGE || !std::isfinite(value))
        throw ToolError(what + ": '" + text + "' is not a number");
    return value;
}

int parseIntegerIn(const std::string& text, const std::string& what, int low, int high) {
    const long long number = parseInteger(text, what);
    // The range is checked on the long long before narrowing, so "3000000000" against
    // 0..2147483647 fails here instead of wrapping in the cast below.
    if (number < low || number > high) throw ToolError(what + " " + text + " is outside " + rangeText(low, high));
    return static_cast<int>(number);
}

std::string rangeText(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

void requireParameterValue(double value, const std::string& text, const std::string& what) {
    if (value < kLowestParameterValue || value > kHighestParameterValue)
        throw ToolError(what + ": value " + text + " is outside " +
                        rangeText(kLowestParameterValue, kHighestParameterValue));
}
