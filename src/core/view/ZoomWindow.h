#pragma once
#include <cstdint>

#include "view/PlotGeometry.h"
#include "view/ViewState.h"

namespace krv31q {

// Sample index <-> column mapping of the current window, the zoom table and
// the zoom steps. sampleCount is the capture's SampleCount. Nothing here
// draws; a function that changes the view returns whether a redraw is due.

// Fills ZoomSpans from sampleCount, halving until a window is no longer than
// Columns / 8 samples (at least 1, so that no window is empty on a plot
// narrower than 8 columns); sets ZoomLevelMax and ZoomEnabled, ZoomLevel to 0.
void BuildZoomTable(ViewState& view, const PlotGeometry& geometry, uint32_t sampleCount);

// Column of a sample index: WindowStart maps to PlotRect.left and
// WindowStart + ZoomSpan() to PlotRect.right + 1. Indices past the window give
// PlotRect.right + 2, indices before it PlotRect.left - 2.
int32_t IndexToX(const PlotGeometry& geometry, const ViewState& view, uint32_t index);

// Column of the trigger sample, index preTriggerCount, for the trigger line.
// A negative count (possible in a file) lies before every window.
int32_t TriggerX(const PlotGeometry& geometry, const ViewState& view, int32_t preTriggerCount);

// Sample index under column x; WindowStart left of the plot and
// WindowStart + ZoomSpan() right of it.
uint32_t XToIndex(const PlotGeometry& geometry, const ViewState& view, int32_t x);

// Whether the cursor may stand at column x without scrolling the window: the
// plot's first column only when nothing lies before the window, the column
// one past the plot only when nothing lies after it.
bool IsXInView(const PlotGeometry& geometry, const ViewState& view, uint32_t sampleCount, int32_t x);
bool IsIndexInView(const PlotGeometry& geometry, const ViewState& view, uint32_t sampleCount, uint32_t index);

// Places WindowStart so that the cursor is in the middle of the window,
// clamped to the capture.
void CenterWindowOnCursor(ViewState& view, uint32_t sampleCount);

bool CanZoomIn(const ViewState& view);
bool CanZoomOut(const ViewState& view);

// One level deeper (ZoomIn) or shallower (ZoomOut), centred on the cursor;
// false when there is no such level (nothing changed, nothing to redraw).
bool ZoomIn(ViewState& view, uint32_t sampleCount);
bool ZoomOut(ViewState& view, uint32_t sampleCount);

// Whole capture again; the cursor keeps its index.
void ZoomNormal(ViewState& view);

// A capture run starts: zoom table for the requested count, window and cursor at 0.
void ResetViewForCapture(ViewState& view, const PlotGeometry& geometry, uint32_t sampleCount);

// A capture was placed in memory (run ended or file opened): zoom table for the
// final count, window at the start, cursor on the trigger sample. A
// pre-trigger count outside 0 ... sampleCount (possible in a file) puts the
// cursor on the nearer end of the capture instead.
void ShowCaptureInView(ViewState& view, const PlotGeometry& geometry, uint32_t sampleCount,
                       int32_t preTriggerCount);

}  // namespace krv31q
