/*
 * Maps between sample indices and plot columns for the zoom window in ViewState and keeps that
 * window inside the capture as zoom and captures change. BuildZoomTable fills the halving table
 * that ZoomSpan reads; IndexToX and XToIndex convert through the ratio of Columns to that length;
 * CenterWindowOnCursor re-places WindowStart after each zoom step. The capture setup functions
 * rebuild the table before setting window and cursor, since the window length depends on it.
 */
#include "view/ZoomWindow.h"

#include <algorithm>
#include <limits>

namespace krv31q {

namespace {

// Clamps so that edge offsets such as right + 2, worked out in 64 bits, still fit an int32 when
// the rect lies at its limit.
int32_t ClampToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ClampToUint32(uint64_t v)
{
    return static_cast<uint32_t>(std::min<uint64_t>(v, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

void BuildZoomTable(ViewState& view, const PlotGeometry& geometry, uint32_t sampleCount)
{
    // A plot narrower than 8 columns would give a shortest window of 0
    // samples; stopping at 1 keeps every window divisible.
    const int32_t columns = geometry.Columns();
    const uint32_t minSpan = columns >= 8 ? static_cast<uint32_t>(columns / 8) : 1u;

    view.ZoomSpans.fill(0);
    view.ZoomSpans[0] = sampleCount;
    // A capture no longer than minSpan keeps a single level, the whole capture, and zoom is off.
    if (view.ZoomSpans[0] > minSpan) {
        uint32_t i = 0;
        // Example: 10000 samples on 800 columns (minSpan 100) give 10000, 5000, ..., 156, 78 and
        // ZoomLevelMax 7; the table's 32 entries cap the depth at 31.
        while (minSpan < view.ZoomSpans[i] && i + 1 < view.ZoomSpans.size()) {
            view.ZoomSpans[i + 1] = view.ZoomSpans[i] / 2;
            ++i;
        }
        view.ZoomLevelMax = i;
        view.ZoomEnabled = true;
    } else {
        view.ZoomLevelMax = 0;
        view.ZoomEnabled = false;
    }
    view.ZoomLevel = 0;
}

int32_t IndexToX(const PlotGeometry& geometry, const ViewState& view, uint32_t index)
{
    const uint64_t span = view.ZoomSpan();
    const uint64_t start = view.WindowStart;
    if (start + span < index) {
        return ClampToInt32(int64_t{geometry.PlotRect.right} + 2);
    }
    if (index < start) {
        return ClampToInt32(int64_t{geometry.PlotRect.left} - 2);
    }
    if (span == 0) {
        // An empty window: the only index in it is WindowStart itself.
        return geometry.PlotRect.left;
    }
    const double ratio = static_cast<double>(geometry.Columns()) / static_cast<double>(span);
    // Rounds to the nearest column: span 10000 on 800 columns and index start + 2500 give 2500 x
    // 0.08 + 0.5 = 200.5, column left + 200.
    const double column = static_cast<double>(index - start) * ratio + 0.5;
    return ClampToInt32(int64_t{geometry.PlotRect.left} + static_cast<int64_t>(column));
}

int32_t TriggerX(const PlotGeometry& geometry, const ViewState& view, int32_t preTriggerCount)
{
    if (preTriggerCount < 0) {
        return ClampToInt32(int64_t{geometry.PlotRect.left} - 2);
    }
    return IndexToX(geometry, view, static_cast<uint32_t>(preTriggerCount));
}

uint32_t XToIndex(const PlotGeometry& geometry, const ViewState& view, int32_t x)
{
    const uint64_t span = view.ZoomSpan();
    const uint64_t start = view.WindowStart;
    if (x > geometry.PlotRect.right) {
        return ClampToUint32(start + span);
    }
    if (x < geometry.PlotRect.left) {
        return view.WindowStart;
    }
    // Here left <= x <= right, so the plot has at least one column.
    const double ratio = static_cast<double>(span) / static_cast<double>(geometry.Columns());
    // The inverse rounding: x = left + 200 in the same window gives 200 x 12.5 + 0.5 = 2500.5,
    // index start + 2500.
    const double offset = static_cast<double>(int64_t{x} - geometry.PlotRect.left) * ratio + 0.5;
    return ClampToUint32(start + static_cast<uint64_t>(offset));
}

bool IsXInView(const PlotGeometry& geometry, const ViewState& view, uint32_t sampleCount, int32_t x)
{
    const bool atStart = view.WindowStart == 0;
    const bool atEnd = uint64_t{view.WindowStart} + view.ZoomSpan() == sampleCount;
    const int64_t left = geometry.PlotRect.left;
    // The column one past the plot is allowed only at the capture's end, where the cursor may
    // stand one index after the last sample.
    const int64_t right = int64_t{geometry.PlotRect.right} + (atEnd ? 1 : 0);
    const bool leftOk = atStart ? x >= left : x > left;
    return leftOk && x <= right;
}

bool IsIndexInView(const PlotGeometry& geometry, const ViewState& view, uint32_t sampleCount, uint32_t index)
{
    return IsXInView(geometry, view, sampleCount, IndexToX(geometry, view, index));
}

void CenterWindowOnCursor(ViewState& view, uint32_t sampleCount)
{
    const int64_t span = view.ZoomSpan();
    const int64_t half = span / 2;
    const int64_t cursor = view.CursorIndex;
    const int64_t count = sampleCount;
    // The window's last possible start; 0 if the table was built for more
    // samples than the capture now holds.
    const int64_t last = std::max<int64_t>(count - span, 0);
    int64_t start = 0;
    if (cursor < half) {
        start = 0;
    } else if (cursor + half > count) {
        start = last;
    } else {
        start = cursor - half;
        // Only an odd span gets here: span 1001 (half 500), count 10000 and cursor 9500 give start
        // 9000, and 9000 + 1001 > 10000, so start becomes 8999.
        if (start + span > count) {
            start = last;
        }
    }
    view.WindowStart = static_cast<uint32_t>(start);
}

bool CanZoomIn(const ViewState& view)
{
    return view.ZoomEnabled && view.ZoomLevel < view.ZoomLevelMax;
}

bool CanZoomOut(const ViewState& view)
{
    return view.ZoomEnabled && view.ZoomLevel != 0;
}

bool ZoomIn(ViewState& view, uint32_t sampleCount)
{
    // With zoom off BuildZoomTable left ZoomLevelMax at 0, so this refuses as well.
    if (view.ZoomLevel >= view.ZoomLevelMax) {
        return false;
    }
    ++view.ZoomLevel;
    CenterWindowOnCursor(view, sampleCount);
    return true;
}

bool ZoomOut(ViewState& view, uint32_t sampleCount)
{
    if (view.ZoomLevel == 0) {
        return false;
    }
    --view.ZoomLevel;
    CenterWindowOnCursor(view, sampleCount);
    return true;
}

void ZoomNormal(ViewState& view)
{
    // Level 0 spans the whole capture, so 0 is its only valid start.
    view.ZoomLevel = 0;
    view.WindowStart = 0;
}

void ResetViewForCapture(ViewState& view, const PlotGeometry& geometry, uint32_t sampleCount)
{
    BuildZoomTable(view, geometry, sampleCount);
    view.WindowStart = 0;
    view.CursorIndex = 0;
    view.PreviousCursorIndex = 0;
}

void ShowCaptureInView(ViewState& view, const PlotGeometry& geometry, uint32_t sampleCount,
                       int32_t preTriggerCount)
{
    BuildZoomTable(view, geometry, sampleCount);
    view.WindowStart = 0;
    // The clamp keeps an out-of-range count from wrapping on the cast; sampleCount itself is
    // allowed, one past the last sample.
    const int64_t cursor = std::clamp<int64_t>(preTriggerCount, 0, sampleCount);
    view.CursorIndex = static_cast<uint32_t>(cursor);
    view.PreviousCursorIndex = view.CursorIndex;
}

}  // namespace krv31q
