/*
 * Computes every pixel rectangle of the plot once, from the client area, the hidden frame control
 * and the marker bitmap size. The plot sits one pixel inside the frame. The label bands, the
 * marker strip and the marker are placed from it, and the volt grid rows are derived from it.
 * ClampXToPlot and MoveMarkerRect later keep the marker over the cursor within the plot.
 */
#include "view/PlotGeometry.h"

#include <utility>

#include "view/VoltScale.h"

namespace krv31q {

PlotGeometry SetUpPlotGeometry(const Rect& client, const Rect& frame, const std::array<Rect, 5>& groups,
                               const Rect& status, int32_t markerW, int32_t markerH)
{
    PlotGeometry g;
    g.ClientRect = client;
    // Swapped edges are put in order so that later widths and tests see left <= right and top <=
    // bottom.
    if (g.ClientRect.left > g.ClientRect.right) {
        std::swap(g.ClientRect.left, g.ClientRect.right);
    }
    if (g.ClientRect.top > g.ClientRect.bottom) {
        std::swap(g.ClientRect.top, g.ClientRect.bottom);
    }

    g.FrameRect = frame;
    g.PlotRect = Rect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};

    g.TimeLabelRect.left = g.ClientRect.left;
    g.TimeLabelRect.right = g.ClientRect.right;
    // The time labels lie in a 13-pixel band that ends 15 pixels above the plot's first row.
    g.TimeLabelRect.top = g.PlotRect.top - 28;
    g.TimeLabelRect.bottom = g.TimeLabelRect.top + 13;

    g.IndexLabelRect.left = g.ClientRect.left;
    g.IndexLabelRect.right = g.ClientRect.right;
    g.IndexLabelRect.top = g.PlotRect.bottom + 2;
    g.IndexLabelRect.bottom = g.IndexLabelRect.top + 13;

    // The strip extends half a marker plus one pixel past each side of the plot, so the marker
    // stays inside it at either end.
    g.MarkerStripRect.left = g.PlotRect.left - markerW / 2 - 1;
    g.MarkerStripRect.top = g.FrameRect.top - (markerH + 2);
    g.MarkerStripRect.right = g.PlotRect.right + markerW / 2 + 1;
    g.MarkerStripRect.bottom = g.MarkerStripRect.top + markerH;

    // The marker starts centred on the plot's first column.
    g.MarkerRect.left = g.PlotRect.left - markerW / 2;
    g.MarkerRect.top = g.MarkerStripRect.top;
    g.MarkerRect.right = g.MarkerRect.left + markerW;
    g.MarkerRect.bottom = g.MarkerStripRect.bottom;

    // The grid needs PlotRect, so it must be computed after PlotRect is set.
    ComputeVoltGrid(g);

    g.GroupRects = groups;
    g.StatusRect = status;
    return g;
}

int32_t VoltsToY(const PlotGeometry& geometry, double volts)
{
    return MakeVoltScale(geometry.PlotRect).ToY(volts);
}

void ComputeVoltGrid(PlotGeometry& geometry)
{
    const VoltScale scale = MakeVoltScale(geometry.PlotRect);
    // Rows for 0 to 10 V in both signs; entry 0 of each array is the same 0 V row.
    for (int k = 0; k <= 10; ++k) {
        geometry.VoltGridYPos[k] = scale.ToY(k);
        geometry.VoltGridYNeg[k] = scale.ToY(-k);
    }
}

void ClampXToPlot(const PlotGeometry& geometry, int32_t& x)
{
    if (x < geometry.PlotRect.left) {
        x = geometry.PlotRect.left;
    }
    if (x > geometry.PlotRect.right) {
        x = geometry.PlotRect.right;
    }
}

void MoveMarkerRect(PlotGeometry& geometry, int32_t x)
{
    const int32_t width = geometry.MarkerRect.right - geometry.MarkerRect.left;
    // Integer halving puts the extra pixel of an odd width on the right: width 9 at x = 100 gives
    // 96 to 105.
    geometry.MarkerRect.left = x - width / 2;
    geometry.MarkerRect.right = geometry.MarkerRect.left + width;
}

}  // namespace krv31q
