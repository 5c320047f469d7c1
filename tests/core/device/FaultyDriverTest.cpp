// A driver whose answers do not fit together: the run must end with the
// communication error, stopped and closed, without writing outside the
// sample buffer, reading past what the recorder announced, or running on.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AcquisitionTestSupport.h"
#include "ScriptedDriver.h"
#include "device/AcquisitionRun.h"
#include "device/RunDevice.h"

namespace krv31q::test {
namespace {

using Calls = std::vector<std::string>;
// Untouched marks buffer cells the run never wrote. Guard adds cells past the capacity, so a write
// beyond the capacity lands there and is detected.
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr double Untouched = -12345.0;
constexpr std::size_t Guard = 64;

// An untriggered run of count samples, with the other settings left at their defaults.
DeviceRunSettings Plain(int32_t count)
{
    DeviceRunSettings settings;
    settings.PostTriggerCount = count;
    return settings;
}

// Trigger type 1 with threshold 1.0 and the given counts on both sides of the trigger.
DeviceRunSettings LevelH(int32_t pre, int32_t post)
{
    DeviceRunSettings settings;
    settings.TriggerType = 1;
    settings.Threshold = 1.0;
    settings.PreTriggerCount = pre;
    settings.PostTriggerCount = post;
    return settings;
}

struct FaultyCase {
    const char* Name;
    DeviceRunSettings Settings;
    int32_t TriggerAddress;
    std::vector<int32_t> WriteCounts;
    uint32_t Capacity;
    bool Succeeds;
    const char* Message;
    Calls Expected;
    std::vector<LoggedRead> Reads;
};

void PrintTo(const FaultyCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FaultyDriver : public ::testing::TestWithParam<FaultyCase> {};

TEST_P(FaultyDriver, EndsSafelyWithTheRightOutcome)
{
    const FaultyCase& c = GetParam();
    // The buffer is Guard cells longer than the capacity passed to RunDevice, so the all_of check
    // below also covers writes past the capacity.
    std::vector<double> buffer(c.Capacity + Guard, Untouched);
    RunState run;
    DriverScript script;
    script.TriggerAddress = c.TriggerAddress;
    script.WriteCounts = c.WriteCounts;
    // Run and Buffer let the scripted ReadMemory compare each destination with the counters the
    // run has published.
    script.Run = &run;
    script.Buffer = buffer.data();
    const DriverEntryPoints driver = ScriptedDriver(script);

    std::string message;
    // The capacity is passed so that RunDevice can reject counts the buffer cannot hold before any
    // driver call.
    EXPECT_EQ(RunDevice(driver, std::nullopt, buffer.data(), c.Capacity, c.Settings, run, message), c.Succeeds);
    EXPECT_EQ(message, c.Message);
    EXPECT_EQ(script.Calls, c.Expected);
    EXPECT_EQ(script.Reads, c.Reads);
    EXPECT_EQ(script.OpenHandles, 0);
    EXPECT_EQ(script.ReadsPastAnnounced, 0);
    EXPECT_EQ(script.ReadsBehindCounters, 0);

    // Each sample read landed at its place, in the order read; nothing else was written.
    std::size_t stored = 0;
    bool inPlace = true;
    // The scripted ReadMemory writes each sample's own address into it, so consecutive reads must
    // fill the buffer in order: {0, 50} and {50, 200} fill cells 0 to 249 with 0 to 249.
    for (const LoggedRead& read : c.Reads) {
        for (int64_t i = 0; i < read.Count; ++i)
            inPlace = inPlace && buffer[stored++] == static_cast<double>(read.Address + i);
    }
    EXPECT_TRUE(inPlace);
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(stored), buffer.end(),
                            [](double v) { return v == Untouched; }));
    // The published counters must add up to exactly the number of samples stored.
    EXPECT_EQ(int64_t{run.PreSamplesRead.load()} + run.PostSamplesRead.load(), static_cast<int64_t>(stored));
}

// The same texts DriverResultText gives for codes 5 and 6.
const char* const CommunicationError = "通信エラーが発生しました";
const char* const InvalidParameter = "パラメータが無効です";

// In TriggerAddressBeyondTheWriteCount, the trigger at 1000 with pre 100 reads samples 900 to 999,
// then stops when the write count of 500 is below the trigger. In
// WriteCountBeyondThePostTriggerCount, only 50 samples lie before the trigger at 50, so the run
// reads {0, 50} and then 200 post samples, 250 of the 300 cells.
INSTANTIATE_TEST_SUITE_P(
    Answers, FaultyDriver,
    ::testing::Values(
        FaultyCase{"WriteCountGoesBackwards", Plain(1000), 0, {600, 400}, 4096, false, CommunicationError,
                   {"Open", "Start", "GetMemoryWriteCount", "ReadMemory", "GetMemoryWriteCount", "Stop", "Close"},
                   {{0, 600}}},
        FaultyCase{"NegativeWriteCount", Plain(1000), 0, {-5}, 4096, false, CommunicationError,
                   {"Open", "Start", "GetMemoryWriteCount", "Stop", "Close"}, {}},
        FaultyCase{"NegativeTriggerAddress", LevelH(100, 100), -1, {500}, 4096, false, CommunicationError,
                   {"Open", "TriggerStart", "GetStatus", "GetTriggerAddr", "Stop", "Close"}, {}},
        FaultyCase{"TriggerAddressBeyondTheWriteCount", LevelH(100, 100), 1000, {500}, 4096, false,
                   CommunicationError,
                   {"Open", "TriggerStart", "GetStatus", "GetTriggerAddr", "ReadMemory", "GetMemoryWriteCount", "Stop",
                    "Close"},
                   {{900, 100}}},
        FaultyCase{"PostTriggerSamplesPastTheLastAddress", LevelH(10, 100), Int32Max - 50, {Int32Max}, 4096, false,
                   CommunicationError, {"Open", "TriggerStart", "GetStatus", "GetTriggerAddr", "Stop", "Close"}, {}},
        // More written than asked for: only what was asked is read, and the run ends.
        FaultyCase{"WriteCountBeyondTheSampleCount", Plain(1000), 0, {Int32Max}, 1000, true, "",
                   {"Open", "Start", "GetMemoryWriteCount", "ReadMemory", "Stop", "Close"}, {{0, 1000}}},
        FaultyCase{"WriteCountBeyondThePostTriggerCount", LevelH(100, 200), 50, {5000}, 300, true, "",
                   {"Open", "TriggerStart", "GetStatus", "GetTriggerAddr", "ReadMemory", "GetMemoryWriteCount",
                    "ReadMemory", "Stop", "Close"},
                   {{0, 50}, {50, 200}}},
        // Counts the buffer cannot hold never reach the recorder.
        FaultyCase{"CountsBeyondTheBuffer", LevelH(600, 500), 0, {0}, 1000, false, InvalidParameter, {}, {}},
        FaultyCase{"SampleCountBeyondTheBuffer", Plain(1001), 0, {0}, 1000, false, InvalidParameter, {}, {}},
        FaultyCase{"NegativePostTriggerCount", LevelH(10, -1), 0, {0}, 1000, false, InvalidParameter, {}, {}},
        FaultyCase{"NegativePreTriggerCount", LevelH(-10, 100), 0, {0}, 1000, false, InvalidParameter, {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A run of no samples at all (an untriggered capture falls back to the stored
// count, which is 0 after a failed one): nothing divides by the count.
TEST(EmptyRun, EndsWithNothingShownAndNoArithmeticOnZeroSamples)
{
    CaptureRecord record;
    TestPlot plot;
    DriverScript script;
    const DriverEntryPoints driver = ScriptedDriver(script);
    FakeDisplay display(record, plot, Untriggered(40, 0));
    // Called directly rather than through AcquisitionTest, so the scripted driver takes the place
    // of the simulated library.
    AcquisitionThreadMain(record, driver, plot.Plot(), display, -1);

    EXPECT_TRUE(display.Succeeded);
    // With no samples asked for, the run only opens, starts, stops and closes, and never asks for
    // a write count or memory.
    EXPECT_EQ(script.Calls, (Calls{"Open", "Start", "Stop", "Close"}));
    EXPECT_EQ(record.Parameters.SampleCount, 0u);
    EXPECT_FALSE(record.CaptureValid);
    EXPECT_FALSE(plot.View.ZoomEnabled);
    EXPECT_EQ(display.ColumnsAheadOfSamples, 0);
    const Calls steps = display.Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(Calls(steps.end() - 2, steps.end()), (Calls{"EmptyPlot", "Finish"}));
    EXPECT_FALSE(display.Called("Capture"));
}

}  // namespace
}  // namespace krv31q::test
