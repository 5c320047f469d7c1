#pragma once
// A capture run against the simulated recorder with a fake display, and the
// checks that several acquisition tests share.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeDisplay.h"
#include "SimDriver.h"
#include "app/CaptureRecord.h"

namespace krv31q::test {

inline constexpr double LowVolts = 0.0;
inline constexpr double HighVolts = 5.0;

CaptureParameters Untriggered(int32_t clockFactor, uint32_t count);
CaptureParameters Triggered(uint8_t type, double threshold, int32_t pre, int32_t post, int32_t clockFactor = 40,
                            int32_t triggerCount = 1);

// A step from 0 V to 5 V at the given time, without noise.
Variables StepAt(const std::string& time);

class AcquisitionTest : public SimDriverTest {
protected:
    // The whole capture thread on this thread.
    void Run(const CaptureParameters& settings, int32_t selectedIndex = -1);
    // The capture thread on a thread of its own; Join() waits for it.
    void Start(const CaptureParameters& settings, int32_t selectedIndex = -1);
    void Join();
    void TearDown() override;

    // Every read was at most one block, they follow each other from `from`
    // without a gap and end at `to`.
    static void ExpectContiguousReads(const std::vector<LoggedRead>& reads, int64_t from, int64_t to);
    // Samples [0, lowUntil) read 0 V and [lowUntil, end) 5 V.
    void ExpectStep(uint32_t lowUntil, uint32_t end) const;
    // The last lines of the call log begin with these texts, in this order.
    void ExpectLogEndsWith(const std::vector<std::string>& starts) const;
    // A run that ended with nothing in memory: counts 0, no capture, plot cleared.
    void ExpectNothingCaptured() const;

    CaptureRecord record;
    TestPlot plot;
    std::unique_ptr<FakeDisplay> display;
    std::thread captureThread;
};

}  // namespace krv31q::test
