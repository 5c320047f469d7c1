/*
 * Formats numbers into field text with std::to_chars, which writes '.' as the decimal point
 * regardless of locale.
 */
#include "settings/FieldText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace krv31q {

std::string FormatCountText(int64_t value)
{
    // Twenty characters cover any int64 including its sign, so 24 always suffices.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatFixedText(double value, int decimals)
{
    // The largest double has 309 integer digits; room for sign, point and
    // the decimals on top.
    std::array<char, 360> buffer{};
    // Precision is clamped to 0–30, the range the buffer size allows for.
    const int precision = std::clamp(decimals, 0, 30);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    // If the conversion fails, an empty text is returned rather than a partly written one.
    if (result.ec != std::errc{}) {
        return {};
    }
    return std::string(buffer.data(), result.ptr);
}

std::string FormatVoltsText(double volts)
{
    return FormatFixedText(volts, 5);
}

}  // namespace krv31q
