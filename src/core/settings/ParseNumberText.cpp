#include "settings/ParseNumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "settings/NumberText.h"

namespace krv31q {

namespace {

constexpr uint32_t UnsignedOverflowMark = 4294967295u;

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Power of ten of the leading non-zero digit of mantissa × 10^exponent, for
// texts that passed the syntax checks. A conversion out of range is an
// overflow exactly when this is positive: doubles reach from about 10^-324
// to 10^308, so nothing in between can be out of range.
int64_t LeadingDigitPower(std::string_view mantissa, std::string_view exponent)
{
    if (!mantissa.empty() && mantissa.front() == '-') {
        mantissa.remove_prefix(1);
    }
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);

    int64_t power = 0;
    const std::size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        power = static_cast<int64_t>(whole.size() - 1 - firstWhole);
    } else {
        const std::size_t firstFraction = fraction.find_first_not_of('0');
        power = firstFraction == std::string_view::npos ? 0 : -static_cast<int64_t>(firstFraction) - 1;
    }

    // Exponents can have any number of digits; saturate far beyond the range
    // of a double so that the sum cannot overflow.
    constexpr int64_t ExponentCap = 1'000'000'000'000;
    bool negative = false;
    if (!exponent.empty() && exponent.front() == '-') {
        negative = true;
        exponent.remove_prefix(1);
    }
    int64_t magnitude = 0;
    for (char c : exponent) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > ExponentCap) {
            magnitude = ExponentCap;
            break;
        }
    }
    return power + (negative ? -magnitude : magnitude);
}

}  // namespace

bool ParseUnsignedText(std::string_view text, uint32_t& value) noexcept
{
    // Completing a point could never make a digits-only text valid or invalid,
    // so the digits check alone decides.
    if (!IsNumberText(text, false, false)) {
        return false;
    }
    uint64_t result = 0;
    for (char c : text) {
        result = result * 10 + static_cast<uint64_t>(c - '0');
        if (result >= UnsignedOverflowMark) {
            return false;
        }
    }
    value = static_cast<uint32_t>(result);
    return true;
}

bool ParseDecimalText(std::string_view text, double& value)
{
    std::string upper(text);
    for (char& c : upper) {
        c = AsciiUpper(c);
    }

    // E takes precedence over D wherever they stand.
    std::size_t marker = upper.find('E');
    if (marker == std::string::npos) {
        marker = upper.find('D');
    }
    const bool hasExponent = marker != std::string::npos;

    std::string mantissa = hasExponent ? upper.substr(0, marker) : upper;
    const std::string exponent = hasExponent ? upper.substr(marker + 1) : std::string{};

    NormalizeDecimalText(mantissa);
    if (!IsNumberText(mantissa, true, true)) {
        return false;
    }
    if (hasExponent && !IsNumberText(exponent, true, false)) {
        return false;
    }

    // D is written as E for the converter, which knows only E.
    std::string converted = mantissa;
    if (hasExponent) {
        converted += 'E';
        converted += exponent;
    }

    const char* const first = converted.data();
    const char* const last = first + converted.size();
    double result = 0.0;
    const auto [end, error] = std::from_chars(first, last, result, std::chars_format::general);
    if (end != last) {
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        // from_chars reports underflow to zero and overflow to infinity alike.
        if (LeadingDigitPower(mantissa, exponent) >= 0) {
            return false;
        }
        result = mantissa.front() == '-' ? -0.0 : 0.0;
    } else if (error != std::errc{}) {
        return false;
    }
    if (!std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

}  // namespace krv31q
