#pragma once
// Formats a capture as CSV lines and hands them to a sink in the export's write pattern:
// each block of 64 lines in one write, then each remaining line in a write of its own.

#include <cstddef>
#include <cstdint>

#include "files/CsvProgress.h"

namespace krv31q {

inline constexpr uint32_t CsvLinesPerBlock = 64;

class CsvSink {
public:
    virtual ~CsvSink() = default;
    virtual bool Write(const char* data, std::size_t size) = 0;
};

// Line k holds index k - preTriggerCount and samples[k], for k = 0 ... count - 1.
// Progress (may be null) gets the range count / 64, plus one when count % 64 is not 0,
// then the position after every block and after the rest. Stops at the first failed
// write and returns false.
bool WriteCsvLines(CsvSink& sink, const double* samples, uint32_t count, int32_t preTriggerCount,
                   CsvProgress* progress);

}  // namespace krv31q
