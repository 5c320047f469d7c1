#include "device/MonitorThread.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "view/LiveColumns.h"
#include "view/StatusBox.h"
#include "view/ZoomWindow.h"

namespace krv31q {

namespace {

// Waits in MonitorPollInterval steps until `ready` holds: true. False as soon
// as the run has returned, whatever was awaited.
template <typename Ready>
bool WaitUnlessFinished(const RunState& run, Ready ready)
{
    for (;;) {
        if (run.RunFinished.load())
            return false;
        if (ready())
            return true;
        std::this_thread::sleep_for(MonitorPollInterval);
    }
}

// The trigger was reported and the pre-trigger samples are in.
void ShowPreTriggerReadout(CaptureRecord& record, AcquisitionPlot plot, AcquisitionDisplay& display)
{
    CaptureParameters& parameters = record.Parameters;
    const int32_t preRead = record.Run.PreSamplesRead.load();
    if (parameters.PreTriggerCount == preRead) {
        display.DrawStatus(StatusAcquisition);
        return;
    }
    parameters.PreTriggerCount = preRead;
    parameters.SampleCount = static_cast<uint32_t>(int64_t{preRead} + parameters.PostTriggerCount);
    BuildColumnSampleMap(record.ColumnSampleMap, plot.Geometry.Columns(), parameters.SampleCount);
    BuildZoomTable(plot.View, plot.Geometry, parameters.SampleCount);
    display.DrawForNewPreTriggerCount();
}

// Everything the monitor draws; returns early when the run has returned.
void DrawWhileRunning(CaptureRecord& record, AcquisitionPlot plot, AcquisitionDisplay& display)
{
    const RunState& run = record.Run;
    if (record.Parameters.TriggerType != 0) {
        if (!WaitUnlessFinished(run, [&] { return run.TriggerOccurred.load() != 0; }))
            return;
        display.DrawStatus(StatusBlank);
        if (!WaitUnlessFinished(run, [&] { return run.PreReadoutDone.load() != 0; }))
            return;
        ShowPreTriggerReadout(record, plot, display);
    }
    display.DrawTriggerLine();

    // The last column is left to the final redraw.
    const std::vector<int32_t>& map = record.ColumnSampleMap;
    const int64_t columns = std::min<int64_t>(plot.Geometry.Columns(), static_cast<int64_t>(map.size()));
    for (int32_t k = 0; k + 1 < columns; ++k) {
        const int64_t target = int64_t{map[k]} + 1;
        const bool stored = WaitUnlessFinished(
            run, [&] { return int64_t{run.PreSamplesRead.load()} + run.PostSamplesRead.load() >= target; });
        if (!stored)
            return;
        BuildLiveColumn(plot.Trace, plot.Geometry, map, record.SampleBuffer.Data(), k);
        display.DrawLiveColumn(plot.Geometry.PlotRect.left + k);
    }
}

}  // namespace

void MonitorThread(CaptureRecord& record, AcquisitionPlot plot, AcquisitionDisplay& display)
{
    DrawWhileRunning(record, plot, display);
    // With every column drawn the run may still be reading: wait for its end.
    WaitUnlessFinished(record.Run, [] { return false; });
    record.Run.MonitorFinished = true;
}

}  // namespace krv31q
