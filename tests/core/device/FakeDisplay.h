#pragma once
// A display that records what a capture run asks of the window, and the
// record's state at the moments that matter.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CaptureRecord.h"
#include "device/AcquisitionDisplay.h"
#include "view/PlotGeometry.h"
#include "view/TraceColumns.h"
#include "view/ViewState.h"

namespace krv31q::test {

// A plot of 737 columns, as the window has.
PlotGeometry TestGeometry();

// The window's plot state for one test.
struct TestPlot {
    PlotGeometry Geometry = TestGeometry();
    ViewState View;
    TraceColumns Trace;

    AcquisitionPlot Plot() { return {Geometry, View, Trace}; }
};

// No lock guards the recorded calls on purpose: the run must never call the
// display from two threads at once, and ThreadSanitizer reports it if it does.
class FakeDisplay : public AcquisitionDisplay {
public:
    FakeDisplay(CaptureRecord& record, TestPlot& plot, const CaptureParameters& settings)
        : Record(record), PlotState(plot), Settings(settings)
    {
    }

    CaptureParameters ReadCaptureSettings() override;
    void DrawStandByPlot() override { Calls.push_back("StandByPlot"); }
    void ClearTitleAndReadouts() override { Calls.push_back("ClearTitleAndReadouts"); }
    void DrawStatus(int32_t state) override;
    void DrawForNewPreTriggerCount() override;
    void DrawTriggerLine() override { Calls.push_back("TriggerLine"); }
    void DrawLiveColumn(int32_t x) override;
    void DrawEmptyPlot() override { Calls.push_back("EmptyPlot"); }
    void DrawCapture() override { Calls.push_back("Capture"); }
    void ShowTitleAndStatistics(const std::array<std::string, 5>& statistics) override;
    void DrawCursor(int32_t x) override;
    void FinishCapture(bool succeeded, const std::string& message) override;

    // The calls without the live columns, in order.
    std::vector<std::string> Steps() const;
    bool Called(const std::string& step) const;
    int IndexOf(const std::string& step) const;  // -1 if not called

    CaptureRecord& Record;
    TestPlot& PlotState;
    CaptureParameters Settings;

    std::vector<std::string> Calls;  // "Column" stands for each live column
    std::vector<int32_t> ColumnXs;
    std::atomic<int> ColumnsDrawn{0};
    std::atomic<bool> WaitingShown{false};
    // Live columns drawn before the samples they show were all counted as stored.
    int ColumnsAheadOfSamples = 0;

    // The record and view when the pre-trigger count changed, and at the first live column.
    CaptureParameters ParametersAtNewPreCount;
    CaptureParameters ParametersAtFirstColumn;
    std::vector<int32_t> MapAtFirstColumn;
    uint32_t ZoomSpanAtFirstColumn = 0;

    std::array<std::string, 5> Statistics;
    int32_t CursorX = -1;
    int Finishes = 0;
    bool Succeeded = false;
    std::string Message;
};

}  // namespace krv31q::test
