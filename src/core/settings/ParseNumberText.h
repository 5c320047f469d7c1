#pragma once
// Strict readers for numbers typed into the settings fields. Unlike the
// standard converters they never take a valid prefix of a longer text and
// never depend on the locale: the decimal point is always '.'.

#include <cstdint>
#include <string_view>

namespace krv31q {

// One or more ASCII digits with a value of at most 4,294,967,294
// (4,294,967,295 is the conversion's overflow mark and is refused).
// On false, `value` is left as it was.
bool ParseUnsignedText(std::string_view text, uint32_t& value) noexcept;

// An optional minus, a mantissa of digits with at most one point (".5", "5.",
// "." are completed to "0.5", "5.0", "0.0"), then optionally E or D (either
// case) and an exponent of an optional minus and digits. The value must be
// finite; a value too small for a double becomes a (signed) zero.
// On false, `value` is left as it was.
bool ParseDecimalText(std::string_view text, double& value);

}  // namespace krv31q
