#pragma once
#include <cstdint>
#include <string>

namespace krv31q {

// Number texts of the view. They never depend on the process locale: the
// decimal separator is always a full stop.

// "%d": signed decimal integer.
std::string FormatInteger(int64_t value);

// "%.5f": fixed point with five decimals ("nan", "inf", "-inf" for those values).
std::string FormatFixed5(double value);

// "%.5f V": a voltage readout, for example "-0.01250 V".
std::string FormatVoltsReadout(double volts);

}  // namespace krv31q
