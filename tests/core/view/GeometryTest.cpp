/*
 * Tests the dialog-unit mapping and the plot layout built from it. MulDiv and the X and Y mappings
 * turn dialog units into pixels at 1.5 pixels per unit, and MapDialogRect maps each rectangle
 * edge. SetUpPlotGeometry derives the frame, plot, label, marker, group and status rectangles and
 * the volt grid rows from those mapped rectangles. VoltsToY and ClampXToPlot then turn signal
 * values and mouse columns into plot positions.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "TestGeometry.h"
#include "view/DialogUnits.h"
#include "view/PlotGeometry.h"

namespace krv31q {
namespace {

TEST(DialogUnits, MapsOneUnitToOneAndAHalfPixelsRoundingHalvesAwayFromZero)
{
    // Each value is units × 6 / 4 rounded half away from zero. So 1 gives 1.5, which rounds to 2;
    // 3 gives 4.5, which rounds to 5; −3 gives −4.5, which rounds to −5; and 671 gives 1006.5,
    // which rounds to 1007.
    const struct {
        int32_t units, x, y;
    } cases[] = {
        {0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {3, 5, 5}, {671, 1007, 1007}, {422, 633, 633},
        {-1, -2, -2}, {-3, -5, -5}, {-4, -6, -6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapDialogUnitsX(c.units), c.x) << c.units;
        EXPECT_EQ(MapDialogUnitsY(c.units), c.y) << c.units;
    }
    // MulDiv returns −1 for a zero divisor and stops at the int32_t limits instead of wrapping.
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
    EXPECT_EQ(MulDiv(std::numeric_limits<int32_t>::max(), 6, 4), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MulDiv(std::numeric_limits<int32_t>::min(), 6, 4), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MulDiv(7, 3, -2), -11);  // -10.5 rounds away from zero
}

TEST(DialogUnits, MapsEachEdgeOfARectangleOnItsOwn)
{
    // Right = X(1 + 1) = 3, not X(1) + X(1) = 4.
    EXPECT_EQ(MapDialogRect(1, 1, 1, 1), (Rect{2, 2, 3, 3}));
    EXPECT_EQ(MapDialogRect(0, 0, 671, 422), (Rect{0, 0, 1007, 633}));
}

TEST(PlotGeometry, RealDialogLayout)
{
    const Rect client = MapDialogRect(0, 0, 671, 422);
    const Rect frame = MapDialogRect(96, 18, 492, 384);
    const std::array<Rect, 5> groups = {MapDialogRect(6, 18, 66, 72), MapDialogRect(6, 108, 66, 306),
                                        MapDialogRect(600, 168, 66, 186), MapDialogRect(600, 372, 66, 42),
                                        MapDialogRect(600, 18, 66, 132)};
    const Rect status = MapDialogRect(12, 390, 54, 18);
    // The frame at dialog units 96, 18, 492, 384 maps to left 144, top 27, right X(588) = 882 and
    // bottom Y(402) = 603. The plot is the frame inset by one pixel, and 145 to 881 counted at
    // both ends gives 737 columns and a width of 736.
    const PlotGeometry g = SetUpPlotGeometry(client, frame, groups, status, 11, 11);

    EXPECT_EQ(g.ClientRect, (Rect{0, 0, 1007, 633}));
    EXPECT_EQ(g.FrameRect, (Rect{144, 27, 882, 603}));
    EXPECT_EQ(g.PlotRect, (Rect{145, 28, 881, 602}));
    EXPECT_EQ(g.Columns(), 737);
    EXPECT_EQ(g.PlotWidth(), 736);
    EXPECT_EQ(g.PlotHeight(), 574);
    EXPECT_EQ(g.TimeLabelRect, (Rect{0, 0, 1007, 13}));
    EXPECT_EQ(g.IndexLabelRect, (Rect{0, 604, 1007, 617}));
    // The marker strip reaches five columns beyond the frame on each side. The marker spans five
    // columns either side of the plot's first column 145, from 140 up to 151.
    EXPECT_EQ(g.MarkerStripRect, (Rect{139, 14, 887, 25}));
    EXPECT_EQ(g.MarkerRect, (Rect{140, 14, 151, 25}));
    EXPECT_EQ(g.GroupRects[0], (Rect{9, 27, 108, 135}));
    EXPECT_EQ(g.GroupRects[4], (Rect{900, 27, 999, 225}));
    EXPECT_EQ(g.StatusRect, (Rect{18, 585, 99, 612}));
    // Baselines of the labels: 15 rows above and below the plot.
    EXPECT_EQ(g.TimeLabelRect.bottom, g.PlotRect.top - 15);
    EXPECT_EQ(g.IndexLabelRect.bottom, g.PlotRect.bottom + 15);
}

TEST(PlotGeometry, NormalisesAReversedClientRectangle)
{
    // A client rectangle with its left/right and top/bottom swapped yields the same 0, 0, 1007,
    // 633 rectangle, and the time label band still ends at 1007.
    const PlotGeometry g = SetUpPlotGeometry(Rect{1007, 633, 0, 0}, Rect{144, 27, 882, 603}, {}, Rect{}, 11, 11);
    EXPECT_EQ(g.ClientRect, (Rect{0, 0, 1007, 633}));
    EXPECT_EQ(g.TimeLabelRect.right, 1007);
}

TEST(VoltsToY, FixedScaleWithClampingAndDefinedRowsForNonNumbers)
{
    const PlotGeometry g = test::ExampleGeometry();
    // A value maps to the row top + height × (11 − volts) / 22, rounded to the nearest row. For
    // example, 1 V gives 27 + 575 × 10/22 = 288.4, so row 288, and ±11 V land on rows 27 and 602.
    ASSERT_EQ(g.PlotRect.top, 27);
    ASSERT_EQ(g.PlotHeight(), 575);
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Values beyond ±11 V, the infinities and the extreme doubles are clamped to the edge rows.
    // NaN of either sign maps to the 0 V row.
    const struct {
        double volts;
        int32_t y;
    } cases[] = {
        {11.0, 27}, {10.0, 53}, {1.0, 288}, {0.0, 315}, {-0.0, 315}, {-1.0, 341}, {-10.0, 576}, {-11.0, 602},
        {15.0, 27}, {-20.0, 602}, {inf, 27}, {-inf, 602}, {std::numeric_limits<double>::max(), 27},
        {std::numeric_limits<double>::lowest(), 602}, {std::numeric_limits<double>::quiet_NaN(), 315},
        {-std::numeric_limits<double>::quiet_NaN(), 315},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoltsToY(g, c.volts), c.y) << c.volts;
    }
}

TEST(VoltsToY, GridHasOneRowPerWholeVoltSharingTheZeroRow)
{
    const PlotGeometry g = test::ExampleGeometry();
    EXPECT_EQ(g.VoltGridYPos[0], 315);
    EXPECT_EQ(g.VoltGridYNeg[0], g.VoltGridYPos[0]);
    EXPECT_EQ(g.VoltGridYPos[10], 53);
    EXPECT_EQ(g.VoltGridYNeg[10], 576);
    // The positive and negative grids share their zero row, and each step away from it moves
    // strictly outward. Even the 10 V rows stay inside the plot.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_LT(g.VoltGridYPos[k], g.VoltGridYPos[k - 1]) << k;
        EXPECT_GT(g.VoltGridYNeg[k], g.VoltGridYNeg[k - 1]) << k;
        // Inside the plot, clear of the +-11 V edge rows.
        EXPECT_GT(g.VoltGridYPos[k], g.PlotRect.top) << k;
        EXPECT_LT(g.VoltGridYNeg[k], g.PlotRect.bottom) << k;
    }
}

TEST(PlotGeometry, ClampXToPlotAndMarkerPlacement)
{
    PlotGeometry g = test::ExampleGeometry();  // columns 100 ... 836
    const struct {
        int32_t in, out;
    } cases[] = {{std::numeric_limits<int32_t>::min(), 100}, {99, 100}, {100, 100}, {500, 500},
                 {836, 836}, {837, 836}, {std::numeric_limits<int32_t>::max(), 836}};
    // ClampXToPlot pins a column to 100 to 836 inclusive, and this includes the int32_t extremes.
    for (const auto& c : cases) {
        int32_t x = c.in;
        ClampXToPlot(g, x);
        EXPECT_EQ(x, c.out) << c.in;
    }

    // Moving the marker to column 400 keeps its top and bottom and gives left 395 and right 406.
    // These are the same offsets, five left and six right, as its initial left of 95 at column
    // 100.
    const Rect before = g.MarkerRect;
    EXPECT_EQ(before.left, 95);
    MoveMarkerRect(g, 400);
    EXPECT_EQ(g.MarkerRect, (Rect{395, before.top, 406, before.bottom}));
}

}  // namespace
}  // namespace krv31q
