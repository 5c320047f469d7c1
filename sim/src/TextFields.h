#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace krv31q::sim {

// Small locale-independent helpers for the environment variable texts.

std::string_view Trim(std::string_view text);
// Splits at every separator; an empty text gives one empty field.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The whole (trimmed) text must be the number; "+" may lead.
bool ParseReal(std::string_view text, double& value);  // finite values only
bool ParseInteger(std::string_view text, int64_t& value);
bool ParseUnsigned(std::string_view text, uint64_t& value);
// Seconds with an optional unit suffix s, ms, us or ns; the result is in
// nanoseconds, rounded to a whole nanosecond.
bool ParseDuration(std::string_view text, double& nanoseconds);

}  // namespace krv31q::sim
