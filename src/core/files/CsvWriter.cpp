/*
 * Turns samples into CSV text block by block in a stack buffer, numbering lines with a
 * DecimalCounter that steps once per line instead of converting each index anew.
 */
#include "files/CsvWriter.h"

#include <array>

#include "files/CsvLine.h"

namespace krv31q {

bool WriteCsvLines(CsvSink& sink, const double* samples, uint32_t count, int32_t preTriggerCount,
                   CsvProgress* progress)
{
    // For example, 200 lines give 3 blocks of 64 and a rest of 8, so progress runs from 0 to 4.
    const uint32_t blocks = count / CsvLinesPerBlock;
    const uint32_t rest = count % CsvLinesPerBlock;
    if (progress != nullptr) {
        progress->Start(rest != 0 ? blocks + 1 : blocks);
    }

    // Room for 64 lines of the longest possible text, so a block never overruns it.
    std::array<char, CsvLinesPerBlock * CsvLineMax> text;
    DecimalCounter index(-static_cast<int64_t>(preTriggerCount));
    const double* sample = samples;
    for (uint32_t b = 0; b < blocks; ++b) {
        char* end = text.data();
        for (uint32_t i = 0; i < CsvLinesPerBlock; ++i) {
            end = FormatCsvLine(end, index, *sample++);
            index.Step();
        }
        if (!sink.Write(text.data(), static_cast<std::size_t>(end - text.data()))) {
            return false;
        }
        if (progress != nullptr) {
            progress->Advance(b + 1);
        }
    }
    if (rest != 0) {
        for (uint32_t i = 0; i < rest; ++i) {
            // Each leftover line reuses the start of the buffer and goes out in its own write.
            char* end = FormatCsvLine(text.data(), index, *sample++);
            index.Step();
            if (!sink.Write(text.data(), static_cast<std::size_t>(end - text.data()))) {
                return false;
            }
        }
        if (progress != nullptr) {
            progress->Advance(blocks + 1);
        }
    }
    return true;
}

}  // namespace krv31q
