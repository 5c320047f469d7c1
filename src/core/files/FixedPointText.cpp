/*
 * Out-of-line parts of FormatFixed5: values that are too large or not finite for its inline fast
 * path, and scaled values of 100 or more.
 */
#include "files/FixedPointText.h"

#include <charconv>

namespace krv31q::fixed5 {

namespace {

char* CopyText(char* out, const char* text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

}  // namespace

char* FormatOutOfRange(char* out, double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    // An all-ones exponent marks nan when the fraction is nonzero and infinity when it is zero;
    // the sign bit is kept for both.
    const bool special = ((bits >> MantissaBits) & ExponentMask) == ExponentMask;
    if (special && (bits & ((uint64_t{1} << MantissaBits) - 1)) != 0) {
        return CopyText(out, negative ? "-nan" : "nan");
    }
    if (special) {
        return CopyText(out, negative ? "-inf" : "inf");
    }
    // Correctly rounded like printf: the standard defines it by printf's rules.
    return std::to_chars(out, out + Fixed5TextMax, value, std::chars_format::fixed, 5).ptr;
}

char* FormatScaled(char* out, uint64_t scaled)
{
    // Integer part from scaled / 100000, then the five decimals from the remainder; for example,
    // 12345678 gives 123 and .45678.
    out = std::to_chars(out, out + Fixed5TextMax, scaled / Scale).ptr;
    return WriteDecimals(out, static_cast<uint32_t>(scaled % Scale));
}

}  // namespace krv31q::fixed5
