// The waveform view in the window: pixels of the plot, the cursor drag and
// the zoom buttons, with captures placed in memory directly.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "DialogFixture.h"
#include "view/ImageDrawing.h"
#include "view/PlotGeometry.h"
#include "view/StatusBox.h"
#include "view/ViewColours.h"
#include "view/ZoomWindow.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

// These are the pixel colours expected from the drawing: the trace, the grid lines, the trigger
// line, the cursor and the plot background.
const QRgb Green = qRgb(0, 255, 0);
const QRgb Grid = qRgb(168, 168, 168);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// Places a capture in memory as a finished run or an opened file does.
void PlaceCapture(CtestDlg& w, uint32_t count, int32_t pre, double (*signal)(uint32_t))
{
    // Factor 40 is 500 kHz. A nonzero pre count selects trigger type 1, and post takes the rest of
    // count. SampleBuffer must already hold at least count values.
    w.Record.Parameters.ClockFactor = 40;
    w.Record.Parameters.SampleCount = count;
    w.Record.Parameters.TriggerType = pre != 0 ? 1 : 0;
    w.Record.Parameters.PreTriggerCount = pre;
    w.Record.Parameters.PostTriggerCount = static_cast<int32_t>(count) - pre;
    for (uint32_t i = 0; i < count; ++i)
        w.Record.SampleBuffer.Data()[i] = signal(i);
    // EnableControls(true) runs after the capture is shown, so the zoom controls the tests click
    // are enabled.
    w.ShowCaptureInMemory();
    w.EnableControls(true);
}

double Constant5V(uint32_t)
{
    return 5.0;
}

double Ramp(uint32_t i)
{
    // A sawtooth from −10 V rising 0.02 V per sample and restarting every 1000 samples; for
    // example i = 1500 gives 0 V.
    return -10.0 + 20.0 * (i % 1000) / 1000.0;
}

TEST(View, EmptyPlotAtStartUpHasGridRowsAndStandBy)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    const PlotGeometry& g = w.Geometry;
    // At column 50 of the plot, each of the 11 grid rows from 0 to 10 V above and below zero must
    // be grid grey.
    const int x = g.PlotRect.left + 50;
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(w.OffscreenImage.pixel(x, g.VoltGridYPos[k]), Grid) << k;
        EXPECT_EQ(w.OffscreenImage.pixel(x, g.VoltGridYNeg[k]), Grid) << k;
    }
    // The rows of +11 V and -11 V are the plot's first and last rows, without a line.
    EXPECT_EQ(w.OffscreenImage.pixel(x, g.PlotRect.top), Black);
    EXPECT_EQ(w.OffscreenImage.pixel(x, g.PlotRect.bottom), Black);
    // The frame edge is grey 128, and the status box starts in the stand-by fill.
    EXPECT_EQ(w.OffscreenImage.pixel(g.FrameRect.left, g.PlotRect.top + 5), qRgb(128, 128, 128));
    EXPECT_EQ(w.OffscreenImage.pixel(g.StatusRect.left + 3, g.StatusRect.top + 3), qRgb(0, 191, 255));
    EXPECT_EQ(w.Geometry.Columns(), 737);
}

TEST(View, StatusBoxColoursByState)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // Each state repaints the box interior, while the corner pixels stay the grey border in every
    // state.
    const Rect& box = w.Geometry.StatusRect;
    const struct {
        int32_t state;
        QRgb fill;
    } cases[] = {{StatusStandBy, qRgb(0, 191, 255)},
                 {StatusAcquisition, qRgb(255, 69, 0)},
                 {StatusWaiting, qRgb(255, 255, 0)},
                 {StatusBlank, w.ButtonFace()}};
    for (const auto& c : cases) {
        w.DrawStatusBox(c.state);
        EXPECT_EQ(w.OffscreenImage.pixel(box.left + 2, box.top + 2), c.fill) << c.state;
        EXPECT_EQ(w.OffscreenImage.pixel(box.left, box.top), qRgb(128, 128, 128)) << c.state;
        EXPECT_EQ(w.OffscreenImage.pixel(box.right, box.bottom), qRgb(128, 128, 128)) << c.state;
    }
}

