#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/CaptureRecord.h"
#include "view/PlotGeometry.h"
#include "view/ViewState.h"

namespace krv31q {

// Distance in samples between time ticks for a window of `span` samples:
// about a fifth of the window rounded to 1, 2 or 5 times a power of ten.
uint32_t TickStep(uint32_t span);

// Sample indices of the ticks of the current window whose column lies in
// x1 ... x2, in drawing order: index 0 first when the window starts at 0,
// then every multiple of the step after WindowStart inside the window.
std::vector<uint32_t> ListTickIndices(const PlotGeometry& geometry, const ViewState& view, int32_t x1, int32_t x2);

// What a tick's two labels show. The time band shows the formatted
// Nanoseconds when HasTime, otherwise IndexText like the index band.
struct TickLabelParts {
    int64_t Offset = 0;       // trigger-relative index
    bool HasTime = false;     // false for an external clock (negative ClockFactor)
    int64_t Nanoseconds = 0;  // time of Offset; 0 when !HasTime
    std::string IndexText;    // "%d" of Offset
};
TickLabelParts MakeTickLabel(const CaptureParameters& parameters, uint32_t index);

}  // namespace krv31q
