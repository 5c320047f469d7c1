#pragma once
// Exact time texts: a nanosecond count with the decimal point shifted into it
// and trailing zeros removed, then a blank and one of "nS", "uS", "mS", "S".
// Nothing is rounded.

#include <cstdint>
#include <string>

namespace krv31q {

// Duration of `count` samples at `clockFactor` × 50 ns in the largest unit
// that keeps the number at 1 or more; empty for the edge clock modes
// (negative factors). Any factor and count give the exact duration: the
// product is formed in more than 64 bits.
std::string FormatTotalTime(int32_t clockFactor, uint32_t count);

// `ns` in the unit that the whole capture (clockFactor × 50 ns × sampleCount)
// calls for, so all times of one capture share a unit. The capture's count is
// taken as a signed 32-bit value.
std::string FormatTimeInCaptureUnit(int64_t ns, int32_t clockFactor, uint32_t sampleCount);

// `value` nanoseconds as an exact decimal in unit 0 (ns), 1 (us), 2 (ms) or
// 3 (s), without the unit text. Any other unit gives false and empty text.
bool FormatScaledNumber(int64_t value, int unit, std::string& text);

// Signed decimal text of `value`, locale-independent; never fails in practice.
bool Int64ToText(int64_t value, std::string& text);

}  // namespace krv31q
