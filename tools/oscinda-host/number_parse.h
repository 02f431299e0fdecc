// Numbers typed on the command line: the whole text must be the number.
#pragma once

#include <string>

// Anything else (empty, trailing junk, nan, inf, out of range) throws
// ToolError with `what` in the message.
double parseNumber(const std::string& text, const std::string& what);

// A whole number in low..high; throws ToolError for anything else.
int parseIntegerIn(const std::string& text, const std::string& what, int low, int high);

// "low..high", as the help and the errors print a range.
std::string rangeText(int low, int high);

// Parameter values as hosts pass them.
constexpr int kLowestParameterValue = 0;
constexpr int kHighestParameterValue = 1;

// Throws ToolError "WHAT: value TEXT is outside 0..1" for a value outside the
// parameter range (`text` is the value as typed).
void requireParameterValue(double value, const std::string& text, const std::string& what);
