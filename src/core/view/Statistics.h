#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace krv31q {

// Summary of values[0 .. count - 1]: largest, smallest, mean and the sample
// standard deviation (divisor count - 1; 0 for a single value). Two passes
// with strict comparisons. False, with the outputs untouched, for count 0.
// A value that is not a number is skipped by the maximum and minimum and
// makes the mean and deviation not a number.
bool ComputeStatistics(const double* values, uint32_t count, double& maximum, double& minimum, double& mean,
                       double& deviation);

// The five summary readouts in dialog order: DC (mean), AC (deviation),
// Maximum, Minimum, Peak to Peak (maximum - minimum), each "%.5f V".
std::array<std::string, 5> StatisticsReadoutTexts(double maximum, double minimum, double mean, double deviation);

}  // namespace krv31q
