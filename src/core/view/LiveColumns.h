#pragma once
#include <cstdint>
#include <vector>

#include "view/PlotGeometry.h"
#include "view/TraceColumns.h"

namespace krv31q {

// The live trace of a running capture, drawn column by column as samples arrive.

// Resizes map to Columns entries; entry j becomes the index of the last of
// `count` samples that falls into column j (same column rule as the trace
// tables), or the entry to its left when none does. With no samples every
// entry is -1.
void BuildColumnSampleMap(std::vector<int32_t>& map, int32_t columns, uint32_t count);

// Fills entry k (0 <= k < Columns) of the trace tables from the samples of
// live column k: from the last sample of column k - 1 up to the one before
// column k's last, at least one sample, widened to reach the last row of
// column k - 1. Every sample read lies below map[k] + 1, the count the caller
// waits for. A k outside the plot is ignored; a map entry of -1 (no samples)
// leaves the column empty.
void BuildLiveColumn(TraceColumns& tables, const PlotGeometry& geometry, const std::vector<int32_t>& map,
                     const double* samples, int32_t k);

}  // namespace krv31q
