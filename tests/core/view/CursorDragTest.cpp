/*
 * Tests cursor dragging over a 10,000-sample capture in the example plot geometry. On each tick,
 * DragTick takes the mouse column and updates WindowStart, CursorIndex and PreviousCursorIndex in
 * the shared ViewState. It then asks for one of three things: a redraw after scrolling the zoom
 * window, moving only the cursor, or nothing. DragScrollStep sets how many samples one scroll
 * moves, and IsCursorGrab decides whether a press picks up the cursor. The fixture builds the zoom
 * table in SetUp before any tick runs.
 */
#include <limits>

#include <gtest/gtest.h>

#include "TestGeometry.h"
#include "view/CursorDrag.h"
#include "view/ZoomWindow.h"

namespace krv31q {
namespace {

using Action = DragTickResult::Action;

TEST(DragScrollStep, TwentyFiveColumnsOfSamplesAtLeastOneAtMostAWindow)
{
    // The step is the samples in 25 columns, span × 25 / plotWidth rounded down, kept between 1
    // and span. For example, 625 × 25 / 736 = 21.2 gives 21, and 10000 × 25 / 736 = 339.7 gives
    // 339. A plot width of zero or less gives the whole span.
    const struct {
        uint32_t span;
        int32_t plotWidth;
        uint32_t step;
    } cases[] = {
        {625, 736, 21}, {78, 736, 2}, {10, 736, 1}, {10000, 736, 339}, {1, 736, 1}, {0, 736, 1},
        {5, 1, 5},  // 125 would pass the window
        {std::numeric_limits<uint32_t>::max(), 1, std::numeric_limits<uint32_t>::max()},
        {300, 0, 300}, {300, -5, 300}, {0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DragScrollStep(c.span, c.plotWidth), c.step) << c.span << "/" << c.plotWidth;
    }
}

// Columns 100 ... 836, a capture of 10,000 samples.
class CursorDragTest : public ::testing::Test {
protected:
    PlotGeometry g = test::ExampleGeometry();
    ViewState view;
    uint32_t count = 10000;

    void SetUp() override { BuildZoomTable(view, g, count); }
};

TEST_F(CursorDragTest, ScrollingRightStopsWithTheWindowAtTheCaptureEnd)
{
    view.ZoomLevel = 4;  // 625 samples
    view.WindowStart = 9370;
    view.CursorIndex = 9900;

    // Column 900 is right of the plot, so the window moves one 21-sample step, from 9370 to 9391.
    // It is clamped to 10000 − 625 = 9375, and the cursor goes to the window's right end, 10000.
    DragTickResult r = DragTick(g, view, count, 900);
    EXPECT_EQ(r.action, Action::Redraw);
    EXPECT_EQ(view.WindowStart, 9375u);
    EXPECT_EQ(view.CursorIndex, 10000u);
    EXPECT_EQ(view.PreviousCursorIndex, 9900u);

    // Now the window ends at the capture's end: the cursor is in view and stays.
    r = DragTick(g, view, count, 900);
    EXPECT_EQ(r.action, Action::None);
    EXPECT_EQ(view.WindowStart, 9375u);
    EXPECT_EQ(view.CursorIndex, 10000u);
}

TEST_F(CursorDragTest, ScrollingLeftStopsAtTheCaptureStart)
{
    view.ZoomLevel = 4;
    view.WindowStart = 15;
    view.CursorIndex = 300;
    DragTickResult r = DragTick(g, view, count, 100);  // on the first column counts as the edge
    EXPECT_EQ(r.action, Action::Redraw);
    // From 15, one 21-sample step would pass the capture start, so WindowStart stops at 0 and the
    // cursor takes the window's first index.
    EXPECT_EQ(view.WindowStart, 0u);
    EXPECT_EQ(view.CursorIndex, 0u);

    view.WindowStart = 1000;
    // Left of the plot the window moves back one 21-sample step, from 1000 to 979, and the cursor
    // follows to the window's first sample.
    r = DragTick(g, view, count, -50);
    EXPECT_EQ(r.action, Action::Redraw);
    EXPECT_EQ(view.WindowStart, 979u);
    EXPECT_EQ(view.CursorIndex, 979u);
}

TEST_F(CursorDragTest, MovingInsideTheWindowMovesOnlyTheCursor)
{
    view.ZoomLevel = 1;  // 5,000 samples
    view.WindowStart = 2000;
    view.CursorIndex = 3000;
    // The old column is read before the tick so it can be compared with the OldX that MoveCursor
    // reports.
    const int32_t oldX = IndexToX(g, view, 3000);
    const DragTickResult r = DragTick(g, view, count, 500);
    ASSERT_EQ(r.action, Action::MoveCursor);
    EXPECT_EQ(view.WindowStart, 2000u);
    EXPECT_EQ(view.PreviousCursorIndex, 3000u);
    EXPECT_EQ(view.CursorIndex, XToIndex(g, view, 500));
    EXPECT_EQ(r.OldX, oldX);
    EXPECT_EQ(r.NewX, IndexToX(g, view, view.CursorIndex));
    // A second tick at the same column finds the cursor already there and returns None.
    EXPECT_EQ(DragTick(g, view, count, 500).action, Action::None);
}

TEST_F(CursorDragTest, TheWholeCaptureNeverScrolls)
{
    // With the default view the window covers the whole capture, so a mouse far outside the plot
    // only clamps the cursor to 0 or 10000. NewX 837 is one column past the last plot column.
    view.CursorIndex = 5000;
    DragTickResult r = DragTick(g, view, count, 2000);
    EXPECT_EQ(r.action, Action::MoveCursor);
    EXPECT_EQ(view.CursorIndex, 10000u);
    EXPECT_EQ(r.NewX, 837);
    r = DragTick(g, view, count, -2000);
    EXPECT_EQ(r.action, Action::MoveCursor);
    EXPECT_EQ(view.CursorIndex, 0u);
    EXPECT_EQ(view.WindowStart, 0u);
}

TEST_F(CursorDragTest, ThePressGrabsOnTheMarkerOrWithinTwoColumnsOfTheLine)
{
    view.CursorIndex = 5000;
    // The marker is first moved to the cursor column. The cases show that a press within x ± 2
    // grabs at any row, and the marker is hit from x − 5 to x + 5 between its top and bottom − 1.
    const int32_t x = IndexToX(g, view, 5000);
    MoveMarkerRect(g, x);
    const Rect m = g.MarkerRect;
    const struct {
        int32_t x, y;
        bool grabbed;
    } cases[] = {
        {x, 300, true},          {x - 2, 300, true},      {x + 2, 0, true},         {x + 2, 632, true},
        {x - 3, 300, false},     {x + 3, 300, false},     {x + 5, m.top, true},     {x - 5, m.bottom - 1, true},
        {x + 6, m.top, false},   {x + 5, m.bottom, false}, {x + 5, m.top - 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCursorGrab(g, view, c.x, c.y), c.grabbed) << c.x - x << "," << c.y;
    }
}

}  // namespace
}  // namespace krv31q
