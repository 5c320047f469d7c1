#pragma once
#include <cstdint>

namespace krv31q::sim {

// The recorder's 16-bit converter over +-10.24 V: readings are whole codes
// from -32768 to 32767, one code being 10.24 / 32768 V (0.3125 mV, so 3200
// codes to the volt).
inline constexpr double ConverterFullScale = 10.24;
inline constexpr double ConverterStep = ConverterFullScale / 32768.0;
inline constexpr double ConverterCodesPerVolt = 3200.0;

// Rounds to the nearest code (halves upwards), clips at the range ends, and
// gives the code times ConverterStep.
double Quantise(double volts);

}  // namespace krv31q::sim
