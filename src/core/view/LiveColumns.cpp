/*
 * Draws a running capture column by column. BuildColumnSampleMap assigns each plot column the last
 * sample that falls into it, using the same column rule as the full trace tables. BuildLiveColumn
 * later turns the samples between two neighbouring map entries into the minimum, maximum and last
 * row of one column. The map must be built for the current column count before any column is
 * filled from it.
 */
#include "view/LiveColumns.h"

#include <algorithm>
#include <limits>

#include "view/ColumnBoundaries.h"
#include "view/VoltScale.h"

namespace krv31q {

void BuildColumnSampleMap(std::vector<int32_t>& map, int32_t columns, uint32_t count)
{
    // Every entry starts at -1, which later stands for a column without samples.
    map.assign(static_cast<std::size_t>(std::max(columns, 0)), -1);
    if (columns <= 0 || count == 0) {
        return;
    }
    // Column boundaries instead of a pass over every sample: this runs under
    // the drawing lock while a capture is read.
    const double ratio = static_cast<double>(columns) / static_cast<double>(count);
    uint64_t begin = 0;
    for (int32_t col = 0; col < columns && begin < count; ++col) {
        const uint64_t end = FirstIndexAtColumn(int64_t{col} + 1, begin, count, ratio);
        if (begin < end) {
            map[col] = static_cast<int32_t>(std::min<uint64_t>(end - 1, std::numeric_limits<int32_t>::max()));
        }
        begin = end;
    }
    // Gaps are filled from the left, so a column without samples of its own repeats its
    // neighbour's last index.
    for (int32_t col = 1; col < columns; ++col) {
        if (map[col] == -1) {
            map[col] = map[col - 1];
        }
    }
}

void BuildLiveColumn(TraceColumns& tables, const PlotGeometry& geometry, const std::vector<int32_t>& map,
                     const double* samples, int32_t k)
{
    const int32_t columns = geometry.Columns();
    // Tables whose size does not match the geometry are reset before any entry is written.
    if (tables.Size() != static_cast<std::size_t>(std::max(columns, 0)) + 1) {
        tables.Reset(geometry);
    }
    if (k < 0 || k >= columns || static_cast<std::size_t>(k) >= map.size()) {
        return;
    }
    // The entry is first set far outside the plot so the min and max below start from empty; it
    // stays that way if the column is left empty.
    const int32_t emptyMin = geometry.PlotRect.bottom + 1000;
    tables.ColumnMinY[k] = emptyMin;
    tables.ColumnMaxY[k] = geometry.PlotRect.top - 1000;
    tables.ColumnLastY[k] = emptyMin;

    int64_t first = 0;
    int64_t n = map[k];
    if (k != 0) {
        first = map[k - 1];
        n = int64_t{map[k]} - map[k - 1];
    }
    // Equal neighbouring entries still draw one sample.
    if (n == 0) {
        n = 1;
    }
    if (first < 0 || n < 0) {
        return;  // the map holds no sample for this column
    }

    const VoltScale scale = MakeVoltScale(geometry.PlotRect);
    for (int64_t j = 0; j < n; ++j) {
        const int32_t y = scale.ToY(samples[first + j]);
        tables.ColumnLastY[k] = y;
        tables.ColumnMinY[k] = std::min(tables.ColumnMinY[k], y);
        tables.ColumnMaxY[k] = std::max(tables.ColumnMaxY[k], y);
    }
    // Extending to the previous column's last row joins the two columns into a connected line.
    if (k != 0 && !tables.IsColumnEmpty(k - 1)) {
        const int32_t p = tables.ColumnLastY[k - 1];
        tables.ColumnMinY[k] = std::min(tables.ColumnMinY[k], p);
        tables.ColumnMaxY[k] = std::max(tables.ColumnMaxY[k], p);
    }
}

}  // namespace krv31q
