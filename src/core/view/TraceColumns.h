#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/PlotGeometry.h"
#include "view/ViewState.h"

namespace krv31q {

// Per plot column (entry 0 is column PlotRect.left): the row of the column's
// last sample and the rows its vertical trace line spans. One entry more than
// the plot has columns: with two or more samples per column the last samples
// of a window fall one past the last column, on an entry that is never drawn.
//
// An empty column (no sample, nothing to draw) holds MinY = PlotRect.bottom
// + 1000 and MaxY = PlotRect.top - 1000, so MinY > MaxY; LastY equals MinY.
struct TraceColumns {
    std::vector<int32_t> ColumnLastY;
    std::vector<int32_t> ColumnMinY;
    std::vector<int32_t> ColumnMaxY;

    // Columns + 1 entries each (1 for a plot without columns), all empty.
    void Reset(const PlotGeometry& geometry);
    std::size_t Size() const { return ColumnLastY.size(); }
    bool IsColumnEmpty(std::size_t column) const { return ColumnMinY[column] > ColumnMaxY[column]; }
};

// Fills the tables from the samples of the zoom window, samples[WindowStart]
// onwards. Sample i of the window falls into column trunc(i x (Columns / span)
// + 0.5); each column spans its own samples and the last row of the column
// before, so that neighbouring lines join; a column without samples repeats
// the column before. Only samples below sampleCount are read; with none to
// read every column is left empty.
void BuildTraceColumns(TraceColumns& tables, const PlotGeometry& geometry, const ViewState& view,
                       const double* samples, uint32_t sampleCount);

}  // namespace krv31q
