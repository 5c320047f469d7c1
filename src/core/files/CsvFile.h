#pragma once
// The CSV export: a text file with one "%d,%.5f\r\n" line per sample.

#include <cstdint>
#include <string>

#include "files/CsvProgress.h"

namespace krv31q {

// Writes `count` lines from `samples`, indices counted from -preTriggerCount. Progress
// (may be null) is told at most every CsvProgressInterval, always with the final
// position. The target is replaced only once the whole file is written and closed;
// after a failure the old file is unchanged and nothing else is left behind.
bool WriteCsvFile(const std::string& path, const double* samples, uint32_t count,
                  int32_t preTriggerCount, CsvProgress* progress, std::string& message);

}  // namespace krv31q
