#include "Converter.h"

#include <algorithm>
#include <cmath>

namespace krv31q::sim {

double Quantise(double volts)
{
    const double code = std::clamp(std::floor(volts / ConverterStep + 0.5), -32768.0, 32767.0);
    return code * ConverterStep;
}

}  // namespace krv31q::sim
