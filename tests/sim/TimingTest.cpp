// How fast samples are written: the write count as a function of the time
// since the start, for the internal and the external clock.
#include "SimFixture.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace krv31q::sim::test {
namespace {

using Timing = SimTest;

TEST_F(Timing, InternalClockWritesSampleNAtNTimesThePeriodAndStopsAtTheCount)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 40, 1000), 0);  // 500 kHz: one sample every 2 us
    uint8_t running = 0;
    EXPECT_EQ(WriteCount(handle), 1);  // sample 0 is taken at the start
    sim.AdvanceClock(1999);
    EXPECT_EQ(WriteCount(handle), 1);
    sim.AdvanceClock(1);
    EXPECT_EQ(WriteCount(handle), 2);
    AdvanceSeconds(0.001 - 2e-6);
    EXPECT_EQ(WriteCount(handle), 501);
    ASSERT_EQ(sim.GetStatus(handle, &running, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(running, 1);
    AdvanceSeconds(1.0);
    EXPECT_EQ(WriteCount(handle), 1000);
    ASSERT_EQ(sim.GetStatus(handle, &running, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(running, 0);
}

struct ExternalCase {
    uint8_t Source;
    const char* ClockHz;  // KRV31Q_SIM_EXTCLOCK, null for the default 100 kHz
    int64_t FirstSampleNs;
    int64_t PeriodNs;
};

void PrintTo(const ExternalCase& c, std::ostream* os)
{
    *os << "source " << int(c.Source) << " at " << (c.ClockHz ? c.ClockHz : "100000") << " Hz";
}

class ExternalClock : public SimTest, public ::testing::WithParamInterface<ExternalCase> {};

TEST_P(ExternalClock, SamplesFallOnTheChosenEdgesOfTheExternalClock)
{
    const ExternalCase& c = GetParam();
    Variables variables;
    if (c.ClockHz)
        variables.push_back({"KRV31Q_SIM_EXTCLOCK", c.ClockHz});
    ConfigureManual(variables);
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, c.Source, 40, 100), 0);
    sim.AdvanceClock(c.FirstSampleNs - 1);
    EXPECT_EQ(WriteCount(handle), 0);
    sim.AdvanceClock(1);
    EXPECT_EQ(WriteCount(handle), 1);
    sim.AdvanceClock(c.PeriodNs * 10);
    EXPECT_EQ(WriteCount(handle), 11);
}

INSTANTIATE_TEST_SUITE_P(EdgeModes, ExternalClock,
                         ::testing::Values(ExternalCase{1, nullptr, 5'000, 10'000},
                                           ExternalCase{2, nullptr, 10'000, 10'000},
                                           ExternalCase{1, "1000", 500'000, 1'000'000},
                                           ExternalCase{2, "1000", 1'000'000, 1'000'000}));

TEST_F(Timing, StopFreezesTheWriteCountAndAStartBeginsAnew)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 100'000), 0);
    AdvanceSeconds(0.001);
    ASSERT_EQ(sim.Stop(handle), 0);
    AdvanceSeconds(0.001);
    EXPECT_EQ(WriteCount(handle), 2001);
    uint8_t running = 1;
    ASSERT_EQ(sim.GetStatus(handle, &running, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(Read(handle, 0, 2001).size(), 2001u);  // what was written stays readable

    ASSERT_EQ(sim.Start(handle, 0, 10, 100'000), 0);
    EXPECT_EQ(WriteCount(handle), 1);
}

TEST_F(Timing, OnTheRealClockTheCountFollowsElapsedTimeScaledBySpeed)
{
    // 10 Hz at speed 1000: one sample every 100 us of real time.
    Configure({{"KRV31Q_SIM_SPEED", "1000"}});
    const uint8_t handle = OpenSerial(1001);
    using Clock = std::chrono::steady_clock;
    const auto beforeStart = Clock::now();
    ASSERT_EQ(sim.Start(handle, 0, 2'000'000, 1'000'000), 0);
    const auto afterStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto beforeCount = Clock::now();
    const int32_t count = WriteCount(handle);
    const auto afterCount = Clock::now();

    // Whatever the scheduling, the count lies between what the shortest and
    // the longest possible elapsed time give.
    auto samplesIn = [](Clock::duration real) {
        const double simulatedNs = std::chrono::duration<double, std::nano>(real).count() * 1000.0;
        return static_cast<int32_t>(std::floor(simulatedNs / 1e8)) + 1;
    };
    EXPECT_GE(count, samplesIn(beforeCount - afterStart));
    EXPECT_LE(count, samplesIn(afterCount - beforeStart));
    EXPECT_GE(count, 201);
}

}  // namespace
}  // namespace krv31q::sim::test
