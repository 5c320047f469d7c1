// Drawing the waveform view into the off-screen image. Workers call these
// while holding DrawLock; the user-interface thread calls them only while no
// worker draws.

#include <QComboBox>
#include <QLabel>

#include "app/ControlTable.h"
#include "app/CtestDlg.h"
#include "settings/TimeText.h"
#include "view/CursorReadouts.h"
#include "view/ImageDrawing.h"
#include "view/StatusBox.h"
#include "view/TimeTicks.h"
#include "view/ViewColours.h"
#include "view/WindowTitle.h"
#include "view/ZoomWindow.h"

namespace krv31q::ui {

namespace {

// Converted once, at static initialisation. The trace, cursor and trigger colours are converted
// where they are used.
const QRgb Black = ToQRgb(PlotBackgroundColour);
const QRgb Outline = ToQRgb(OutlineColour);
const QRgb Grid = ToQRgb(GridColour);

// right and bottom are x+width and y+height, one past the last pixel the widget covers.
Rect Placement(const QWidget* control)
{
    const QRect g = control->geometry();
    return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

}  // namespace

QRgb CtestDlg::ButtonFace() const
{
    return ButtonFaceColour;
}

void CtestDlg::SetUpPlotGeometry()
{
    const std::array<Rect, 5> groups = {Placement(Control(IdDeviceGroup)), Placement(Control(IdSettingsGroup)),
                                        Placement(Control(IdSummaryGroup)), Placement(Control(IdFileGroup)),
                                        Placement(Control(IdCursorGroup))};
    Geometry = krv31q::SetUpPlotGeometry(Rect{0, 0, width(), height()}, Placement(Control(IdPlotFrame)), groups,
                                         Placement(Control(IdStatusBox)), MarkerWidth, MarkerHeight);
    // The trace table is reset against the new geometry, so its columns match the plot before the
    // next build.
    Trace.Reset(Geometry);
}

int32_t CtestDlg::IndexToX(uint32_t index) const
{
    return krv31q::IndexToX(Geometry, View, index);
}

void CtestDlg::BuildTraceColumns()
{
    // Reduces the samples in view to a minimum and maximum row per plot column. DrawTraceColumns
    // paints each pair as one vertical stroke.
    krv31q::BuildTraceColumns(Trace, Geometry, View, Record.SampleBuffer.Data(), SampleCount());
}

void CtestDlg::DrawBackground()
{
    // Layers go back to front: window face, black plot, outlines, then the grid. The labels in the
    // left margin come last, so their opaque cells cover anything beneath them.
    FillBox(OffscreenImage, Geometry.ClientRect, ButtonFace());
    FillBox(OffscreenImage, Geometry.PlotRect, Black);
    DrawBox(OffscreenImage, Geometry.FrameRect, Outline);
    for (const Rect& group : Geometry.GroupRects)
        DrawBox(OffscreenImage, group, Outline);
    DrawVoltGrid(Geometry.PlotRect.left, Geometry.PlotRect.right);

    // Labels end 4 pixels left of the plot, and each label's cell bottom sits 6 rows below its
    // grid line.
    const int32_t x = Geometry.PlotRect.left - 4;
    DrawText(OffscreenImage, AxisFont, QStringLiteral("0V"), x, Geometry.VoltGridYPos[0] + 6,
             TextAnchor::BottomRight, ButtonFace());
    // This gives eleven positive lines, 0 V … 10 V, and ten negative lines, -1 V … -10 V. 0 V is
    // drawn once, from the positive table.
    for (int k = 1; k <= 10; ++k) {
        DrawText(OffscreenImage, AxisFont, QStringLiteral("%1V").arg(k), x, Geometry.VoltGridYPos[k] + 6,
                 TextAnchor::BottomRight, ButtonFace());
        DrawText(OffscreenImage, AxisFont, QStringLiteral("-%1V").arg(k), x, Geometry.VoltGridYNeg[k] + 6,
                 TextAnchor::BottomRight, ButtonFace());
    }
}

void CtestDlg::DrawVoltGrid(int32_t x1, int32_t x2)
{
    DrawHLine(OffscreenImage, x1, x2, Geometry.VoltGridYPos[0], Grid);
    for (int k = 1; k <= 10; ++k) {
        DrawHLine(OffscreenImage, x1, x2, Geometry.VoltGridYPos[k], Grid);
        DrawHLine(OffscreenImage, x1, x2, Geometry.VoltGridYNeg[k], Grid);
    }
}

void CtestDlg::DrawTimeTicks(int32_t x1, int32_t x2)
{
    // ListTickIndices picks the sample indices whose ticks fall between x1 and x2, so a partial
    // repaint redraws only the ticks in that strip.
    for (uint32_t index : ListTickIndices(Geometry, View, x1, x2)) {
        DrawTickLabel(index);
        DrawTickLine(index);
    }
}

void CtestDlg::DrawTickLabel(uint32_t index)
{
    const int32_t x = IndexToX(index);
    const TickLabelParts label = MakeTickLabel(Record.Parameters, index);
    // When the label carries a time, the time row shows it in the capture's unit. Otherwise the
    // index text fills both rows.
    const std::string time =
        label.HasTime ? FormatTimeInCaptureUnit(label.Nanoseconds, Record.Parameters.ClockFactor, SampleCount())
                      : label.IndexText;
    DrawText(OffscreenImage, AxisFont, QString::fromStdString(time), x, Geometry.TimeLabelRect.bottom,
             TextAnchor::BottomCentre, ButtonFace());
    DrawText(OffscreenImage, AxisFont, QString::fromStdString(label.IndexText), x, Geometry.IndexLabelRect.bottom,
             TextAnchor::BottomCentre, ButtonFace());
}

void CtestDlg::DrawTickLine(uint32_t index)
{
    DrawVLine(OffscreenImage, IndexToX(index), Geometry.PlotRect.top, Geometry.PlotRect.bottom, Grid);
}

void CtestDlg::DrawTriggerLine(int32_t x1, int32_t x2)
{
    // The trigger sits PreTriggerCount samples into the capture. Its line is drawn only if its x
    // falls inside the strip being painted.
    const int32_t x = TriggerX(Geometry, View, Record.Parameters.PreTriggerCount);
    if (x1 <= x && x <= x2)
        DrawVLine(OffscreenImage, x, Geometry.PlotRect.top, Geometry.PlotRect.bottom, ToQRgb(TriggerLineColour));
}

void CtestDlg::DrawStatusBox(int32_t state)
{
    const StatusBoxStyle style = StatusBoxStyleFor(state);
    // The style either asks for the window face, so the box blends with the dialog, or names its
    // own fill. The same colour backs the text, so the text cell does not show.
    const QRgb fill = style.ButtonFace ? ButtonFace() : ToQRgb(style.Fill);
    const Rect& box = Geometry.StatusRect;
    FillBox(OffscreenImage, box, fill);
    DrawBox(OffscreenImage, box, Outline);
    if (!style.Text.empty())
        DrawText(OffscreenImage, StatusFont,
                 QString::fromUtf8(style.Text.data(), static_cast<qsizetype>(style.Text.size())),
                 box.left + (box.right - box.left) / 2, box.bottom - 8, TextAnchor::BottomCentre, fill);
}

void CtestDlg::DrawTraceColumns(int32_t x1, int32_t x2)
{
    const QRgb trace = ToQRgb(TraceColour);
    for (int32_t x = x1; x <= x2; ++x) {
        // x becomes a column of the trace table. Columns left of the plot, past the table or past
        // the plot width are skipped, so callers may pass a strip wider than the plot.
        const int64_t column = static_cast<int64_t>(x) - Geometry.PlotRect.left;
        if (column < 0 || column >= static_cast<int64_t>(Trace.Size()) || column >= Geometry.Columns())
            continue;
        const auto c = static_cast<std::size_t>(column);
        // A column that no sample maps to keeps the black background.
        if (!Trace.IsColumnEmpty(c))
            DrawVLine(OffscreenImage, x, Trace.ColumnMinY[c], Trace.ColumnMaxY[c], trace);
    }
}

void CtestDlg::EraseCursor(int32_t x)
{
    // The whole marker strip is cleared, because MarkerRect moves with each draw. Window face is
    // then painted above the plot and black inside it; the caller restores whatever lay under the
    // line.
    FillBox(OffscreenImage, Geometry.MarkerStripRect, ButtonFace());
    DrawVLine(OffscreenImage, x, Geometry.MarkerRect.bottom, Geometry.FrameRect.top, ButtonFace());
    DrawVLine(OffscreenImage, x, Geometry.PlotRect.top, Geometry.PlotRect.bottom, Black);
}

void CtestDlg::DrawCursorLine(int32_t x)
{
    DrawVLine(OffscreenImage, x, Geometry.MarkerRect.bottom, Geometry.PlotRect.bottom, ToQRgb(CursorLineColour));
    // The marker rectangle is moved to x before the bitmap is copied, so left and top are for the
    // new position. Pixels outside the image are skipped through QImage::valid.
    MoveMarkerRect(Geometry, x);
    const int32_t left = Geometry.MarkerRect.left;
    const int32_t top = Geometry.MarkerRect.top;
    for (int32_t row = 0; row < MarkerBitmap.height(); ++row) {
        for (int32_t column = 0; column < MarkerBitmap.width(); ++column) {
            const int32_t px = left + column;
            const int32_t py = top + row;
            if (OffscreenImage.valid(px, py))
                OffscreenImage.setPixel(px, py, MarkerBitmap.pixel(column, row));
        }
    }
}

void CtestDlg::DrawCursor(int32_t x)
{
    DrawCursorLine(x);
    ShowCursorReadouts();
}

void CtestDlg::ShowCursorReadouts()
{
    const CursorReadoutParts parts =
        MakeCursorReadouts(Record.Parameters, Record.SampleBuffer.Data(), View.CursorIndex);
    if (parts.HasTime)
        Readouts[5]->setText(QString::fromStdString(
            FormatTimeInCaptureUnit(parts.Nanoseconds, Record.Parameters.ClockFactor, SampleCount())));
    Readouts[6]->setText(QString::fromStdString(parts.IndexText));
    Readouts[7]->setText(QString::fromStdString(parts.VoltageText));
}

void CtestDlg::MoveCursorDisplay(int32_t oldX, int32_t newX)
{
    EraseCursor(oldX);
    // The cursor column and one column on each side are repainted, each passed through
    // ClampXToPlot first.
    int32_t x1 = oldX - 1;
    int32_t x2 = oldX + 1;
    ClampXToPlot(Geometry, x1);
    ClampXToPlot(Geometry, x2);
    // Restore the erased columns in the layer order of a full redraw: the grid
    // under the tick and trigger lines, the trace over them.
    DrawBox(OffscreenImage, Geometry.FrameRect, Outline);
    DrawVoltGrid(x1, x2);
    DrawTimeTicks(x1, x2);
    DrawTriggerLine(x1, x2);
    DrawTraceColumns(x1, x2);
    DrawCursor(newX);
}

void CtestDlg::DrawWholePlot()
{
    BuildTraceColumns();
    DrawBackground();
    DrawTimeTicks(Geometry.PlotRect.left, Geometry.PlotRect.right);
    DrawTriggerLine(Geometry.PlotRect.left, Geometry.PlotRect.right);
    // Always the stand-by state, so every full redraw resets the status box.
    DrawStatusBox(StatusStandBy);
    DrawTraceColumns(Geometry.PlotRect.left, Geometry.PlotRect.right);
}

void CtestDlg::RedrawPlot()
{
    DrawWholePlot();
    // The cursor goes last, so it lies over the trace.
    DrawCursor(IndexToX(View.CursorIndex));
    update();
}

void CtestDlg::ShowCaptureInMemory()
{
    // The view is set up for the new capture first, because the plot, the cursor position and the
    // readouts all read from it.
    ShowCaptureInView(View, Geometry, SampleCount(), Record.Parameters.PreTriggerCount);
    DrawWholePlot();
    DrawCursor(IndexToX(View.CursorIndex));
    update();
    UpdateWindowTitle();
    ShowStatistics();
    // Set last. The mouse press and move handlers ignore input until this flag is true, so a drag
    // cannot start on a half-drawn capture.
    Record.CaptureValid = true;
}

void CtestDlg::UpdateWindowTitle()
{
    const std::string title = BuildWindowTitle(
        InitialCaption.toStdString(), Record.FileName, SamplingClockList->currentText().toStdString(),
        TriggerTypeList->currentText().toStdString(), Record.Parameters);
    setWindowTitle(QString::fromStdString(title));
}

void CtestDlg::ResetWindowTitle()
{
    setWindowTitle(InitialCaption);
    // The file name is cleared along with the caption, so a later UpdateWindowTitle does not bring
    // it back.
    Record.FileName.clear();
}

void CtestDlg::SetStatisticsTexts(const std::array<std::string, 5>& texts)
{
    // Fills readouts 0 … 4 in the order of texts.
    for (int i = 0; i < 5; ++i)
        Readouts[i]->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
}

}  // namespace krv31q::ui