TEST(View, TraceTriggerLineAndCursorStandWhereTheCaptureSays)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // This places 10000 samples at 500 kHz with 2000 before the trigger, and the cursor starts on
    // the trigger index.
    PlaceCapture(w, 10000, 2000, Constant5V);
    const PlotGeometry& g = w.Geometry;
    const int y5 = VoltsToY(g, 5.0);
    for (int x = g.PlotRect.left + 1; x < g.PlotRect.right; x += 37) {
        // The 5 V trace is sampled every 37 columns, skipping the trigger column where the cursor
        // covers it.
        if (x != w.IndexToX(2000)) {
            EXPECT_EQ(w.OffscreenImage.pixel(x, y5), Green) << x;
        }
    }
    // Trigger line and cursor at index 2000 (the cursor is drawn over the trigger line).
    const int xt = w.IndexToX(2000);
    // Index 2000 maps to 2000 × 737 / 10000 = 147.4, so column 147 from the plot's left edge.
    EXPECT_EQ(xt, g.PlotRect.left + 147);
    EXPECT_EQ(w.OffscreenImage.pixel(xt, g.PlotRect.top + 2), Red);
    // Marker bitmap pixels around the cursor.
    for (int row = 0; row < MarkerHeight; ++row)
        for (int column = 0; column < MarkerWidth; ++column)
            EXPECT_EQ(w.OffscreenImage.pixel(xt - 5 + column, g.FrameRect.top - 13 + row),
                      ToQRgb(MarkerPixelColour(MarkerPattern[row][column])))
                << row << "," << column;
    // Readout 6 is the offset from the trigger in samples, 5 that offset as time, 7 the value at
    // the cursor and 0 the mean.
    EXPECT_EQ(w.Readouts[6]->text(), "0");
    EXPECT_EQ(w.Readouts[5]->text(), "0 mS");
    EXPECT_EQ(w.Readouts[7]->text(), "5.00000 V");
    EXPECT_EQ(w.Readouts[0]->text(), "5.00000 V");

    // Moving the cursor away shows the yellow trigger line again.
    w.View.CursorIndex = 1500;
    w.MoveCursorDisplay(xt, w.IndexToX(1500));
    EXPECT_EQ(w.OffscreenImage.pixel(xt, g.PlotRect.top + 2), Yellow);
    EXPECT_EQ(w.Readouts[6]->text(), "-500");
    EXPECT_EQ(w.Readouts[5]->text(), "-1 mS");
}

TEST(View, MovingTheCursorAcrossLinesLeavesThePlotAsAFullRedrawDrawsIt)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    PlaceCapture(w, 10000, 2000, Ramp);
    // Step the cursor column by column across the trigger line (index 2000) and a tick (4000).
    int32_t x = w.IndexToX(w.View.CursorIndex);
    for (int32_t target = x - 5; target <= w.IndexToX(4000) + 5; ++target) {
        w.View.PreviousCursorIndex = w.View.CursorIndex;
        w.View.CursorIndex = XToIndex(w.Geometry, w.View, target);
        const int32_t next = w.IndexToX(w.View.CursorIndex);
        w.MoveCursorDisplay(x, next);
        x = next;
    }
    // A copy is taken before RedrawPlot overwrites the image. Any differing pixel means an
    // incremental move left a trace or lost part of a line.
    const QImage moved = w.OffscreenImage.copy();
    w.RedrawPlot();
    int differing = 0;
    for (int y = 0; y < moved.height(); ++y)
        for (int px = 0; px < moved.width(); ++px)
            differing += moved.pixel(px, y) != w.OffscreenImage.pixel(px, y);
    EXPECT_EQ(differing, 0);
}

TEST(View, GrabWithinTwoColumnsOfTheCursorOrOnTheMarker)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // No capture: nothing grabs, even the marker.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(w.Geometry.PlotRect.left, 20));
    EXPECT_FALSE(w.Dragging);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(w.Geometry.PlotRect.left, 20));

    PlaceCapture(w, 10000, 5000, Ramp);
    const int xc = w.IndexToX(5000);
    const struct {
        int dx, y;
        bool grabbed;
    } cases[] = {{2, 300, true}, {-2, 600, true}, {3, 300, false}, {-3, 5, false}, {4, w.Geometry.MarkerRect.top + 2, true}};
    for (const auto& c : cases) {
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(xc + c.dx, c.y));
        EXPECT_EQ(w.Dragging, c.grabbed) << c.dx << "," << c.y;
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(xc + c.dx, c.y));
        EXPECT_FALSE(w.Dragging);
    }
}

