// Dragging the cursor and the three zoom buttons. The mouse handlers only
// record the mouse; the 10 ms timer moves the cursor or scrolls the window.

#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/CtestDlg.h"
#include "view/CursorDrag.h"
#include "view/ZoomWindow.h"

namespace krv31q::ui {

namespace {
constexpr int DragTimerPeriodMs = 10;
}

void CtestDlg::ConnectViewHandlers()
{
    // Parented to the dialog, so Qt deletes the timer with it. It runs only between a press on the
    // cursor grab and a left-button release.
    DragTimer = new QTimer(this);
    DragTimer->setInterval(DragTimerPeriodMs);
    // A precise timer keeps the 10 ms ticks close to millisecond accuracy, so the cursor follows
    // the mouse at a steady rate.
    DragTimer->setTimerType(Qt::PreciseTimer);
    connect(DragTimer, &QTimer::timeout, this, &CtestDlg::OnDragTimer);
    connect(ZoomInButton, &QPushButton::clicked, this, &CtestDlg::OnZoomIn);
    connect(ZoomOutButton, &QPushButton::clicked, this, &CtestDlg::OnZoomOut);
    connect(ZoomNormalButton, &QPushButton::clicked, this, &CtestDlg::OnZoomNormal);
    // A move without the button ends a drag whose release happened elsewhere.
    setMouseTracking(true);
}

void CtestDlg::mousePressEvent(QMouseEvent* event)
{
    // With no valid capture there is no cursor to grab, and the press is not even passed on to
    // QDialog.
    if (!Record.CaptureValid)
        return;
    const QPoint p = event->position().toPoint();
    // Only records the press point and starts the timer; the cursor itself moves on the next tick.
    if (event->button() == Qt::LeftButton && IsCursorGrab(Geometry, View, p.x(), p.y())) {
        DragPoint = p;
        Dragging = true;
        DragTimer->start();
    }
    QDialog::mousePressEvent(event);
}

void CtestDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!Record.CaptureValid)
        return;
    // With the left button held, the latest position is kept for the next tick. A move without the
    // button clears Dragging, so ticks do nothing, but the timer keeps running until a release.
    if (event->buttons() & Qt::LeftButton)
        DragPoint = event->position().toPoint();
    else
        Dragging = false;
    QDialog::mouseMoveEvent(event);
}

void CtestDlg::mouseReleaseEvent(QMouseEvent* event)
{
    // Unlike press and move, release ignores CaptureValid, so the timer is stopped in every state.
    if (event->button() == Qt::LeftButton) {
        DragTimer->stop();
        Dragging = false;
    }
    QDialog::mouseReleaseEvent(event);
}

void CtestDlg::OnDragTimer()
{
    if (!Dragging || !Record.CaptureValid)
        return;
    // None leaves the image as it is. MoveCursor repaints only the old and new cursor columns.
    // Redraw repaints the whole plot and its cursor.
    const DragTickResult tick = DragTick(Geometry, View, SampleCount(), DragPoint.x());
    switch (tick.action) {
    case DragTickResult::Action::None: break;
    case DragTickResult::Action::MoveCursor:
        MoveCursorDisplay(tick.OldX, tick.NewX);
        // MoveCursorDisplay changes only the off-screen image; update() schedules the repaint that
        // shows it. RedrawPlot already calls update() itself.
        update();
        break;
    case DragTickResult::Action::Redraw: RedrawPlot(); break;
    }
}

bool CtestDlg::CanZoomIn() const
{
    return krv31q::CanZoomIn(View);
}

bool CtestDlg::CanZoomOut() const
{
    return krv31q::CanZoomOut(View);
}

void CtestDlg::ZoomIn()
{
    // The plot is redrawn only when ZoomIn reports that the view changed; ZoomNormal below always
    // redraws.
    if (krv31q::ZoomIn(View, SampleCount()))
        RedrawPlot();
}

void CtestDlg::ZoomOut()
{
    if (krv31q::ZoomOut(View, SampleCount()))
        RedrawPlot();
}

void CtestDlg::ZoomNormal()
{
    krv31q::ZoomNormal(View);
    RedrawPlot();
}

void CtestDlg::OnZoomIn()
{
    // Disabling the controls can take focus away from the clicked button, so focus is handed back
    // after they are enabled again.
    EnableControls(false);
    ZoomIn();
    EnableControls(true);
    ZoomInButton->setFocus();
}

void CtestDlg::OnZoomOut()
{
    EnableControls(false);
    ZoomOut();
    EnableControls(true);
    ZoomOutButton->setFocus();
}

void CtestDlg::OnZoomNormal()
{
    EnableControls(false);
    ZoomNormal();
    EnableControls(true);
    ZoomNormalButton->setFocus();
}

}  // namespace krv31q::ui
