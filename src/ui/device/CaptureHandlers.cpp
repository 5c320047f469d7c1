// Start and Stop: the capture runs on its own thread; the window stays free.

#include <QComboBox>
#include <QPushButton>

#include "app/CtestDlg.h"
#include "device/AcquisitionRun.h"
#include "device/WindowAcquisitionDisplay.h"

namespace krv31q::ui {

void CtestDlg::OnStart()
{
    Record.Run.Busy = true;
    Record.Run.StopRequest = 0;
    EnableControls(false);
    // The previous capture thread has ended: its last act posted the end of its busy pattern.
    if (CaptureThread.joinable())
        CaptureThread.join();
    const int32_t selected = DeviceList->currentIndex();
    CaptureThread = std::thread([this, selected] {
        AcquisitionThreadMain(Record, Driver.Entry(), AcquisitionPlot{Geometry, View, Trace}, *AcquisitionView,
                              selected);
    });
}

void CtestDlg::OnStop()
{
    Record.Run.StopRequest = 1;
}

}  // namespace krv31q::ui
