// Whole captures against the simulated recorder: what goes to the driver, what
// lands in the sample buffer and the record, and what the window is asked to draw.
#include <string>
#include <vector>

#include "AcquisitionTestSupport.h"
#include "view/LiveColumns.h"
#include "view/ZoomWindow.h"

namespace krv31q::test {
namespace {

using Steps = std::vector<std::string>;

// An untriggered run makes one Start on clock source 0, reads addresses 0 up to 10000 in
// contiguous blocks, then calls Stop and Close. The record takes the settings, and the view spans
// the whole capture with the cursor at index 0.
TEST_F(AcquisitionTest, UntriggeredCaptureReadsEverySampleFromAddressZeroAndShowsIt)
{
    // 2 us per sample: the step is at sample 5000.
    Configure(StepAt("10ms"));
    // A name left from an earlier capture; the new capture must clear it, as checked below.
    record.FileName = "earlier.qmw";
    Run(Untriggered(40, 10000));

    EXPECT_TRUE(display->Succeeded);
    EXPECT_EQ(display->Message, "");
    EXPECT_EQ(LogOf("KRV31Q_Start"),
              Steps{"KRV31Q_Start(handle=1, clockSource=0, clockFactor=40, sampleCount=10000) -> 0"});
    ExpectContiguousReads(Reads(), 0, 10000);
    ExpectLogEndsWith({"KRV31Q_Stop(handle=1) -> 0", "KRV31Q_Close(handle=1) -> 0"});
    // Factor 40 gives 2 us per sample, so the 10 ms step falls at 10000 us / 2 us = sample 5000 of
    // 10000.
    ExpectStep(5000, 10000);

    EXPECT_EQ(record.Parameters, Untriggered(40, 10000));
    EXPECT_TRUE(record.CaptureValid);
    EXPECT_EQ(record.FileName, "");
    EXPECT_EQ(plot.View.ZoomSpans[0], 10000u);
    EXPECT_EQ(plot.View.CursorIndex, 0u);
    // A cursor at index 0 stands on the plot's left edge.
    EXPECT_EQ(display->CursorX, plot.Geometry.PlotRect.left);
    // Half the samples at 0 V, half at 5 V.
    EXPECT_EQ(display->Statistics, (std::array<std::string, 5>{"2.50000 V", "2.50013 V", "5.00000 V", "0.00000 V",
                                                               "5.00000 V"}));
    // Without a trigger the box stays "Acquisition" and the trigger line stands at index 0.
    EXPECT_EQ(display->Steps(), (Steps{"ReadCaptureSettings", "StandByPlot", "ClearTitleAndReadouts", "Status1",
                                       "TriggerLine", "Capture", "TitleAndStatistics", "Cursor", "Finish"}));
    // No live column may be drawn ahead of the samples actually read.
    EXPECT_EQ(display->ColumnsAheadOfSamples, 0);
    // Busy is cleared when the run ends, and the open-handle count returns to 0, so every Open was
    // matched by a Close.
    EXPECT_FALSE(record.Run.Busy.load());
    EXPECT_EQ(OpenHandles(), 0);
}

// One triggered run: the simulator setup, the settings, the address GetTriggerAddr reports, the
// pre-trigger reads expected before the post-trigger ones, and the post-trigger count sent to
// TriggerStart.
struct TriggeredCase {
    const char* Name;
    Variables Setup;
    CaptureParameters Settings;
    int32_t TriggerAddress;
    std::vector<LoggedRead> PreReads;
    int32_t ArmedCount;  // the post-trigger count given to the recorder
};

// Gives each parameter its name in gtest output instead of a byte dump.
void PrintTo(const TriggeredCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TriggeredCapture : public AcquisitionTest, public ::testing::WithParamInterface<TriggeredCase> {};

TEST_P(TriggeredCapture, ReadsThePreTriggerWindowThenThePostTriggerSamples)
{
    const TriggeredCase& c = GetParam();
    Configure(c.Setup);
    Run(c.Settings);
    ASSERT_TRUE(display->Succeeded) << display->Message;

    const std::vector<std::string> start = LogOf("KRV31Q_TriggerStart");
    ASSERT_EQ(start.size(), 1u);
    // The trailing comma is part of the match, so a count of 100 cannot match 1000.
    EXPECT_NE(start[0].find("postTriggerCount=" + std::to_string(c.ArmedCount) + ","), std::string::npos)
        << start[0];
    EXPECT_EQ(LogOf("KRV31Q_GetTriggerAddr"),
              Steps{"KRV31Q_GetTriggerAddr(handle=1) -> 0 address=" + std::to_string(c.TriggerAddress)});

    const std::vector<LoggedRead> reads = Reads();
    const std::size_t preReads = c.PreReads.size();
    ASSERT_GE(reads.size(), preReads);
    // The pre-trigger reads must come first and exactly as listed. A window may take several
    // reads, for example 200000 samples as 124000 then 76000. Their counts summed give the
    // pre-trigger count the record must hold.
    EXPECT_EQ(std::vector<LoggedRead>(reads.begin(), reads.begin() + preReads), c.PreReads);
    int64_t preCount = 0;
    for (const LoggedRead& read : c.PreReads)
        preCount += read.Count;
    // With a post count of 0 the recorder is still armed with 1, as in NoPostTriggerSamples, yet
    // no read follows the trigger.
    const int32_t post = c.Settings.PostTriggerCount;
    if (post > 0)
        ExpectContiguousReads(std::vector<LoggedRead>(reads.begin() + preReads, reads.end()), c.TriggerAddress,
                              int64_t{c.TriggerAddress} + post);
    else
        EXPECT_EQ(reads.size(), preReads);  // nothing read after the trigger
    ExpectLogEndsWith({"KRV31Q_Stop(handle=1) -> 0", "KRV31Q_Close(handle=1) -> 0"});

    // The trigger sample is the first one at 5 V.
    const auto pre = static_cast<uint32_t>(preCount);
    // The recorded pre-trigger count is what was read, which can be less than asked.
    // TriggerBeforeThePreTriggerCount asks for 1000, but its trigger at address 300 leaves only
    // 300.
    EXPECT_EQ(record.Parameters.PreTriggerCount, static_cast<int32_t>(pre));
    EXPECT_EQ(record.Parameters.PostTriggerCount, post);
    EXPECT_EQ(record.Parameters.SampleCount, pre + static_cast<uint32_t>(post));
    ExpectStep(pre, record.Parameters.SampleCount);
    EXPECT_TRUE(record.CaptureValid);
    EXPECT_EQ(plot.View.CursorIndex, pre);
    EXPECT_EQ(display->CursorX, IndexToX(plot.Geometry, plot.View, pre));

    const Steps steps = display->Steps();
    // Only the first and last four steps are fixed; the steps between them vary with how the
    // trigger arrived.
    EXPECT_EQ(Steps(steps.begin(), steps.begin() + 4),
              (Steps{"ReadCaptureSettings", "StandByPlot", "ClearTitleAndReadouts", "Status2"}));
    EXPECT_EQ(Steps(steps.end() - 4, steps.end()), (Steps{"Capture", "TitleAndStatistics", "Cursor", "Finish"}));
    EXPECT_EQ(display->ColumnsAheadOfSamples, 0);
    EXPECT_EQ(OpenHandles(), 0);
}

// Factor 40 is 2 us per sample, factor 10 is 500 ns.
INSTANTIATE_TEST_SUITE_P(
    Windows, TriggeredCapture,
    ::testing::Values(
        TriggeredCase{"TriggerBeforeThePreTriggerCount", StepAt("600us"), Triggered(1, 2.5, 1000, 5000), 300,
                      {{0, 300}}, 5000},
        TriggeredCase{"TriggerFarIn", [] { auto v = StepAt("100ms"); v.push_back({"KRV31Q_SIM_SPEED", "10"}); return v; }(),
                      Triggered(3, 2.5, 1000, 1000), 50000, {{49000, 1000}}, 1000},
        TriggeredCase{"PreTriggerCountInTwoBlocks",
                      [] { auto v = StepAt("100ms"); v.push_back({"KRV31Q_SIM_SPEED", "10"}); return v; }(),
                      Triggered(1, 2.5, 200000, 1000, 10), 200000, {{0, 124000}, {124000, 76000}}, 1000},
        TriggeredCase{"NoPostTriggerSamples", StepAt("4ms"), Triggered(1, 2.5, 1000, 0), 2000, {{1000, 1000}}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Maps the settings to the exact Start or TriggerStart line the recorder should log.
struct StartCase {
    const char* Name;
    CaptureParameters Settings;
    const char* StartCall;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.Name;
}

class StartArguments : public AcquisitionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartArguments, ClockAndTriggerGoToTheRecorderAsItTakesThemAndTheRecordKeepsTheSettings)
{
    const StartCase& c = GetParam();
    // 0 V throughout; the edge input has a falling edge every millisecond.
    Configure({{"KRV31Q_SIM_SIGNAL", "dc:offset=0,noise=0"}, {"KRV31Q_SIM_EDGE", "1000"}, {"KRV31Q_SIM_SPEED", "4"}});
    Run(c.Settings);
    ASSERT_TRUE(display->Succeeded) << display->Message;
    // TriggerType 0 means no trigger and goes through Start; any other type goes through
    // TriggerStart.
    const std::string entry = c.Settings.TriggerType == 0 ? "KRV31Q_Start" : "KRV31Q_TriggerStart";
    EXPECT_EQ(LogOf(entry), Steps{std::string(c.StartCall) + " -> 0"});
    // The record keeps the settings as entered, even where the call sends something else.
    EXPECT_EQ(record.Parameters.ClockFactor, c.Settings.ClockFactor);
    EXPECT_EQ(record.Parameters.TriggerType, c.Settings.TriggerType);
    EXPECT_EQ(record.Parameters.Threshold, c.Settings.Threshold);
    EXPECT_EQ(record.Parameters.TriggerCount, c.Settings.TriggerCount);
}

// In these cases a clock factor of -1 or -2 selects clock source 1 or 2 with factor 40 sent, while
// a positive factor uses source 0 with that factor. Trigger types 2, 5 and 6 go out as triggerKind
// 1, 4 and 5. The two edge cases send threshold=0, while the level case keeps 1.25.
INSTANTIATE_TEST_SUITE_P(
    Settings, StartArguments,
    ::testing::Values(
        StartCase{"EdgeOffClock", Untriggered(-2, 1000),
                  "KRV31Q_Start(handle=1, clockSource=2, clockFactor=40, sampleCount=1000)"},
        StartCase{"EdgeOnClock", Untriggered(-1, 1000),
                  "KRV31Q_Start(handle=1, clockSource=1, clockFactor=40, sampleCount=1000)"},
        StartCase{"InternalClock", Untriggered(10, 1000),
                  "KRV31Q_Start(handle=1, clockSource=0, clockFactor=10, sampleCount=1000)"},
        StartCase{"EdgeOffTriggerWithoutThreshold", Triggered(6, 1.5, 10, 100, 40, 2),
                  "KRV31Q_TriggerStart(handle=1, clockSource=0, clockFactor=40, postTriggerCount=100, triggerKind=5, "
                  "threshold=0, triggerCount=2)"},
        StartCase{"EdgeOnTriggerOnEdgeOffClock", Triggered(5, -2.0, 10, 100, -2),
                  "KRV31Q_TriggerStart(handle=1, clockSource=2, clockFactor=40, postTriggerCount=100, triggerKind=4, "
                  "threshold=0, triggerCount=1)"},
        StartCase{"LevelLKeepsTheThreshold", Triggered(2, 1.25, 10, 100),
                  "KRV31Q_TriggerStart(handle=1, clockSource=0, clockFactor=40, postTriggerCount=100, triggerKind=1, "
                  "threshold=1.25, triggerCount=1)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The selected table position and the open call expected for it.
struct SelectionCase {
    const char* Name;
    int32_t Selected;
    const char* OpenCall;
};

void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DeviceSelection : public AcquisitionTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(DeviceSelection, OpensTheSelectedRecorderOrTheLibrarysChoice)
{
    const SelectionCase& c = GetParam();
    Configure({{"KRV31Q_SIM_DEVICES", "S:1001,T:2001"}});
    // The serial table matches the two simulated recorders, so position 1 opens serial 2001.
    record.DeviceSerials[0] = 1001;
    record.DeviceSerials[1] = 2001;
    Run(Untriggered(40, 100), c.Selected);
    ASSERT_TRUE(display->Succeeded) << display->Message;
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), c.OpenCall);
}

// Both -1 and DeviceSerialCapacity, one past the table, fall back to a plain Open.
INSTANTIATE_TEST_SUITE_P(Positions, DeviceSelection,
                         ::testing::Values(SelectionCase{"NoSelection", -1, "KRV31Q_Open() -> 0 handle=1"},
                                           SelectionCase{"SecondEntry", 1,
                                                         "KRV31Q_OpenBySerialNumber(serial=2001) -> 0 handle=1"},
                                           SelectionCase{"PastTheTable", DeviceSerialCapacity,
                                                         "KRV31Q_Open() -> 0 handle=1"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AcquisitionTest, StopWhileWaitingForTheTriggerLeavesNoSamplesAndNoMessage)
{
    Configure({{"KRV31Q_SIM_SIGNAL", "dc:offset=0,noise=0"}});
    // The record starts out holding a capture, so ExpectNothingCaptured is checked against a
    // record that had one.
    record.CaptureValid = true;  // an earlier capture
    Start(Triggered(1, 1.0, 100, 1000));
    // Two status polls show the run is waiting for the trigger, which never fires on a steady 0 V
    // signal. Only then is the stop request raised.
    ASSERT_TRUE(WaitUntil([&] { return LogOf("KRV31Q_GetStatus").size() >= 2; }));
    // The stop request is the only thing that ends this run.
    record.Run.StopRequest = 1;
    Join();

    EXPECT_TRUE(display->Succeeded);
    EXPECT_EQ(display->Message, "");
    EXPECT_TRUE(Reads().empty());
    ExpectLogEndsWith({"KRV31Q_GetStatus(handle=1) -> 0 triggerFlag=0", "KRV31Q_Stop(handle=1) -> 0",
                       "KRV31Q_Close(handle=1) -> 0"});
    ExpectNothingCaptured();
    // The monitor neither drew nor changed the status box.
    EXPECT_EQ(display->Steps(), (Steps{"ReadCaptureSettings", "StandByPlot", "ClearTitleAndReadouts", "Status2",
                                       "EmptyPlot", "Finish"}));
}

// The recorders' clock moves only when the test says, so the run can be
// held with part of the samples written.
class HeldAcquisition : public AcquisitionTest {
protected:
    // Returns once TriggerStart is logged, so the recorder is armed before the test moves its
    // clock.
    void StartTriggered(const CaptureParameters& settings)
    {
        Start(settings);
        ASSERT_TRUE(WaitUntil([&] { return !LogOf("KRV31Q_TriggerStart").empty(); }));
    }
};

TEST_F(HeldAcquisition, EarlyTriggerRebuildsTheColumnMapBeforeAnyColumnAndStopKeepsTheSamplesRead)
{
    ConfigureManual(StepAt("600us"));
    const CaptureParameters settings = Triggered(1, 2.5, 1000, 5000);
    StartTriggered(settings);
    // Samples 0 ... 2299 written: the trigger at 300 and 2000 after it.
    AdvanceMicroseconds(2299 * 2);
    ASSERT_TRUE(WaitUntil([&] { return record.Run.PostSamplesRead.load() == 2000; }));

    // The monitor draws every column whose samples are stored, and not one more.
    std::vector<int32_t> map;
    // The map for the 5300 samples the run plans: 300 before the trigger plus the 5000 asked for
    // after it.
    BuildColumnSampleMap(map, plot.Geometry.Columns(), 5300);
    int due = 0;
    // due counts the leading columns whose mapped sample is at most 2299, meaning already stored.
    // The last plot column is never counted.
    while (due + 1 < plot.Geometry.Columns() && map[static_cast<std::size_t>(due)] + 1 <= 2300)
        ++due;
    ASSERT_TRUE(WaitUntil([&] { return display->ColumnsDrawn.load() >= due; }));
    // The pause gives the monitor time to draw any extra column, which the next check would then
    // catch.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(display->ColumnsDrawn.load(), due);

    record.Run.StopRequest = 1;
    Join();

    EXPECT_TRUE(display->Succeeded);
    EXPECT_EQ(display->Steps(),
              (Steps{"ReadCaptureSettings", "StandByPlot", "ClearTitleAndReadouts", "Status2", "Status3",
                     "NewPreTriggerCount", "TriggerLine", "Capture", "TitleAndStatistics", "Cursor", "Finish"}));
    // The counts became what the recorder held before the trigger, and the
    // live trace was laid out for them before its first column.
    EXPECT_EQ(display->ParametersAtNewPreCount.PreTriggerCount, 300);
    // While the run is live the counts are 300 + 5000; the record later shrinks them to what was
    // read.
    EXPECT_EQ(display->ParametersAtNewPreCount.SampleCount, 5300u);
    EXPECT_EQ(display->MapAtFirstColumn, map);
    EXPECT_EQ(display->ZoomSpanAtFirstColumn, 5300u);
    ASSERT_EQ(display->ColumnXs.size(), static_cast<std::size_t>(due));
    for (int k = 0; k < due; ++k)
        EXPECT_EQ(display->ColumnXs[static_cast<std::size_t>(k)], plot.Geometry.PlotRect.left + k);
    EXPECT_EQ(display->ColumnsAheadOfSamples, 0);

    const std::vector<LoggedRead> reads = Reads();
    ASSERT_FALSE(reads.empty());
    // The pre-trigger read takes only the 300 samples before the trigger, starting at address 0.
    EXPECT_EQ(reads.front(), (LoggedRead{0, 300}));
    ExpectContiguousReads(std::vector<LoggedRead>(reads.begin() + 1, reads.end()), 300, 2300);
    ExpectLogEndsWith({"KRV31Q_Stop(handle=1) -> 0", "KRV31Q_Close(handle=1) -> 0"});
    EXPECT_EQ(OpenHandles(), 0);

    EXPECT_EQ(record.Parameters.PreTriggerCount, 300);
    // Stopping keeps the 2000 post-trigger samples read so far rather than the 5000 asked for.
    EXPECT_EQ(record.Parameters.PostTriggerCount, 2000);
    EXPECT_EQ(record.Parameters.SampleCount, 2300u);
    ExpectStep(300, 2300);
    EXPECT_TRUE(record.CaptureValid);
    EXPECT_EQ(plot.View.ZoomSpans[0], 2300u);
    EXPECT_EQ(plot.View.CursorIndex, 300u);
    // Both cursor indices rest on the trigger sample.
    EXPECT_EQ(plot.View.PreviousCursorIndex, 300u);
    EXPECT_EQ(display->CursorX, IndexToX(plot.Geometry, plot.View, 300));
    // Slots 2 and 3 hold the signal's two levels, 5 V and 0 V.
    EXPECT_EQ(display->Statistics[2], "5.00000 V");
    EXPECT_EQ(display->Statistics[3], "0.00000 V");
}

TEST_F(HeldAcquisition, UnpluggedAfterTheTriggerStopsClosesAndReportsWithNothingKept)
{
    // The recorder vanishes 5 ms after its start.
    Variables setup = StepAt("600us");
    setup.push_back({"KRV31Q_SIM_FAULTS", "unplug=1001@5ms"});
    ConfigureManual(setup);
    StartTriggered(Triggered(1, 2.5, 100, 5000));
    AdvanceMicroseconds(2299 * 2);
    ASSERT_TRUE(WaitUntil([&] { return record.Run.PostSamplesRead.load() == 2000; }));
    // Another 1000 us passes the fault time: 2299 × 2 = 4598 us, plus 1000 gives 5598 us, past 5
    // ms.
    AdvanceMicroseconds(1000);
    Join();

    EXPECT_FALSE(display->Succeeded);
    EXPECT_EQ(display->Message, "通信エラーが発生しました");
    // The write-count poll fails with code 5, and Stop and Close are still called afterwards, each
    // logging 5 as well.
    ExpectLogEndsWith({"KRV31Q_GetMemoryWriteCount(handle=1) -> 5", "KRV31Q_Stop(handle=1) -> 5",
                       "KRV31Q_Close(handle=1) -> 5"});
    // Samples read before the fault are not kept.
    ExpectNothingCaptured();
}

// One failing run: the simulator's fault spec, the settings and selected position, the message
// expected, and how the call log must end.
struct FailureCase {
    const char* Name;
    const char* Fault;
    CaptureParameters Settings;
    int32_t Selected;
    const char* Message;
    std::vector<std::string> LogEnd;  // the starts of the last lines of the call log
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FailingCall : public AcquisitionTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCall, ReportsItsMessageOnceAfterStoppingAndClosingWithCountsZero)
{
    const FailureCase& c = GetParam();
    Variables setup = StepAt("600us");
    setup.push_back({"KRV31Q_SIM_FAULTS", c.Fault});
    Configure(setup);
    record.DeviceSerials[0] = 1001;
    // The record starts out holding a capture, so the failure is checked against a record that had
    // one.
    record.CaptureValid = true;  // an earlier capture
    Run(c.Settings, c.Selected);

    EXPECT_FALSE(display->Succeeded);
    EXPECT_EQ(display->Message, c.Message);
    ExpectLogEndsWith(c.LogEnd);
    ExpectNothingCaptured();
    // The new settings stay in the record, with no samples.
    EXPECT_EQ(record.Parameters.TriggerType, c.Settings.TriggerType);
}

// Plain runs go through Start. WithTrigger runs go through TriggerStart with 100 samples before
// the trigger and 500 after it.
const CaptureParameters Plain = Untriggered(40, 1000);
const CaptureParameters WithTrigger = Triggered(1, 2.5, 100, 500);

// A failing Start or TriggerStart is followed by Close alone, while failures after the start are
// followed by Stop, then Close. PreTriggerRead reads from address 200: the trigger at 300 minus
// the 100 pre-trigger samples.
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, FailingCall,
    ::testing::Values(
        FailureCase{"Open", "Open@1=2", Plain, -1, "デバイスが見つかりません", {"KRV31Q_Open() -> 2"}},
        FailureCase{"OpenBySerialNumber", "OpenBySerialNumber@1=3", Plain, 0, "デバイスをオープンできません",
                    {"KRV31Q_OpenBySerialNumber(serial=1001) -> 3"}},
        FailureCase{"Start", "Start@1=7", Plain, -1, "メモリエラーが発生しました",
                    {"KRV31Q_Start(", "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"TriggerStart", "TriggerStart@1=6", WithTrigger, -1, "パラメータが無効です",
                    {"KRV31Q_TriggerStart(", "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"GetStatus", "GetStatus@1=5", WithTrigger, -1, "通信エラーが発生しました",
                    {"KRV31Q_GetStatus(handle=1) -> 5", "KRV31Q_Stop(handle=1) -> 0", "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"GetTriggerAddr", "GetTriggerAddr@1=4", WithTrigger, -1, "その他のエラーが発生しました",
                    {"KRV31Q_GetTriggerAddr(handle=1) -> 4", "KRV31Q_Stop(handle=1) -> 0",
                     "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"PreTriggerRead", "ReadMemory@1=7", WithTrigger, -1, "メモリエラーが発生しました",
                    {"KRV31Q_ReadMemory(handle=1, startAddress=200, count=100) -> 7", "KRV31Q_Stop(handle=1) -> 0",
                     "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"PostTriggerRead", "ReadMemory@2=1", WithTrigger, -1, "デバイスＩＤが無効です",
                    {"KRV31Q_ReadMemory(handle=1, startAddress=300, ", "KRV31Q_Stop(handle=1) -> 0",
                     "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"GetMemoryWriteCount", "GetMemoryWriteCount@1=5", Plain, -1, "通信エラーが発生しました",
                    {"KRV31Q_GetMemoryWriteCount(handle=1) -> 5", "KRV31Q_Stop(handle=1) -> 0",
                     "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"UntriggeredRead", "ReadMemory@1=-3", Plain, -1, "未定義のエラーが発生しました",
                    {"KRV31Q_ReadMemory(handle=1, startAddress=0, ", "KRV31Q_Stop(handle=1) -> 0",
                     "KRV31Q_Close(handle=1) -> 0"}},
        FailureCase{"LaterWriteCount", "GetMemoryWriteCount@2+=5", Triggered(1, 2.5, 100, 100000), -1,
                    "通信エラーが発生しました",
                    {"KRV31Q_GetMemoryWriteCount(handle=1) -> 5", "KRV31Q_Stop(handle=1) -> 0",
                     "KRV31Q_Close(handle=1) -> 0"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A Stop error is not reported: the capture is still kept, and Close still follows.
TEST_F(AcquisitionTest, AFailingStopResultIsIgnored)
{
    Variables setup = StepAt("600us");
    setup.push_back({"KRV31Q_SIM_FAULTS", "Stop@1=5"});
    Configure(setup);
    Run(Untriggered(40, 1000));
    EXPECT_TRUE(display->Succeeded);
    EXPECT_EQ(display->Message, "");
    EXPECT_TRUE(record.CaptureValid);
    EXPECT_EQ(record.Parameters.SampleCount, 1000u);
    ExpectLogEndsWith({"KRV31Q_Stop(handle=1) -> 5", "KRV31Q_Close(handle=1) -> 0"});
    EXPECT_EQ(OpenHandles(), 0);
}

// A post-trigger count of 600000 exceeds the 524,288-sample memory, so TriggerStart fails and only
// Close follows it.
TEST_F(AcquisitionTest, ARecorderThatRefusesTheCountsIsClosedWithItsMessage)
{
    // The T model holds 524,288 samples.
    Configure({{"KRV31Q_SIM_DEVICES", "T:2001"}});
    Run(Triggered(5, 0.0, 0, 600000));
    EXPECT_EQ(display->Message, "パラメータが無効です");
    ExpectLogEndsWith({"KRV31Q_TriggerStart(", "KRV31Q_Close(handle=1) -> 0"});
    ExpectNothingCaptured();
}

}  // namespace
}  // namespace krv31q::test
