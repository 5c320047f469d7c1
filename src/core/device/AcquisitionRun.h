#pragma once
// A capture from the Start button to the end: the settings snapshot, the plot
// prepared, the monitor thread beside the device run, and the capture shown.

#include <cstdint>
#include <optional>
#include <string>

#include "app/CaptureRecord.h"
#include "device/AcquisitionDisplay.h"
#include "device/DriverLibrary.h"

namespace krv31q {

// The serial number at a position of the device list, or none (with no
// selection, -1, or a position outside the serial table) so that the run lets
// the library choose the recorder.
std::optional<int32_t> SelectedSerial(const CaptureRecord& record, int32_t selectedIndex);

// One capture on the calling thread. Freezes the settings into the record,
// prepares the plot, runs the device with the monitor on a thread of its own,
// waits for the monitor and joins it, then stores the counts actually read and
// shows the capture. True when the run ended normally or by a stop (the
// samples read so far form the capture; none leaves CaptureValid false);
// false with the driver's message, the counts 0 and the plot cleared.
bool RunAcquisition(CaptureRecord& record, const DriverEntryPoints& driver, AcquisitionPlot plot,
                    AcquisitionDisplay& display, std::optional<int32_t> serial, std::string& message);

// The capture thread's body: RunAcquisition, then FinishCapture with its
// outcome. No thread it started is left running when it returns.
// selectedIndex: the device list's selected position, -1 for none.
void AcquisitionThreadMain(CaptureRecord& record, const DriverEntryPoints& driver, AcquisitionPlot plot,
                           AcquisitionDisplay& display, int32_t selectedIndex);

}  // namespace krv31q
