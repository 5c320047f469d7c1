/*
 * Gathers what the Time, Index and Voltage readouts show for the cursor position, with every time
 * and index measured from the trigger sample.
 */
#include "view/CursorReadouts.h"

#include "view/CaptureOffsets.h"
#include "view/ViewText.h"

namespace krv31q {

CursorReadoutParts MakeCursorReadouts(const CaptureParameters& parameters, const double* samples,
                                      uint32_t cursorIndex)
{
    CursorReadoutParts parts;
    // Example: cursor 100 with 40 pre-trigger samples gives offset 60, shown as "60".
    const int64_t offset = TriggerOffset(cursorIndex, parameters.PreTriggerCount);
    parts.HasTime = parameters.ClockFactor >= 0;
    if (parts.HasTime) {
        parts.Nanoseconds = OffsetToNanoseconds(offset, parameters.ClockFactor);
    }
    parts.IndexText = FormatInteger(offset);
    parts.VoltageText = FormatVoltsReadout(SampleValueAt(samples, parameters.SampleCount, cursorIndex));
    return parts;
}

}  // namespace krv31q
