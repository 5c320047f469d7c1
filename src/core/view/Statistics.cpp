/*
 * Summarises a block of voltages in two passes, first the sum and extremes, then the squared
 * deviations from the mean, and formats the results for the five summary readouts.
 */
#include "view/Statistics.h"

#include <cmath>
#include <limits>

#include "view/ViewText.h"

namespace krv31q {

bool ComputeStatistics(const double* values, uint32_t count, double& maximum, double& minimum, double& mean,
                       double& deviation)
{
    if (count == 0) {
        return false;
    }
    // With one value the general path would divide by count - 1 = 0, so the result is set
    // directly.
    if (count == 1) {
        maximum = values[0];
        minimum = values[0];
        mean = values[0];
        deviation = 0.0;
        return true;
    }

    double sum = 0.0;
    double max = -std::numeric_limits<double>::infinity();
    double min = std::numeric_limits<double>::infinity();
    for (uint32_t i = 0; i < count; ++i) {
        sum += values[i];
        if (values[i] > max) {
            max = values[i];
        }
        if (values[i] < min) {
            min = values[i];
        }
    }
    // Example: {1, 2, 3} gives mean 2, squares 2 and deviation sqrt(2 / 2) = 1.
    const double average = sum / count;

    double squares = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const double d = values[i] - average;
        squares += d * d;
    }

    maximum = max;
    minimum = min;
    mean = average;
    deviation = std::sqrt(squares / (count - 1));
    return true;
}

std::array<std::string, 5> StatisticsReadoutTexts(double maximum, double minimum, double mean, double deviation)
{
    // Peak to peak is derived from the maximum and minimum passed in, not computed again.
    return {FormatVoltsReadout(mean), FormatVoltsReadout(deviation), FormatVoltsReadout(maximum),
            FormatVoltsReadout(minimum), FormatVoltsReadout(maximum - minimum)};
}

}  // namespace krv31q
