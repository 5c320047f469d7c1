#pragma once
// Text of a double with exactly five decimals, byte for byte as printf("%.5f")
// writes it in the C locale: full stop, "-" on every negative value and on -0,
// halfway cases rounded to even on the exact binary value, "nan"/"inf" spelled
// as glibc does. Independent of the user's locale and of printf's speed.

#include <cstddef>

namespace krv31q {

// Longest text: sign, 309 integer digits of the largest double, point, five decimals.
inline constexpr std::size_t Fixed5TextMax = 320;

// Writes the text at `out` (room for Fixed5TextMax bytes, no terminator) and
// returns the end of what was written.
char* FormatFixed5(char* out, double value);

}  // namespace krv31q
