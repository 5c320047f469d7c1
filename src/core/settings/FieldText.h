#pragma once
// Texts written into the settings fields. Always with a full stop as the
// decimal point, whatever the user's locale, so that the strict parsers read
// back what was written.

#include <cstdint>
#include <string>

namespace krv31q {

// "%d": counts and the clock factor. Takes 64 bits so that signed stored
// values and unsigned parsed values are both written as they are.
std::string FormatCountText(int64_t value);

// "%.<decimals>f" (decimals 0 to 30).
std::string FormatFixedText(double value, int decimals);

// "%.5f": the threshold in volts.
std::string FormatVoltsText(double volts);

}  // namespace krv31q
