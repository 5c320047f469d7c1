/*
 * Handles dragging the cursor across the plot. IsCursorGrab decides whether a press starts a drag.
 * Each DragTick then either moves the cursor to the column under the mouse or, when that column's
 * sample lies outside the view, scrolls the window with DragScrollWindowStart by one
 * DragScrollStep. The view's WindowStart, CursorIndex and PreviousCursorIndex are shared state
 * changed in place.
 */
#include "view/CursorDrag.h"

#include <algorithm>

#include "view/ZoomWindow.h"

namespace krv31q {

bool IsCursorGrab(const PlotGeometry& geometry, const ViewState& view, int32_t x, int32_t y)
{
    const Rect& m = geometry.MarkerRect;
    if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) {
        return true;
    }
    // The difference is taken in 64 bits, so a far-away x cannot overflow the grab test.
    const int64_t distance = int64_t{x} - IndexToX(geometry, view, view.CursorIndex);
    return distance >= -2 && distance <= 2;
}

uint32_t DragScrollStep(uint32_t span, int32_t plotWidth)
{
    if (plotWidth <= 0) {
        return span != 0 ? span : 1;
    }
    // Example: a span of 1000 samples over a width of 500 gives 50 samples per tick.
    const double step = static_cast<double>(span) / static_cast<double>(plotWidth) * 25.0;
    // Compared before the conversion, so that no value beyond 32 bits is converted.
    uint32_t d = step >= static_cast<double>(span) ? span : static_cast<uint32_t>(step);
    if (d == 0) {
        d = 1;
    }
    return d;
}

uint32_t DragScrollWindowStart(const PlotGeometry& geometry, const ViewState& view, uint32_t sampleCount,
                               int32_t dragX)
{
    const uint32_t span = view.ZoomSpan();
    const uint32_t d = DragScrollStep(span, geometry.PlotWidth());
    if (dragX <= geometry.PlotRect.left) {
        // Scrolling back stops at 0 instead of wrapping the unsigned start.
        return d < view.WindowStart ? view.WindowStart - d : 0;
    }
    if (int64_t{dragX} >= int64_t{geometry.PlotRect.right} + 1) {
        // The window may move no further than where its end meets the capture's end; with fewer
        // samples than the span it stays at 0.
        const uint32_t last = sampleCount > span ? sampleCount - span : 0;
        return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{view.WindowStart} + d, last));
    }
    return view.WindowStart;
}

DragTickResult DragTick(const PlotGeometry& geometry, ViewState& view, uint32_t sampleCount, int32_t dragX)
{
    DragTickResult result;
    const uint32_t a = XToIndex(geometry, view, dragX);
    if (IsIndexInView(geometry, view, sampleCount, a)) {
        if (a != view.CursorIndex) {
            // PreviousCursorIndex is set before OldX is computed from it, so OldX is the old
            // cursor's column.
            view.PreviousCursorIndex = view.CursorIndex;
            view.CursorIndex = a;
            result.action = DragTickResult::Action::MoveCursor;
            result.OldX = IndexToX(geometry, view, view.PreviousCursorIndex);
            result.NewX = IndexToX(geometry, view, a);
        }
        return result;
    }
    // The window moves first, so the cursor index below is read from the same column against the
    // scrolled window.
    view.WindowStart = DragScrollWindowStart(geometry, view, sampleCount, dragX);
    view.PreviousCursorIndex = view.CursorIndex;
    view.CursorIndex = XToIndex(geometry, view, dragX);
    result.action = DragTickResult::Action::Redraw;
    return result;
}

}  // namespace krv31q
