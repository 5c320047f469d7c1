#include "view/ViewText.h"

#include <charconv>

namespace krv31q {

std::string FormatInteger(int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed5(double value)
{
    // Room for the largest double in fixed notation: 309 digits, sign, point, 5 decimals.
    char buffer[330];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    return std::string(buffer, result.ptr);
}

std::string FormatVoltsReadout(double volts)
{
    return FormatFixed5(volts) + " V";
}

}  // namespace krv31q
