/*
 * Each display callback appends its name to Calls, and some callbacks also snapshot the record or
 * the view at that moment. Tests can then check the order of calls and what the run had prepared
 * before drawing. DrawLiveColumn also counts columns drawn before their samples were stored, and
 * FinishCapture clears Busy as the window would. Steps, Called and IndexOf query the recorded
 * calls.
 */
#include "FakeDisplay.h"

#include <algorithm>
#include <iterator>

namespace krv31q::test {

PlotGeometry TestGeometry()
{
    PlotGeometry geometry;
    // Columns run from 10 to 746 inclusive, which makes 737.
    geometry.PlotRect = Rect{10, 20, 746, 420};  // columns 10 ... 746
    return geometry;
}

CaptureParameters FakeDisplay::ReadCaptureSettings()
{
    Calls.push_back("ReadCaptureSettings");
    return Settings;
}

void FakeDisplay::DrawStatus(int32_t state)
{
    Calls.push_back("Status" + std::to_string(state));
    // State 2 is also stored in an atomic flag, so a test thread can poll for it while the run
    // goes on.
    if (state == 2)
        WaitingShown = true;
}

void FakeDisplay::DrawForNewPreTriggerCount()
{
    Calls.push_back("NewPreTriggerCount");
    ParametersAtNewPreCount = Record.Parameters;
}

void FakeDisplay::DrawLiveColumn(int32_t x)
{
    // k is the column's offset in the plot: x = 15 gives k = 5. That column counts as ahead unless
    // at least ColumnSampleMap[5] + 1 samples have been read so far, pre and post together.
    const int32_t k = x - PlotState.Geometry.PlotRect.left;
    const int64_t stored = int64_t{Record.Run.PreSamplesRead.load()} + Record.Run.PostSamplesRead.load();
    if (k < 0 || static_cast<std::size_t>(k) >= Record.ColumnSampleMap.size()
        || stored < int64_t{Record.ColumnSampleMap[static_cast<std::size_t>(k)]} + 1)
        ++ColumnsAheadOfSamples;
    // These snapshots are taken only at the first live column, to show what the run had set up
    // before it started drawing.
    if (ColumnXs.empty()) {
        ParametersAtFirstColumn = Record.Parameters;
        MapAtFirstColumn = Record.ColumnSampleMap;
        ZoomSpanAtFirstColumn = PlotState.View.ZoomSpans[0];
    }
    Calls.push_back("Column");
    ColumnXs.push_back(x);
    ++ColumnsDrawn;
}

void FakeDisplay::ShowTitleAndStatistics(const std::array<std::string, 5>& statistics)
{
    Calls.push_back("TitleAndStatistics");
    Statistics = statistics;
}

void FakeDisplay::DrawCursor(int32_t x)
{
    Calls.push_back("Cursor");
    CursorX = x;
}

void FakeDisplay::FinishCapture(bool succeeded, const std::string& message)
{
    Calls.push_back("Finish");
    ++Finishes;
    Succeeded = succeeded;
    Message = message;
    // Busy is cleared after the other fields are set, so a test waiting on Busy sees the outcome
    // already recorded.
    Record.Run.Busy = false;
}

std::vector<std::string> FakeDisplay::Steps() const
{
    std::vector<std::string> steps;
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(steps),
                 [](const std::string& call) { return call != "Column"; });
    return steps;
}

bool FakeDisplay::Called(const std::string& step) const
{
    return IndexOf(step) >= 0;
}

int FakeDisplay::IndexOf(const std::string& step) const
{
    // Only the first occurrence of a step counts.
    const auto found = std::find(Calls.begin(), Calls.end(), step);
    return found == Calls.end() ? -1 : static_cast<int>(found - Calls.begin());
}

}  // namespace krv31q::test
