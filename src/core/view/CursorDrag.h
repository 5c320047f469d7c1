#pragma once
#include <cstdint>

#include "view/PlotGeometry.h"
#include "view/ViewState.h"

namespace krv31q {

// The cursor drag without the mouse and timer plumbing: the widget records
// the mouse and calls DragTick every 10 ms while the cursor is dragged.

// Whether a left-button press at (x, y) grabs the cursor: on the marker
// (MarkerRect, right and bottom exclusive) or within 2 columns of the cursor
// line at any height.
bool IsCursorGrab(const PlotGeometry& geometry, const ViewState& view, int32_t x, int32_t y);

// Samples the window moves per scrolling tick: what 25 columns show, at least
// 1 and at most the whole window. A plot without width scrolls a whole window.
uint32_t DragScrollStep(uint32_t span, int32_t plotWidth);

// WindowStart after one scrolling tick with the mouse at column dragX: one
// step towards the capture's start when dragX <= PlotRect.left, towards its
// end when dragX >= PlotRect.right + 1, unchanged in between.
uint32_t DragScrollWindowStart(const PlotGeometry& geometry, const ViewState& view, uint32_t sampleCount,
                               int32_t dragX);

struct DragTickResult {
    enum class Action {
        None,        // the cursor is already under the mouse
        MoveCursor,  // erase the cursor at OldX, draw it at NewX (MoveCursorDisplay)
        Redraw,      // the window scrolled: redraw the whole plot
    };
    Action action = Action::None;
    int32_t OldX = 0;
    int32_t NewX = 0;
};

// One timer tick of a drag with the mouse at column dragX: moves the cursor
// inside the window, or scrolls the window when the cursor has reached an
// edge. Updates CursorIndex, PreviousCursorIndex and WindowStart and says what
// to draw.
DragTickResult DragTick(const PlotGeometry& geometry, ViewState& view, uint32_t sampleCount, int32_t dragX);

}  // namespace krv31q
