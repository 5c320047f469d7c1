#pragma once
#include <array>
#include <cstdint>

#include "view/Rect.h"

namespace krv31q {

// Pixel placement of the plot and of the drawn parts around it, computed once
// at start-up from the dialog's controls (the dialog has a fixed size).
struct PlotGeometry {
    Rect ClientRect;       // left = top = 0; right, bottom = client width, height
    Rect FrameRect;        // hidden control 1003; right, bottom one past its last pixel
    Rect PlotRect;         // FrameRect inset by one; right, bottom are the plot's last column, row
    Rect TimeLabelRect;    // bottom is the baseline of the time labels
    Rect IndexLabelRect;   // bottom is the baseline of the index labels
    Rect MarkerStripRect;  // band above the outline in which the marker moves
    Rect MarkerRect;       // the marker; left, right follow the cursor (MoveMarkerRect)
    std::array<int32_t, 11> VoltGridYPos{};  // row of +k volts
    std::array<int32_t, 11> VoltGridYNeg{};  // row of -k volts
    std::array<Rect, 5> GroupRects{};        // controls 1021, 1022, 1023, 1030, 1032
    Rect StatusRect;                         // control 1031

    // Number of pixel columns of the plot; 0 or less only for a degenerate frame.
    int32_t Columns() const { return PlotRect.right - PlotRect.left + 1; }
    int32_t PlotWidth() const { return PlotRect.right - PlotRect.left; }
    int32_t PlotHeight() const { return PlotRect.bottom - PlotRect.top; }
};

// client: the client rectangle (normalised here); frame, groups, status: the
// placements of the hidden frame controls; markerW x markerH: the size of the
// cursor marker bitmap.
PlotGeometry SetUpPlotGeometry(const Rect& client, const Rect& frame, const std::array<Rect, 5>& groups,
                               const Rect& status, int32_t markerW, int32_t markerH);

// Row of a voltage on the fixed +-11 V scale (see VoltScale::ToY).
int32_t VoltsToY(const PlotGeometry& geometry, double volts);

// Fills VoltGridYPos and VoltGridYNeg from PlotRect.
void ComputeVoltGrid(PlotGeometry& geometry);

// Clamps x into PlotRect.left ... PlotRect.right.
void ClampXToPlot(const PlotGeometry& geometry, int32_t& x);

// Moves MarkerRect's left and right so that the marker is centred on column x;
// its width, top and bottom stay.
void MoveMarkerRect(PlotGeometry& geometry, int32_t x);

}  // namespace krv31q
