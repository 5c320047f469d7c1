#include "Converter.h"

namespace krv31q::sim {

double Quantise(double volts)
{
    // Clip first, so that the conversion to an integer is always defined
    // (a NaN ends up at the bottom of the range).
    double shifted = volts * ConverterCodesPerVolt + 0.5;
    if (!(shifted >= -32768.0))
        shifted = -32768.0;
    if (shifted >= 32767.0)
        shifted = 32767.0;
    // Floor by truncation, which needs no libm call on plain x86-64.
    auto code = static_cast<int32_t>(shifted);
    if (static_cast<double>(code) > shifted)
        --code;
    return code * ConverterStep;
}

}  // namespace krv31q::sim
