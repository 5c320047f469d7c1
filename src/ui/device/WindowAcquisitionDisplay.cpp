/*
 * Carries out the capture thread's display requests on the main window. Each drawing group runs
 * under DrawLock into the dialog's off-screen image, then posts a repaint request without waiting.
 * Changes to texts and controls run through RunOnUiThread, which blocks until they are done. Draw
 * releases the lock before anything reaches the user-interface thread, so paintEvent, which takes
 * the same lock, is never waited on by a lock holder. FinishCapture only posts the end of the busy
 * state.
 */
#include "device/WindowAcquisitionDisplay.h"

#include <QPushButton>

#include "app/CtestDlg.h"
#include "app/UiThread.h"
#include "view/StatusBox.h"

namespace krv31q::ui {

namespace {

// Right and bottom included: one column and row more than an exclusive edge needs.
QRect ToQRect(const Rect& r)
{
    // Example: left 10, top 20, right 30, bottom 40 gives a QRect 21 wide and 21 high, since both
    // corner points lie inside it.
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

}  // namespace

template <typename Drawing>
void WindowAcquisitionDisplay::Draw(Drawing&& drawing, QRect dirty)
{
    Dialog.DrawLock.acquire();
    drawing();
    Dialog.DrawLock.release();
    // The dialog pointer and the rectangle are captured by value, because the posted lambda runs
    // after Draw has returned.
    PostToUiThread(Dialog, [dialog = &Dialog, dirty] {
        if (dirty.isEmpty())
            dialog->update();
        else
            dialog->update(dirty);
    });
}

CaptureParameters WindowAcquisitionDisplay::ReadCaptureSettings()
{
    return Dialog.ReadCaptureSettings();
}

void WindowAcquisitionDisplay::DrawStandByPlot()
{
    Draw([this] {
        Dialog.DrawBackground();
        Dialog.DrawTimeTicks(Dialog.Geometry.PlotRect.left, Dialog.Geometry.PlotRect.right);
        Dialog.DrawStatusBox(StatusStandBy);
    });
}

void WindowAcquisitionDisplay::ClearTitleAndReadouts()
{
    RunOnUiThread(Dialog, [this] {
        Dialog.ResetWindowTitle();
        Dialog.ClearStatistics();
        Dialog.ClearCursorReadouts();
    });
}

void WindowAcquisitionDisplay::DrawStatus(int32_t state)
{
    Draw([this, state] { Dialog.DrawStatusBox(state); }, ToQRect(Dialog.Geometry.StatusRect));
}

void WindowAcquisitionDisplay::DrawForNewPreTriggerCount()
{
    Draw([this] {
        Dialog.DrawBackground();
        Dialog.DrawTimeTicks(Dialog.Geometry.PlotRect.left, Dialog.Geometry.PlotRect.right);
        Dialog.DrawStatusBox(StatusAcquisition);
    });
}

void WindowAcquisitionDisplay::DrawTriggerLine()
{
    Draw([this] { Dialog.DrawTriggerLine(Dialog.Geometry.PlotRect.left, Dialog.Geometry.PlotRect.right); });
}

void WindowAcquisitionDisplay::DrawLiveColumn(int32_t x)
{
    const Rect& plot = Dialog.Geometry.PlotRect;
    // The dirty area is the one column x across the full plot height. Example: top 20 and bottom
    // 219 give a 1 by 200 rectangle.
    Draw([this, x] { Dialog.DrawTraceColumns(x, x); }, QRect(x, plot.top, 1, plot.bottom - plot.top + 1));
}

void WindowAcquisitionDisplay::DrawEmptyPlot()
{
    Draw([this] {
        Dialog.DrawBackground();
        Dialog.DrawStatusBox(StatusStandBy);
    });
}

void WindowAcquisitionDisplay::DrawCapture()
{
    Draw([this] {
        const int32_t left = Dialog.Geometry.PlotRect.left;
        const int32_t right = Dialog.Geometry.PlotRect.right;
        // Background first and traces last, so the trace is painted over the ticks, the trigger
        // line and the status box.
        Dialog.DrawBackground();
        Dialog.DrawTimeTicks(left, right);
        Dialog.DrawTriggerLine(left, right);
        Dialog.DrawStatusBox(StatusStandBy);
        Dialog.DrawTraceColumns(left, right);
    });
}

void WindowAcquisitionDisplay::ShowTitleAndStatistics(const std::array<std::string, 5>& statistics)
{
    // Capturing statistics by reference is enough here, because RunOnUiThread returns only after
    // the lambda has run.
    RunOnUiThread(Dialog, [this, &statistics] {
        Dialog.UpdateWindowTitle();
        Dialog.SetStatisticsTexts(statistics);
    });
}

void WindowAcquisitionDisplay::DrawCursor(int32_t x)
{
    // The drawing finishes and releases DrawLock before the blocking call that updates the
    // readouts.
    Draw([this, x] { Dialog.DrawCursorLine(x); });
    RunOnUiThread(Dialog, [this] { Dialog.ShowCursorReadouts(); });
}

void WindowAcquisitionDisplay::FinishCapture(bool succeeded, const std::string& message)
{
    // The end of the busy pattern, as one unit on the user-interface thread;
    // the capture thread does not wait for it (the message box may stay open).
    PostToUiThread(Dialog, [dialog = &Dialog, succeeded, text = QString::fromStdString(message)] {
        if (!succeeded)
            dialog->ShowFailure(text);
        // Busy is cleared only after ShowFailure returns, so until then WorkerRunning still
        // refuses close and Escape.
        dialog->Record.Run.Busy = false;
        dialog->EnableControls(true);
        dialog->StartButton->setFocus();
        emit dialog->CaptureFinished();
    });
}

}  // namespace krv31q::ui
