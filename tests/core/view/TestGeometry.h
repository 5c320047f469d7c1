#pragma once
#include <array>
#include <cstdint>

#include "view/PlotGeometry.h"

namespace krv31q::test {

// A plot whose first column is `left`, with `columns` columns and rows
// top ... top + height, laid out the way start-up lays out the real one.
inline PlotGeometry MakeGeometry(int32_t left, int32_t top, int32_t columns, int32_t height)
{
    const Rect frame{left - 1, top - 1, left + columns, top + height + 1};
    return SetUpPlotGeometry(Rect{0, 0, 1007, 633}, frame, std::array<Rect, 5>{}, Rect{}, 11, 11);
}

// The worked examples' plot: left column 100, 737 columns, rows 27 ... 602.
inline PlotGeometry ExampleGeometry()
{
    return MakeGeometry(100, 27, 737, 575);
}

}  // namespace krv31q::test
