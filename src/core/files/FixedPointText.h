#pragma once
// Text of a double with exactly five decimals, byte for byte as printf("%.5f")
// writes it in the C locale: full stop, "-" on every negative value and on -0,
// halfway cases rounded to even on the exact binary value, "nan"/"inf" spelled
// as glibc does. Independent of the user's locale and of printf's speed.
//
// Inline because the CSV export calls it once per line: the common case is a handful
// of integer operations. Values of 2^44 and more, nan and inf go out of line.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace krv31q {

// Longest text: sign, 309 integer digits of the largest double, point, five decimals.
inline constexpr std::size_t Fixed5TextMax = 320;

namespace fixed5 {

constexpr int MantissaBits = 52;
constexpr uint32_t ExponentMask = 0x7FF;
constexpr int ExponentBias = 1075;  // value = mantissa * 2^(biased exponent - 1075)
constexpr uint64_t Scale = 100000;  // five decimals
// Below 2^44 the scaled value fits 64 bits and the exponent is always negative (-9 or
// less), so only right shifts occur. Samples in volts are far below that.
constexpr uint32_t FastPathBiasedLimit = 1023 + 44;

inline constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// mantissa * 2^-shift * 10^5, rounded to nearest with ties to even (printf's default
// rounding), exactly: the product has at most 70 bits.
inline uint64_t ScaledAndRounded(uint64_t mantissa, int shift)
{
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * Scale;
    if (shift < 64) {
        const auto low = static_cast<uint64_t>(scaled);
        const auto high = static_cast<uint64_t>(scaled >> 64);
        const uint64_t quotient = (low >> shift) | (high << (64 - shift));
        const uint64_t remainder = low & ((uint64_t{1} << shift) - 1);
        const uint64_t half = uint64_t{1} << (shift - 1);
        return quotient + ((remainder > half) | ((remainder == half) & quotient & 1));
    }
    if (shift >= 71) {
        return 0;  // below 2^70 / 2^71: less than half a unit
    }
    const auto quotient = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 remainder = scaled - (static_cast<unsigned __int128>(quotient) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    return quotient + ((remainder > half) | ((remainder == half) & (quotient & 1)));
}

// Writes the point and five decimals.
inline char* WriteDecimals(char* out, uint32_t decimals)
{
    out[0] = '.';
    out[1] = static_cast<char>('0' + decimals / 10000);
    const uint32_t rest = decimals % 10000;
    std::memcpy(out + 2, DigitPairs + 2 * (rest / 100), 2);
    std::memcpy(out + 4, DigitPairs + 2 * (rest % 100), 2);
    return out + 6;
}

char* FormatOutOfRange(char* out, double value);
char* FormatScaled(char* out, uint64_t scaled);

}  // namespace fixed5

// Writes the text at `out` (room for Fixed5TextMax bytes, no terminator) and
// returns the end of what was written.
inline char* FormatFixed5(char* out, double value)
{
    namespace f = fixed5;
    const auto bits = std::bit_cast<uint64_t>(value);
    const auto biased = static_cast<uint32_t>(bits >> f::MantissaBits) & f::ExponentMask;
    if (biased >= f::FastPathBiasedLimit) {
        return f::FormatOutOfRange(out, value);
    }
    const uint64_t fraction = bits & ((uint64_t{1} << f::MantissaBits) - 1);
    // value = mantissa * 2^-shift exactly; subnormals have no hidden bit.
    const uint64_t mantissa = biased == 0 ? fraction : (fraction | (uint64_t{1} << f::MantissaBits));
    const int shift = f::ExponentBias - (biased == 0 ? 1 : static_cast<int>(biased));
    const uint64_t scaled = f::ScaledAndRounded(mantissa, shift);

    *out = '-';  // kept only for negative values: otherwise the first digit overwrites it
    out += bits >> 63;
    if (scaled >= 100 * f::Scale) {
        return f::FormatScaled(out, scaled);
    }
    // Below 100: one or two integer digits, copied as a pair and advanced past one or two.
    const auto whole = static_cast<uint32_t>(scaled / f::Scale);
    std::memcpy(out, f::DigitPairs + 2 * whole + (whole < 10), 2);
    out += 1 + (whole >= 10);
    return f::WriteDecimals(out, static_cast<uint32_t>(scaled % f::Scale));
}

}  // namespace krv31q
