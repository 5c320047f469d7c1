/*
 * Formats one CSV line from a 64-bit index: the index, a comma, the value with five decimals, then
 * CR LF.
 */
#include "files/CsvLine.h"

#include <charconv>

namespace krv31q {

char* FormatCsvLine(char* out, int64_t index, double value)
{
    out = std::to_chars(out, out + 20, index).ptr;
    *out++ = ',';
    out = FormatFixed5(out, value);
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}

}  // namespace krv31q
