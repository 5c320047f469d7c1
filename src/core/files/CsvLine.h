#pragma once
// One line of the CSV export: "%d,%.5f\r\n" of the trigger-relative index and the volts.

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "files/DecimalCounter.h"
#include "files/FixedPointText.h"

namespace krv31q {

// Sign and 19 digits of any 64-bit index, comma, value, CR LF.
inline constexpr std::size_t CsvLineMax = 20 + 1 + Fixed5TextMax + 2;

// Writes the line at `out` (room for CsvLineMax bytes) and returns its end. The index
// is 64-bit: k - PreTriggerCount of a capture read from a file can leave 32 bits.
inline char* FinishCsvLine(char* out, double value)
{
    *out++ = ',';
    out = FormatFixed5(out, value);
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}

inline char* FormatCsvLine(char* out, int64_t index, double value)
{
    return FinishCsvLine(std::to_chars(out, out + 20, index).ptr, value);
}

// The same for the export's running line number.
inline char* FormatCsvLine(char* out, const DecimalCounter& index, double value)
{
    return FinishCsvLine(index.Write(out), value);
}

}  // namespace krv31q