TEST(View, DraggingToTheRightEdgeScrollsToTheEndOfTheCapture)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    PlaceCapture(w, 10000, 0, Ramp);
    // Four zoom-ins halve the span four times, 10000 / 16 = 625 samples.
    w.ZoomInButton->click();
    w.ZoomInButton->click();
    w.ZoomInButton->click();
    w.ZoomInButton->click();
    ASSERT_EQ(w.View.ZoomSpan(), 625u);
    const int xc = w.IndexToX(w.View.CursorIndex);
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(xc, 300));
    ASSERT_TRUE(w.Dragging);
    // With the pointer held 20 pixels right of the plot, each OnDragTimer call scrolls the window.
    // The loop stops at the end of the capture or after 1000 ticks, and one more tick moves the
    // cursor to the end.
    QTest::mouseMove(&w, QPoint(w.Geometry.PlotRect.right + 20, 300));
    for (int tick = 0; tick < 1000 && w.View.WindowStart + w.View.ZoomSpan() < 10000; ++tick)
        w.OnDragTimer();
    w.OnDragTimer();
    // The window starts at 10000 − 625 = 9375, and the cursor index is 10000. Readout 7 shows the
    // last sample, index 9999, in %.5f V.
    EXPECT_EQ(w.View.WindowStart, 10000u - 625u);
    EXPECT_EQ(w.View.CursorIndex, 10000u);
    EXPECT_EQ(w.Readouts[7]->text().toStdString(),
              QString::asprintf("%.5f V", w.Record.SampleBuffer.Data()[9999]).toStdString());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(w.Geometry.PlotRect.right + 20, 300));
}

TEST(View, ZoomButtonsFollowTheZoomLevel)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    PlaceCapture(w, 10000, 0, Ramp);
    EXPECT_TRUE(w.ZoomInButton->isEnabled());
    EXPECT_FALSE(w.ZoomOutButton->isEnabled());
    // Seven zoom-ins reach level 7 and grey Zoom In. Zoom Normal returns to level 0 and greys Zoom
    // Out again.
    for (int i = 0; i < 7; ++i)
        w.ZoomInButton->click();
    EXPECT_EQ(w.View.ZoomLevel, 7u);
    EXPECT_FALSE(w.ZoomInButton->isEnabled());
    EXPECT_TRUE(w.ZoomOutButton->isEnabled());
    const QString statistics = w.Readouts[1]->text();
    w.ZoomNormalButton->click();
    EXPECT_EQ(w.View.ZoomLevel, 0u);
    EXPECT_FALSE(w.ZoomOutButton->isEnabled());
    EXPECT_EQ(w.Readouts[1]->text(), statistics) << "zooming leaves the statistics";
}

TEST(View, TitleAndStatisticsOfACapture)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // For samples 1, 2, 3, 4 the mean is 2.5, and the squared deviations (2.25, 0.25, 0.25, 2.25)
    // sum to 5. Dividing by 3 and taking the root gives 1.29099. The maximum is 4, the minimum 1
    // and the span 3.
    PlaceCapture(w, 4, 0, [](uint32_t i) { return 1.0 + i; });
    EXPECT_EQ(w.Readouts[0]->text(), "2.50000 V");
    EXPECT_EQ(w.Readouts[1]->text(), "1.29099 V");
    EXPECT_EQ(w.Readouts[2]->text(), "4.00000 V");
    EXPECT_EQ(w.Readouts[3]->text(), "1.00000 V");
    EXPECT_EQ(w.Readouts[4]->text(), "3.00000 V");
    // The title appends the clock, the sample count and the trigger type of the capture, and
    // ResetWindowTitle restores the start caption.
    EXPECT_EQ(w.windowTitle(), "KRV31Q Viewer v1.0 [ Sampling: 500kHz, 4  Trigger: None ]");
    w.ResetWindowTitle();
    EXPECT_EQ(w.windowTitle(), "KRV31Q Viewer v1.0");
}

}  // namespace
}  // namespace krv31q::ui
