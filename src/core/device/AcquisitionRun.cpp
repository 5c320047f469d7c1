/*
 * Runs one capture on the calling thread: it snapshots the settings, resets the record, the plot
 * and the run flags, runs the device while a monitor thread draws, then stores the counts actually
 * read and draws the result. MonitorSpan ties the monitor's life to a scope, so the counts are
 * read only after the monitor has been joined. record.Run is the state the two threads share:
 * RunDevice raises its progress counts and the monitor reads them. The device settings are copied
 * before the span starts, because the monitor may change PreTriggerCount and SampleCount in the
 * record.
 */
#include "device/AcquisitionRun.h"

#include <system_error>
#include <thread>

#include "device/MonitorThread.h"
#include "device/RunDevice.h"
#include "view/LiveColumns.h"
#include "view/Statistics.h"
#include "view/StatusBox.h"
#include "view/TraceColumns.h"
#include "view/ZoomWindow.h"

namespace krv31q {

namespace {

// The monitor thread for the span of the device run. Ending it announces
// RunFinished, waits for the monitor's MonitorFinished and joins the thread,
// on every path out of the run.
class MonitorSpan {
public:
    // The lambda captures record and display by reference; the join in the destructor ends the
    // thread before the span's scope does, so the references stay valid.
    MonitorSpan(CaptureRecord& record, AcquisitionPlot plot, AcquisitionDisplay& display) : Run(record.Run)
    {
        try {
            // The std::thread constructor throws std::system_error when no thread can be started.
            Thread = std::thread([&record, plot, &display] { MonitorThread(record, plot, display); });
        } catch (const std::system_error&) {
            // No thread to be had: the capture runs without the live trace.
            Run.MonitorFinished = true;
        }
    }
    MonitorSpan(const MonitorSpan&) = delete;
    MonitorSpan& operator=(const MonitorSpan&) = delete;

    ~MonitorSpan()
    {
        // RunFinished must be set before the join: each of the monitor's waits loops until it sees
        // this flag, so joining first would block for ever.
        Run.RunFinished = true;
        // The monitor sees RunFinished within its own poll interval and ends.
        if (Thread.joinable())
            Thread.join();
    }

private:
    RunState& Run;
    std::thread Thread;
};

// Reached only with a nonzero count; the four results start at zero and ComputeStatistics fills
// them in.
void ShowStatistics(const double* samples, uint32_t count, AcquisitionDisplay& display)
{
    double maximum = 0.0;
    double minimum = 0.0;
    double mean = 0.0;
    double deviation = 0.0;
    ComputeStatistics(samples, count, maximum, minimum, mean, deviation);
    display.ShowTitleAndStatistics(StatisticsReadoutTexts(maximum, minimum, mean, deviation));
}

}  // namespace

std::optional<int32_t> SelectedSerial(const CaptureRecord& record, int32_t selectedIndex)
{
    // Rejects both negative indexes, such as -1 for no selection, and indexes past the serial
    // table, so nullopt makes RunDevice call Open instead of OpenBySerialNumber.
    if (selectedIndex < 0 || selectedIndex >= DeviceSerialCapacity)
        return std::nullopt;
    return record.DeviceSerials[static_cast<std::size_t>(selectedIndex)];
}

bool RunAcquisition(CaptureRecord& record, const DriverEntryPoints& driver, AcquisitionPlot plot,
                    AcquisitionDisplay& display, std::optional<int32_t> serial, std::string& message)
{
    RunState& run = record.Run;
    CaptureParameters& parameters = record.Parameters;

    // The column map and the parameters both come from this one snapshot, so they agree before the
    // monitor first reads them.
    const CaptureParameters settings = display.ReadCaptureSettings();
    BuildColumnSampleMap(record.ColumnSampleMap, plot.Geometry.Columns(), settings.SampleCount);
    parameters = settings;
    ResetViewForCapture(plot.View, plot.Geometry, parameters.SampleCount);
    display.DrawStandByPlot();
    record.CaptureValid = false;
    // Cleared before the monitor starts; a true left over from the last run would end the
    // monitor's waits at once.
    run.RunFinished = false;
    run.MonitorFinished = false;
    record.FileName.clear();
    display.ClearTitleAndReadouts();
    // Zeroed here because the monitor reads these counts from its start, before RunDevice reaches
    // its own resets.
    run.PreSamplesRead = 0;
    run.PostSamplesRead = 0;
    run.PreReadoutDone = 0;
    run.TriggerOccurred = 0;
    display.DrawStatus(parameters.TriggerType != 0 ? StatusWaiting : StatusAcquisition);

    // Taken before the monitor starts: from then on it may change the
    // pre-trigger and sample counts in the record.
    const DeviceRunSettings device = DeviceRunSettingsOf(parameters);
    bool ran = false;
    {
        // The span's destructor runs at the closing brace, after RunDevice has returned on any
        // path.
        const MonitorSpan monitor(record, plot, display);
        ran = RunDevice(driver, serial, record.SampleBuffer.Data(), SampleCapacity, device, run, message);
    }

    // On failure the requested counts are zeroed and the zoom table is rebuilt for no samples, so
    // the view shows nothing from the failed run.
    if (!ran) {
        parameters.PreTriggerCount = 0;
        parameters.PostTriggerCount = 0;
        parameters.SampleCount = 0;
        BuildZoomTable(plot.View, plot.Geometry, 0);
        display.DrawEmptyPlot();
        return false;
    }

    // The counts read replace the ones requested. For example, 1000 pre-trigger samples requested
    // with the trigger at address 300 gives 300; with 5000 post-trigger samples, SampleCount is
    // 5300.
    parameters.PreTriggerCount = run.PreSamplesRead.load();
    parameters.PostTriggerCount = run.PostSamplesRead.load();
    parameters.SampleCount =
        static_cast<uint32_t>(int64_t{parameters.PreTriggerCount} + parameters.PostTriggerCount);
    BuildZoomTable(plot.View, plot.Geometry, parameters.SampleCount);
    // A stop before any sample was stored still counts as success, but CaptureValid stays false.
    if (parameters.SampleCount == 0) {
        display.DrawEmptyPlot();
        return true;
    }

    const double* samples = record.SampleBuffer.Data();
    BuildTraceColumns(plot.Trace, plot.Geometry, plot.View, samples, parameters.SampleCount);
    display.DrawCapture();
    ShowStatistics(samples, parameters.SampleCount, display);
    // The cursor starts at the first post-trigger sample. Without a trigger, PreSamplesRead is
    // never raised, so this is index 0.
    const auto trigger = static_cast<uint32_t>(parameters.PreTriggerCount);
    plot.View.CursorIndex = trigger;
    plot.View.PreviousCursorIndex = trigger;
    display.DrawCursor(IndexToX(plot.Geometry, plot.View, trigger));
    // Set last, only once the capture has been drawn.
    record.CaptureValid = true;
    return true;
}

void AcquisitionThreadMain(CaptureRecord& record, const DriverEntryPoints& driver, AcquisitionPlot plot,
                           AcquisitionDisplay& display, int32_t selectedIndex)
{
    std::string message;
    const bool succeeded =
        RunAcquisition(record, driver, plot, display, SelectedSerial(record, selectedIndex), message);
    display.FinishCapture(succeeded, message);
}

}  // namespace krv31q
