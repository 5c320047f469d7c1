/*
 * Builds capture settings for tests and runs the acquisition thread body against the simulated
 * driver with a fake display, either on the test's thread or on a second one. It also supplies
 * checks on reads, samples, the call log and an empty outcome that several tests share. Run and
 * Start each build a new display with the given settings and reset Busy and StopRequest before
 * entering AcquisitionThreadMain, so a test uses one of them per capture. After Start the test
 * calls Join; TearDown also does this after raising StopRequest.
 */
#include "AcquisitionTestSupport.h"

#include <cmath>

#include "device/AcquisitionRun.h"
#include "device/RunDevice.h"

namespace krv31q::test {

// Trigger type 0 with every sample counted as post-trigger: a count of 5000 gives PreTriggerCount
// 0 and PostTriggerCount 5000.
CaptureParameters Untriggered(int32_t clockFactor, uint32_t count)
{
    CaptureParameters p;
    p.ClockFactor = clockFactor;
    p.SampleCount = count;
    p.TriggerType = 0;
    p.Threshold = 0.0;
    p.TriggerCount = 1;
    p.PreTriggerCount = 0;
    p.PostTriggerCount = static_cast<int32_t>(count);
    return p;
}

// SampleCount is the sum of both sides of the trigger: pre 100 and post 300 give 400.
CaptureParameters Triggered(uint8_t type, double threshold, int32_t pre, int32_t post, int32_t clockFactor,
                            int32_t triggerCount)
{
    CaptureParameters p;
    p.ClockFactor = clockFactor;
    p.SampleCount = static_cast<uint32_t>(pre + post);
    p.TriggerType = type;
    p.Threshold = threshold;
    p.TriggerCount = triggerCount;
    p.PreTriggerCount = pre;
    p.PostTriggerCount = post;
    return p;
}

Variables StepAt(const std::string& time)
{
    // The first variable selects one simulated recorder and the second a noiseless step; the time
    // is pasted into the signal text unchanged.
    return {{"KRV31Q_SIM_DEVICES", "S:1001"}, {"KRV31Q_SIM_SIGNAL", "step:at=" + time + ",low=0,high=5,noise=0"}};
}

void AcquisitionTest::Run(const CaptureParameters& settings, int32_t selectedIndex)
{
    // Busy and StopRequest are reset as the window would before it launches a run, so the thread
    // body starts from a fresh run state.
    display = std::make_unique<FakeDisplay>(record, plot, settings);
    record.Run.Busy = true;
    record.Run.StopRequest = 0;
    AcquisitionThreadMain(record, Driver(), plot.Plot(), *display, selectedIndex);
}

void AcquisitionTest::Start(const CaptureParameters& settings, int32_t selectedIndex)
{
    display = std::make_unique<FakeDisplay>(record, plot, settings);
    record.Run.Busy = true;
    record.Run.StopRequest = 0;
    // The lambda captures this, so record, plot and display must stay alive until Join, which
    // TearDown also calls.
    captureThread = std::thread(
        [this, selectedIndex] { AcquisitionThreadMain(record, Driver(), plot.Plot(), *display, selectedIndex); });
}

void AcquisitionTest::Join()
{
    if (captureThread.joinable())
        captureThread.join();
}

void AcquisitionTest::TearDown()
{
    // A test that failed half way still ends its run before the library is reset.
    record.Run.StopRequest = 1;
    Join();
    SimDriverTest::TearDown();
}

void AcquisitionTest::ExpectContiguousReads(const std::vector<LoggedRead>& reads, int64_t from, int64_t to)
{
    // An empty list stops the test here; otherwise, with from equal to to, the loop would pass
    // without checking anything.
    ASSERT_FALSE(reads.empty());
    int64_t next = from;
    for (const LoggedRead& read : reads) {
        EXPECT_EQ(read.Address, next);
        EXPECT_GE(read.Count, 1);
        EXPECT_LE(read.Count, MaxReadBlock);
        // Each read must start where the previous one ended: from 0, the reads {0, 600} and {600,
        // 400} end at 1000.
        next = read.Address + read.Count;
    }
    EXPECT_EQ(next, to);
}

void AcquisitionTest::ExpectStep(uint32_t lowUntil, uint32_t end) const
{
    const double* samples = record.SampleBuffer.Data();
    uint32_t wrong = 0;
    // firstWrong starts at end, so only the lowest wrong index is kept for the failure message.
    uint32_t firstWrong = end;
    for (uint32_t i = 0; i < end; ++i) {
        const double expected = i < lowUntil ? LowVolts : HighVolts;
        // The test is written as a negated less-than so that a NaN sample also counts as wrong.
        if (!(std::abs(samples[i] - expected) < 1e-3)) {
            firstWrong = std::min(firstWrong, i);
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0u) << "first wrong sample " << firstWrong;
}

void AcquisitionTest::ExpectLogEndsWith(const std::vector<std::string>& starts) const
{
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::string& line = log[log.size() - starts.size() + i];
        EXPECT_EQ(line.rfind(starts[i], 0), 0u) << "line " << line << " should begin with " << starts[i];
    }
}

void AcquisitionTest::ExpectNothingCaptured() const
{
    EXPECT_EQ(record.Parameters.SampleCount, 0u);
    EXPECT_EQ(record.Parameters.PreTriggerCount, 0);
    EXPECT_EQ(record.Parameters.PostTriggerCount, 0);
    EXPECT_FALSE(record.CaptureValid);
    EXPECT_FALSE(plot.View.ZoomEnabled);
    EXPECT_EQ(plot.View.ZoomSpans[0], 0u);
    const std::vector<std::string> steps = display->Steps();
    // The plot must have been cleared just before the final recorded step.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], "EmptyPlot");
    EXPECT_FALSE(display->Called("Capture"));
    EXPECT_FALSE(display->Called("Cursor"));
    EXPECT_EQ(display->Finishes, 1);
    EXPECT_FALSE(record.Run.Busy.load());
    EXPECT_EQ(OpenHandles(), 0);
}

}  // namespace krv31q::test
