#pragma once
#include <cstdint>

#include "view/Rect.h"

namespace krv31q {

// The fixed vertical scale of the plot: +11 V on the plot's first row,
// -11 V on its last, 0 V in the middle. Kept as a small value type so that
// the per-sample loops compute the slope and offset once.
struct VoltScale {
    double Slope = 0.0;
    double Offset = 0.0;

    // Row of a voltage. Out-of-range values, infinities included, are clamped
    // to +-11 V; a value that is not a number is drawn on the 0 V row, so a
    // damaged sample neither disappears nor leaves the plot.
    int32_t ToY(double volts) const
    {
        // Written as selects so that the compiler needs no branches.
        double v = volts == volts ? volts : 0.0;
        v = v < -11.0 ? -11.0 : v;
        v = v > 11.0 ? 11.0 : v;
        return static_cast<int32_t>(v * Slope + Offset);
    }
};

// plotRect is PlotRect: its bottom row belongs to the plot.
inline VoltScale MakeVoltScale(const Rect& plotRect)
{
    const double plotHeight = static_cast<double>(int64_t{plotRect.bottom} - int64_t{plotRect.top});
    return VoltScale{plotHeight * -0.5 / 11.0, static_cast<double>(plotRect.top) + plotHeight * 0.5 + 0.5};
}

}  // namespace krv31q
