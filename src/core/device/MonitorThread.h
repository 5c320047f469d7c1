#pragma once
// The status monitor of a running capture: switches the status box as the
// trigger is reported and the pre-trigger samples arrive, and draws the trace
// column by column from the samples stored so far. It never calls the driver.

#include <chrono>

#include "app/CaptureRecord.h"
#include "device/AcquisitionDisplay.h"

namespace krv31q {

inline constexpr std::chrono::milliseconds MonitorPollInterval{10};

// The monitor thread's body; returns once RunFinished is seen, with
// MonitorFinished set as its last write. Reads the samples below
// PreSamplesRead + PostSamplesRead only. When the trigger came before the
// requested pre-trigger count was recorded, it sets PreTriggerCount and
// SampleCount to what was read and rebuilds the column map and the zoom table
// for them before any column is drawn, so the live trace, the ticks and the
// trigger line agree.
void MonitorThread(CaptureRecord& record, AcquisitionPlot plot, AcquisitionDisplay& display);

}  // namespace krv31q
