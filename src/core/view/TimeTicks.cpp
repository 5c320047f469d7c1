/*
 * Picks and labels the plot's time ticks: TickStep gives a round sample distance for the window
 * length, ListTickIndices walks multiples of it through the zoom window and keeps those whose
 * IndexToX column lies in range, and MakeTickLabel turns one index into its label parts.
 */
#include "view/TimeTicks.h"

#include "view/CaptureOffsets.h"
#include "view/ViewText.h"
#include "view/ZoomWindow.h"

namespace krv31q {

uint32_t TickStep(uint32_t span)
{
    uint64_t v = span >= 5 ? span / 5 : 1;
    uint64_t scale = 1;
    // Example: span 1000 gives v 200, reduced to v 2 with scale 100, so the step is 200; a span
    // below 5 starts from 1, so the step is never 0.
    while (v >= 10) {
        v /= 10;
        scale *= 10;
    }
    if (v <= 1) {
        v = 1;
    } else if (v <= 3) {
        v = 2;
    } else if (v <= 7) {
        v = 5;
    } else {
        v = 10;
    }
    // At most 10 x 10^8 for a 32-bit span, so the step fits.
    return static_cast<uint32_t>(v * scale);
}

std::vector<uint32_t> ListTickIndices(const PlotGeometry& geometry, const ViewState& view, int32_t x1, int32_t x2)
{
    std::vector<uint32_t> ticks;
    const uint64_t span = view.ZoomSpan();
    const uint64_t step = TickStep(view.ZoomSpan());
    const uint64_t start = view.WindowStart;
    auto inRange = [&](uint32_t index) {
        const int32_t x = IndexToX(geometry, view, index);
        return x1 <= x && x <= x2;
    };
    if (start == 0 && inRange(0)) {
        ticks.push_back(0);
    }
    // 64-bit, so that the loop ends even for a window at the top of the index range.
    for (uint64_t k = start + step - start % step; k < start + span && k <= UINT32_MAX; k += step) {
        if (inRange(static_cast<uint32_t>(k))) {
            ticks.push_back(static_cast<uint32_t>(k));
        }
    }
    return ticks;
}

TickLabelParts MakeTickLabel(const CaptureParameters& parameters, uint32_t index)
{
    TickLabelParts parts;
    parts.Offset = TriggerOffset(index, parameters.PreTriggerCount);
    parts.HasTime = parameters.ClockFactor >= 0;
    if (parts.HasTime) {
        parts.Nanoseconds = OffsetToNanoseconds(parts.Offset, parameters.ClockFactor);
    }
    parts.IndexText = FormatInteger(parts.Offset);
    return parts;
}

}  // namespace krv31q
