#pragma once
#include <cstdint>

namespace krv31q::sim {

// The recorder's 16-bit converter over +-10.24 V: readings are whole codes
// from -32768 to 32767, one code being 10.24 / 32768 V (0.3125 mV).
inline constexpr double ConverterFullScale = 10.24;
inline constexpr double ConverterStep = ConverterFullScale / 32768.0;

// Rounds to the nearest code (halves upwards) and clips at the range ends.
double Quantise(double volts);

}  // namespace krv31q::sim
