#include "files/FixedPointText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace krv31q {

namespace {

constexpr int MantissaBits = 52;
constexpr uint32_t ExponentMask = 0x7FF;
constexpr int ExponentBias = 1075;  // value = mantissa * 2^(biased exponent - 1075)
constexpr uint64_t Scale = 100000;  // five decimals
// Below 2^44 the scaled value fits 64 bits, and the exponent is always negative (-8 or
// less), so only right shifts occur. Samples in volts are far below that; anything
// larger is rare enough for the general formatter.
constexpr uint32_t FastPathBiasedLimit = 1023 + 44;
// P = m * 10^5 < 2^70; for shifts of 71 and more P is below half a unit, so 0.
constexpr int ZeroShift = 71;

char* CopyText(char* out, const char* text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

// Exact value * 10^5, rounded to nearest with ties to even (printf's default rounding).
uint64_t ScaledAndRounded(uint64_t mantissa, int shift)
{
    if (shift >= ZeroShift) {
        return 0;
    }
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * Scale;
    const auto quotient = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 remainder = scaled - (static_cast<unsigned __int128>(quotient) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const bool roundUp = remainder > half || (remainder == half && (quotient & 1) != 0);
    return quotient + (roundUp ? 1 : 0);
}

char* WriteFiveDigits(char* out, uint32_t v)
{
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    out[0] = static_cast<char>('0' + v / 10000);
    const uint32_t rest = v % 10000;
    std::memcpy(out + 1, pairs + 2 * (rest / 100), 2);
    std::memcpy(out + 3, pairs + 2 * (rest % 100), 2);
    return out + 5;
}

}  // namespace

char* FormatFixed5(char* out, double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<uint32_t>(bits >> MantissaBits) & ExponentMask;
    const uint64_t fraction = bits & ((uint64_t{1} << MantissaBits) - 1);

    if (biased == ExponentMask) {
        if (fraction != 0) {
            return CopyText(out, negative ? "-nan" : "nan");
        }
        return CopyText(out, negative ? "-inf" : "inf");
    }
    if (biased >= FastPathBiasedLimit) {
        // Correctly rounded like printf: the standard defines it by printf's rules.
        return std::to_chars(out, out + Fixed5TextMax, value, std::chars_format::fixed, 5).ptr;
    }

    // value = mantissa * 2^-shift exactly; subnormals have no hidden bit.
    const uint64_t mantissa = biased == 0 ? fraction : (fraction | (uint64_t{1} << MantissaBits));
    const int shift = ExponentBias - (biased == 0 ? 1 : static_cast<int>(biased));
    const uint64_t scaled = ScaledAndRounded(mantissa, shift);

    if (negative) {
        *out++ = '-';
    }
    out = std::to_chars(out, out + Fixed5TextMax, scaled / Scale).ptr;
    *out++ = '.';
    return WriteFiveDigits(out, static_cast<uint32_t>(scaled % Scale));
}

}  // namespace krv31q
