#pragma once
#include <cstdint>
#include <string>

#include "app/CaptureRecord.h"

namespace krv31q {

// What the three cursor readouts (Time, Index, Voltage) show for the cursor
// at cursorIndex. The Time readout is written only when HasTime, as the
// formatted Nanoseconds; with an external clock it is left as it is.
struct CursorReadoutParts {
    bool HasTime = false;
    int64_t Nanoseconds = 0;
    std::string IndexText;    // "%d" of the trigger-relative offset
    std::string VoltageText;  // "%.5f V" of the sample, the last one at the capture's end
};

// samples holds parameters.SampleCount values.
CursorReadoutParts MakeCursorReadouts(const CaptureParameters& parameters, const double* samples,
                                      uint32_t cursorIndex);

}  // namespace krv31q
