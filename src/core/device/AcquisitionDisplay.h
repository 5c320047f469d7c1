#pragma once
// What a capture run needs from the window, one method per group of drawing
// calls or per window update. The window implements it: each drawing method
// takes the drawing lock, draws into the off-screen image, releases the lock
// and asks for a repaint; the others carry their work over to the
// user-interface thread.
//
// The capture thread and the monitor thread call these methods, never both at
// once: the capture thread stops calling when it starts the monitor and
// resumes only after the monitor has finished.

#include <array>
#include <cstdint>
#include <string>

#include "app/CaptureRecord.h"
#include "view/PlotGeometry.h"
#include "view/TraceColumns.h"
#include "view/ViewState.h"

namespace krv31q {

// The window's plot state that a run computes on: the geometry, the zoom
// window and cursor, and the trace tables that the window's trace drawing reads.
struct AcquisitionPlot {
    const PlotGeometry& Geometry;
    ViewState& View;
    TraceColumns& Trace;
};

class AcquisitionDisplay {
public:
    virtual ~AcquisitionDisplay() = default;

    // The settings snapshot: clock, trigger and counts read from the settings
    // fields (read on the user-interface thread), with the corrected counts
    // written back into them.
    virtual CaptureParameters ReadCaptureSettings() = 0;

    // Background, time ticks over the whole plot, and the "Stand by" box.
    virtual void DrawStandByPlot() = 0;
    // Resets the window title and empties the statistics and cursor readouts.
    virtual void ClearTitleAndReadouts() = 0;
    // The status box alone, in one of the StatusBox states.
    virtual void DrawStatus(int32_t state) = 0;

    // Live display. The pre-trigger count changed (the trigger came early):
    // background, time ticks over the whole plot, the "Acquisition" box.
    virtual void DrawForNewPreTriggerCount() = 0;
    // The trigger line over the whole plot.
    virtual void DrawTriggerLine() = 0;
    // The trace tables' column at pixel column x (PlotRect.left + k).
    virtual void DrawLiveColumn(int32_t x) = 0;

    // End of a run without samples (failed or empty): background and the "Stand by" box.
    virtual void DrawEmptyPlot() = 0;
    // End of a run with samples: background, time ticks, trigger line, the
    // "Stand by" box, then the trace, each over the whole plot.
    virtual void DrawCapture() = 0;
    // Window title for the new capture and the five statistics readouts
    // (DC, AC, Maximum, Minimum, Peak to Peak).
    virtual void ShowTitleAndStatistics(const std::array<std::string, 5>& statistics) = 0;
    // The cursor at pixel column x.
    virtual void DrawCursor(int32_t x) = 0;

    // Last call of a capture, after every worker of the run has ended: shows
    // the message when the run failed, then clears Busy, enables the controls
    // and gives the focus to Start. Must not wait for the user-interface
    // thread if that thread may be waiting for the capture thread.
    virtual void FinishCapture(bool succeeded, const std::string& message) = 0;
};

}  // namespace krv31q
